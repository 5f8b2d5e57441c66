// Closing report of a 200-item batch.
//
// Run it on a private cluster of its own with the demo data (port 5441, so it meets no
// other cluster):
//
//   export KOLVADB_PORT=5441 DIR=/tmp/kolva-bench
//   KOLVADB_FAST=1 database/kolvadb $DIR init && database/kolvadb $DIR start
//   database/kolvadb $DIR schema && database/kolvadb $DIR demo
//   cmake --build build --target bench_relatorio
//   QT_QPA_PLATFORM=offscreen build/bench/bench_relatorio "$(database/kolvadb $DIR conninfo)"
//   database/kolvadb $DIR stop
//
// It logs in as SOLICITANTE1 (demo password; override with KOLVA_BENCH_USER and
// KOLVA_BENCH_PASSWORD), adds a closed batch of 200 items of company 1 (removed again at the
// end) and reports, as medians of several runs:
//  - the report query through raw libpq (PQexecParams) and through Query::open (ratio);
//  - the whole of GeraPdf (query, logo, layout, PDF, file), and its part after the query.

#include "batch/RelatorioFechamentoLote.h"
#include "batch/RelatorioFechamentoStatements.h"
#include "benchlibpq.h"
#include "benchutil.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "session/U_Datamodule_Library.h"

#include <QApplication>
#include <QFileInfo>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

using benchtiming::median;
using benchtiming::millis;
using kolva::db::Query;

namespace {

constexpr int runs = 5;
constexpr int items = 200;

using benchlibpq::Connection;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Connection connectRaw(const QString& target, const QString& user, const QString& password) {
    Connection conn = benchlibpq::login(target, user, password);
    Result r(PQexec(conn.get(), "SET ROLE kolva_user"), &PQclear);
    return conn;
}

qlonglong criaLote() {
    Query q(&Data_Base());
    // Recorded open, closed once it has its items, as the batch form does.
    q.setSql({"INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, tipo, descricao,",
              "  codigo_almoxarifado, codigo_funcionario)",
              "VALUES (1, 1, 'BENCH 200 ITENS', 1, 3)", "RETURNING id_solicitacao_lote"});
    q.open();
    const qlonglong id = q.fieldByName("id_solicitacao_lote").asInteger();
    Query itens(&Data_Base());
    itens.setSql(
        {"INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,",
         "  codigo_empresa, origem, tipo, codigo_material, quantidade, codigo_unidade_medida,",
         "  codigo_almoxarifado, codigo_funcionario, prioridade, aprovado, id_solicitacao_lote,",
         "  observacao)",
         "SELECT 2098, 900000 + g, 1, 'L', 1, m.codigo_material, g, m.codigo_unidade_medida, 1,",
         "       3, '0', 'P', :id, 'Item ' || g || ' do lote de medida'",
         "  FROM generate_series(1, :itens) g", "  JOIN kolva_mat.material m",
         "    ON m.codigo_material = (ARRAY[1001, 1002, 1003, 1004, 1005])[1 + g % 5]"});
    itens.setParam("id", id);
    itens.setParam("itens", items);
    itens.exec();
    Query fecha(&Data_Base());
    fecha.setSql({"UPDATE kolva_mat.solicitacao_lote SET data_fechamento = localtimestamp(0),",
                  "       usuario_fechamento = session_user WHERE id_solicitacao_lote = :id"});
    fecha.setParam("id", id);
    fecha.exec();
    return id;
}

void removeLote(qlonglong id) {
    Query q(&Data_Base());
    q.setSql("DELETE FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = :id");
    q.setParam("id", id);
    q.exec();
    q.setSql("DELETE FROM kolva_mat.solicitacao_lote WHERE id_solicitacao_lote = :id");
    q.setParam("id", id);
    q.exec();
}

int bench(const QString& target, const QString& user, const QString& password) {
    TDataModule_Library module;
    module.Database1.setParams({"SERVER NAME=" + target, "USER NAME=" + user,
                                "PASSWORD=" + password, "DEFAULT COMPANY=1"});
    DataModule_Library = &module;
    const qlonglong id = criaLote();
    struct Limpa {
        qlonglong id;
        ~Limpa() {
            try {
                removeLote(id);
            } catch (...) {
            }
            DataModule_Library = nullptr;
        }
    } limpa{id};

    const kolva::db::ParsedSql parsed =
        kolva::db::parseSql(RelatorioFechamentoStatements::relatorio().join('\n'));
    const QByteArray idText = QByteArray::number(id);
    const char* values[] = {idText.constData()};
    Connection raw = connectRaw(target, user, password);
    std::vector<double> rawTimes, queryTimes, totalTimes;
    int rows = 0;
    qint64 bytes = 0;
    for (int i = 0; i < runs; ++i) {
        rawTimes.push_back(millis([&] {
            Result r(PQexecParams(raw.get(), parsed.text.toUtf8().constData(), 1, nullptr, values,
                                  nullptr, nullptr, 0),
                     &PQclear);
            if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
                throw std::runtime_error(PQerrorMessage(raw.get()));
            rows = PQntuples(r.get());
        }));
        Query q(&Data_Base());
        q.setSql(RelatorioFechamentoStatements::relatorio());
        q.setParam("id_solicitacao_lote", id);
        queryTimes.push_back(millis([&] { q.open(); }));
        totalTimes.push_back(
            millis([&] { bytes = QFileInfo(RelatorioFechamentoLote::GeraPdf(id)).size(); }));
    }
    const double rawMs = median(rawTimes), queryMs = median(queryTimes);
    std::printf("report query, %d rows: raw libpq %.1f ms, Query %.1f ms (%.2fx)\n", rows, rawMs,
                queryMs, queryMs / rawMs);
    const double totalMs = median(totalTimes);
    std::printf("GeraPdf, whole report (%lld bytes): %.1f ms, of which laying out and writing "
                "the PDF about %.1f ms\n",
                static_cast<long long>(bytes), totalMs, totalMs - queryMs);
    benchtiming::row("closing report query (200 items) vs raw", queryMs, "ms", queryMs / rawMs,
                     "<= 1.30x", queryMs <= 1.3 * rawMs);
    benchtiming::row("closing report: query, PDF, file", totalMs, "ms", 0, "< 1000 ms",
                     totalMs < 1000);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_relatorio \"<connection target>\"\n");
        return 2;
    }
    const QString user = qEnvironmentVariable("KOLVA_BENCH_USER", "SOLICITANTE1");
    const QString password = qEnvironmentVariable("KOLVA_BENCH_PASSWORD", "Solicitante1");
    return benchtiming::runReporting(
        [&] { return bench(QString::fromLocal8Bit(argv[1]), user, password); });
}
