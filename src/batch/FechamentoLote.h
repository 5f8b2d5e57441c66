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
void limpaRelatorio(const QVariant& idLote);

} // namespace FechamentoLote
