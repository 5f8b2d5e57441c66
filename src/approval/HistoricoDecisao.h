#pragma once

#include "approval/AprovacaoAcoes.h"
#include "framework/C_Form.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QStringList>

#include <vector>

namespace kolva::ui {
class GridView;
}

// The decision history the database keeps for requisitions, batch items and batch
// closings: read-only here.
namespace HistoricoDecisao {

// The newest history entry now; entries after it were written later.
[[nodiscard]] qlonglong marcaAtual(kolva::db::Database& db);

// The rows among those given that another user decided or redirected after the mark, as
// "2026/13 (APROVADOR2)" or "Lote 11 (APROVADOR2)", in key order.
[[nodiscard]] QStringList
decididasPorOutros(kolva::db::Database& db, qlonglong marca,
                   const std::vector<AprovacaoAcoes::LinhaMarcada>& linhas);

// The one message that names them; empty when there are none.
[[nodiscard]] QString aviso(const QStringList& decididas);

} // namespace HistoricoDecisao

// The history of one queue row (a batch: all its items and its closing), newest first.
class TF_HistoricoDecisao final : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_HistoricoDecisao(const AprovacaoAcoes::LinhaMarcada& linha, const QString& titulo,
                        QWidget* parent = nullptr);

    void FormShow() override;

    kolva::db::Query Q_Historico;
    kolva::db::DataSource DS_Historico;
    kolva::ui::GridView* cxGridHistorico;
};
