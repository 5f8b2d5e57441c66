#include "approval/AprovacaoAcoes.h"

#include "platform/db/query.h"

#include <functional>

using kolva::db::Database;
using kolva::db::Query;

namespace AprovacaoAcoes {

namespace {

QVariant valor(const Query& fila, int linha, const QString& campo) {
    return fila.valueAt(linha, fila.fieldByName(campo).index());
}

void poeSelecao(Query& fila, int linha, const QString& selecao) {
    fila.setRow(linha);
    fila.edit();
    fila.fieldByName("SELECAO").setValue(selecao);
    fila.post();
}

// A statement of its own per row, freed as soon as it ran.
void executa(Database& db, const QStringList& sql, const LinhaMarcada& linha,
             const std::function<void(Query&)>& vincula) {
    Query update(&db);
    update.setSql(sql);
    vincula(update);
    if (linha.lote)
        AprovacaoStatements::vinculaLote(update, linha.idLote);
    else
        AprovacaoStatements::vinculaSolicitacao(update, linha.numero, linha.ano);
    update.exec();
}

} // namespace

bool estaMarcada(const Query& fila, int linha) {
    const QVariant selecao = valor(fila, linha, "SELECAO");
    return !selecao.isNull() && selecao.toDouble() == 1;
}

LinhaMarcada linhaDaFila(const Query& fila, int linha) {
    LinhaMarcada m;
    m.lote = valor(fila, linha, "ORIGEM").toString() == "L";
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

void marca(Query& fila, const std::vector<int>& linhas, const QString& valor) {
    for (const int linha : linhas)
        poeSelecao(fila, linha, valor);
}

void inverte(Query& fila, const std::vector<int>& linhas) {
    for (const int linha : linhas) {
        const QString atual = fila.fieldByName("SELECAO").textOf(valor(fila, linha, "SELECAO"));
        poeSelecao(fila, linha, atual == "0" ? "1" : "0");
    }
}

void gravaDecisao(Database& db, const LinhaMarcada& linha,
                  const AprovacaoStatements::Decisao& decisao) {
    executa(db,
            linha.lote ? AprovacaoStatements::decisaoLote()
                       : AprovacaoStatements::decisaoSolicitacao(),
            linha, [&](Query& q) { AprovacaoStatements::vinculaDecisao(q, decisao); });
}

void gravaRedirecionamento(Database& db, const LinhaMarcada& linha, const QString& usuario) {
    executa(db,
            linha.lote ? AprovacaoStatements::redirecionamentoLote()
                       : AprovacaoStatements::redirecionamentoSolicitacao(),
            linha, [&](Query& q) { q.setParam("USUARIO", usuario); });
}

} // namespace AprovacaoAcoes
