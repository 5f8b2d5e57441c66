#include "platform/ui/dblabel.h"

#include "platform/db/field.h"

#include <QEvent>

namespace kolva::ui {

DBLabel::DBLabel(QWidget* parent)
    : QLabel(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {}

void DBLabel::setElided(bool on) {
    m_elided = on;
    updateGeometry();
    fit();
}

// Elided: a few letters at least; the layout gives the rest of the room when there is some.
QSize DBLabel::minimumSizeHint() const {
    const QSize hint = QLabel::minimumSizeHint();
    if (!m_elided)
        return hint;
    return {fontMetrics().horizontalAdvance(QStringLiteral("WW…")), hint.height()};
}

QSize DBLabel::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    if (!m_elided)
        return hint;
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_text) + m.left() + m.right() + 2 * margin(),
            hint.height()};
}

void DBLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void DBLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void DBLabel::showField() {
    const db::Field* f = m_link->field();
    const QString text = f ? f->displayText() : QString();
    // The same text wants the same room: asking the layout again would only redo it.
    if (text != m_text) {
        m_text = text;
        updateGeometry();
    }
    fit();
}

void DBLabel::fit() {
    const int room = contentsRect().width() - 2 * margin();
    const QString shown =
        m_elided ? fontMetrics().elidedText(m_text, Qt::ElideRight, qMax(0, room)) : m_text;
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_text ? QString() : m_text);
}

} // namespace kolva::ui
