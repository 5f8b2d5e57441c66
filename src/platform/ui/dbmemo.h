#pragma once

#include "platform/ui/fieldlink.h"
#include "platform/ui/memo.h"

namespace kolva::ui {

// A memo bound to a text field; typing puts the query into edit state and writes the field.
class DBMemo final : public CustomMemo {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

private:
    void showField();
    void userEdited(const QString& text);

    FieldLink* m_link;
};

} // namespace kolva::ui
