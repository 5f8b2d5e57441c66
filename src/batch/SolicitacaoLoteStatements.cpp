/*
 * Holds the SQL of the batch screens: reading, changing, adding and deleting items, the statements
 * that guard a closing or store its report, and the lookup lists. Item statements name their
 * parameters after the fields that supply them, and the OLD_ prefix marks the key as it was before
 * an edit. fechamentoGravado and itensJaDecididos serve the checks in FechamentoLote, which need
 * the first one to lock the row. Modify and insert each keep their own column list, so a new item
 * column usually has to be added to both.
 */
#include "batch/SolicitacaoLoteStatements.h"

namespace SolicitacaoLoteStatements {

namespace {

// Each column from the field of the same name.
QStringList deCampos(const QStringList& colunas) {
    // Keeps the order of the columns, which the insert relies on to pair each value with its
    // column: MARCA gives :MARCA at the same position.
    QStringList parametros;
    for (const QString& c : colunas)
        parametros << ':' + c;
    return parametros;
}

} // namespace

// The left joins only add names for display: an item whose employee or commitment is not found
// still appears, with that name null. Ordering by the item's key keeps the rows in a steady order
// between reads.
QStringList itens() {
    return {
        "select s.*,",
        "       emp.razao_social,",
        "       oc.descricao as desc_objeto_custo_orcamento,",
        "       e.descricao as descricao_empenho,",
        "       func.nome as nome_funcionario,",
        "       alm.nome as nome_almoxarifado",
        "  from kolva_mat.v_solicitacao_compra_usuario s",
        "  left join kolva_fis.empresa emp on s.codigo_empresa = emp.codigo_empresa",
        "  left join kolva_ger.objeto_custo oc",
        "         on s.codigo_objeto_custo_orcamento = oc.codigo_objeto_custo",
        "  left join kolva_ger.empenho e on s.codigo_empenho = e.codigo_empenho",
        "  left join kolva_rh.funcionario func on s.codigo_funcionario = func.codigo_funcionario",
        "  left join kolva_mat.almoxarifado alm on s.codigo_almoxarifado = alm.codigo_almoxarifado",
        " where s.id_solicitacao_lote = :id_solicitacao_lote",
        " order by s.id_solicitacao_compra"};
}

// The batch key, the approval date and the origin are written by the insert but not listed here,
// so an edit leaves them as stored.
QStringList alteraItem() {
    const QStringList colunas{"ANO_SOLICITACAO",
                              "NUMERO_SOLICITACAO",
                              "CODIGO_MATERIAL",
                              "ANO_PROCESSO",
                              "NUMERO_PROCESSO",
                              "DATA",
                              "QUANTIDADE",
                              "PREVISAO_ENTREGA",
                              "AUTORIZANTE",
                              "APROVADO",
                              "MARCA",
                              "CODIGO_USUARIO",
                              "TIPO",
                              "FORMA",
                              "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                              "CODIGO_EMPENHO",
                              "OBSERVACAO",
                              "CODIGO_FUNCIONARIO",
                              "USO_INTERNO",
                              "CODIGO_UNIDADE_MEDIDA",
                              "CODIGO_EMPRESA",
                              "PRIORIDADE",
                              "CODIGO_ALMOXARIFADO",
                              "SEQUENCIAL_ORDEM_SERVICO"};
    // Set apart from the list because its value comes from a field of another name: both cost
    // object columns receive the budget's one.
    QStringList s{"update /*PRG# 2076*/ KOLVA_MAT.SOLICITACAO_COMPRA set",
                  "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,"};
    // Each column but the last ends in a comma; one after the last would stand right before
    // "where" and break the statement.
    for (qsizetype i = 0; i < colunas.size(); ++i)
        s << "  " + colunas[i] + " = :" + colunas[i] + (i + 1 < colunas.size() ? "," : "");
    // The year and number are themselves among the columns set, so the row must be found by their
    // old values.
    return s << "where ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO"
             << "  and NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO";
}

QStringList insereItem() {
    const QStringList colunas{"ANO_SOLICITACAO",
                              "NUMERO_SOLICITACAO",
                              "CODIGO_OBJETO_CUSTO",
                              "CODIGO_MATERIAL",
                              "ANO_PROCESSO",
                              "NUMERO_PROCESSO",
                              "DATA",
                              "QUANTIDADE",
                              "PREVISAO_ENTREGA",
                              "APROVADO",
                              "AUTORIZANTE",
                              "MARCA",
                              "CODIGO_USUARIO",
                              "TIPO",
                              "FORMA",
                              "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                              "CODIGO_EMPENHO",
                              "OBSERVACAO",
                              "CODIGO_FUNCIONARIO",
                              "USO_INTERNO",
                              "CODIGO_UNIDADE_MEDIDA",
                              "CODIGO_EMPRESA",
                              "DATA_APROVACAO",
                              "PRIORIDADE",
                              "CODIGO_ALMOXARIFADO",
                              "ID_SOLICITACAO_LOTE",
                              "SEQUENCIAL_ORDEM_SERVICO",
                              "ORIGEM"};
    // The replacement below works by position: index 2 is CODIGO_OBJETO_CUSTO in the list above. A
    // column put in before it must move the index too, or another column would receive the cost
    // object.
    QStringList valores = deCampos(colunas);
    // The general cost object is the budget's one, as in the modify statement.
    valores[2] = ":CODIGO_OBJETO_CUSTO_ORCAMENTO";
    return {"insert into /*PRG# 2076*/ KOLVA_MAT.SOLICITACAO_COMPRA",
            "  (" + colunas.join(", ") + ")", "values", "  (" + valores.join(", ") + ")"};
}

// Uses the key as it was read, so an unsaved change to the year or number on screen does not point
// the delete at another item.
QStringList excluiItem() {
    return {"delete from /*PRG# 2076*/ KOLVA_MAT.SOLICITACAO_COMPRA",
            "where ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO",
            "  and NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"};
}

// Compares without regard to case, and gives no row when no employee has that user name.
QStringList funcionarioDoUsuario() {
    return {"SELECT /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario",
            "  FROM KOLVA_RH.Funcionario", " WHERE UPPER(username) = UPPER(:username)"};
}

// FOR UPDATE holds the row until the transaction ends, so it protects the check and the store
// after it only inside an open transaction.
QStringList fechamentoGravado() {
    return {"SELECT USUARIO_FECHAMENTO, DATA_FECHAMENTO", "  FROM KOLVA_MAT.SOLICITACAO_LOTE",
            " WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE", "   FOR UPDATE"};
}

// The "=" tests never match a null, so both the user and the date of the closing must be given.
QStringList gravaRelatorio() {
    // Only on the closing the report was made for: a batch reopened or closed again
    // meanwhile keeps what that closing stored.
    return {"UPDATE KOLVA_MAT.SOLICITACAO_LOTE",
            "   SET RELATORIO_APROVACAO = :RELATORIO_APROVACAO",
            " WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE",
            "   AND USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO",
            "   AND DATA_FECHAMENTO = :DATA_FECHAMENTO"};
}

// The casts give both parameters a definite type even when they are null.
QStringList limpaRelatorio() {
    // As the report's store: only the closing this session read, which may lack its user or
    // its date.
    return {"UPDATE KOLVA_MAT.SOLICITACAO_LOTE", "   SET RELATORIO_APROVACAO = NULL",
            " WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE",
            "   AND USUARIO_FECHAMENTO IS NOT DISTINCT FROM CAST(:USUARIO_FECHAMENTO AS varchar)",
            "   AND DATA_FECHAMENTO IS NOT DISTINCT FROM CAST(:DATA_FECHAMENTO AS timestamp)"};
}

// IS DISTINCT FROM also counts an item whose APROVADO is null, which "<>" would pass over. A batch
// with two items at 'P' without an approval date gives 0; setting one of them to 'S' gives 1.
QStringList itensJaDecididos() {
    return {"SELECT count(*) AS DECIDIDOS", "  FROM KOLVA_MAT.SOLICITACAO_COMPRA",
            " WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE",
            "   AND (APROVADO IS DISTINCT FROM 'P' OR DATA_APROVACAO IS NOT NULL)"};
}

// The quoted aliases keep their accents and capitals. A null company gives an empty list.
QString listaAlmoxarifados() {
    return "SELECT RV.CODIGO_ALMOXARIFADO \"Código\", RV.NOME \"Nome\" FROM "
           "KOLVA_MAT.ALMOXARIFADO RV WHERE RV.CODIGO_EMPRESA = CAST(:empresa AS bigint)";
}

// Takes no company, unlike the other two lists.
QString listaFuncionarios() {
    return "SELECT RV.CODIGO_FUNCIONARIO \"Código\", RV.NOME \"Nome\" FROM "
           "KOLVA_RH.FUNCIONARIO RV";
}

// Either date, pre-closing or closing, takes an order off the list; the latest opened come first.
QString listaOrdensServico() {
    return "SELECT /*PRG #1597*/ os.sequencial_ordem_servico \"Código\", os.data_abertura "
           "\"Data Abertura\", os.descricao_ordem_servico \"Descrição\" FROM "
           "kolva_man.ordem_servico os WHERE os.data_pre_encerramento IS NULL AND "
           "os.data_encerramento IS NULL AND os.codigo_empresa = CAST(:empresa AS bigint) "
           "ORDER BY os.data_abertura DESC";
}

} // namespace SolicitacaoLoteStatements
