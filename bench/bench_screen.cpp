// The approval screen on a large ERP: how long its queue takes to open and to reload, and
// what its rows cost in memory, each against the raw libpq work for the same statement.
//
// Run it on a private cluster of its own (port 5442, so it meets no other cluster):
//
//   export KOLVADB_PORT=5442 DIR=/tmp/kolva-bench-screen
//   KOLVADB_FAST=1 database/kolvadb $DIR init && database/kolvadb $DIR start
//   database/kolvadb $DIR schema && database/kolvadb $DIR demo
//   database/kolvadb $DIR psql -f bench/generate_erp.sql      # three to four minutes
//   cmake --build build --target bench_screen
//   build/bench/bench_screen --setup-sql | database/kolvadb $DIR psql -f -
//   QT_QPA_PLATFORM=offscreen build/bench/bench_screen "$(database/kolvadb $DIR conninfo)"
//   database/kolvadb $DIR stop
//
// The setup hands 100,000 pending single requisitions of other people to APROVADOR2 (a
// redirection), so his queue is the large one; APROVADOR1's queue (about 5,000 rows) is not
// touched. The screen logs in through the library's data module with "DEFAULT COMPANY=0",
// so it opens on "<Todos>", the whole queue. Users and passwords can be overridden with
// KOLVA_BENCH_USER / KOLVA_BENCH_PASSWORD and KOLVA_BENCH_LARGE_USER /
// KOLVA_BENCH_LARGE_PASSWORD.
//
// The raw figures run the screen's own statement text with the values its query bound,
// through PQexecParams on the screen's own connection, so both pay the same session.

#include "approval/U_Aprovacao_Solicitacao_Novo.h"
#include "benchsession.h"
#include "benchutil.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "platform/db/values.h"
#include "platform/ui/application.h"
#include "session/U_Datamodule_Library.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

using kolva::ui::Application;

namespace {

constexpr int runs = 7;
constexpr int largeQueueRows = 100000;

// Redirects 100,000 pending single requisitions that are not in APROVADOR1's queue to
// APROVADOR2, and lets him see every generated company and group. Deterministic and
// repeatable: the same rows each time.
constexpr const char* setupSql = R"(\set ON_ERROR_STOP 1
BEGIN;
INSERT INTO kolva.usuario_empresa (usuario, codigo_empresa, empresa_padrao)
SELECT 'APROVADOR2', e.codigo_empresa, 'N' FROM kolva_fis.empresa e WHERE e.codigo_empresa > 100
ON CONFLICT DO NOTHING;
INSERT INTO kolva_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra, solicita_compra)
SELECT g.codigo_familia, g.codigo_grupo, 'APROVADOR2', 1, 1 FROM kolva_mat.grupo g WHERE g.codigo_familia > 100
ON CONFLICT DO NOTHING;
UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = NULL, data_redirecionamento = NULL
 WHERE usuario_redirecionamento = 'APROVADOR2' AND numero_solicitacao BETWEEN 1000001 AND 1999999;
UPDATE kolva_mat.solicitacao_compra s
   SET usuario_redirecionamento = 'APROVADOR2', data_redirecionamento = s.data + interval '1 day'
 WHERE s.id_solicitacao_compra IN (
       SELECT c.id_solicitacao_compra
         FROM kolva_mat.solicitacao_compra c
         JOIN kolva_mat.material m ON m.codigo_material = c.codigo_material
         JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
        WHERE c.numero_solicitacao BETWEEN 1000001 AND 1999999
          AND c.aprovado = 'P' AND c.origem IN ('P', 'C') AND c.usuario_redirecionamento IS NULL
          AND i.compra = 1 AND i.confirma = 1
          AND c.codigo_funcionario NOT IN (
              SELECT f.codigo_funcionario FROM kolva_rh.funcionario f WHERE f.username = 'APROVADOR1'
              UNION ALL
              SELECT fs.codigo_subordinado FROM kolva_rh.funcionario_subordinado fs
                JOIN kolva_rh.funcionario f ON f.codigo_funcionario = fs.codigo_funcionario
               WHERE f.username = 'APROVADOR1')
        ORDER BY c.numero_solicitacao
        LIMIT 100000);
COMMIT;
ANALYZE kolva_mat.solicitacao_compra;
)";

using benchsession::Login;
using benchsession::Memory;
using benchsession::memoryNow;
using benchsession::Result;
using benchsession::Session;
using benchtiming::median;
using benchtiming::millis;

// What a failing handler showed, since the guard keeps it from reaching the benchmark.
QString lastError;

// The screen as the export opens it: created and shown, its pending view loaded.
class Screen final {
public:
    Screen() {
        lastError.clear();
        Application::instance().createForm(F_Aprovacao_Solicitacao_Novo);
        F_Aprovacao_Solicitacao_Novo->show();
        QApplication::processEvents(); // its first paint
        if (!fila().isActive())
            throw std::runtime_error("the screen did not open its queue: " +
                                     lastError.toStdString());
    }
    ~Screen() { Application::instance().destroyForm(F_Aprovacao_Solicitacao_Novo); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] kolva::db::Query& fila() const {
        return F_Aprovacao_Solicitacao_Novo->Q_Aguardando;
    }
    void reload() const {
        F_Aprovacao_Solicitacao_Novo->AtivaQuery(fila());
        QApplication::processEvents();
    }
};

// The queue's statement with the values the screen bound, through PQexecParams. Types are
// left to the server, as the screen's PREPARE leaves them.
Result rawQueue(kolva::db::Query& fila) {
    const kolva::db::ParsedSql parsed = kolva::db::parseSql(fila.sqlText());
    return benchsession::rawExec(Data_Base().handle(), parsed.text,
                                 fila.params().values(parsed.names));
}

struct OpenFigures {
    double cold = 0; // the first screen of the process
    double raw = 0;
    double open = 0;
    double reload = 0;
    int rows = 0;
};

OpenFigures timeOpen(const Login& login) {
    Session session(login);
    OpenFigures fig;
    fig.cold = millis([] { Screen warm; });
    std::vector<double> raw, open, reload;
    for (int i = 0; i < runs; ++i) {
        std::unique_ptr<Screen> screen;
        open.push_back(millis([&] { screen = std::make_unique<Screen>(); }));
        reload.push_back(millis([&] { screen->reload(); }));
        raw.push_back(millis([&] {
            Result r = rawQueue(screen->fila());
            fig.rows = PQntuples(r.get());
        }));
        if (screen->fila().recordCount() != fig.rows)
            throw std::runtime_error("the screen and libpq disagree on the queue's rows");
    }
    fig.raw = median(raw);
    fig.open = median(open);
    fig.reload = median(reload);
    return fig;
}

struct MemoryFigures {
    Memory before, shown, closed;
    double firstOpen = 0; // the process's first open of the large queue
    double open = 0;      // median of three
    int rows = 0;
    double rawBytes = 0; // PQresultMemorySize of the same rows
};

MemoryFigures measureMemory(const Login& login) {
    Session session(login);
    MemoryFigures fig;
    fig.before = memoryNow();
    std::unique_ptr<Screen> screen;
    fig.open = millis([&] { screen = std::make_unique<Screen>(); });
    fig.shown = memoryNow();
    fig.rows = screen->fila().recordCount();
    Result r = rawQueue(screen->fila());
    fig.rawBytes = double(PQresultMemorySize(r.get()));
    if (PQntuples(r.get()) != fig.rows)
        throw std::runtime_error("the screen and libpq disagree on the queue's rows");
    r.reset();
    screen->fila().close();
    QApplication::processEvents();
    fig.closed = memoryNow();
    // One open varies by a fifth on a shared machine: the time is the median of three.
    fig.firstOpen = fig.open;
    std::vector<double> opens{fig.open};
    for (int i = 0; i < 2; ++i) {
        screen.reset();
        opens.push_back(millis([&] { screen = std::make_unique<Screen>(); }));
    }
    fig.open = median(opens);
    return fig;
}

// The time from another session's committed decision on a row of the screen's queue to the
// screen showing the row gone, with the event loop running as it does for a user. The other
// session is the same approver on a second connection (the screen tells no one then): it
// rejects the row, which leaves the queue at any level, and resets it afterwards, so the
// generated data stays as it was.
struct LiveFigures {
    double median = 0;
    double worst = 0;
    int rows = 0;
};

// Milliseconds from the other session's rejection of the key to the screen's queue without
// it; the reset that follows is waited for too, so the queue is whole again.
double rejectedUntilGone(kolva::db::Query& fila, PGconn* other, const QVariantList& key) {
    const int before = fila.recordCount();
    benchsession::rawExec(other,
                          "UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', "
                          "autorizante = session_user, data_aprovacao = localtimestamp(0) "
                          "WHERE ano_solicitacao = $1 AND numero_solicitacao = $2",
                          key);
    QElapsedTimer t;
    t.start();
    while (fila.recordCount() >= before && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    benchsession::rawExec(other,
                          "UPDATE kolva_mat.solicitacao_compra SET aprovado = 'P', "
                          "autorizante = NULL, data_aprovacao = NULL "
                          "WHERE ano_solicitacao = $1 AND numero_solicitacao = $2",
                          key);
    while (fila.recordCount() < before && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return ms;
}

LiveFigures timeLiveUpdate(const Login& login) {
    Session session(login);
    Screen screen;
    const benchsession::Connection other = benchsession::connect(login);
    benchsession::rawExec(other.get(), "SELECT set_config('kolva.motivo_decisao', 'bench', false)",
                          {});
    // Notifications that the screen's own opening caused are behind it.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    kolva::db::Query& fila = screen.fila();
    LiveFigures fig;
    fig.rows = fila.recordCount();
    std::vector<double> times;
    for (int linha = 0; int(times.size()) < runs && linha < fila.recordCount(); ++linha) {
        const auto valor = [&](const char* campo) {
            return fila.valueAt(linha, fila.fieldByName(campo).index()).toString();
        };
        if (valor("ORIGEM") != "L")
            times.push_back(rejectedUntilGone(
                fila, other.get(),
                {valor("ANO_SOLICITACAO_COMPRA"), valor("NUMERO_SOLICITACAO_COMPRA")}));
    }
    if (times.empty())
        throw std::runtime_error("the queue has no single requisition to decide");
    fig.median = median(times);
    fig.worst = *std::max_element(times.begin(), times.end());
    return fig;
}

void printLive(const LiveFigures& f) {
    std::printf("\nanother session's decision to the row gone from the screen (%d rows, median "
                "of %d): %.1f ms, worst %.1f ms\n",
                f.rows, runs, f.median, f.worst);
    benchtiming::row("another's decision shown on the screen (~5,000 rows)", f.median, "ms", 0,
                     "< 500 ms", f.median < 500);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void printOpen(const QString& user, const OpenFigures& f) {
    std::printf("\nqueue of %s, pending, <Todos>: %d rows (median of %d)\n", qPrintable(user),
                f.rows, runs);
    std::printf("  %-34s %9s %8s  %s\n", "", "ms", "x raw", "target <= 1.30x, open < 150 ms");
    std::printf("  %-34s %9.1f %8s\n", "raw libpq PQexecParams", f.raw, "1.00");
    std::printf("  %-34s %9.1f %8.2f  %s\n", "screen open (create, show, paint)", f.open,
                f.open / f.raw, verdict(f.open <= 1.3 * f.raw && f.open < 500));
    std::printf("  %-34s %9.1f %8.2f  %s\n", "screen reload (AtivaQuery)", f.reload,
                f.reload / f.raw, verdict(f.reload <= 1.3 * f.raw && f.reload < 500));
    std::printf("  %-34s %9.1f\n", "first screen of the process (cold)", f.cold);
    benchtiming::row("approval screen opened (~5,000 rows) vs raw", f.open, "ms", f.open / f.raw,
                     "<= 1.30x, < 150 ms", f.open <= 1.3 * f.raw && f.open < 150);
    benchtiming::row("approval screen reloaded vs raw", f.reload, "ms", f.reload / f.raw,
                     "<= 1.30x, < 500 ms", f.reload <= 1.3 * f.raw && f.reload < 500);
}

void printMemory(const QString& user, const MemoryFigures& f) {
    const double mib = 1024.0 * 1024.0;
    std::printf("\nmemory of the screen on the queue of %s: %d rows (first open %.1f ms, median "
                "of 3 opens %.1f ms)\n",
                qPrintable(user), f.rows, f.firstOpen, f.open);
    std::printf("  %-34s %10s %10s\n", "", "RSS MiB", "heap MiB");
    std::printf("  %-34s %10.1f %10.1f\n", "before the screen", f.before.rssKb / 1024,
                f.before.heapBytes / mib);
    std::printf("  %-34s %10.1f %10.1f\n", "screen shown", f.shown.rssKb / 1024,
                f.shown.heapBytes / mib);
    std::printf("  %-34s %10.1f %10.1f\n", "queue closed, screen still shown",
                f.closed.rssKb / 1024, f.closed.heapBytes / mib);
    const double rows = std::max(f.rows, 1);
    std::printf("  per row: RSS %.0f B, heap held by the rows %.0f B, raw PGresult %.0f B "
                "(%.1f MiB in all) = %.2fx raw\n",
                (f.shown.rssKb - f.before.rssKb) * 1024 / rows,
                (f.shown.heapBytes - f.closed.heapBytes) / rows, f.rawBytes / rows,
                f.rawBytes / mib, (f.shown.heapBytes - f.closed.heapBytes) / f.rawBytes);
    benchtiming::row("approval screen with a 100,000-row queue: open", f.open, "ms", 0, "< 1000 ms",
                     f.open < 1000);
    // The goal holds for the first open too, on a session that has not read the queue yet.
    benchtiming::row("  the same, first open on a new session", f.firstOpen, "ms", 0, "< 1000 ms",
                     f.firstOpen < 1000);
    benchtiming::info("  its heap per queue row vs libpq's result",
                      (f.shown.heapBytes - f.closed.heapBytes) / rows, "B",
                      (f.shown.heapBytes - f.closed.heapBytes) / f.rawBytes);
}

int bench(const QStringList& args) {
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: bench_screen \"host=... port=... dbname=...\" | --setup-sql\n");
        return 2;
    }
    Application::instance().setExceptionHandler(
        [](const std::exception& e) { lastError = QString::fromUtf8(e.what()); });
    const Login small{args.at(1), qEnvironmentVariable("KOLVA_BENCH_USER", "APROVADOR1"),
                      qEnvironmentVariable("KOLVA_BENCH_PASSWORD", "Aprovador1")};
    const Login large{args.at(1), qEnvironmentVariable("KOLVA_BENCH_LARGE_USER", "APROVADOR2"),
                      qEnvironmentVariable("KOLVA_BENCH_LARGE_PASSWORD", "Segundo Aprovador2")};
    printOpen(small.user, timeOpen(small));
    printLive(timeLiveUpdate(small));
    const MemoryFigures memory = measureMemory(large);
    printMemory(large.user, memory);
    if (memory.rows < largeQueueRows * 9 / 10)
        std::printf("  (a small queue: was bench_screen --setup-sql run through psql?)\n");
    Application::instance().setExceptionHandler(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Printing the setup needs no display.
    if (argc == 2 && std::string_view(argv[1]) == "--setup-sql") {
        std::fputs(setupSql, stdout);
        return 0;
    }
    QApplication app(argc, argv);
    return benchtiming::runReporting([&] { return bench(app.arguments()); });
}
