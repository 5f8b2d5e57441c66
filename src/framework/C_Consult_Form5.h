#pragma once

#include "framework/C_Form.h"

#include <memory>

class QPrintDialog;

namespace kolva::ui {
class DBGrid;
}
namespace kolva::db {
class Query;
}

// A list screen: the standard row of list buttons and sorting by a column title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    virtual void B_LocalizaClick();
    // Re-sorts the grid's query by the clicked column; meant for a data grid's title click.
    void CliqueTitulo(kolva::ui::DBGrid* grid, const QString& fieldName);
    // Offered to derived forms, made when first asked for.
    QPrintDialog* PrintDialog1();

    kolva::ui::SpeedButton* B_Localiza;
    kolva::ui::SpeedButton* b_detalhe;
    kolva::ui::SpeedButton* b_imprime;
    kolva::ui::SpeedButton* b_grafico;

private:
    std::unique_ptr<QPrintDialog> m_printDialog;
};

// The statement's text after a title click: the tail from the last "/* Clausula ORDER BY */"
// marker (not on the first line) is replaced, or a WHERE marker is appended first.
[[nodiscard]] QStringList sortedByTitle(const QStringList& sql, const QString& fieldName);
