#pragma once

#include <QLabel>

namespace kolva::db {
class DataSource;
}
namespace kolva::ui {
class FieldLink;
}

// Shows a field of the current record in the room the layout gives it: a text too long is
// cut with "…" (the whole text in the tooltip) and never pushes into its neighbours.
class RotuloElidido final : public QLabel {
    Q_OBJECT
public:
    explicit RotuloElidido(QWidget* parent = nullptr);

    void setDataSource(kolva::db::DataSource* source);
    void setDataField(const QString& name);
    // The field's whole text; text() is what is shown.
    [[nodiscard]] const QString& textoCompleto() const { return m_texto; }

    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void mostraCampo();
    void corta();

    kolva::ui::FieldLink* m_link;
    QString m_texto;
};
