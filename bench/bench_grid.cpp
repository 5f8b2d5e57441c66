// Grid over a large queue: raw libpq against a Query shown in a GridView.
//
// Run it against a private cluster made with database/kolvadb:
//   database/kolvadb /tmp/kolvabench init && database/kolvadb /tmp/kolvabench start
//   build/bench/bench_grid "$(database/kolvadb /tmp/kolvabench conninfo)" kolva_owner
//       "$(cat /tmp/kolvabench/owner.pass)"    (one command line)
//   database/kolvadb /tmp/kolvabench stop
// The target, user and password may also come from KOLVA_BENCH_TARGET, KOLVA_BENCH_USER and
// KOLVA_BENCH_PASSWORD. The rows live in a temporary table of the benchmark's own session.
#include "benchlibpq.h"
#include "benchutil.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/gridview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>

#include <libpq-fe.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace kolva;

namespace {

// Reaches the SQL through createRows; the report label near the end spells the same number out in
// words, so the two must change together.
constexpr int rowCount = 100000;
// Both sides run this one text, so they fetch the same rows in the same order. The names selected
// here are the fieldName values in columns().
const char* const selectRows = "select id, empresa, descricao, valor, dia, selecao from fila "
                               "order by id";

// Resident memory of this process in kB, or 0 when the status file cannot be opened or has no such
// line.
long rssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The key is six characters long, so a line such as "VmRSS:   51200 kB" leaves "51200 kB"
        // after the trim, and its first word is the number.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Counts the bytes in use in malloc's arenas. Blocks that malloc maps directly are accounted in
// another field and show up in the RSS figure instead.
long heapKb() {
    return long(mallinfo2().uordblks / 1024);
}

struct Figures {
    double ms = 0;
    long rss = 0;
    long heap = 0;
};

// Takes its baseline when constructed and reports differences from it, so where a Meter is
// declared decides what its step includes. Memory differences can be negative when a step frees
// more than it takes.
class Meter {
public:
    Meter()
        : m_rss(rssKb())
        , m_heap(heapKb()) {
        // Started last, so that reading /proc for the baseline is not timed.
        m_timer.start();
    }
    [[nodiscard]] Figures read() const {
        // Braced initialisers are evaluated left to right: the clock is read before the memory
        // figures, whose own cost stays out of the time.
        return {double(m_timer.nsecsElapsed()) / 1e6, rssKb() - m_rss, heapKb() - m_heap};
    }

private:
    QElapsedTimer m_timer;
    long m_rss;
    long m_heap;
};

// An argument that is present wins over the environment, even when it is empty; with neither, the
// result is an empty string.
QString arg(int argc, char** argv, int i, const char* env) {
    return i < argc ? QString::fromLocal8Bit(argv[i]) : qEnvironmentVariable(env);
}

using benchlibpq::Connection;
using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The values follow from the row number. Row 1234 gets empresa 3 (1234 % 7 + 1), valor 234.25 and
// dia 2026-05-20 (139 days after 1 January).
void createRows(db::Database& db) {
    db.execute(
        QStringLiteral(
            "create temporary table fila as select g as id, g % 7 + 1 as empresa, "
            "'Requisição de compra número ' || g as descricao, (g % 1000)::numeric(15,2) + 0.25 "
            "as valor, date '2026-01-01' + g % 365 as dia, 0 as selecao "
            "from generate_series(1, %1) g")
            .arg(rowCount));
}

Figures rawFetch(PGconn* conn, long& touched) {
    // Hands free heap pages back to the system first; otherwise the result could reuse them and
    // RSS would hardly grow.
    malloc_trim(0);
    const Meter meter;
    ResultPtr result(PQexec(conn, selectRows), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    touched = 0;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        // Measuring every value's length makes the baseline read all the text, not just receive
        // it.
        for (int c = 0; c < PQnfields(result.get()); ++c)
            touched += long(std::strlen(PQgetvalue(result.get(), r, c)));
    }
    // Read while the result is still alive, so its memory is in the figures.
    return meter.read();
}

std::vector<ui::GridColumn> columns() {
    return {
        ui::GridColumn{.fieldName = "selecao", .width = 24, .checkBox = true},
        ui::GridColumn{.fieldName = "id", .caption = "Código", .summary = ui::SummaryKind::Count},
        ui::GridColumn{.fieldName = "empresa", .caption = "Empresa"},
        ui::GridColumn{.fieldName = "descricao", .caption = "Descrição", .width = 260},
        ui::GridColumn{.fieldName = "valor",
                       .caption = "Valor",
                       .displayFormat = "###,##0.00",
                       .summary = ui::SummaryKind::Sum},
        ui::GridColumn{.fieldName = "dia", .caption = "Dia", .displayFormat = "dd/mm/yyyy"},
    };
}

// The rows in a grid of their own: the query, its data source and the view.
struct GridOnRows {
    // Members are destroyed in reverse order: the view goes before its source, and the source
    // before the query. Keep this order.
    db::Query query;
    db::DataSource source;
    ui::GridView view;

    explicit GridOnRows(db::Database& database)
        : query(&database) {
        source.setDataSet(&query);
        view.setColumns(columns());
        view.setDataSource(&source);
        view.resize(900, 700);
    }
    // Opens the rows, shows them and paints them.
    void openShown(QApplication& app) {
        query.setSql(QString::fromLatin1(selectRows));
        query.open();
        view.show();
        // Paints at once instead of leaving an update queued, so the painting falls inside the
        // measured step.
        view.viewport()->repaint();
        app.processEvents();
    }
};

void printRow(const char* what, const Figures& f, const Figures& base) {
    std::printf("%-34s %10.1f %8.1fx %10ld %10ld %8.2fx\n", what, f.ms,
                base.ms > 0 ? f.ms / base.ms : 0.0, f.rss, f.heap,
                base.heap > 0 ? double(f.heap) / double(base.heap) : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString target = arg(argc, argv, 1, "KOLVA_BENCH_TARGET");
    if (target.isEmpty()) {
        std::fprintf(stderr, "usage: bench_grid \"host=... port=... dbname=...\" user password\n");
        return 2;
    }
    try {
        Connection conn = benchlibpq::login(target, arg(argc, argv, 2, "KOLVA_BENCH_USER"),
                                            arg(argc, argv, 3, "KOLVA_BENCH_PASSWORD"));
        db::Database database;
        // The temporary table is visible only to the session that created it, so the layer must
        // work on the same connection as rawFetch.
        database.adopt(conn.get());
        createRows(database);

        long touched = 0;
        const Figures raw = rawFetch(conn.get(), touched);
        // The raw result has been freed by now; trimming keeps its pages from hiding the grid's
        // growth.
        malloc_trim(0);

        GridOnRows grid(database);
        db::Query& query = grid.query;
        ui::GridView& view = grid.view;
        // Declared after the grid, so building the widget and its columns is not counted.
        const Meter opening;
        grid.openShown(app);
        const Figures open = opening.read();

        const Meter scrolling;
        QScrollBar* bar = view.verticalScrollBar();
        int pages = 0;
        // With a maximum of 100 and a page step of 30 this stops at 0, 30, 60 and 90, which makes
        // four pages.
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep(), ++pages) {
            bar->setValue(value);
            view.viewport()->repaint();
        }
        const Figures scroll = scrolling.read();

        const Meter cursor;
        for (int row = 0; row < query.recordCount(); row += 97)
            query.setRow(row);
        // Inside the measurement, so events posted by the cursor moves are charged to them.
        app.processEvents();
        const Figures follow = cursor.read();

        const Meter filtering;
        // The table holds 14,286 rows with empresa 3: ids 2, 9, 16 and so on.
        view.setColumnFilter(QStringLiteral("empresa"),
                             ui::ColumnFilter{ui::ColumnFilter::Kind::Value, QStringLiteral("3")});
        // Asked for before the meter is read, so the footer sum is part of the filter's time.
        const QString sum = view.footerText(QStringLiteral("valor"));
        view.viewport()->repaint();
        const Figures filter = filtering.read();

        std::printf("rows %d, columns 6, bytes of text touched %ld, pages scrolled %d\n", rowCount,
                    touched, pages);
        std::printf("%-34s %10s %9s %10s %10s %9s\n", "step", "ms", "vs raw", "RSS kB", "heap kB",
                    "vs raw");
        printRow("libpq: PQexec + touch every value", raw, raw);
        printRow("Query.open + GridView shown", open, raw);
        printRow("scroll through every page", scroll, raw);
        printRow("cursor over every 97th row", follow, raw);
        printRow("filter one company + footer sum", filter, raw);
        // One run varies by a third on a shared machine: the figure is the median of five.
        std::vector<double> rawTimes{raw.ms}, openTimes{open.ms};
        for (int i = 0; i < 4; ++i) {
            long ignored = 0;
            rawTimes.push_back(rawFetch(conn.get(), ignored).ms);
            // A fresh grid each round, built outside the timed call, as for the first opening.
            GridOnRows again(database);
            openTimes.push_back(benchtiming::millis([&] { again.openShown(app); }));
        }
        const double rawMs = benchtiming::median(rawTimes);
        const double openMs = benchtiming::median(openTimes);
        std::printf("median of 5: libpq %.1f ms, Query.open + shown %.1f ms\n", rawMs, openMs);
        benchtiming::row("grid of 100,000 rows: Query.open + shown vs raw", openMs, "ms",
                         openMs / rawMs, "<= 1.30x", openMs <= 1.3 * rawMs);
        std::printf("one page repainted: %.2f ms on average\n",
                    pages > 0 ? scroll.ms / pages : 0.0);
        std::printf("rows shown after the filter %d, footer %s\n", view.visibleRowCount(),
                    qPrintable(sum));
        query.close();
        database.close(); // releases the adopted connection; conn finishes it
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_grid: %s\n", e.what());
        return 1;
    }
}
