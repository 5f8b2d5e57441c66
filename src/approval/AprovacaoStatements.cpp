/*
 * Builds the SQL text of the approval queue, its decisions, redirections, history and
 * substitutions, and binds part of the parameters. The queue is a UNION ALL of requisitions and
 * closed batches, assembled from shared column lists and joins in a full and a narrow width, so
 * both branches must keep the same columns in the same order. Decisions and redirections have one
 * UPDATE per kind, guarded by the version the queue listed. Statements about many rows take the
 * arrays :lotes, :anos and :numeros, where years and numbers pair up by position.
 */
#include "approval/AprovacaoStatements.h"

#include "platform/db/query.h"

#include <cmath>

using kolva::db::Query;

namespace AprovacaoStatements {

namespace {

// The screen lists its queue with the columns its grid and its actions read; the detail
// forms read their row with every column (linhaDaFila). Both are the same rows.
enum class Largura { Completa, Lista };

// The absent approver a substitute's row is listed for; empty on the user's own rows.
const QString emNomeDe = "       Fila.Em_Nome_De,";

// The requester, or for a requisition redirected to the user, the employee who recorded it
// (the first of his records by name: one row per requisition whatever they are).
const QString nomeFuncionario =
    "       CASE WHEN Fila.Regra = 'redirecionada' THEN Gravador.Nome ELSE Funcionario.Nome END "
    "AS Nome_Funcionario,";

// Columns 17 to 47 of the single-requisition branch (the requisition form reads them).
const QStringList colunasSolicitacao{
    "       Solicitacao_Compra.Codigo_Almoxarifado,",
    "       Solicitacao_Compra.Codigo_Funcionario,",
    "       Solicitacao_Compra.Sequencial_Ordem_Servico,",
    "       Solicitacao_Compra.Prioridade,",
    "       Solicitacao_Compra.Uso_Interno,",
    "       concat(Empresa.Codigo_Empresa, ' - ', Empresa.Razao_Social) AS Descricao_Empresa,",
    "       Almoxarifado.Nome AS Descricao_Almoxarifado,",
    nomeFuncionario,
    "       CAST(NULL AS timestamp(0)) AS Data_Fechamento,",
    "       CAST(NULL AS varchar(30)) AS Usuario_Fechamento,",
    "       CAST(NULL AS varchar(10)) AS Situacao_Fechamento,",
    "       Solicitacao_Compra.Observacao,",
    "       Solicitacao_Compra.Codigo_Empenho,",
    "       Solicitacao_Compra.Codigo_Objeto_Custo_Orcamento,",
    "       Objeto_Custo.Descricao AS Desc_Objeto_Custo_Orcamento,",
    "       Empenho.Descricao AS Descricao_Empenho,",
    "       Almoxarifado.Nome AS Nome_Almoxarifado,",
    "       Material.Nome AS Material,",
    "       Solicitacao_Compra.Codigo_Material,",
    "       Unidade_Medida.Descricao AS Unidade_Medida,",
    "       Solicitacao_Compra.Quantidade,",
    "       Solicitacao_Compra.Marca,",
    "       Solicitacao_Compra.Previsao_Entrega,",
    "       Familia.Nome AS Familia,",
    "       Grupo.Nome AS Grupo,",
    "       Solicitacao_Compra.Data,",
    "       Solicitacao_Compra.Numero_Processo,",
    "       Solicitacao_Compra.Aprovado,",
    "       Ordem_Servico.Descricao_Ordem_Servico,",
    "       Empresa.Razao_Social,",
    emNomeDe,
};

// Columns 1 to 16 of the single-requisition branch.
const QStringList chaveSolicitacao{
    "/* Solicitacoes avulsas */",
    "SELECT Solicitacao_Compra.Codigo_Empresa,",
    "       Solicitacao_Compra.Numero_Solicitacao AS Chave_Solicitacao,",
    "       Solicitacao_Compra.Ano_Solicitacao,",
    "       Solicitacao_Compra.Numero_Solicitacao,",
    "       Solicitacao_Compra.Data AS Data_Solicitacao,",
    "       CASE Solicitacao_Compra.Origem WHEN 'P' THEN 'Padrão' WHEN 'C' THEN 'Console' END AS "
    "Desc_Origem,",
    "       Solicitacao_Compra.Origem,",
    "       CASE Solicitacao_Compra.Tipo WHEN 1 THEN 'Estoque' WHEN 2 THEN 'Aplicação Direta' END "
    "AS Desc_Tipo,",
    "       Solicitacao_Compra.Tipo,",
    "       concat(Solicitacao_Compra.Codigo_Material, '-', Material.Nome, '(', "
    "trim_scale(Solicitacao_Compra.Quantidade), ' ', Solicitacao_Compra.Codigo_Unidade_Medida, "
    "')') AS Materiais,",
    "       Solicitacao_Compra.Autorizante AS Usuario_Aprovacao,",
    "       Solicitacao_Compra.Data_Aprovacao,",
    "       Solicitacao_Compra.Numero_Solicitacao AS Numero_Solicitacao_Compra,",
    "       Solicitacao_Compra.Ano_Solicitacao AS Ano_Solicitacao_Compra,",
    "       CAST(NULL AS bigint) AS Id_Solicitacao_Lote,",
    "       CAST(NULL AS varchar(200)) AS Descricao,",
};

// The rows the server lets the user decide (kolva_mat.fila_de, the one statement of the
// queue's rules) of one kind, in the chosen company, period and state: the statement adds
// only the view's filters and the display columns.
QStringList filaDoTipo(const QString& tipo) {
    // The kind is spliced in as a literal, so it must stay a constant of the code; the callers
    // pass "S" and "L". Company 0 lifts the company filter. The added 0.99999 day is 86399.136
    // seconds, so the period runs to 23:59:59.136 of its last day: a row stamped 23:59:59 is in,
    // midnight of the next day is out. With none of the three state flags at 'S', no row passes.
    return {"  FROM kolva_mat.fila_de(:usuario) Fila",
            " WHERE Fila.Tipo = '" + tipo + "'",
            "   AND Fila.Codigo_Empresa = CASE WHEN :codigo_empresa = 0 THEN Fila.Codigo_Empresa "
            "ELSE :codigo_empresa END",
            "   AND Fila.Data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date) + "
            "interval '0.99999 day'",
            "   AND ((Fila.Aprovado = 'P' AND :PENDENTE = 'S')",
            "     OR (Fila.Aprovado = 'S' AND :APROVADA = 'S')",
            "     OR (Fila.Aprovado = 'N' AND :NAO_APROVADA = 'S'))"};
}

// The queue's rows of one kind, filtered, as a subquery the display joins start from.
QStringList filaFiltrada(const QString& tipo) {
    // The subquery takes the alias Fila again, so the column lists can name Fila.Regra and
    // Fila.Em_Nome_De without knowing about the filter inside.
    return QStringList{"  FROM (SELECT Fila.*"} << filaDoTipo(tipo) << "       ) Fila";
}

// The FROM part of the requisition branch. The redirected requisition's recorder is joined from a
// list cut to one employee per Username; joining the employee table directly would repeat the
// requisition for each record sharing that login.
QStringList tabelasSolicitacao(Largura largura) {
    QStringList s = filaFiltrada("S");
    s << QStringList{
        // The row fila_de found, read again at its address; the key lets a condition on
        // the listed key reach fila_de's branches.
        "  JOIN KOLVA_MAT.SOLICITACAO_COMPRA Solicitacao_Compra",
        "    ON Solicitacao_Compra.ctid = Fila.Linha",
        "   AND Solicitacao_Compra.Ano_Solicitacao = Fila.Ano_Solicitacao",
        "   AND Solicitacao_Compra.Numero_Solicitacao = Fila.Numero_Solicitacao",
        "  JOIN KOLVA_MAT.MATERIAL Material ON Material.Codigo_Material = "
        "Solicitacao_Compra.Codigo_Material",
        "  LEFT JOIN KOLVA_RH.FUNCIONARIO Funcionario ON Funcionario.Codigo_Funcionario = "
        "Solicitacao_Compra.Codigo_Funcionario",
        "  LEFT JOIN (SELECT DISTINCT ON (fg.Username) fg.Username, fg.Nome FROM "
        "KOLVA_RH.FUNCIONARIO fg WHERE fg.Username IS NOT NULL ORDER BY fg.Username, fg.Nome, "
        "fg.Codigo_Funcionario) Gravador",
        "    ON Gravador.Username = Solicitacao_Compra.Codigo_Usuario AND Fila.Regra = "
        "'redirecionada'",
    };
    // The narrow columns need nothing beyond the requisition, its material and the two employee
    // joins. A column added to the narrow list from another table needs its join above this
    // return.
    if (largura == Largura::Lista)
        return s;
    // Grupo and Familia are inner joins while the others are left joins. The two widths therefore
    // list the same requisitions as long as each material has its group and family; a missing
    // company, warehouse or work order just leaves its columns NULL.
    return s << QStringList{
               "  JOIN KOLVA_MAT.GRUPO Grupo ON Grupo.Codigo_Familia = Material.Codigo_Familia "
               "AND Grupo.Codigo_Grupo = Material.Codigo_Grupo",
               "  JOIN KOLVA_MAT.FAMILIA Familia ON Familia.Codigo_Familia = "
               "Material.Codigo_Familia",
               "  LEFT JOIN KOLVA_FIS.EMPRESA Empresa ON Empresa.Codigo_Empresa = "
               "Solicitacao_Compra.Codigo_Empresa",
               "  LEFT JOIN KOLVA_MAT.ALMOXARIFADO Almoxarifado ON "
               "Almoxarifado.Codigo_Almoxarifado = Solicitacao_Compra.Codigo_Almoxarifado",
               "  LEFT JOIN KOLVA_GER.OBJETO_CUSTO Objeto_Custo ON "
               "Objeto_Custo.Codigo_Objeto_Custo = "
               "Solicitacao_Compra.Codigo_Objeto_Custo_Orcamento",
               "  LEFT JOIN KOLVA_GER.EMPENHO Empenho ON Empenho.Codigo_Empenho = "
               "Solicitacao_Compra.Codigo_Empenho",
               "  LEFT JOIN KOLVA_MAT.UNIDADE_MEDIDA Unidade_Medida ON "
               "Unidade_Medida.Codigo_Unidade_Medida = Material.Codigo_Unidade_Medida",
               "  LEFT JOIN KOLVA_MAN.ORDEM_SERVICO Ordem_Servico ON "
               "Ordem_Servico.Sequencial_Ordem_Servico = "
               "Solicitacao_Compra.Sequencial_Ordem_Servico",
           };
}

// Under approval levels: the level a row awaits, as :formato_nivel words it ("%1 de %2"),
// and its estimated value. `linha` is the row (a batch: the item that stands for it).
QStringList colunasNivel(const QString& linha, const QString& valor) {
    // With ':formato_nivel' as "%1 de %2", a row at level 2 of three levels reads "2 de 3". A
    // level of 0 or NULL gives NULL. The pieces are joined with + because '%1' and '%2' must reach
    // the server as they are; QString::arg would replace them. The alias is also passed whole to
    // alcada_da_linha, so it must name a complete requisition row. No comma follows the last
    // column: these two must close the select list.
    return {"       CASE WHEN " + linha +
                ".Nivel_Aprovacao > 0 THEN replace(replace(CAST("
                ":formato_nivel AS text), '%1', CAST(" +
                linha +
                ".Nivel_Aprovacao AS text)), '%2', (SELECT CAST(cardinality(a.Niveis) AS text) "
                "FROM kolva_mat.alcada_da_linha(" +
                linha + ") a)) END AS Nivel,",
            "       " + valor + " AS Valor_Estimado"};
}

QStringList ramoSolicitacoes(Largura largura) {
    // UNION ALL matches columns by position and takes their names from this first branch. The full
    // width has 16 key columns, 31 more, then version, level and value: 50. The narrow one has 16,
    // 2 and the same 3: 21. A column added here needs its counterpart at the same place in
    // ramoLotes, with a compatible type, which is why columns without a meaning for one kind are
    // typed NULLs.
    return chaveSolicitacao +
           (largura == Largura::Lista ? QStringList{nomeFuncionario, emNomeDe}
                                      : colunasSolicitacao) +
           QStringList{"       Solicitacao_Compra.Versao,"} +
           colunasNivel("Solicitacao_Compra", "Solicitacao_Compra.Valor_Estimado") +
           tabelasSolicitacao(largura);
}

// Columns 1 to 16 of the closed-batch branch; the item that stands for the batch
// (kolva_mat.item_referencia_lote) gives its decision.
const QStringList chaveLote{
    "/* Lotes fechados */",
    "SELECT l.Codigo_Empresa,",
    "       l.Id_Solicitacao_Lote AS Chave_Solicitacao,",
    "       CAST(EXTRACT(YEAR FROM l.Data_Solicitacao) AS integer) AS Ano_Solicitacao,",
    "       l.Id_Solicitacao_Lote AS Numero_Solicitacao,",
    "       l.Data_Solicitacao,",
    "       'Lote' AS Desc_Origem,",
    "       l.Origem,",
    "       CASE l.Tipo WHEN 1 THEN 'Estoque' WHEN 2 THEN 'Aplicação Direta' END AS Desc_Tipo,",
    "       l.Tipo,",
    "       (SELECT REPLACE(CAST(string_agg(concat(i.Codigo_Material, '-', mi.Nome, ' (', "
    "trim_scale(i.Quantidade), ' ', i.Codigo_Unidade_Medida, ')', ';', chr(13)), ',' ORDER BY "
    "i.Numero_Solicitacao) AS varchar(2000)), ',', '')",
    "          FROM kolva_mat.solicitacao_compra i",
    "          JOIN kolva_mat.material mi ON mi.Codigo_Material = i.Codigo_Material",
    "         WHERE i.Id_Solicitacao_Lote = l.Id_Solicitacao_Lote) AS Materiais,",
    "       amostra.Autorizante AS Usuario_Aprovacao,",
    "       amostra.Data_Aprovacao,",
    "       CAST(NULL AS bigint) AS Numero_Solicitacao_Compra,",
    "       CAST(NULL AS integer) AS Ano_Solicitacao_Compra,",
    "       l.Id_Solicitacao_Lote,",
    "       l.Descricao,",
};

// Columns 17 to 47 of the closed-batch branch (the batch form reads them).
const QStringList colunasLote{
    "       l.Codigo_Almoxarifado,",
    "       l.Codigo_Funcionario,",
    "       l.Sequencial_Ordem_Servico,",
    "       l.Prioridade,",
    "       l.Uso_Interno,",
    "       concat(Empresa.Codigo_Empresa, ' - ', Empresa.Razao_Social) AS Descricao_Empresa,",
    "       Almoxarifado.Nome AS Descricao_Almoxarifado,",
    "       Funcionario.Nome AS Nome_Funcionario,",
    "       l.Data_Fechamento,",
    "       l.Usuario_Fechamento,",
    "       CAST(CASE WHEN l.Usuario_Fechamento IS NULL AND l.Data_Fechamento IS NULL THEN "
    "'ABERTA' ELSE 'FECHADA' END AS varchar(10)) AS Situacao_Fechamento,",
    "       CAST(NULL AS varchar(1024)) AS Observacao,",
    "       CAST(NULL AS bigint) AS Codigo_Empenho,",
    "       CAST(NULL AS integer) AS Codigo_Objeto_Custo_Orcamento,",
    "       CAST(NULL AS varchar(100)) AS Desc_Objeto_Custo_Orcamento,",
    "       CAST(NULL AS varchar(100)) AS Descricao_Empenho,",
    "       Almoxarifado.Nome AS Nome_Almoxarifado,",
    "       CAST(NULL AS varchar(120)) AS Material,",
    "       CAST(NULL AS integer) AS Codigo_Material,",
    "       CAST(NULL AS varchar(60)) AS Unidade_Medida,",
    "       CAST(NULL AS numeric(15,4)) AS Quantidade,",
    "       CAST(NULL AS varchar(60)) AS Marca,",
    "       CAST(NULL AS date) AS Previsao_Entrega,",
    "       CAST(NULL AS varchar(60)) AS Familia,",
    "       CAST(NULL AS varchar(60)) AS Grupo,",
    "       CAST(NULL AS timestamp(0)) AS Data,",
    "       CAST(NULL AS bigint) AS Numero_Processo,",
    "       CAST(NULL AS varchar(1)) AS Aprovado,",
    "       Ordem_Servico.Descricao_Ordem_Servico,",
    "       Empresa.Razao_Social,",
    emNomeDe,
};

QStringList ramoLotes(Largura largura) {
    // A copy, since the appends below would otherwise have to change the shared constant.
    QStringList s = chaveLote;
    // The same sequence as ramoSolicitacoes: key columns, width, version, level and value. The
    // version is the batch's own, while the level comes from amostra, the item that stands for it.
    // The join to amostra is an inner one, so a batch for which the function returns no row is not
    // listed.
    s << (largura == Largura::Lista
              ? QStringList{"       Funcionario.Nome AS Nome_Funcionario,", emNomeDe}
              : colunasLote)
      << "       l.Versao," << colunasNivel("amostra", "Valor_Lote.Valor") << filaFiltrada("L")
      << QStringList{
             "  JOIN KOLVA_MAT.SOLICITACAO_LOTE l ON l.Id_Solicitacao_Lote = "
             "Fila.Id_Solicitacao_Lote",
             "  JOIN LATERAL kolva_mat.item_referencia_lote(l.Id_Solicitacao_Lote) amostra ON true",
             "  CROSS JOIN LATERAL kolva_mat.valor_estimado_lote(l.Id_Solicitacao_Lote) Valor_Lote",
             "  LEFT JOIN KOLVA_RH.FUNCIONARIO Funcionario ON Funcionario.Codigo_Funcionario = "
             "l.Codigo_Funcionario",
         };
    // These joins serve colunasLote alone. Being left joins, they add columns without removing a
    // batch from the queue.
    if (largura == Largura::Completa)
        s << QStringList{
            "  LEFT JOIN KOLVA_FIS.EMPRESA Empresa ON Empresa.Codigo_Empresa = l.Codigo_Empresa",
            "  LEFT JOIN KOLVA_MAT.ALMOXARIFADO Almoxarifado ON Almoxarifado.Codigo_Almoxarifado = "
            "l.Codigo_Almoxarifado",
            "  LEFT JOIN KOLVA_MAN.ORDEM_SERVICO Ordem_Servico ON "
            "Ordem_Servico.Sequencial_Ordem_Servico = l.Sequencial_Ordem_Servico",
        };
    return s;
}

QStringList fila(Largura largura) {
    // The constant 0 gives the result a SELECAO column with each row unmarked; the marks are later
    // put there in the query's cache. The sort key is not unique: requisition 15 of 2023,
    // requisition 15 of 2024 and batch 15 of one company tie, and their order among themselves is
    // not fixed.
    return QStringList{"SELECT /*PRG# 1475*/ t.*, 0 AS selecao", "  FROM ("}
           << ramoSolicitacoes(largura) << "UNION ALL" << ramoLotes(largura) << "       ) t"
           << " ORDER BY t.Codigo_Empresa, t.Chave_Solicitacao";
}

// A batch decision leaves its items in purchasing, bought or written off as they are: the
// server's own test of the items the batch views list.
const QString itemDecidivel = "   AND kolva_mat.item_decidivel(Solicitacao_Compra)";

// A decision applies to the version of the row the approver saw: a row changed since the
// queue was read is not written (the statement reports no row).
const QString versaoSolicitacao = "   AND Versao = CAST(:versao AS integer)";
// The version is looked up on the batch, not on the items being updated. The condition does not
// depend on the item, so it holds for the whole batch or for none of it.
const QString versaoLote = "   AND EXISTS (SELECT 1 FROM KOLVA_MAT.SOLICITACAO_LOTE vl WHERE "
                           "vl.Id_Solicitacao_Lote = :id_lote AND vl.Versao = CAST(:versao AS "
                           "integer))";

// Keys are integral; bound as integers they reach a bigint column in a form it accepts
// (a double such as 1000000 would travel as "1e+06").
QVariant chave(double valor) {
    const double inteiro = std::trunc(valor);
    // 15.0 is bound as the integer 15. A value with a fraction, such as 2.5, stays a double
    // instead of being cut to 2, which would be the key of another row.
    return inteiro == valor ? QVariant(qlonglong(inteiro)) : QVariant(valor);
}

QString simNao(bool valor) {
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

QStringList filaAprovacao() {
    return fila(Largura::Completa);
}

QStringList filaAprovacaoLista() {
    return fila(Largura::Lista);
}

// Wraps the full queue, so the filter's parameters must be bound as well as the key:
// vinculaFiltroFila and vinculaLinhaDaFila both apply, and a row outside the filter is not found.
// Key and year alone are ambiguous, since batch 15 of 2024 and requisition 15 of 2024 share them;
// the batch id separates the two. IS NOT DISTINCT FROM lets a NULL id match a requisition's NULL,
// which a plain = would not.
QStringList linhaDaFila() {
    // The key names only columns the rows are told apart by, so the server takes it into
    // every branch and reads that one row.
    return QStringList{"SELECT r.*", "  FROM ("}
           << fila(Largura::Completa) << "       ) r"
           << " WHERE r.Chave_Solicitacao = :linha_chave AND r.Ano_Solicitacao = :linha_ano"
           << "   AND r.Id_Solicitacao_Lote IS NOT DISTINCT FROM :linha_lote";
}

void vinculaLinhaDaFila(Query& linha, const Query& fila) {
    // Reads the current row of the queue, so the caller must have placed it on the wanted row
    // first.
    const auto valor = [&fila](const char* campo) { return fila.fieldByName(campo).value(); };
    linha.setParam("linha_chave", chave(valor("CHAVE_SOLICITACAO").toDouble()));
    linha.setParam("linha_ano", valor("ANO_SOLICITACAO").toInt());
    const QVariant lote = valor("ID_SOLICITACAO_LOTE");
    // NULL has to stay NULL here: turned into 0 it would match no requisition, whose batch id is
    // NULL in the queue.
    linha.setParam("linha_lote", lote.isNull() ? QVariant() : chave(lote.toDouble()));
}

void vinculaFiltroFila(Query& fila, const FiltroFila& filtro) {
    // 0 stands for all companies, as filaDoTipo tests it.
    fila.setParam("codigo_empresa", filtro.codigoEmpresa);
    fila.setParam("data_inicial", filtro.dataInicial);
    fila.setParam("data_final", filtro.dataFinal);
    // The single chosen state is spread over three flags, of which at most one is 'S'. A state
    // other than these three leaves all at 'N', and the queue comes back empty.
    fila.setParam("pendente", simNao(filtro.situacao == tstPendente));
    fila.setParam("aprovada", simNao(filtro.situacao == tstAprovar));
    fila.setParam("nao_aprovada", simNao(filtro.situacao == tstNaoAprovar));
    fila.setParam("usuario", filtro.usuario);
    fila.setParam("formato_nivel", filtro.formatoNivel);
}

// Gives the three values a decision writes. Approving and rejecting differ in the status alone,
// "S" or "N"; both record the user and the moment.
Decisao decisaoPara(AcaoAprovacao acao, const QString& usuario, const QDateTime& agora) {
    switch (acao) {
    case AcaoAprovacao::Aprovar:
    case AcaoAprovacao::NaoAprovar: {
        // The column keeps whole seconds; cutting here keeps it from rounding up.
        QDateTime momento = agora;
        // 10:20:30.700 becomes 10:20:30; sent uncut, it would be stored as 10:20:31, a second
        // after the decision.
        momento.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        return {acao == AcaoAprovacao::Aprovar ? "S" : "N", usuario, momento};
    }
    case AcaoAprovacao::Cancelar:
        break;
    }
    // Cancelling puts the row back to pending and clears who decided and when: the null variants
    // are written as NULL over the earlier values.
    return {"P", QVariant(), QVariant()};
}

QStringList decisaoSolicitacao() {
    // Takes the values of vinculaDecisao and the key and version of vinculaSolicitacao. Number and
    // year are both needed, as the number alone does not identify a requisition.
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "SET Aprovado = :pStatusAprovacao, Autorizante = :usuario, DATA_APROVACAO = "
            ":pDataAprovacao",
            "WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)", versaoSolicitacao};
}

QStringList decisaoLote() {
    // One statement writes the batch's decidable items together, so the affected count is a number
    // of items, not of batches. It is 0 when the batch's version has moved on, and also when no
    // item is decidable; GravaLinhas::grava returns false in both cases.
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "SET Aprovado = :pStatusAprovacao, Autorizante = :usuario, DATA_APROVACAO = "
            ":pDataAprovacao",
            "WHERE id_solicitacao_lote = :id_lote", itemDecidivel, versaoLote};
}

// Both decision statements use these three parameter names, which lets one binding serve
// requisitions and batches. Renaming one means changing both statements.
void vinculaDecisao(Query& update, const Decisao& decisao) {
    update.setParam("pStatusAprovacao", decisao.statusAprovacao);
    update.setParam("usuario", decisao.usuario);
    update.setParam("pDataAprovacao", decisao.dataAprovacao);
}

QStringList redirecionamentoSolicitacao() {
    // Sets the target and the time and leaves Aprovado alone. The time is asked of the server,
    // unlike the decision's, which arrives as a parameter.
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "   SET Usuario_Redirecionamento = :USUARIO, Data_Redirecionamento = "
            "kolva.agora()",
            " WHERE Numero_Solicitacao = :numero AND ano_solicitacao = :ano", versaoSolicitacao};
}

QStringList redirecionamentoLote() {
    // Carries the same two guards as decisaoLote, so a redirection reaches the same items a
    // decision would.
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "   SET Usuario_Redirecionamento = :USUARIO, Data_Redirecionamento = "
            "kolva.agora()",
            " WHERE id_solicitacao_lote = :id_lote", itemDecidivel, versaoLote};
}

void vinculaSolicitacao(Query& update, double numero, double ano, int versao) {
    // Number and year go through chave, as the callers hold them as doubles; the version is
    // already an int.
    update.setParam("numero", chave(numero));
    update.setParam("ano", chave(ano));
    update.setParam("versao", versao);
}

void vinculaLote(Query& update, double idLote, int versao) {
    update.setParam("id_lote", chave(idLote));
    // This must be the batch's version, as ramoLotes lists it, because versaoLote compares it with
    // the batch's row and not with an item's.
    update.setParam("versao", versao);
}

namespace {

// Every employee with a database login who may approve some family and group that has a
// material needing approval, except the session's own user (session_user survives SET ROLE,
// so nothing is spliced into the text). The aliases are the lookup's titles: quoted, they
// keep the letter case written here.
const QString aprovadores =
    "SELECT /*PRG# 1475*/ F.Nome AS \"Nome\", F.Username AS \"Username\", A.User_ID AS "
    "\"User_ID\" FROM Kolva_Rh.Funcionario F, "
    "All_Users A WHERE F.Username = A.Username AND EXISTS (SELECT 1 FROM "
    "kolva_mat.material M, kolva_mat.grupo_usuario GU, kolva_mat.identificacao I WHERE "
    "M.Codigo_Identificacao = I.Codigo_Identificacao AND GU.Codigo_Familia = "
    "M.Codigo_Familia AND GU.Codigo_Grupo = M.Codigo_Grupo AND I.Compra = 1 AND "
    "I.Confirma = 1 AND GU.Usuario = A.Username AND GU.Confirma_Compra = 1) AND "
    "F.Username <> session_user";

// Kept apart because the approvers' text ends inside its WHERE clause: further conditions can be
// added with AND before the order is appended.
const QString ordemAprovadores = " ORDER BY F.Nome, F.Username";

} // namespace

QString aprovadoresRedirecionamento() {
    // The full list, whatever rows are marked. It reads no session setting, so it can run without
    // linhasParaRedirecionar.
    return aprovadores + ordemAprovadores;
}

// linhasParaRedirecionar must have run in this session, since current_setting raises an error for
// a setting that was never made. The double NOT EXISTS reads: no marked row is missing from the
// candidate's queue. With requisition 2024/15 and batch 7 marked, a candidate whose queue would
// have just the batch is left out. Empty arrays exclude nobody, so the result is then the same as
// the full list.
QString aprovadoresParaAsMarcadas() {
    // The rows marked for it (linhasParaRedirecionar): each would be in the target's queue
    // once redirected to him, as the server then asks.
    return aprovadores +
           " AND NOT EXISTS (SELECT 1 FROM unnest(CAST(current_setting('kolva.redirecionar_anos') "
           "AS integer[]), CAST(current_setting('kolva.redirecionar_numeros') AS bigint[])) "
           "R(Ano, Numero) WHERE NOT EXISTS (SELECT 1 FROM kolva_mat.entradas_fila(F.Username, "
           "F.Username) D WHERE D.Tipo = 'S' AND D.Ano_Solicitacao = R.Ano AND "
           "D.Numero_Solicitacao = R.Numero)) AND NOT EXISTS (SELECT 1 FROM "
           "unnest(CAST(current_setting('kolva.redirecionar_lotes') AS bigint[])) R(Lote) WHERE "
           "NOT EXISTS (SELECT 1 FROM kolva_mat.entradas_fila(F.Username, F.Username) D WHERE "
           "D.Tipo = 'L' AND D.Id_Solicitacao_Lote = R.Lote))" +
           ordemAprovadores;
}

QStringList aprovadorListado() {
    // Finds a typed name among the approvers regardless of letter case and returns it as stored,
    // in at most one row. True sorts after false, so DESC puts an exact match first: with USER1
    // and user1 both present, typing "user1" gives user1. No row means the name is not on the
    // list.
    return {"SELECT p.\"Username\" FROM (" + aprovadores + ") p",
            " WHERE upper(p.\"Username\") = upper(CAST(:nome AS text))",
            " ORDER BY p.\"Username\" = CAST(:nome AS text) DESC, p.\"Username\" LIMIT 1"};
}

QStringList linhasParaRedirecionar() {
    // The last argument, false, makes the settings last for the session and not just the
    // transaction, so the later lookup can read them. Each run overwrites all three, and an empty
    // kind is stored as "{}", which clears the marks of an earlier redirection.
    return {"SELECT set_config('kolva.redirecionar_lotes', CAST(:lotes AS text), false),",
            "       set_config('kolva.redirecionar_anos', CAST(:anos AS text), false),",
            "       set_config('kolva.redirecionar_numeros', CAST(:numeros AS text), false)"};
}

// A row counts when this user is its recorded approver and it is still pending at a level above 0.
// Niveis is indexed by that level, and PostgreSQL arrays start at 1 by default, so level 2 names
// the second entry as holder. The first branch gives the columns their names, and its typed NULLs
// fix the types the second must fit. Leaving out origin 'L' keeps a batch's items from also
// appearing as requisitions.
QStringList aguardamNivel() {
    // The item that stands for a batch carries its level; the road names the level's holder.
    return {"SELECT CAST(NULL AS integer) AS ano, CAST(NULL AS bigint) AS numero,",
            "       r.Id_Solicitacao_Lote AS lote, r.Nivel_Aprovacao AS nivel,",
            "       a.Niveis[r.Nivel_Aprovacao] AS titular",
            "  FROM unnest(CAST(:lotes AS bigint[])) l(id)",
            " CROSS JOIN LATERAL kolva_mat.item_referencia_lote(l.id) r",
            " CROSS JOIN LATERAL kolva_mat.alcada_da_linha(r) a",
            " WHERE r.Nivel_Aprovacao > 0 AND r.Aprovado = 'P' AND r.Autorizante = session_user",
            "UNION ALL",
            "SELECT s.Ano_Solicitacao, s.Numero_Solicitacao, NULL, s.Nivel_Aprovacao, "
            "a.Niveis[s.Nivel_Aprovacao]",
            "  FROM kolva_mat.solicitacao_compra s",
            " CROSS JOIN LATERAL kolva_mat.alcada_da_linha(s) a",
            " WHERE (s.Ano_Solicitacao, s.Numero_Solicitacao) IN (SELECT * FROM "
            "unnest(CAST(:anos AS integer[]), CAST(:numeros AS bigint[])))",
            "   AND s.Origem <> 'L' AND s.Nivel_Aprovacao > 0 AND s.Aprovado = 'P' AND "
            "s.Autorizante = session_user"};
}

QStringList marcaHistorico() {
    // The highest history id so far, to be handed to decididasPorOutros later as :marca. An empty
    // table gives 0 instead of NULL; a NULL mark would make the comparison there fail for each
    // row.
    return {"SELECT coalesce(max(id_historico_decisao), 0) AS marca",
            "  FROM kolva_mat.historico_decisao_solicitacao"};
}

// Lists what other users recorded after :marca on the given rows. For a batch, year and number are
// set to NULL so that DISTINCT can merge its items: three items of batch 7 with the same user,
// absent approver and reason give one row, "Lote 7". Different reasons stay separate rows. The
// arrays have the names vinculaLinhas binds; the mark is bound separately. Under DISTINCT the sort
// may use selected expressions alone, so a new sort key must be selected too.
QStringList decididasPorOutros() {
    // A batch's items, decided together, are one entry.
    return {
        "SELECT DISTINCT CASE WHEN h.id_solicitacao_lote IS NOT NULL",
        "            THEN concat('Lote ', h.id_solicitacao_lote)",
        "            ELSE concat(h.ano_solicitacao, '/', h.numero_solicitacao) END AS linha,",
        "       h.id_solicitacao_lote AS lote,",
        "       CASE WHEN h.id_solicitacao_lote IS NULL THEN h.ano_solicitacao END AS ano,",
        "       CASE WHEN h.id_solicitacao_lote IS NULL THEN h.numero_solicitacao END AS numero,",
        "       h.usuario::text AS usuario, h.em_nome_de, h.motivo",
        "  FROM kolva_mat.historico_decisao_solicitacao h",
        " WHERE h.id_historico_decisao > CAST(:marca AS bigint)",
        "   AND h.usuario <> session_user",
        "   AND h.coluna IN ('APROVADO', 'USUARIO_REDIRECIONAMENTO', 'NIVEL_APROVACAO')",
        "   AND (h.id_solicitacao_lote = ANY (CAST(:lotes AS bigint[]))",
        "        OR (h.id_solicitacao_lote IS NULL AND (h.ano_solicitacao, "
        "h.numero_solicitacao) IN",
        "            (SELECT * FROM unnest(CAST(:anos AS integer[]), CAST(:numeros AS "
        "bigint[])))))",
        " ORDER BY lote, ano, numero, usuario, h.em_nome_de, h.motivo"};
}

// A batch id that is not NULL selects the batch's entries, and year and number are then ignored.
// Otherwise they pick a requisition's entries recorded outside a batch. Within a batch, an entry
// with a year is labelled by its item, as "2024/15", and one without by "Lote 7". Newest come
// first, with the id deciding between entries of the same moment.
QStringList historicoDaLinha() {
    return {
        "SELECT h.momento,",
        "       CASE WHEN h.ano_solicitacao IS NULL THEN concat('Lote ', h.id_solicitacao_lote)",
        "            ELSE concat(h.ano_solicitacao, '/', h.numero_solicitacao) END AS solicitacao,",
        "       h.coluna, h.valor_anterior, h.valor_novo, h.usuario::text AS usuario,",
        "       h.em_nome_de, h.nivel, h.valor, h.motivo, h.aplicacao",
        "  FROM kolva_mat.historico_decisao_solicitacao h",
        " WHERE CASE WHEN CAST(:id_lote AS bigint) IS NOT NULL",
        "            THEN h.id_solicitacao_lote = CAST(:id_lote AS bigint)",
        "            ELSE h.id_solicitacao_lote IS NULL",
        "             AND h.ano_solicitacao = CAST(:ano AS integer)",
        "             AND h.numero_solicitacao = CAST(:numero AS bigint) END",
        " ORDER BY h.momento DESC, h.id_historico_decisao DESC"};
}

QStringList motivoObrigatorio() {
    // The coalesce covers both a missing configuration row and a NULL in its column: either way
    // the answer is false. As a scalar subquery it allows one configuration row at most; a second
    // would make the statement fail.
    return {
        "SELECT coalesce((SELECT c.motivo_reprovacao_obrigatorio = 1 FROM kolva.config_kolva c),",
        "                false) AS obrigatorio"};
}

QStringList motivoDaDecisao() {
    // The last argument, true, limits the setting to the current transaction, the opposite of
    // linhasParaRedirecionar. A reason set in one transaction therefore cannot reach a decision
    // written in the next.
    return {"SELECT set_config('kolva.motivo_decisao', CAST(:motivo AS text), true)"};
}

// The LIMIT applies to the whole union, so one decidable row of either kind is enough, and the
// caller just tests whether a row came back. Items of origin 'L' are left out of the first branch
// because their batch answers for them in the second.
QStringList algumaDecidivel() {
    // Asked row by row of the server's rules (kolva_mat.na_fila_de, on a plan the session
    // keeps): the whole queue's statement restricted to the keys costs a hundred times more.
    // A batch is asked by the item that stands for it.
    return {"SELECT 1 FROM kolva_mat.solicitacao_compra s",
            " WHERE (s.Ano_Solicitacao, s.Numero_Solicitacao) IN (SELECT * FROM "
            "unnest(CAST(:anos AS integer[]), CAST(:numeros AS bigint[])))",
            "   AND s.Origem <> 'L' AND kolva_mat.na_fila_de(CAST(:usuario AS text), s)",
            "UNION ALL",
            "SELECT 1 FROM unnest(CAST(:lotes AS bigint[])) l(id)",
            " CROSS JOIN LATERAL kolva_mat.item_referencia_lote(l.id) r",
            " WHERE kolva_mat.na_fila_de(CAST(:usuario AS text), r)",
            " LIMIT 1"};
}

// The state is tested in order: 'E' when closed or past its last day, 'F' when it has not begun,
// 'A' otherwise. One closed before its start is thus 'E', and one whose Data_Fim is today is still
// 'A', as the comparison is strict. min picks a single name, since a login with several employee
// records would otherwise make the scalar subquery fail.
QStringList substituicoesDoUsuario() {
    return {"SELECT sb.Id_Substituicao, sb.Usuario_Substituto,",
            "       (SELECT min(f.Nome) FROM kolva_rh.funcionario f",
            "         WHERE f.Username = sb.Usuario_Substituto) AS Nome_Substituto,",
            "       sb.Data_Inicio, sb.Data_Fim, sb.Motivo, sb.Data_Encerramento,",
            "       CAST(CASE WHEN sb.Data_Encerramento IS NOT NULL OR sb.Data_Fim < kolva.hoje()",
            "                 THEN 'E' WHEN sb.Data_Inicio > kolva.hoje() THEN 'F' ELSE 'A' END",
            "            AS varchar(1)) AS Situacao",
            "  FROM kolva_mat.substituicao_aprovador sb",
            " WHERE sb.Usuario_Ausente = session_user",
            " ORDER BY sb.Data_Inicio DESC, sb.Id_Substituicao DESC"};
}

QStringList gravaSubstituicao() {
    // The absent approver is the session's user and not a parameter, so a user records
    // substitutions for himself. An empty reason is stored as NULL.
    return {"INSERT INTO kolva_mat.substituicao_aprovador",
            "       (usuario_ausente, usuario_substituto, data_inicio, data_fim, motivo)",
            "VALUES (session_user, CAST(:substituto AS varchar(30)), CAST(:inicio AS date),",
            "        CAST(:fim AS date), nullif(CAST(:motivo AS varchar(200)), ''))"};
}

QStringList encerraSubstituicao() {
    // Keeps the row and stamps its closing time, after which substituicoesDoUsuario lists it as
    // 'E' whatever its dates.
    return {"UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = kolva.agora()",
            " WHERE id_substituicao = CAST(:id AS bigint)"};
}

QStringList excluiSubstituicao() {
    // Removes the row itself, so it also disappears from substituicoesDoUsuario;
    // encerraSubstituicao is the way to end one and keep it listed.
    return {"DELETE FROM kolva_mat.substituicao_aprovador",
            " WHERE id_substituicao = CAST(:id AS bigint)"};
}

QStringList motivosDaLinha() {
    // Takes a row's key under the same names as historicoDaLinha. The casts give each parameter
    // its type even when it is bound as NULL, so the server can resolve the function's arguments.
    return {"SELECT m.Tipo, m.Valor1, m.Valor2, m.De",
            "  FROM kolva_mat.motivos_fila(CAST(:ano AS integer), CAST(:numero AS bigint),",
            "                              CAST(:id_lote AS bigint)) m"};
}

} // namespace AprovacaoStatements
