/*
 * Measures and cuts text in the same dots that painting uses. fontFor and textFlags serve both
 * textHeight and the painter, so a measured height holds for the drawn text; font or flags changed
 * on one side alone would make texts overrun their place. Widths come in and heights go out in
 * millimetres.
 */
#include "platform/report/textmetrics.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QtMath>

namespace kolva::report {

// A 10 point style gives 100 pixels. The minimum of 1 is there because Qt rejects a pixel size of
// zero.
QFont fontFor(const TextStyle& style) {
    QFont font(style.family);
    // Pixel size in dots, so the size does not depend on the resolution of a device.
    font.setPixelSize(qMax(1, qRound(style.pointSize * kDotsPerInch / 72.0)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int textFlags(const TextStyle& style) {
    return int(style.alignment) | (style.wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextDontClip));
}

double textHeight(const TextStyle& style, double widthMm, const QString& text) {
    const QFontMetricsF metrics(fontFor(style));
    if (text.isEmpty())
        return metrics.height() / kDotsPerMm;
    // The column is far taller than a text needs, so only its width shapes the result.
    const QRectF column(0, 0, widthMm * kDotsPerMm, 1e7);
    return metrics.boundingRect(column, textFlags(style), text).height() / kDotsPerMm;
}

TextSplit splitText(const TextStyle& style, double widthMm, const QString& text, double heightMm) {
    // Wrapped the way QPainter::drawText wraps it, so the cut falls between drawn lines.
    QString laidOut = text;
    // QTextLayout breaks lines at the separator, not at a newline. One character replaces one, so
    // positions in laidOut also hold in text.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, fontFor(style));
    QTextOption option(style.alignment);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double used = 0;
    int end = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthMm * kDotsPerMm);
        // With lines of 120 dots and 10 mm of room, about 283 dots, two lines fit and the third
        // would reach 360. If even the first is too tall, the head is empty and headHeight is 0.
        if (used + line.height() > heightMm * kDotsPerMm)
            break;
        used += line.height();
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // Spaces and newlines at the cut are dropped, so the rest starts with visible text.
    QString rest = text.mid(end);
    while (!rest.isEmpty() && rest.front().isSpace())
        rest.remove(0, 1);
    return {text.left(end).trimmed(), rest, used / kDotsPerMm};
}

} // namespace kolva::report
