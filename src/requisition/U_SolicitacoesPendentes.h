#pragma once

#include "framework/C_Consult_Form5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/language.h"

#include <QDateTime>

namespace kolva::ui {
class GridView;
}

// The other open requisitions of a material, listed for the requester of a new one: one
// line per requisition with its open quantity, and their total at the foot. Read only.
class TF_SolicitacoesPendentes final : public kolva::ui::Translated<TF_Consult_Form5> {
    Q_OBJECT
public:
    explicit TF_SolicitacoesPendentes(QWidget* parent = nullptr);
    ~TF_SolicitacoesPendentes() override;

    // Reopens the list for the material, company and stock room (0: any) at the base date
    // (its day counts), leaving out the requisition given where write-off is not in use.
    void atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                       double p_codigo_almoxarifado, const QDateTime& p_data_base,
                       double p_ano_solicitacao, double p_numero_solicitacao);
    void Q_SolicitacoesPendentesAfterOpen(kolva::db::Query& query);

    kolva::db::Query Q_SolicitacoesPendentes;
    kolva::db::DataSource DS_SolicitacoesPendentes;
    QWidget* cxGrid1;
    kolva::ui::GridView* cxGrid1DBTableView1;

protected:
    void retranslateUi() override;

private:
    void buildGrid();
};

extern TF_SolicitacoesPendentes* F_SolicitacoesPendentes;
