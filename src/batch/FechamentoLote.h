#pragma once

#include <QByteArray>
#include <QVariant>

namespace kolva::db {
class Database;
}

// What closing and reopening a batch store beside the batch record itself.
namespace FechamentoLote {

// Starts the session's transaction and locks the batch row until the store that follows
// commits it, so two sessions cannot both close the batch. When the stored batch is closed
// already or gone, the user is told, the transaction rolled back and the action aborted.
void travaLoteAberto(kolva::db::Database& db, const QVariant& idLote);

// Stores the report for the closing it was made for; false when the stored batch no longer
// holds that closing (reopened or closed again by someone else meanwhile).
[[nodiscard]] bool gravaRelatorio(const QVariant& idLote, const QVariant& usuarioFechamento,
                                  const QVariant& dataFechamento, const QByteArray& pdf);

// For a reopening: starts the session's transaction and locks the batch row until the store
// that follows commits, so an approval cannot slip in between the check and the reopening.
// When the stored batch no longer holds the closing read (usuarioFechamento, dataFechamento)
// or one of its items is no longer awaiting approval, the user is told, the transaction
// rolled back and the action aborted.
void travaLoteFechado(kolva::db::Database& db, const QVariant& idLote,
                      const QVariant& usuarioFechamento, const QVariant& dataFechamento);
// Clears the report of that closing; false when the stored batch no longer holds it.
[[nodiscard]] bool limpaRelatorio(const QVariant& idLote, const QVariant& usuarioFechamento,
                                  const QVariant& dataFechamento);

} // namespace FechamentoLote
