#include "platform/ui/dblabel.h"

#include "platform/db/field.h"

namespace kolva::ui {

DBLabel::DBLabel(QWidget* parent)
    : QLabel(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {}

void DBLabel::showField() {
    const db::Field* f = m_link->field();
    setText(f ? f->displayText() : QString());
}

} // namespace kolva::ui
