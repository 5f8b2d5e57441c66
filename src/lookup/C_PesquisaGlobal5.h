#pragma once

#include "lookup/C_PesquisaGlobalBase.h"

// The lookup dialog of the requisition and batch screens: a search that finds a single row
// takes it at once, and a row-address column stays out of sight.
class TF_PesquisaGlobal5 final : public TPesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // The value of column ResultField (1-based) of the chosen row; null when cancelled.
    // DefaultField counts every column of the statement; DefaultOperator is 1-based in
    // ComboBox2's list.
    [[nodiscard]] QVariant Open(const QString& SQL, int ResultField, int DefaultField,
                                int DefaultOperator, pgStyle Style, const QString& OrderField = {});
    // The same for a statement with parameters of its own: Valores binds them by name (the
    // record's codes travel this way, never as statement text).
    [[nodiscard]] QVariant Open(const QString& SQL, const QVariantMap& Valores, int ResultField,
                                int DefaultField, int DefaultOperator, pgStyle Style);

    void B_LocalizaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();

    QWidget* ToolButton2;
    QFrame* Panel2;
    kolva::ui::SpeedButton* B_Localiza;
    QMenu* PopupMenu2;
    QAction* Localizar1;

protected:
    void mostraPesquisa(bool on) override;
    bool FormKeyDown(QKeyEvent& key) override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
