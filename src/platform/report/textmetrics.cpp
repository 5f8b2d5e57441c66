#include "platform/report/textmetrics.h"

#include <QFontMetricsF>
#include <QtMath>

namespace kolva::report {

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
    const QRectF column(0, 0, widthMm * kDotsPerMm, 1e7);
    return metrics.boundingRect(column, textFlags(style), text).height() / kDotsPerMm;
}

} // namespace kolva::report
