#pragma once

#include "platform/ui/edit.h"
#include "platform/ui/fieldlink.h"

#include <QDate>

namespace kolva::ui {

// A date typed into the mask "dd/mm/yyyy", without a time part. A blank mask is no date.
class DateEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    [[nodiscard]] bool isBlank() const;
    // Null when blank; throws std::invalid_argument, with the text for the user, when the
    // typed text is no date.
    [[nodiscard]] QDate date() const;
    // A null date blanks the mask.
    void setDate(const QDate& date);

    // A date that cannot be read is reported, and the focus stays here.
    bool commitText() override;
};

// A date edit bound to a date field: leaving it writes the date, a blank mask writes null.
class DBDateEdit final : public DateEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    // Writes a date still waiting for the field; false after telling the user.
    bool updateRecord();
    bool commitText() override { return updateRecord(); }

private:
    void showField();
    void userEdited();

    FieldLink* m_link;
    bool m_pending = false;
};

} // namespace kolva::ui
