#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "testdb.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolva::test {

// A decision as the approver makes it: logged in as him under the module's role, the reason
// handed to the server first (empty for none), then the change; the server's triggers write
// the history. Bound values go in `valores`.
inline void decideComo(ScratchDatabase& scratch, const QString& usuario, const QString& senha,
                       const QString& motivo, const QStringList& alteracao,
                       const QVariantMap& valores = {}) {
    db::Database sessao;
    sessao.setParams(scratch.paramsFor(usuario, senha));
    sessao.setAfterConnect([](db::Database& d) { d.execute("SET ROLE kolva_user"); });
    sessao.open();
    db::Query razao(&sessao);
    razao.setSql("SELECT set_config('kolva.motivo_decisao', CAST(:motivo AS text), false)");
    razao.setParam("motivo", motivo);
    razao.open();
    db::Query decisao(&sessao);
    decisao.setSql(alteracao);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        decisao.setParam(it.key(), it.value());
    decisao.exec();
    QCOMPARE_GT(decisao.rowsAffected(), 0);
}

} // namespace kolva::test
