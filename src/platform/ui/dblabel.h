#pragma once

#include "platform/ui/fieldlink.h"

#include <QLabel>

namespace kolva::ui {

// Shows a field of the current record as the field displays it.
class DBLabel final : public QLabel {
    Q_OBJECT
public:
    explicit DBLabel(QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

private:
    void showField();

    FieldLink* m_link;
};

} // namespace kolva::ui
