/*
 * Edits a date as masked text and, in the bound variant, holds the typed date back until
 * updateRecord writes it to the field. Parsing errors leave date() as exceptions, which runGuarded
 * or the link's write turns into a false result, and that result keeps the focus in the control.
 */
#include "platform/ui/dateedit.h"

#include "platform/db/field.h"
#include "platform/ui/guard.h"

#include <QCoreApplication>

#include <stdexcept>

namespace kolva::ui {

namespace {
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

DateEdit::DateEdit(QWidget* parent)
    : CustomEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool DateEdit::isBlank() const {
    // With a mask, text() drops the blanks and keeps only the separators.
    return text().remove(QLatin1Char('/')).trimmed().isEmpty();
}

QDate DateEdit::date() const {
    if (isBlank())
        return {};
    // A half-typed "12/0_/____" gives the text "12/0/", which does not parse and so throws below.
    const QDate date = QDate::fromString(text(), dateFormat);
    if (!date.isValid())
        throw std::invalid_argument(
            QCoreApplication::translate("kolva::ui::DateEdit", "'%1' não é uma data válida.")
                .arg(displayText())
                .toStdString());
    return date;
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(dateFormat) : QString());
}

bool DateEdit::commitText() {
    // The date itself is dropped; the call is made only for the exception it may throw.
    return runGuarded([this] { (void)date(); });
}

DBDateEdit::DBDateEdit(QWidget* parent)
    : DateEdit(parent)
    , m_link(new FieldLink(this, [this] { showField(); })) {
    connect(this, &QLineEdit::textEdited, this, &DBDateEdit::userEdited);
}

void DBDateEdit::showField() {
    m_pending = false;
    const db::Field* f = m_link->field();
    setDate(f ? f->asDate() : QDate());
}

void DBDateEdit::userEdited() {
    // Only the edit state is entered here, since a date is not readable until fully typed.
    m_pending = m_link->edit();
    if (!m_pending)
        showField();
}

bool DBDateEdit::updateRecord() {
    if (!m_pending)
        return true;
    const bool written = m_link->write([this](db::Field& f) {
        // Called inside the assignment so that its exception is caught by the write's guard.
        const QDate typed = date();
        f.setValue(typed.isValid() ? QVariant(typed) : QVariant());
    });
    // The link stays quiet during its own write, so the field is shown again here; this also
    // clears m_pending.
    showField();
    return written;
}

} // namespace kolva::ui
