/*
 * Draws one laid-out page through a painter the caller has already scaled to dots. paintPage goes
 * through the items in list order, so a later item covers an earlier one where they overlap, and
 * hands each to the helper for its kind. The helpers convert rectangles from millimetres to dots
 * as they draw and set the pen, brush or font they depend on, so no item relies on what the one
 * before it left behind.
 */
#include "platform/report/pagepainter.h"

#include "platform/report/textmetrics.h"

#include <QPainter>

namespace kolva::report {

namespace {

QRectF dots(const QRectF& mm) {
    return {mm.x() * kDotsPerMm, mm.y() * kDotsPerMm, mm.width() * kDotsPerMm,
            mm.height() * kDotsPerMm};
}

// Flat caps end a line exactly at its end points; Qt's default square cap would lengthen it by
// half the pen width at each end.
QPen pen(const PageItem& item) {
    QPen pen(item.penColor, item.penWidth * kDotsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintText(QPainter& painter, const PageItem& item) {
    painter.setFont(fontFor(item.style));
    painter.setPen(item.style.color);
    painter.drawText(dots(item.rect), textFlags(item.style), item.text);
}

void paintLine(QPainter& painter, const PageItem& item) {
    painter.setPen(pen(item));
    const QRectF r = dots(item.rect);
    painter.drawLine(r.topLeft(), r.bottomRight());
}

void paintBox(QPainter& painter, const PageItem& item) {
    painter.setPen(item.frame ? pen(item) : QPen(Qt::NoPen));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(dots(item.rect));
    painter.setBrush(Qt::NoBrush);
}

void paintImage(QPainter& painter, const PageItem& item) {
    if (item.image.isNull())
        return;
    QRectF target = dots(item.rect);
    if (item.fit == ImageFit::KeepAspect) {
        // A 200 by 100 image in a 300 by 300 target becomes 300 by 150, centred with 75 dots free
        // above and below.
        const QSizeF size = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        QRectF fitted(QPointF(), size);
        fitted.moveCenter(target.center());
        target = fitted;
    }
    painter.drawImage(target, item.image);
}

void paintCheckBox(QPainter& painter, const PageItem& item) {
    // The box comes first: its fill would hide the cross, and the cross is drawn with the pen it
    // sets.
    paintBox(painter, item);
    if (!item.checked)
        return;
    const QRectF r = dots(item.rect);
    const double inset = r.width() * 0.2;
    const QRectF mark = r.adjusted(inset, inset, -inset, -inset);
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.drawLine(mark.bottomLeft(), mark.topRight());
}

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            paintText(painter, item);
            break;
        case PageItem::Kind::Line:
            paintLine(painter, item);
            break;
        case PageItem::Kind::Box:
            paintBox(painter, item);
            break;
        case PageItem::Kind::Image:
            paintImage(painter, item);
            break;
        case PageItem::Kind::CheckBox:
            paintCheckBox(painter, item);
            break;
        }
    }
}

} // namespace kolva::report
