/*
 * Carries the approval queue's marks from the query's cache to the server. SELECAO holds the
 * marks; marked rows become LinhaMarcada keys, which are bound as arrays for questions about many
 * rows at once, or one at a time by GravaLinhas, which writes decisions and redirections. The
 * version read with a key goes along to the update, where it must still match. After a reload,
 * linhasDe and foraDa compare keys with the rows now listed.
 */
#include "approval/AprovacaoAcoes.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

using kolva::db::Database;
using kolva::db::Query;

namespace AprovacaoAcoes {

namespace {

QVariant valor(const Query& fila, int linha, const QString& campo) {
    // Reads by row number, so the query's current row stays where it is; poeSelecao, in contrast,
    // moves it.
    return fila.valueAt(linha, fila.fieldByName(campo).index());
}

void poeSelecao(Query& fila, int linha, const QString& selecao) {
    // edit and post act on the current row, so the move comes first. The query is left standing on
    // this row afterwards.
    fila.setRow(linha);
    fila.edit();
    fila.fieldByName("SELECAO").setValue(selecao);
    fila.post();
}

// A PostgreSQL array literal of whole numbers, bound as one text parameter.
QString arranjo(const std::vector<double>& valores) {
    QStringList itens;
    // {12, 7} becomes "{12,7}" and no values become "{}", a valid empty array. The integer cast
    // keeps large keys out of exponent notation.
    for (const double v : valores)
        itens << QString::number(qlonglong(v));
    return "{" + itens.join(',') + "}";
}

// A row's key as text, to look rows up by.
QString chaveDe(const LinhaMarcada& l) {
    // Batch 7 gives "L7" and requisition 15 of 2024 gives "S2024/15", so equal numbers of
    // different kinds stay apart. The version is left out: a row is still found after it changed.
    return l.lote ? QString("L%1").arg(qlonglong(l.idLote))
                  : QString("S%1/%2").arg(qlonglong(l.ano)).arg(qlonglong(l.numero));
}

} // namespace

void vinculaLinhas(Query& q, const std::vector<LinhaMarcada>& linhas) {
    std::vector<double> lotes, anos, numeros;
    for (const auto& l : linhas) {
        if (l.lote) {
            lotes.push_back(l.idLote);
        } else {
            // Year and number are pushed together because the statements pair the two arrays by
            // position.
            anos.push_back(l.ano);
            numeros.push_back(l.numero);
        }
    }
    q.setParam("lotes", arranjo(lotes));
    q.setParam("anos", arranjo(anos));
    q.setParam("numeros", arranjo(numeros));
}

void marcaParaRedirecionar(Database& db, const std::vector<LinhaMarcada>& linhas) {
    Query q(&db);
    q.setSql(AprovacaoStatements::linhasParaRedirecionar());
    vinculaLinhas(q, linhas);
    // Opening the query is what stores the lists in the session; its result is not needed.
    q.open();
}

std::vector<LinhaEmNivel> aguardamNivel(Database& db, const std::vector<LinhaMarcada>& linhas) {
    Query q(&db);
    q.setSql(AprovacaoStatements::aguardamNivel());
    vinculaLinhas(q, linhas);
    q.open();
    std::vector<LinhaEmNivel> emNivel;
    for (q.first(); !q.eof(); q.next()) {
        LinhaEmNivel l;
        // A NULL batch id is what tells a requisition from a batch here. The version stays 0,
        // since the statement does not return it.
        l.linha.lote = !q.fieldByName("lote").isNull();
        l.linha.idLote = q.fieldByName("lote").asFloat();
        l.linha.ano = q.fieldByName("ano").asFloat();
        l.linha.numero = q.fieldByName("numero").asFloat();
        l.nivel = int(q.fieldByName("nivel").asInteger());
        l.titular = q.fieldByName("titular").asString();
        emNivel.push_back(l);
    }
    return emNivel;
}

std::optional<std::vector<LinhaMarcada>> linhasDoAviso(const QStringList& avisos) {
    // "S2024/15 L7" names a requisition and a batch. The digit limits keep the year within a
    // PostgreSQL integer and the other keys within a bigint, so the array casts cannot overflow.
    static const QRegularExpression chave("^(?:S(\\d{1,9})/(\\d{1,18})|L(\\d{1,18}))$");
    std::vector<LinhaMarcada> linhas;
    for (const QString& aviso : avisos)
        for (const QString& parte : aviso.split(' ', Qt::SkipEmptyParts)) {
            const auto m = chave.match(parte);
            // One unreadable part discards the whole result, since a partial list would pass for a
            // complete one. No notifications at all give an empty list, not nullopt.
            if (!m.hasMatch())
                return std::nullopt;
            LinhaMarcada l;
            l.lote = m.hasCaptured(3);
            l.idLote = m.captured(3).toDouble();
            l.ano = m.captured(1).toDouble();
            l.numero = m.captured(2).toDouble();
            linhas.push_back(l);
        }
    return linhas;
}

bool algumaDecidivel(Database& db, const QString& usuario,
                     const std::vector<LinhaMarcada>& linhas) {
    Query q(&db);
    q.setSql(AprovacaoStatements::algumaDecidivel());
    q.setParam("usuario", usuario);
    vinculaLinhas(q, linhas);
    q.open();
    return !q.isEmpty();
}

bool motivoObrigatorio(Database& db) {
    Query q(&db);
    q.setSql(AprovacaoStatements::motivoObrigatorio());
    q.open();
    // The statement yields one row even without a configuration row, so the field is read without
    // an emptiness test.
    return q.field(0).asBoolean();
}

void poeMotivo(Database& db, const QString& motivo) {
    Query q(&db);
    q.setSql(AprovacaoStatements::motivoDaDecisao());
    q.setParam("motivo", motivo);
    // The setting lasts until the transaction ends, so the caller must already have one open, on
    // this same connection.
    q.open();
}

bool estaMarcada(const Query& fila, int linha) {
    const QVariant selecao = valor(fila, linha, "SELECAO");
    return !selecao.isNull() && selecao.toDouble() == 1;
}

LinhaMarcada linhaDaFila(const Query& fila, int linha) {
    LinhaMarcada m;
    m.lote = valor(fila, linha, "ORIGEM").toString() == "L";
    // The version is taken at the moment the key is read; a key kept across a reload still carries
    // the old one.
    m.versao = valor(fila, linha, "VERSAO").toInt();
    if (m.lote) {
        m.idLote = valor(fila, linha, "ID_SOLICITACAO_LOTE").toDouble();
    } else {
        m.numero = valor(fila, linha, "NUMERO_SOLICITACAO_COMPRA").toDouble();
        m.ano = valor(fila, linha, "ANO_SOLICITACAO_COMPRA").toDouble();
    }
    return m;
}

std::vector<LinhaMarcada> linhasMarcadas(const Query& fila, const std::vector<int>& linhas) {
    std::vector<LinhaMarcada> marcadas;
    for (const int linha : linhas)
        if (estaMarcada(fila, linha))
            marcadas.push_back(linhaDaFila(fila, linha));
    return marcadas;
}

std::vector<int> linhasDe(const Query& fila, const std::vector<LinhaMarcada>& chaves) {
    // A whole queue is looked up after each reload: one pass over it, not one per key.
    QSet<QString> procuradas;
    for (const LinhaMarcada& c : chaves)
        procuradas.insert(chaveDe(c));
    std::vector<int> achadas;
    if (procuradas.isEmpty())
        return achadas;
    // The result follows the query's order, not that of the keys, and repeated keys give a row
    // once.
    for (int linha = 0; linha < fila.recordCount(); ++linha)
        if (procuradas.contains(chaveDe(linhaDaFila(fila, linha))))
            achadas.push_back(linha);
    return achadas;
}

std::vector<LinhaMarcada> foraDa(const Query& fila, const std::vector<LinhaMarcada>& chaves) {
    QSet<QString> presentes;
    for (int linha = 0; linha < fila.recordCount(); ++linha)
        presentes.insert(chaveDe(linhaDaFila(fila, linha)));
    std::vector<LinhaMarcada> fora;
    for (const LinhaMarcada& c : chaves)
        if (!presentes.contains(chaveDe(c)))
            fora.push_back(c);
    return fora;
}

void marca(Query& fila, const std::vector<int>& linhas, const QString& valor) {
    for (const int linha : linhas)
        poeSelecao(fila, linha, valor);
}

void inverte(Query& fila, const std::vector<int>& linhas) {
    for (const int linha : linhas) {
        // Compared as the field's text: whatever does not read "0" ends up as "0".
        const QString atual = fila.fieldByName("SELECAO").textOf(valor(fila, linha, "SELECAO"));
        poeSelecao(fila, linha, atual == "0" ? "1" : "0");
    }
}

GravaLinhas::GravaLinhas(Database& db, QStringList sqlSolicitacao, QStringList sqlLote,
                         std::function<void(Query&)> vincula, const QString& motivo)
    : m_motivo(motivo.trimmed())
    , m_solicitacao(&db)
    , m_lote(&db)
    , m_vincula(std::move(vincula)) {
    // Both kinds get their text here, but preparing waits until grava meets the first row of that
    // kind. The queries hold on to db, which must outlive this object.
    m_solicitacao.setSql(std::move(sqlSolicitacao));
    m_lote.setSql(std::move(sqlLote));
}

GravaLinhas GravaLinhas::decisao(Database& db, const AprovacaoStatements::Decisao& decisao,
                                 const QString& motivo) {
    // The decision is captured by copy because the returned object binds it again for each row,
    // after this call has ended.
    return GravaLinhas(
        db, AprovacaoStatements::decisaoSolicitacao(), AprovacaoStatements::decisaoLote(),
        [decisao](Query& q) { AprovacaoStatements::vinculaDecisao(q, decisao); }, motivo);
}

GravaLinhas GravaLinhas::redirecionamento(Database& db, const QString& usuario,
                                          const QString& motivo) {
    return GravaLinhas(
        db, AprovacaoStatements::redirecionamentoSolicitacao(),
        AprovacaoStatements::redirecionamentoLote(),
        [usuario](Query& q) { q.setParam("USUARIO", usuario); }, motivo);
}

bool GravaLinhas::grava(const LinhaMarcada& linha) {
    Query& update = linha.lote ? m_lote : m_solicitacao;
    if (!update.isPrepared())
        update.prepare();
    // The action's values and the row's key are separate bindings; both must be in place before
    // exec.
    m_vincula(update);
    if (linha.lote)
        AprovacaoStatements::vinculaLote(update, linha.idLote, linha.versao);
    else
        AprovacaoStatements::vinculaSolicitacao(update, linha.numero, linha.ano, linha.versao);
    if (m_motivo.isEmpty()) {
        update.exec();
        return update.rowsAffected() > 0;
    }
    // The reason lives in the row's transaction only: nothing written later carries it.
    kolva::db::TransactionGuard transacao(*update.database());
    // The reason goes through the update's own connection and before it, so that the server has it
    // when the row is written.
    poeMotivo(*update.database(), m_motivo);
    update.exec();
    transacao.commit();
    return update.rowsAffected() > 0;
}

} // namespace AprovacaoAcoes
