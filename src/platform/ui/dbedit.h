#pragma once

#include "platform/ui/edit.h"
#include "platform/ui/fieldlink.h"

namespace kolva::ui {

// An edit box bound to a field. Typing puts the query into edit state and writes the field
// as the text changes; text the field cannot take is reported when the focus leaves, and
// the field's value comes back.
class DBEdit final : public CustomEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    [[nodiscard]] db::Field* field() const { return m_link->field(); }

    // Writes text still waiting for the field (a toolbar button does not take the focus, so
    // a form calls this before it stores the record); false after telling the user.
    bool updateRecord();
    bool commitText() override { return updateRecord(); }

private:
    void showField();
    void userEdited(const QString& text);

    FieldLink* m_link;
    bool m_pending = false;
};

} // namespace kolva::ui
