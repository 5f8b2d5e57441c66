/*
 * Guards the closing and reopening of a batch against other sessions, and stores or clears the
 * report of a closing. Both guards go through trava, which opens a transaction, reads the batch
 * row under a lock and hands it to the caller's check. A check that passes leaves the transaction
 * open, so the caller must store and commit; one that refuses leaves through recusa. The two
 * report functions start no transaction and tell by their result whether the batch still held the
 * given closing.
 */
#include "batch/FechamentoLote.h"

#include "batch/SolicitacaoLoteStatements.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/ui/abort.h"
#include "platform/ui/services.h"
#include "requisition/ChecagensSolicitacao.h"
#include "session/U_Datamodule_Library.h"

#include <QCoreApplication>

#include <functional>

namespace sql = SolicitacaoLoteStatements;
using kolva::db::Query;

namespace FechamentoLote {

namespace {

// Rolls back before showing the warning, so the row lock is not held while the user reads it. It
// never returns, so the checks need no branch after it.
[[noreturn]] void recusa(kolva::db::Database& db, const QString& texto) {
    db.rollback();
    kolva::ui::services().message(kolva::ui::MessageKind::Warning, texto);
    kolva::ui::abort();
}

// Starts the transaction and runs the check on the locked batch row; a refusal or failure
// rolls it back.
void trava(kolva::db::Database& db, const QVariant& idLote,
           const std::function<void(const Query& gravado)>& confere) {
    db.startTransaction();
    try {
        Query q(&db);
        q.setSql(sql::fechamentoGravado());
        q.setParam("ID_SOLICITACAO_LOTE", valorChave(idLote));
        q.open();
        // No row means nothing was locked, and the check would have no fields to read.
        if (q.isEmpty())
            recusa(db, QCoreApplication::translate(
                           "FechamentoLote",
                           "A Solicitação de Compra não existe mais: outro usuário a excluiu."));
        confere(q);
    } catch (const kolva::ui::Abort&) {
        // An Abort raised by recusa comes after its rollback, so it passes on without a second
        // one.
        throw;
    } catch (...) {
        // A rollback that fails here is swallowed, so that the caller gets the error that started
        // it and not the later one.
        try {
            if (db.inTransaction())
                db.rollback();
        } catch (...) {
        }
        throw;
    }
}

} // namespace

void travaLoteAberto(kolva::db::Database& db, const QVariant& idLote) {
    trava(db, idLote, [&db](const Query& q) {
        const auto& usuario = q.fieldByName("USUARIO_FECHAMENTO");
        const auto& data = q.fieldByName("DATA_FECHAMENTO");
        // Either column filled is enough to count as closed.
        if (!usuario.isNull() || !data.isNull())
            recusa(db, QCoreApplication::translate("FechamentoLote",
                                                   "A Solicitação de Compra já foi fechada por "
                                                   "%1 em %2.")
                           .arg(usuario.asString(), kolva::format::formatDateTime(
                                                        "dd/mm/yyyy hh:nn", data.asDateTime())));
    });
}

void travaLoteFechado(kolva::db::Database& db, const QVariant& idLote,
                      const QVariant& usuarioFechamento, const QVariant& dataFechamento) {
    trava(db, idLote, [&](const Query& q) {
        const auto& usuario = q.fieldByName("USUARIO_FECHAMENTO");
        const auto& data = q.fieldByName("DATA_FECHAMENTO");
        // A null stored user matches only a null one read earlier; the date below follows the same
        // rule. Both must match, so a batch reopened and closed again by the same user is still
        // refused when its date differs.
        const bool mesmoUsuario = usuario.isNull()
                                      ? usuarioFechamento.isNull()
                                      : usuario.asString() == usuarioFechamento.toString();
        const bool mesmaData = data.isNull() ? dataFechamento.isNull()
                                             : data.asDateTime() == dataFechamento.toDateTime();
        if (!mesmoUsuario || !mesmaData)
            recusa(db, QCoreApplication::translate("FechamentoLote",
                                                   "A Solicitação de Compra foi reaberta ou "
                                                   "fechada de novo por outro usuário."));
        Query itens(&db);
        itens.setSql(sql::itensJaDecididos());
        itens.setParam("ID_SOLICITACAO_LOTE", valorChave(idLote));
        itens.open();
        // The count gives one row even for a batch without items, so no empty check is needed;
        // such a batch counts 0 and may be reopened.
        if (itens.fieldByName("DECIDIDOS").asInteger() > 0)
            recusa(db, QCoreApplication::translate(
                           "FechamentoLote",
                           "Só é possível reabrir Solicitações de Compra que estejam na situação "
                           "\"Aguardando Aprovação\"."));
    });
}

bool gravaRelatorio(const QVariant& idLote, const QVariant& usuarioFechamento,
                    const QVariant& dataFechamento, const QByteArray& pdf) {
    Query q(&Data_Base());
    q.setSql(sql::gravaRelatorio());
    q.setParam("RELATORIO_APROVACAO", pdf);
    q.setParam("ID_SOLICITACAO_LOTE", valorChave(idLote));
    q.setParam("USUARIO_FECHAMENTO", usuarioFechamento);
    q.setParam("DATA_FECHAMENTO", dataFechamento);
    q.exec();
    // No row changed means the batch is gone or its closing differs. A null user or date also
    // gives false, since the statement compares with "=".
    return q.rowsAffected() > 0;
}

bool limpaRelatorio(const QVariant& idLote, const QVariant& usuarioFechamento,
                    const QVariant& dataFechamento) {
    Query q(&Data_Base());
    q.setSql(sql::limpaRelatorio());
    q.setParam("ID_SOLICITACAO_LOTE", valorChave(idLote));
    q.setParam("USUARIO_FECHAMENTO", usuarioFechamento);
    q.setParam("DATA_FECHAMENTO", dataFechamento);
    q.exec();
    // Unlike gravaRelatorio, a null user or date here matches a null stored one, so a closing that
    // lacks either can still be cleared.
    return q.rowsAffected() > 0;
}

} // namespace FechamentoLote
