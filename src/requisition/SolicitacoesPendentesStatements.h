#pragma once

#include <QDateTime>
#include <QStringList>

namespace kolva::db {
class Query;
}

// The statement of the pending-requisitions list, without any widget.
namespace SolicitacoesPendentesStatements {

// The open requisitions of a material at a base date, one row per requisition with its
// open quantity, ordered by company, date, number and year. With write-off in use the open
// quantity is the requested minus the written-off one, for materials with a stock record;
// without it, requisitions whose process is a purchase order and the requisition being
// entered are left out. A company or stock room of 0 means any.
[[nodiscard]] QStringList solicitacoesPendentes();

struct Filtro {
    double codigoMaterial = 0;
    double codigoEmpresa = 0;
    double codigoAlmoxarifado = 0;
    QDateTime dataBase;
    double anoSolicitacao = 0;
    double numeroSolicitacao = 0;
};

// The base date counts as a whole day.
void vinculaFiltro(kolva::db::Query& query, const Filtro& filtro);

} // namespace SolicitacoesPendentesStatements
