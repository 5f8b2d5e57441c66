/*
 * Writes the field at each keystroke and keeps m_pending for text that did not get in.
 * updateRecord then tries that text once more, this time with conversion errors reported.
 */
#include "platform/ui/dbedit.h"

#include "platform/db/field.h"

namespace kolva::ui {

DBEdit::DBEdit(QWidget* parent)
    : CustomEdit(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
}

void DBEdit::showField() {
    m_pending = false;
    // Without a field, or with a size of 0, the limit goes back to 32767, QLineEdit's default.
    const db::Field* f = m_link->field();
    // Setting a length sets the text again too: only a new one is worth that.
    if (const int length = f && f->size() > 0 ? f->size() : 32767; length != maxLength())
        setMaxLength(length);
    setText(f ? f->editText() : QString());
}

void DBEdit::userEdited(const QString& text) {
    if (!m_link->edit()) {
        showField();
        return;
    }
    m_pending = !m_link->write([&text](db::Field& f) { f.setAsString(text); }, true);
}

bool DBEdit::updateRecord() {
    if (!m_pending)
        return true;
    const QString typed = text();
    const bool written = m_link->write([&typed](db::Field& f) { f.setAsString(typed); });
    // On success and failure alike the box ends up showing the field's own value, with nothing
    // pending.
    showField();
    return written;
}

} // namespace kolva::ui
