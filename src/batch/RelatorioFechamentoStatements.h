#pragma once

#include <QStringList>

// The statements of the batch's closing report.
namespace RelatorioFechamentoStatements {

// Q_Relatorio (:id_solicitacao_lote): the batch's items, each with the stock, consumption
// and purchase figures of its material in its stock room, by material. An item whose
// material has no active stock record in the item's stock room is left out.
[[nodiscard]] QStringList relatorio();

} // namespace RelatorioFechamentoStatements
