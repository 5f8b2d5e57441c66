#pragma once

#include "lookup/C_PesquisaGlobalBase.h"

// The lookup dialog of the approvals' redirection: the search button sits in the search
// panel and a search never picks a row by itself.
class TF_PesquisaGlobal2 final : public TPesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // The value of column ResultField (1-based) of the chosen row; null when cancelled.
    [[nodiscard]] QVariant Open(const QString& SQL, int ResultField, int DefaultField,
                                int DefaultOperator, pgStyle Style);

    void B_PesquisaClick();
    void Localizar1Click();

    kolva::ui::SpeedButton* B_Pesquisa;
    QMenu* PopupMenu2;
    QAction* Localizar1;

protected:
    bool FormKeyDown(QKeyEvent& key) override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
