#pragma once

#include "approval/AprovacaoStatements.h"

#include "platform/db/query.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kolva::db {
class Database;
class Query;
} // namespace kolva::db

// What the approval screen's buttons do to the queue's rows, without any widget: marking
// rows in the query's cache, and writing decisions and redirections to the database.
namespace AprovacaoAcoes {

// A marked queue row, as the statements need it: a batch by its id, any other row by the
// requisition's number and year.
struct LinhaMarcada {
    bool lote = false;
    double idLote = 0;
    double numero = 0;
    double ano = 0;
    int versao = 0; // of the row as the queue listed it
};

// Binds rows as the arrays :lotes (batch ids), :anos and :numeros (requisitions).
void vinculaLinhas(kolva::db::Query& q, const std::vector<LinhaMarcada>& linhas);
// Keeps the rows marked for a redirection in the session, for the lookup of its targets.
void marcaParaRedirecionar(kolva::db::Database& db, const std::vector<LinhaMarcada>& linhas);

// A row the user approved that awaits a later level, and who holds that level.
struct LinhaEmNivel {
    LinhaMarcada linha;
    int nivel = 0;
    QString titular;
};
[[nodiscard]] std::vector<LinhaEmNivel> aguardamNivel(kolva::db::Database& db,
                                                      const std::vector<LinhaMarcada>& linhas);

// The rows named by the server's notifications of changed queue rows (channel kolva_fila);
// nothing when they stand for more rows than they name ("reload") or cannot be read.
[[nodiscard]] std::optional<std::vector<LinhaMarcada>> linhasDoAviso(const QStringList& avisos);
// Whether the user may decide any of the rows, in any of the queue's views.
[[nodiscard]] bool algumaDecidivel(kolva::db::Database& db, const QString& usuario,
                                   const std::vector<LinhaMarcada>& linhas);
// Whether a rejection needs a reason.
[[nodiscard]] bool motivoObrigatorio(kolva::db::Database& db);

// Hands the reason of the decisions the running transaction writes to the server, which
// keeps it in their history; it ends with the transaction.
void poeMotivo(kolva::db::Database& db, const QString& motivo);

// The key of a queue row.
[[nodiscard]] LinhaMarcada linhaDaFila(const kolva::db::Query& fila, int linha);
// Whether a queue row's SELECAO holds 1.
[[nodiscard]] bool estaMarcada(const kolva::db::Query& fila, int linha);
// The marked rows among the given query rows, in their order.
[[nodiscard]] std::vector<LinhaMarcada> linhasMarcadas(const kolva::db::Query& fila,
                                                       const std::vector<int>& linhas);

// The query rows that hold the given keys.
[[nodiscard]] std::vector<int> linhasDe(const kolva::db::Query& fila,
                                        const std::vector<LinhaMarcada>& chaves);
// The given keys that no query row holds.
[[nodiscard]] std::vector<LinhaMarcada> foraDa(const kolva::db::Query& fila,
                                               const std::vector<LinhaMarcada>& chaves);

// Puts SELECAO of each given row to the value ("1" or "0"), row by row through the query's
// edit and post, so the marks stay in its cache.
void marca(kolva::db::Query& fila, const std::vector<int>& linhas, const QString& valor);
// Each given row's SELECAO becomes "1" when it is "0", and "0" otherwise.
void inverte(kolva::db::Query& fila, const std::vector<int>& linhas);

// Writes the rows of one action, one statement per row (the requisition, or every
// requisition of the batch), each kind prepared once for all the rows it writes.
class GravaLinhas final {
public:
    // The reason, if any, goes with every row written, in the row's own transaction.
    [[nodiscard]] static GravaLinhas decisao(kolva::db::Database& db,
                                             const AprovacaoStatements::Decisao& decisao,
                                             const QString& motivo = {});
    [[nodiscard]] static GravaLinhas
    redirecionamento(kolva::db::Database& db, const QString& usuario, const QString& motivo = {});
    // False when nothing was written: the row was changed after the queue listed it.
    bool grava(const LinhaMarcada& linha);

private:
    GravaLinhas(kolva::db::Database& db, QStringList sqlSolicitacao, QStringList sqlLote,
                std::function<void(kolva::db::Query&)> vincula, const QString& motivo);

    QString m_motivo;
    kolva::db::Query m_solicitacao;
    kolva::db::Query m_lote;
    std::function<void(kolva::db::Query&)> m_vincula;
};

} // namespace AprovacaoAcoes
