#pragma once

#include <QString>
#include <QStringList>

// The statements of the requisition form, its field checks, lookups and attachments,
// without any widget. Every value a user types or a record holds travels as a parameter.
namespace DetalheSolicitacaoStatements {

// Pieces the batch items' statements share: a code parameter compared as bigint, and "the
// account CC belongs to the company (or to its head company)".
[[nodiscard]] QString codigo(const QString& parametro);
[[nodiscard]] QString pertenceEmpresa(const QString& empresa);

// Q_Pesquisa_Material (:material): names, family, group, unit and whether it is bought.
[[nodiscard]] QStringList pesquisaMaterial();
// Q_Checagem (:familia, :grupo): how many commitments the group has configured.
[[nodiscard]] QStringList checagem();
// Q_Checagem2 (:familia, :grupo): the group's own default commitment.
[[nodiscard]] QStringList checagem2();
// Q_Checagem3 (:familia, :grupo, :empenho): a commitment configured for the group.
[[nodiscard]] QStringList checagem3();
// q_validacao (:cod_material): the session's user may request the material.
[[nodiscard]] QStringList validacao();
// Q_Lead_Time (:material).
[[nodiscard]] QStringList leadTime();
[[nodiscard]] QStringList utilizaLeadTime();
// Q_Verifica_conta_contabil (:CODIGO_EMPRESA, :CODIGO_GRUPO, :CODIGO_FAMILIA, and
// :CODIGO_EMPENHO on its last line): the accounts valid for a material's group in a company.
[[nodiscard]] QStringList verificaContaContabil();
inline const QString ultimaLinhaContaContabil =
    QStringLiteral("WHERE \"CÓDIGO\" = :CODIGO_EMPENHO");
// Q_ContaContabil (:codigo_empenho, :codigo_empresa): the account's cost-object rule.
[[nodiscard]] QStringList contaContabil();

// Field checks.
[[nodiscard]] QStringList empresaPermitida();
[[nodiscard]] QStringList almoxarifadoDaEmpresa();
// The material has a stock record in an active group (in the stock room, when given; no
// direct-application material for a stock requisition).
[[nodiscard]] QStringList existenciaMaterial(bool tipoEstoque, bool comAlmoxarifado);
[[nodiscard]] QStringList funcionario();
[[nodiscard]] QStringList objetoCusto();
[[nodiscard]] QStringList ordemServicoAberta();
[[nodiscard]] QStringList empenho();
[[nodiscard]] QStringList familiaGrupoMaterial();
[[nodiscard]] QStringList materialCompleto();
[[nodiscard]] QStringList tipoAplicacao();
[[nodiscard]] QStringList permissaoEmpenho();

// Stock panel (:codigo_material, :codigo_almoxarifado, :data_solicitacao, :codigo_empresa,
// :ano_solicitacao, :numero_solicitacao), nine figures by position.
[[nodiscard]] QStringList posicaoEstoque();

// Lookup lists: code first, then its description.
[[nodiscard]] QString listaEmpresas();
// :empresa.
[[nodiscard]] QString listaAlmoxarifados();
// :almoxarifado when reading the stock.
[[nodiscard]] QString listaMateriais(bool leEstoque, bool tipoEstoque);
[[nodiscard]] QString listaFuncionarios();
// :empresa, :grupo, :familia under the unified chart of accounts.
[[nodiscard]] QString listaEmpenhos(bool planoUnificado);
// :usuario, and :conta when restricted to the account's cost objects.
[[nodiscard]] QString listaObjetosCusto(bool restritoAConta);
[[nodiscard]] QString listaOrdensServico();

// Attachments. The list leaves the files out; one file is read when it is opened.
[[nodiscard]] QStringList listaAnexos();
// The file's name and size; its bytes from :inicio (counted from 1), :tamanho of them.
[[nodiscard]] QStringList arquivoAnexo();
[[nodiscard]] QStringList pedacoAnexo();
[[nodiscard]] QStringList insereAnexo();
[[nodiscard]] QStringList alteraAnexo();
[[nodiscard]] QStringList excluiAnexo();

// The newest decision (approval state or redirection) in the server's history: of the batch
// :id_lote when given, else of the single requisition :ano, :numero; no row when none.
[[nodiscard]] QStringList ultimaDecisao();

} // namespace DetalheSolicitacaoStatements
