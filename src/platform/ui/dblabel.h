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

    // A text too long for the room the layout gives is cut with "…" (the whole text in the
    // tooltip), so the label never pushes into its neighbours.
    void setElided(bool on);
    // The field's whole text; text() is what is shown.
    [[nodiscard]] const QString& fullText() const { return m_text; }

    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showField();
    void fit();

    FieldLink* m_link;
    QString m_text;
    bool m_elided = false;
};

} // namespace kolva::ui
