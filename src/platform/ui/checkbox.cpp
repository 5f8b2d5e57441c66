/*
 * Shows a field as a tick and writes one of two texts back when the user clicks. The field's text
 * is the reference: the box is set from it on each refresh and after a failed write.
 */
#include "platform/ui/checkbox.h"

#include "platform/db/field.h"

namespace kolva::ui {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent) {}

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {}

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {
    // clicked, unlike toggled, is not emitted by setChecked, so showField never writes back to the
    // field.
    connect(this, &QAbstractButton::clicked, this, &DBCheckBox::userClicked);
}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : DBCheckBox(parent) {
    setText(text);
}

void DBCheckBox::setValueChecked(const QString& value) {
    m_checked = value;
    showField();
}

void DBCheckBox::setValueUnchecked(const QString& value) {
    m_unchecked = value;
    showField();
}

void DBCheckBox::showField() {
    const db::Field* f = m_link->field();
    setChecked(f && f->asString() == m_checked);
}

void DBCheckBox::userClicked(bool checked) {
    const QString value = checked ? m_checked : m_unchecked;
    // Qt has already flipped the box by now; a failed write must flip it back.
    if (!m_link->write([&value](db::Field& f) { f.setAsString(value); }))
        showField();
}

} // namespace kolva::ui
