/*
 * Passes each edit straight to the field and shows the field's text on every refresh; when a write
 * fails, the field's text replaces what was typed.
 */
#include "platform/ui/dbmemo.h"

#include "platform/db/field.h"

namespace kolva::ui {

DBMemo::DBMemo(QWidget* parent)
    : CustomMemo(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {
    connect(this, &CustomMemo::textEdited, this, &DBMemo::userEdited);
}

void DBMemo::showField() {
    const db::Field* f = m_link->field();
    showText(f ? f->asString() : QString());
}

void DBMemo::userEdited(const QString& text) {
    if (!m_link->write([&text](db::Field& f) { f.setAsString(text); }))
        showField();
}

} // namespace kolva::ui
