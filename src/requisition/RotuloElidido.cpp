/*
 * Keeps the field's whole text in m_texto, apart from the shortened text on screen. The link's
 * callback refills m_texto from the field, and a refill, a resize or a font change cuts it again
 * to the current width, so a label that grows gets back what was cut.
 */
#include "requisition/RotuloElidido.h"

#include "platform/db/field.h"
#include "platform/ui/fieldlink.h"

#include <QEvent>

RotuloElidido::RotuloElidido(QWidget* parent)
    : QLabel(parent)
    , m_link(new kolva::ui::FieldLink(this, [this] { mostraCampo(); })) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RotuloElidido::setDataSource(kolva::db::DataSource* source) {
    m_link->setDataSource(source);
}

void RotuloElidido::setDataField(const QString& name) {
    m_link->setFieldName(name);
}

// A few letters at least; the layout gives the rest of the room when there is some.
QSize RotuloElidido::minimumSizeHint() const {
    const QSize hint = QLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("WW…")), hint.height()};
}

QSize RotuloElidido::sizeHint() const {
    // The width is measured on m_texto: the base hint follows the shown text, so a cut label would
    // ask for no more room than it has.
    const QSize hint = QLabel::sizeHint();
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_texto) + m.left() + m.right() + 2 * margin(),
            hint.height()};
}

void RotuloElidido::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    corta();
}

void RotuloElidido::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        corta();
}

void RotuloElidido::mostraCampo() {
    const kolva::db::Field* f = m_link->field();
    m_texto = f ? f->displayText() : QString();
    updateGeometry();
    corta();
}

void RotuloElidido::corta() {
    // With a contents width of 100 and a margin of 4, 92 pixels are left.
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(m_texto, Qt::ElideRight, qMax(0, room));
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_texto ? QString() : m_texto);
}
