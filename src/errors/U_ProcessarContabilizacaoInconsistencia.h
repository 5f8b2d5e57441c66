#pragma once

#include "framework/C_Form.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <memory>

namespace kolva::report {
class Report;
class QueryPipeline;
} // namespace kolva::report
namespace kolva::ui {
class GridView;
}

// The accounting-posting inconsistencies the database recorded for the operation that just
// failed, on screen and in print.
class TF_ProcessarContabilizacaoInconsistencia final : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void FormShow() override;
    void B_ImprimeClick();
    void RelatorioBeforePrint();

    QString sEmpresaContabil;
    QString sPeriodoContabil;
    // The report header's two captions.
    QString pplbEmpresa;
    QString pplbPeriodo;

    kolva::db::Query Q_Inconsistencia;
    kolva::db::DataSource DS_Inconsistencia;
    kolva::ui::SpeedButton* B_Imprime;
    kolva::ui::GridView* cxGrid1;
    std::unique_ptr<kolva::report::QueryPipeline> Q_Relatorio;
    std::unique_ptr<kolva::report::Report> Relatorio;

private:
    void FormCreate();
    void buildGrid();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

// The printed list: header with company and period, one stretching line per inconsistency.
void buildInconsistencyReport(kolva::report::Report& report, const QString* empresa,
                              const QString* periodo);
