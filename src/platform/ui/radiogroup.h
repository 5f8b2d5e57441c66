#pragma once

#include "platform/ui/fieldlink.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace kolva::ui {

// A group box of radio buttons laid out in columns, one per item; no item chosen is -1.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    explicit RadioGroup(const QString& title, QWidget* parent = nullptr);

    [[nodiscard]] QStringList items() const;
    // As many captions as items renames them; another count makes the buttons anew.
    void setItems(const QStringList& captions);
    [[nodiscard]] int columns() const { return m_columns; }
    void setColumns(int columns);
    [[nodiscard]] int itemIndex() const;
    void setItemIndex(int index);
    [[nodiscard]] QRadioButton* button(int index) const;

signals:
    // The user chose an item (not emitted by setItemIndex).
    void itemClicked(int index);

private:
    void layOut();

    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_columns = 1;
};

// A radio group bound to a field: each item stands for a value of the field.
class DBRadioGroup final : public RadioGroup {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& title, QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    // The field's value for each item, in the items' order; without values an item stands
    // for its caption.
    [[nodiscard]] const QStringList& values() const { return m_values; }
    void setValues(const QStringList& values);

private:
    [[nodiscard]] QString valueOf(int index) const;
    void showField();
    void userClicked(int index);

    FieldLink* m_link;
    QStringList m_values;
};

} // namespace kolva::ui
