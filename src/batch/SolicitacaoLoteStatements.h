#pragma once

#include <QString>
#include <QStringList>

// The statements of the batch form on its items and on the batch row, without any widget.
// Every value a user types or a record holds travels as a parameter.
namespace SolicitacaoLoteStatements {

// Q_SolicitacaoCompra (:id_solicitacao_lote): the batch's items with the names the grid
// and the checks read.
[[nodiscard]] QStringList itens();
// UPD_SolicitacaoCompra.
[[nodiscard]] QStringList alteraItem();
[[nodiscard]] QStringList insereItem();
[[nodiscard]] QStringList excluiItem();
// Q_Funcionario (:username): the user's employee row.
[[nodiscard]] QStringList funcionarioDoUsuario();
// The batch row's stored closing (:ID_SOLICITACAO_LOTE), locked until the transaction ends.
[[nodiscard]] QStringList fechamentoGravado();
// The closing report of the batch (:RELATORIO_APROVACAO, :ID_SOLICITACAO_LOTE) for the
// closing it was made for (:USUARIO_FECHAMENTO, :DATA_FECHAMENTO), and its removal when the
// batch is reopened (:ID_SOLICITACAO_LOTE).
[[nodiscard]] QStringList gravaRelatorio();
[[nodiscard]] QStringList limpaRelatorio();
// Items of the batch that are no longer awaiting approval.
[[nodiscard]] QStringList itensJaDecididos();

// The header's lookup lists; the batch's company travels as :empresa.
[[nodiscard]] QString listaAlmoxarifados();
[[nodiscard]] QString listaFuncionarios();
[[nodiscard]] QString listaOrdensServico();

} // namespace SolicitacaoLoteStatements
