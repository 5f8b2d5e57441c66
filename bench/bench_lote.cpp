// The batch form as "Detalhes" opens it on a batch of 200 items: created, shown with its
// item query, on show; against the raw libpq work of the statements its showing runs.
//
// On the demo data (or the generated ERP) of a private cluster:
//
//   export KOLVADB_PORT=5442 DIR=/tmp/kolva-bench-lote
//   KOLVADB_FAST=1 database/kolvadb $DIR init && database/kolvadb $DIR start
//   database/kolvadb $DIR schema && database/kolvadb $DIR demo
//   cmake --build build --target bench_lote
//   build/bench/bench_lote --setup-sql | database/kolvadb $DIR psql -f -
//   QT_QPA_PLATFORM=offscreen build/bench/bench_lote "$(database/kolvadb $DIR conninfo)"
//   database/kolvadb $DIR stop
//
// The setup makes batch 990: closed, of Carla (so in APROVADOR1's queue), 200 pending items.
// The form opens in view mode on that batch's row of APROVADOR1's pending queue, as the
// approval screen hands it over. The raw figure runs, through PQexecParams on the same
// session, the statements the showing sends: the session's restrictions, the requester's
// name, the chart-of-accounts flag and the item query.

#include "approval/AprovacaoStatements.h"
#include "batch/SolicitacaoLoteStatements.h"
#include "batch/U_SolicitacaoCompraLoteDetalhe.h"
#include "benchsession.h"
#include "benchutil.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

using kolva::db::Query;
using kolva::ui::Application;

namespace {

constexpr int runs = 7;
constexpr int items = 200;

constexpr const char* setupSql = R"(\set ON_ERROR_STOP 1
BEGIN;
DELETE FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = 990;
DELETE FROM kolva_mat.solicitacao_lote WHERE id_solicitacao_lote = 990;
INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, tipo,
       descricao, codigo_almoxarifado, codigo_funcionario, prioridade, data_fechamento, usuario_fechamento)
VALUES (990, 1, localtimestamp(0), 1, 'LOTE DE 200 ITENS', 1, 3, '0', localtimestamp(0), 'SOLICITANTE1');
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,
       origem, tipo, codigo_material, quantidade, codigo_unidade_medida, codigo_almoxarifado,
       codigo_funcionario, codigo_usuario, aprovado, id_solicitacao_lote)
SELECT 2098, 990000 + n, 1, localtimestamp(0), 'L', 1, 1001 + n % 3, n, 'RESMA', 1, 3,
       'SOLICITANTE1', 'P', 990
  FROM generate_series(1, 200) n;
COMMIT;
ANALYZE kolva_mat.solicitacao_compra;
)";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
using benchtiming::median;
using benchtiming::millis;

QString lastError;

// APROVADOR1's pending queue, on the row of batch 990.
std::unique_ptr<Query> filaNoLote() {
    auto fila = std::make_unique<Query>(&Data_Base());
    fila->setSql(AprovacaoStatements::filaAprovacao());
    AprovacaoStatements::FiltroFila filtro;
    filtro.usuario = UsuarioBanco();
    filtro.codigoEmpresa = 1;
    filtro.dataInicial = QDate(2000, 1, 1);
    filtro.dataFinal = QDate(2999, 1, 1);
    AprovacaoStatements::vinculaFiltroFila(*fila, filtro);
    fila->setCachedUpdates(true);
    fila->open();
    if (!fila->locate("ID_SOLICITACAO_LOTE", {990}))
        throw std::runtime_error("batch 990 is not in the queue: was --setup-sql run?");
    return fila;
}

// From creation to the form on show with its items; the form is then closed and freed.
double abreFormulario(Query& fila, int& linhas) {
    QElapsedTimer t;
    double ms = 0;
    t.start();
    Application::instance().createForm(F_SolicitacaoCompraLoteDetalhe);
    F_SolicitacaoCompraLoteDetalhe->setModoOperacao(tmVisualizacao);
    F_SolicitacaoCompraLoteDetalhe->setUtilizaBaixa(0);
    QTimer::singleShot(0, F_SolicitacaoCompraLoteDetalhe, [&] {
        ms = double(t.nsecsElapsed()) / 1e6;
        linhas = F_SolicitacaoCompraLoteDetalhe->Q_SolicitacaoCompra.recordCount();
        F_SolicitacaoCompraLoteDetalhe->close();
    });
    F_SolicitacaoCompraLoteDetalhe->AlteraRegistro(fila);
    Application::instance().destroyForm(F_SolicitacaoCompraLoteDetalhe);
    if (!lastError.isEmpty())
        throw std::runtime_error(lastError.toStdString());
    return ms;
}

Result raw(const char* sql, std::vector<const char*> values) {
    PGconn* conn = Data_Base().handle();
    Result r(
        PQexecParams(conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
        &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    return r;
}

// The showing's statements, as libpq runs them.
int rawShowing() {
    raw("SELECT coalesce(pkg_kolva.get_no_insert(),0), coalesce(pkg_kolva.get_no_update(),0), "
        "coalesce(pkg_kolva.get_no_delete(),0) from DUAL",
        {});
    raw("SELECT NOME FROM KOLVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = $1", {"3"});
    raw("SELECT plano_contas_unificado FROM KOLVA.CONFIG_KOLVA", {});
    const QByteArray itens = SolicitacaoLoteStatements::itens()
                                 .join('\n')
                                 .replace(":id_solicitacao_lote", "$1")
                                 .toUtf8();
    return PQntuples(raw(itens.constData(), {"990"}).get());
}

int bench(const QStringList& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_lote \"host=... port=... dbname=...\" | --setup-sql\n");
        return 2;
    }
    Application::instance().setExceptionHandler(
        [](const std::exception& e) { lastError = QString::fromUtf8(e.what()); });
    benchsession::Session session({args.at(1),
                                   qEnvironmentVariable("KOLVA_BENCH_USER", "APROVADOR1"),
                                   qEnvironmentVariable("KOLVA_BENCH_PASSWORD", "Aprovador1"), 1});
    auto fila = filaNoLote();
    int linhas = 0;
    int rawLinhas = 0;
    const double frio = abreFormulario(*fila, linhas);
    std::vector<double> form, direto;
    for (int i = 0; i < runs; ++i) {
        form.push_back(abreFormulario(*fila, linhas));
        direto.push_back(millis([&] { rawLinhas = rawShowing(); }));
    }
    if (linhas != items || rawLinhas != items)
        throw std::runtime_error("expected 200 items, the form read " + std::to_string(linhas) +
                                 " and libpq " + std::to_string(rawLinhas));
    const double f = median(form);
    const double r = median(direto);
    std::printf("\nbatch form on a batch of %d items (median of %d)\n", items, runs);
    std::printf("  %-40s %9s %8s\n", "", "ms", "x raw");
    std::printf("  %-40s %9.1f %8s\n", "raw libpq, the showing's statements", r, "1.00");
    std::printf("  %-40s %9.1f %8.2f\n", "form created, shown with its items", f, f / r);
    std::printf("  %-40s %9.1f\n", "first form of the process (cold)", frio);
    benchtiming::row("batch form by Detalhes (200 items) vs its statements", f, "ms", f / r,
                     "<= 2x", f <= 2 * r);
    Application::instance().setExceptionHandler(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--setup-sql") {
        std::fputs(setupSql, stdout);
        return 0;
    }
    QApplication app(argc, argv);
    return benchtiming::runReporting([&] { return bench(app.arguments()); });
}
