#pragma once

#include "platform/ui/fieldlink.h"

#include <QCheckBox>

namespace kolva::ui {

class CheckBox final : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);
};

// A check box bound to a field that holds one text when checked and another when not;
// any other value (null included) shows unchecked.
class DBCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] db::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(db::DataSource* source) { m_link->setDataSource(source); }
    [[nodiscard]] const QString& dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    [[nodiscard]] const QString& valueChecked() const { return m_checked; }
    void setValueChecked(const QString& value);
    [[nodiscard]] const QString& valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString& value);

private:
    void showField();
    void userClicked(bool checked);

    FieldLink* m_link;
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
};

} // namespace kolva::ui
