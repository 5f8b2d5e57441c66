#include "batch/FechamentoLote.h"

#include "batch/SolicitacaoLoteStatements.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/ui/abort.h"
#include "platform/ui/services.h"
#include "requisition/ChecagensSolicitacao.h"
#include "session/U_Datamodule_Library.h"

namespace sql = SolicitacaoLoteStatements;
using kolva::db::Query;

namespace FechamentoLote {

namespace {

[[noreturn]] void recusa(kolva::db::Database& db, const QString& texto) {
    db.rollback();
    kolva::ui::services().message(kolva::ui::MessageKind::Warning, texto);
    kolva::ui::abort();
}

} // namespace

void travaLoteAberto(kolva::db::Database& db, const QVariant& idLote) {
    db.startTransaction();
    try {
        Query q(&db);
        q.setSql(sql::fechamentoGravado());
        q.setParam("ID_SOLICITACAO_LOTE", valorChave(idLote));
        q.open();
        if (q.isEmpty())
            recusa(db, "A Solicitação de Compra não existe mais: outro usuário a excluiu.");
        const auto& usuario = q.fieldByName("USUARIO_FECHAMENTO");
        const auto& data = q.fieldByName("DATA_FECHAMENTO");
        if (!usuario.isNull() || !data.isNull())
            recusa(db, QString("A Solicitação de Compra já foi fechada por %1 em %2.")
                           .arg(usuario.asString(), kolva::format::formatDateTime(
                                                        "dd/mm/yyyy hh:nn", data.asDateTime())));
    } catch (const kolva::ui::Abort&) {
        throw;
    } catch (...) {
        try {
            if (db.inTransaction())
                db.rollback();
        } catch (...) {
        }
        throw;
    }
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
    return q.rowsAffected() > 0;
}

void limpaRelatorio(const QVariant& idLote) {
    Query q(&Data_Base());
    q.setSql(sql::limpaRelatorio());
    q.setParam("ID_SOLICITACAO_LOTE", valorChave(idLote));
    q.exec();
}

} // namespace FechamentoLote
