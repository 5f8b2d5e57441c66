#pragma once

#include "platform/ui/fieldlink.h"

#include <QComboBox>

namespace kolva::ui {

// Chooses a field's value from the rows of another query: the list shows one field of those
// rows and writes their key field into the bound field.
class DBLookupComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    [[nodiscard]] db::DataSource* listSource() const { return m_list; }
    void setListSource(db::DataSource* source);
    [[nodiscard]] const QString& keyField() const { return m_keyField; }
    void setKeyField(const QString& name);
    [[nodiscard]] const QString& listField() const { return m_listField; }
    void setListField(const QString& name);

    // The key of the chosen row, null when none is chosen.
    [[nodiscard]] QVariant keyValue() const;

private:
    void fillList();
    void showField();
    void userChose(int index);

    FieldLink* m_link;
    QPointer<db::DataSource> m_list;
    QMetaObject::Connection m_listConnection;
    QString m_keyField;
    QString m_listField;
};

} // namespace kolva::ui
