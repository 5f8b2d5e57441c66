/*
 * Builds the SQL text behind a batch item's defaults, checks and approval-limit rules, and turns
 * record values into the codes bound to it. The statement functions share no state and run
 * nothing: they return lines of text with named parameters, which the caller has to join with
 * whitespace, bind and execute. For the approval limits, one statement reads the switch, another
 * the batch's stored items for use as reference, and others the rule of a cost object or of a
 * family and group. The divergence statements then subtract the reference's rule from the item's,
 * so an empty result means nothing in the item's rule differs.
 */
#include "batch/ValidacaoItemLoteStatements.h"

#include "requisition/ChecagensSolicitacao.h"
#include "requisition/DetalheSolicitacaoStatements.h"

namespace ValidacaoItemLoteStatements {

// A code parameter compared as bigint.
constexpr auto comoBigint = &DetalheSolicitacaoStatements::codigo;
using DetalheSolicitacaoStatements::pertenceEmpresa;

namespace {

// "this EXCEPT the same for the reference": the rows of the item's rule that the
// reference item's rule lacks.
QStringList excecao(const QStringList& item, const QStringList& referencia) {
    // The subtraction goes one way: rows that the reference has and the item lacks are not
    // reported. EXCEPT compares whole rows by column position and treats two nulls as equal, so
    // both halves must select the same columns in the same order.
    return QStringList(item) << "EXCEPT" << referencia;
}

// Rules with alcada_valor = 0 carry their levels in the rule row itself. The parameter's name is
// passed in, so the same text can stand twice in one statement with different cost objects, while
// both halves share :codigo_empresa.
QStringList niveisObjetoCusto(const QString& objeto) {
    return {"select a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 ",
            "  from kolva_ger.alcada_wf_custo a, kolva_ger.alcada_wf w",
            " where w.id_alcada_wf = a.id_alcada_wf",
            "   and w.codigo_empresa = " + comoBigint("codigo_empresa"),
            "   and a.codigo_objeto_custo = " + comoBigint(objeto),
            "   and a.alcada_valor = 0"};
}

// Counterpart of niveisObjetoCusto for rules with alcada_valor = 1, whose levels sit in the value
// table, one row per range. The selected v.alcada_valor is the range's value, not the 0/1 switch
// of a.alcada_valor, so equal levels at another value count as a different row.
QStringList faixasObjetoCusto(const QString& objeto) {
    return {"select v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4 ",
            "  from kolva_ger.alcada_wf_custo a, kolva_ger.alcada_wf_custo_valor v,",
            "       kolva_ger.alcada_wf w",
            " where v.id_alcada_wf_custo = a.id_alcada_wf_custo",
            "   and w.codigo_empresa = " + comoBigint("codigo_empresa"),
            "   and a.codigo_objeto_custo = " + comoBigint(objeto),
            "   and a.alcada_valor = 1",
            "   and a.id_alcada_wf = w.id_alcada_wf"};
}

// The suffix is appended to both parameter names: "_1" yields codigo_familia_1 and codigo_grupo_1.
// Family and group have to carry the same suffix, since the rule is found by the pair.
QStringList niveisFamiliaGrupo(const QString& sufixo) {
    return {"select a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 ",
            "  from kolva_ger.alcada_wf_grupo a, kolva_ger.alcada_wf w",
            " where w.id_alcada_wf = a.id_alcada_wf",
            "   and w.codigo_empresa = " + comoBigint("codigo_empresa"),
            "   and a.codigo_familia = " + comoBigint("codigo_familia" + sufixo),
            "   and a.codigo_grupo = " + comoBigint("codigo_grupo" + sufixo),
            "   and a.alcada_valor = 0"};
}

// Same suffix rule as niveisFamiliaGrupo, but reading the ranges of rules with alcada_valor = 1. A
// change to the column list here affects both sides of the EXCEPT at once, which keeps them
// comparable.
QStringList faixasFamiliaGrupo(const QString& sufixo) {
    return {"select v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4",
            "  from kolva_ger.alcada_wf_grupo a, kolva_ger.alcada_wf_grupo_valor v,",
            "       kolva_ger.alcada_wf w",
            " where v.id_alcada_wf_grupo = a.id_alcada_wf_grupo",
            "   and a.codigo_familia = " + comoBigint("codigo_familia" + sufixo),
            "   and a.codigo_grupo = " + comoBigint("codigo_grupo" + sufixo),
            "   and a.alcada_valor = 1",
            "   and a.id_alcada_wf = w.id_alcada_wf",
            "   and w.codigo_empresa = " + comoBigint("codigo_empresa")};
}

} // namespace

// Nulls and values that are already 64-bit integers leave early, the latter without passing
// through lerCodigo.
QVariant codigo(const QVariant& valor) {
    const QVariant v = valorChave(valor);
    if (v.isNull() || v.typeId() == QMetaType::LongLong)
        return v;
    // Other types are read through their text. Text that lerCodigo refuses becomes a null QVariant
    // instead of an error, and an SQL equality with null matches no row.
    const auto lido = lerCodigo(v.toString());
    return lido ? QVariant(*lido) : QVariant();
}

// Both sides are upper-cased, so the login's letter case does not matter. One read supplies both
// the employee code and the employee's own cost object.
QStringList funcionarioDoUsuario() {
    return {
        "SELECT /*PRG# 0000*/ codigo_objeto_custo, codigo_funcionario FROM KOLVA_RH.Funcionario",
        " WHERE UPPER(username) = UPPER(:username) "};
}

// The permission is tied to the database login (session_user), not to a parameter, so the result
// depends on the connection that runs the statement. The material also needs a row in ESTOQUE;
// DISTINCT folds the repeats when the joins match several rows for it.
QStringList materialDoAlmoxarifado(bool tipoEstoque) {
    QStringList s{
        "SELECT /*PRG# 0000*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material, "
        "M.codigo_almoxarifado, coalesce(M.aplicacao_direta,0) aplicacao_direta, "
        "M.tipo_material, M.NOME",
        "  FROM KOLVA_MAT.ESTOQUE E",
        "  JOIN KOLVA_MAT.V_ALMOXARIFADO A ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO",
        "  LEFT JOIN KOLVA_MAT.ENDERECO_ALMOXARIFADO EA ON E.ID_ENDERECO_ALMOXARIFADO = "
        "EA.ID_ENDERECO_ALMOXARIFADO",
        "  JOIN KOLVA_MAT.MATERIAL M ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
        "  JOIN KOLVA_MAT.GRUPO G ON M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = "
        "G.CODIGO_GRUPO",
        "  JOIN KOLVA_MAT.GRUPO_USUARIO U ON U.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND "
        "U.CODIGO_GRUPO = G.CODIGO_GRUPO",
        " WHERE M.CODIGO_MATERIAL = " + comoBigint("COD_MATERIAL"),
        "   AND U.USUARIO = TRIM(CAST(session_user AS varchar))",
        "   AND G.ATIVO = 1",
        "   AND U.SOLICITA_COMPRA = 1"};
    // A null APLICACAO_DIRETA counts as 0, so such a material stays available to stock items. The
    // condition must be added while the WHERE clause is still open, before the ORDER BY below.
    if (tipoEstoque)
        s << " AND coalesce(M.APLICACAO_DIRETA,0) = 0";
    // The room is compared with the stock record's, not with M.codigo_almoxarifado, which is
    // selected and may name another room. Type 'P' is outside the list, so a product gives no row
    // here.
    return s << " AND M.TIPO_MATERIAL IN ('M', 'S')"
             << " AND E.CODIGO_ALMOXARIFADO = " + comoBigint("codigo_almoxarifado")
             << " ORDER BY M.NOME";
}

// The two halves exclude each other: the second one yields a row only without history. "Latest"
// means the highest id, not a date: with entries 10 and 14, the TIPO of 14 is returned. Without
// history and without a material record there is no row at all.
QStringList situacaoBloqueio() {
    return {"SELECT H.TIPO                                                       ",
            "  FROM KOLVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H                      ",
            " WHERE H.ID_HISTORICO_BLOQUEIO_MATERIAL =                           ",
            "       (SELECT MAX(X.ID_HISTORICO_BLOQUEIO_MATERIAL)                ",
            "          FROM KOLVA_MAT.HISTORICO_BLOQUEIO_MATERIAL X              ",
            "         WHERE X.CODIGO_MATERIAL = " + comoBigint("CODIGO_MATERIAL") + ")",
            "UNION ALL                                                           ",
            "SELECT M.SITUACAO AS TIPO                                           ",
            "  FROM KOLVA_MAT.MATERIAL M                                         ",
            " WHERE M.CODIGO_MATERIAL = " + comoBigint("CODIGO_MATERIAL"),
            "   AND NOT EXISTS (SELECT 1 FROM KOLVA_MAT.HISTORICO_BLOQUEIO_MATERIAL Y",
            "                    WHERE Y.CODIGO_MATERIAL = M.CODIGO_MATERIAL)    "};
}

// The group's active flag is returned rather than filtered, so the caller can tell an inactive
// group (a row with grupo_ativo other than 1) from a missing permission (no row).
QStringList materialPermitido() {
    return {"SELECT /*PRG# 0000*/ m.nome nome_material, m.codigo_familia, f.nome familia, "
            "m.codigo_grupo, g.nome grupo, g.ativo grupo_ativo",
            "  FROM KOLVA_MAT.FAMILIA F, KOLVA_MAT.GRUPO G, KOLVA_MAT.MATERIAL M, "
            "KOLVA_MAT.GRUPO_USUARIO U",
            " WHERE F.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
            "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
            "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
            "   AND G.CODIGO_GRUPO = U.CODIGO_GRUPO",
            "   AND M.CODIGO_FAMILIA = U.CODIGO_FAMILIA",
            "   AND U.USUARIO = TRIM(CAST(session_user AS varchar))",
            "   AND U.SOLICITA_COMPRA = 1",
            "   AND M.CODIGO_MATERIAL = " + comoBigint("CODIGO_MATERIAL")};
}

// The parenthesis opened before the code closes after the type test, so these two pieces have to
// stay together.
QStringList materialProduto() {
    return {"SELECT /*PRG# 0000*/ * FROM KOLVA_MAT.Material ",
            " WHERE (codigo_material = " + comoBigint("material"), "   AND tipo_material = 'P')"};
}

// The first piece ends without a space and the next begins with WHERE, so joining the list without
// a separator would break the statement. Unlike materialDoAlmoxarifado, a null aplicacao_direta is
// passed on as null.
QStringList tipoMaterial() {
    return {"SELECT /*PRG# 0000*/ codigo_familia, codigo_grupo, codigo_material, "
            "aplicacao_direta, tipo_material FROM KOLVA_MAT.Material",
            "WHERE codigo_material = " + comoBigint("cod_material")};
}

// The conversion unit is renamed to unidade_medida, the name to read it by. A material with no
// conversion marked as default gives no row.
QStringList unidadeDefault() {
    return {"SELECT /*PRG# 0000*/ unidade_medida_conversao unidade_medida FROM "
            "KOLVA_MAT.Conversao_Unidade ",
            "WHERE (codigo_material = " + comoBigint("material"), "  AND  unidade_default = 1)"};
}

// Null switches arrive as 0, but Data_visto is passed on as it is, so null remains visible to the
// caller. A material without a matching Identificacao row gives no row, not zeros.
QStringList liberacaoCompra() {
    return {"SELECT /*PRG# 0000*/ kolva.agora() Data_Aprovacao, coalesce(I.CONFIRMA,0) "
            "CONFIRMA_COMPRA, coalesce(I.COMPRA,0) EFETUA_COMPRA, M.Data_visto FROM "
            "KOLVA_MAT.Material M, KOLVA_MAT.Identificacao I, DUAL",
            "WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)",
            "  AND (M.Codigo_Material = " + comoBigint("material") + ")"};
}

// Here the active flag is a filter and the user's permission plays no part, unlike in
// materialPermitido.
QStringList grupoAtivo() {
    return {"SELECT /*PRG# 0000*/ m.codigo_familia, f.nome familia, m.codigo_grupo, g.nome grupo",
            "  FROM KOLVA_MAT.FAMILIA F, KOLVA_MAT.GRUPO G, KOLVA_MAT.MATERIAL M",
            " WHERE F.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
            "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
            "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
            "   AND G.ATIVO = 1",
            "   AND M.CODIGO_MATERIAL = " + comoBigint("CODIGO_MATERIAL")};
}

// The commitment code is matched to cc.conta, while the check for child accounts takes
// codigo_conta_contabil; the two must not be swapped. pertenceEmpresa receives no table alias, so
// look at its text before renaming e or cc.
QStringList contaPossuiCentroCusto() {
    return {"SELECT /*PRG# 0000*/ cc.possui_centro_custo ",
            "  FROM kolva_ger.empenho e, kolva_fis.conta_contabil cc",
            " WHERE e.codigo_empenho = cc.conta",
            "   AND e.codigo_empenho = " + comoBigint("codigo_empenho"),
            "   AND " + pertenceEmpresa(comoBigint("codigo_empresa")),
            "   AND pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0"};
}

// Either a link in Objeto_Custo_Funcionario or the cost object on the employee's own row is
// enough. With both, UNION ALL returns two rows, so test for existence, not for exactly one row.
QStringList objetoCustoDoUsuario() {
    return {"SELECT /*PRG# 0000*/ O.Codigo_Objeto_Custo ",
            "  FROM KOLVA_GER.Objeto_Custo_Funcionario O, KOLVA_RH.Funcionario F",
            " WHERE F.Codigo_Funcionario = O.Codigo_Funcionario",
            "   AND O.Codigo_Objeto_Custo = " + comoBigint("Codigo_Objeto_Custo"),
            "   AND UPPER(F.UserName) = UPPER(:username)",
            "UNION ALL",
            "SELECT U.codigo_objeto_custo",
            "  FROM KOLVA_RH.Funcionario U",
            " WHERE UPPER(U.username) = UPPER(:username)",
            "   AND U.Codigo_Objeto_Custo = " + comoBigint("Codigo_Objeto_Custo")};
}

// EXISTS keeps the cost object to one row however many links the account has to it.
QStringList objetoCustoDaConta() {
    return {"SELECT /*PRG# 2076*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO "
            "\"Descrição\"",
            "  FROM KOLVA_GER.OBJETO_CUSTO O",
            " WHERE O.ATIVO = 1",
            "   AND EXISTS (SELECT 1 FROM kolva_fis.conta_contabil_objeto_custo co",
            "                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo",
            "                  AND co.codigo_conta_contabil = " +
                comoBigint("codigo_conta_contabil") + ")",
            "   AND O.codigo_objeto_custo = " + comoBigint("codigo_objeto_custo")};
}

// Joins the account as contaPossuiCentroCusto does, but also demands an active record with
// TIPO_EMPENHO_FINANCEIRO = 1, so an account can pass there and fail here.
QStringList contaFinanceira() {
    return {" SELECT /*PRG #2076*/ E.CODIGO_EMPENHO ",
            "   FROM KOLVA_GER.EMPENHO E, KOLVA_FIS.CONTA_CONTABIL CC",
            "  WHERE E.ATIVO = 1",
            "    AND E.TIPO_EMPENHO_FINANCEIRO = 1",
            "    AND E.CODIGO_EMPENHO = CC.CONTA",
            "    AND " + pertenceEmpresa(comoBigint("CODIGO_EMPRESA")),
            "    AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
            "    AND E.CODIGO_EMPENHO = " + comoBigint("CODIGO_EMPENHO")};
}

// The configuration flag utiliza_grupo_contas picks the half: 0 takes the account on the group
// itself, whatever the company; 1 takes the mapping by company. A mapping also serves the branches
// of its company: if 7 is listed as a branch of 3, the mapping of 3 is found for company 7.
QStringList contaEstoqueDoGrupo() {
    return {"SELECT /*PRG# 0000*/ g.conta_contabil codigo_conta_contabil",
            "  FROM kolva.config_kolva c, kolva_mat.grupo g, kolva_mat.material m",
            " WHERE c.utiliza_grupo_contas = 0",
            "   AND m.codigo_familia = g.codigo_familia",
            "   AND m.codigo_grupo = g.codigo_grupo",
            "   AND m.codigo_material = " + comoBigint("codigo_material"),
            "UNION ALL",
            "SELECT /*PRG# 0000*/ cc.conta codigo_conta_contabil",
            "  FROM kolva.config_kolva c, kolva_mat.grupo_conta_contabil gc,",
            "       kolva_fis.conta_contabil cc, kolva_mat.material m",
            " WHERE c.utiliza_grupo_contas = 1",
            "   AND m.codigo_familia = gc.codigo_familia",
            "   AND m.codigo_grupo = gc.codigo_grupo",
            "   AND gc.conta_estoque = cc.codigo_conta_contabil",
            "   AND m.codigo_material = " + comoBigint("codigo_material"),
            "   AND (gc.codigo_empresa = " + comoBigint("codigo_empresa"),
            "        OR " + comoBigint("codigo_empresa") +
                " IN (SELECT f.codigo_empresa_filial FROM kolva_fis.filial f",
            "                WHERE f.codigo_empresa = gc.codigo_empresa))"};
}

QStringList objetoCustoDoAlmoxarifado() {
    return {" SELECT /*PRG# 2076*/ codigo_objeto_custo ", "   FROM kolva_mat.v_almoxarifado",
            "  WHERE codigo_almoxarifado = " + comoBigint("codigo_almoxarifado")};
}

// Existence of the record is what counts; no quantity is looked at.
QStringList estoqueDoMaterial() {
    return {" SELECT 1 FROM KOLVA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = " +
            comoBigint("CODIGO_ALMOXARIFADO") +
            " AND E.CODIGO_MATERIAL = " + comoBigint("CODIGO_MATERIAL") + " "};
}

// The result column is ativar_alcadas_compra, without the final s of the table's column. A null
// switch reads as 0, but a company without a parameter row gives no row, which the caller has to
// handle as well.
QStringList alcadasAtivas() {
    return {"select coalesce(ativar_alcadas_compras,0) ativar_alcadas_compra ",
            "  from kolva_mat.parametro_materiais",
            " where codigo_empresa = " + comoBigint("codigo_empresa")};
}

// There is no row limit: all items of the batch that have a material come back, and the first row
// is the reference. Since s.* brings codigo_objeto_custo_orcamento again without the coalesce, the
// version with 0 for null stands first in the select list.
QStringList primeiroItemIncluido() {
    // The first stored item, so the reference does not depend on the physical row order.
    return {"select coalesce(s.codigo_objeto_custo_orcamento,0) as codigo_objeto_custo_orcamento,",
            "       coalesce(m.codigo_familia,0) as codigo_familia,",
            "       coalesce(m.codigo_grupo,0) as codigo_grupo,",
            "       s.*",
            "  from kolva_mat.solicitacao_compra s, kolva_mat.material m",
            " where m.codigo_material = s.codigo_material",
            "   and s.id_solicitacao_lote = " + comoBigint("id_solicitacao_lote"),
            " order by s.ano_solicitacao, s.numero_solicitacao"};
}

// No filter on alcada_valor: its value tells the caller whether the levels are direct (0) or in
// ranges (1), and so which divergence statement applies.
QStringList regraObjetoCusto() {
    return {"select a.alcada_valor, a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 ",
            "  from kolva_ger.alcada_wf_custo a, kolva_ger.alcada_wf w",
            " where w.id_alcada_wf = a.id_alcada_wf",
            "   and w.codigo_empresa = " + comoBigint("codigo_empresa"),
            "   and a.codigo_objeto_custo = " + comoBigint("codigo_objeto_custo")};
}

// If the item has levels 1, 2, 0, 0 and the reference 1, 3, 0, 0, the item's row is returned; with
// equal levels nothing is. An item without a direct rule also gives nothing, while a reference
// without one lets the item's row through.
QStringList niveisObjetoCustoDivergentes() {
    return excecao(niveisObjetoCusto("codigo_objeto_custo_1"),
                   niveisObjetoCusto("codigo_objeto_custo_2"));
}

// With item ranges at 1000 and 5000 and a reference having just the same 1000 range, the 5000 row
// is returned. Swapped, the result would be empty, so _1 must be bound to the item.
QStringList faixasObjetoCustoDivergentes() {
    return excecao(faixasObjetoCusto("codigo_objeto_custo_1"),
                   faixasObjetoCusto("codigo_objeto_custo_2"));
}

// Found by company, family and group together; alcada_valor is returned for the same choice as in
// regraObjetoCusto.
QStringList regraFamiliaGrupo() {
    return {"select a.alcada_valor, a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 ",
            "  from kolva_ger.alcada_wf_grupo a, kolva_ger.alcada_wf w",
            " where w.id_alcada_wf = a.id_alcada_wf",
            "   and w.codigo_empresa = " + comoBigint("codigo_empresa"),
            "   and a.codigo_familia = " + comoBigint("codigo_familia"),
            "   and a.codigo_grupo = " + comoBigint("codigo_grupo")};
}

// "_1" is the item and "_2" the reference; exchanging them would report the reference's extra rows
// instead.
QStringList niveisFamiliaGrupoDivergentes() {
    return excecao(niveisFamiliaGrupo("_1"), niveisFamiliaGrupo("_2"));
}

QStringList faixasFamiliaGrupoDivergentes() {
    return excecao(faixasFamiliaGrupo("_1"), faixasFamiliaGrupo("_2"));
}

} // namespace ValidacaoItemLoteStatements
