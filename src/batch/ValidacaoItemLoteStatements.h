#pragma once

#include <QStringList>
#include <QVariant>

// The statements of a batch item's defaults, checks and approval-limit rules, without any
// widget. Codes travel as parameters and are compared as bigint.
namespace ValidacaoItemLoteStatements {

// A record's code as it is bound: a whole number of up to 18 digits, null for anything
// else (which then finds no row).
[[nodiscard]] QVariant codigo(const QVariant& valor);

// The user's employee row (:username).
[[nodiscard]] QStringList funcionarioDoUsuario();

// The user may request the material from the stock room (:COD_MATERIAL,
// :codigo_almoxarifado); a stock item takes no direct-application material.
[[nodiscard]] QStringList materialDoAlmoxarifado(bool tipoEstoque);
// Latest block-history entry, or the material's own situation without history
// (:CODIGO_MATERIAL).
[[nodiscard]] QStringList situacaoBloqueio();
// The material with its family and group, when the user may request it (:CODIGO_MATERIAL).
[[nodiscard]] QStringList materialPermitido();
// A row when the material is a product (:material).
[[nodiscard]] QStringList materialProduto();
// Family, group, direct application and type of the material (:cod_material).
[[nodiscard]] QStringList tipoMaterial();
// The material's default purchase unit (:material).
[[nodiscard]] QStringList unidadeDefault();
// Server time, approval and purchase switches of the material's identification and its
// release date (:material).
[[nodiscard]] QStringList liberacaoCompra();
// A row when the material's group is active (:CODIGO_MATERIAL).
[[nodiscard]] QStringList grupoAtivo();
// Whether a leaf account of the company takes a cost object (:codigo_empenho,
// :codigo_empresa).
[[nodiscard]] QStringList contaPossuiCentroCusto();
// A row when the user may use the cost object (:Codigo_Objeto_Custo, :username).
[[nodiscard]] QStringList objetoCustoDoUsuario();
// A row when the cost object is active and allowed for the account
// (:codigo_conta_contabil, :codigo_objeto_custo).
[[nodiscard]] QStringList objetoCustoDaConta();
// A row when the account is an active financial leaf account of the company
// (:CODIGO_EMPRESA, :CODIGO_EMPENHO).
[[nodiscard]] QStringList contaFinanceira();
// The stock account of the material's group (:codigo_material, :codigo_empresa).
[[nodiscard]] QStringList contaEstoqueDoGrupo();
// The stock room's cost object (:codigo_almoxarifado).
[[nodiscard]] QStringList objetoCustoDoAlmoxarifado();
// A row when the material has a stock record in the stock room (:CODIGO_ALMOXARIFADO,
// :CODIGO_MATERIAL).
[[nodiscard]] QStringList estoqueDoMaterial();

// Approval-limit rules.
// Whether the company has them switched on (:codigo_empresa).
[[nodiscard]] QStringList alcadasAtivas();
// Q_DadosPrimeiroItemIncluido (:id_solicitacao_lote): an item already stored in the batch.
[[nodiscard]] QStringList primeiroItemIncluido();
// Rules of a cost object (:codigo_empresa, :codigo_objeto_custo).
[[nodiscard]] QStringList regraObjetoCusto();
// Direct levels, then value ranges, of the item's cost object (:codigo_objeto_custo_1) that
// the reference's (:codigo_objeto_custo_2) lacks (:codigo_empresa).
[[nodiscard]] QStringList niveisObjetoCustoDivergentes();
[[nodiscard]] QStringList faixasObjetoCustoDivergentes();
// Rules of a family and group (:codigo_empresa, :codigo_familia, :codigo_grupo).
[[nodiscard]] QStringList regraFamiliaGrupo();
// Direct levels, then value ranges, of the item's family and group (:codigo_familia_1,
// :codigo_grupo_1) that the reference's (:codigo_familia_2, :codigo_grupo_2) lacks
// (:codigo_empresa).
[[nodiscard]] QStringList niveisFamiliaGrupoDivergentes();
[[nodiscard]] QStringList faixasFamiliaGrupoDivergentes();

} // namespace ValidacaoItemLoteStatements
