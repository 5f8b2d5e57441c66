// Approval queue and approval actions on a large ERP.
//
// Run it on a private cluster of its own (port 5441, so it meets no other cluster):
//
//   export KOLVADB_PORT=5441 DIR=/tmp/kolva-bench
//   KOLVADB_FAST=1 database/kolvadb $DIR init && database/kolvadb $DIR start
//   database/kolvadb $DIR schema && database/kolvadb $DIR demo
//   database/kolvadb $DIR psql -f bench/generate_erp.sql      # three to four minutes
//   cmake --build build --target bench_queue
//   build/bench/bench_queue "$(database/kolvadb $DIR conninfo)" [--explain | --sql]
//   database/kolvadb $DIR stop
//
// It logs in as APROVADOR1 (demo password; override with KOLVA_BENCH_USER and
// KOLVA_BENCH_PASSWORD) and runs SET ROLE kolva_user, as the module does. It reports:
//  - the pending queue as the screen lists it, through raw libpq (PQexecParams) and through
//    Query::open of the same statement (median of several runs; target: Query <= 1.3x raw
//    and < 0.5 s);
//  - the server's planning and execution of the queue (EXPLAIN ANALYZE; target < 50 ms);
//  - a one-row queue (COMPRADOR1) opened again as the screen does, on the plan the server
//    kept (target < 5 ms on the server, < 10 ms through Query);
//  - the same queue while the user stands in for COMPRADOR1 (a window he records and ends
//    again; demo password, override with KOLVA_BENCH_ABSENT_PASSWORD), against the queue
//    without it (target <= 1.1x);
//  - approving 1,000 of the listed requisitions with one UPDATE per row, as the screen
//    does, and with one set-based UPDATE; each three times (median), inside a transaction
//    that is rolled back, so the data stays as generated.
//  - with the schema owner's login (two more arguments, as ./kolva bench passes them), the
//    approval levels: the same queue when 500 of its rows await a level she holds instead
//    of her first step (target <= 1.1x), the decision check per changed row with levels on
//    and off (target < 100 us on), and the estimated value of a batch (< 5 ms); then the
//    queue with own decisions forbidden, the demo's setting (against the queue; no target).
// --explain prints the server's plan of the queue with its timings; --sql prints the queue
// as PREPARE and EXECUTE statements for psql, and stops.

#include "approval/AprovacaoAcoes.h"
#include "approval/AprovacaoStatements.h"
#include "benchlibpq.h"
#include "benchutil.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include <stdexcept>
#include <vector>

using namespace AprovacaoStatements;
using kolva::db::Database;
using kolva::db::Query;

namespace {

constexpr int runs = 7;
constexpr int rowsToApprove = 1000;

struct Login {
    QString target;
    QString user;
    QString password;
    QString session; // a setting for both connections, after the role
};

using benchlibpq::Connection;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result run(PGconn* conn, const QByteArray& sql, const std::vector<QByteArray>& values = {}) {
    std::vector<const char*> pointers;
    for (const QByteArray& v : values)
        pointers.push_back(v.isNull() ? nullptr : v.constData());
    Result r(PQexecParams(conn, sql.constData(), int(pointers.size()), nullptr, pointers.data(),
                          nullptr, nullptr, 0),
             &PQclear);
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    return r;
}

Connection connectAs(const Login& login) {
    return benchlibpq::login(login.target, login.user, login.password);
}

Connection connectRaw(const Login& login) {
    Connection conn = connectAs(login);
    run(conn.get(), "SET ROLE kolva_user");
    if (!login.session.isEmpty())
        run(conn.get(), login.session.toUtf8());
    return conn;
}

std::unique_ptr<Database> connectLayer(const Login& login) {
    auto db = std::make_unique<Database>();
    db->setParams(
        {"SERVER NAME=" + login.target, "USER NAME=" + login.user, "PASSWORD=" + login.password});
    db->setAfterConnect([session = login.session](Database& d) {
        d.execute("SET ROLE kolva_user");
        if (!session.isEmpty())
            d.execute(session);
    });
    db->open();
    return db;
}

FiltroFila pendingQueue(const QString& user) {
    FiltroFila f;
    f.usuario = user;
    f.dataInicial = QDate(2000, 1, 1);
    f.dataFinal = QDate(2999, 1, 1);
    return f;
}

// The queue's parameters in the order of its placeholders, as the layer would send them.
std::vector<QByteArray> rawValues(const QStringList& names, const FiltroFila& f) {
    std::vector<QByteArray> values;
    for (const QString& name : names) {
        const QString n = name.toLower();
        if (n == "usuario")
            values.push_back(f.usuario.toUtf8());
        else if (n == "codigo_empresa")
            values.push_back(QByteArray::number(f.codigoEmpresa));
        else if (n == "data_inicial")
            values.push_back(f.dataInicial.toString(Qt::ISODate).toLatin1());
        else if (n == "data_final")
            values.push_back(f.dataFinal.toString(Qt::ISODate).toLatin1());
        else if (n == "pendente")
            values.push_back("S");
        else if (n == "aprovada" || n == "nao_aprovada")
            values.push_back("N");
        else if (n == "formato_nivel")
            values.push_back(f.formatoNivel.toUtf8());
        else
            throw std::runtime_error("unexpected parameter " + name.toStdString());
    }
    return values;
}

using benchtiming::median;
using benchtiming::millis;

struct QueueFigures {
    double raw = 0;
    double layer = 0;
    int rows = 0;
    double planning = 0;  // server, EXPLAIN ANALYZE
    double execution = 0; // server, EXPLAIN ANALYZE
};

// The server's own planning and execution times of the statement, median of several runs.
// The screen has it planned for its values at each open, as here.
void serverTimes(PGconn* conn, const QByteArray& sql, const std::vector<QByteArray>& values,
                 QueueFigures& fig) {
    std::vector<double> planning, execution;
    for (int i = 0; i < 5; ++i) {
        Result plan = run(conn, "EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) " + sql, values);
        const QByteArray json = PQgetvalue(plan.get(), 0, 0);
        const auto number = [&](const char* key) {
            const qsizetype at = json.indexOf(key);
            return at < 0 ? 0.0
                          : json.mid(at + qstrlen(key))
                                .split(',')
                                .value(0)
                                .split('\n')
                                .value(0)
                                .trimmed()
                                .toDouble();
        };
        planning.push_back(number("\"Planning Time\":"));
        execution.push_back(number("\"Execution Time\":"));
    }
    fig.planning = median(planning);
    fig.execution = median(execution);
}

QueueFigures timeQueue(const Login& login, bool explain) {
    const FiltroFila f = pendingQueue(login.user);
    const kolva::db::ParsedSql parsed = kolva::db::parseSql(filaAprovacaoLista().join('\n'));
    const std::vector<QByteArray> values = rawValues(parsed.names, f);
    Connection raw = connectRaw(login);
    if (explain) {
        Result plan = run(raw.get(), "EXPLAIN (ANALYZE, BUFFERS) " + parsed.text.toUtf8(), values);
        for (int i = 0; i < PQntuples(plan.get()); ++i)
            std::printf("%s\n", PQgetvalue(plan.get(), i, 0));
    }

    QueueFigures fig;
    std::vector<double> rawTimes, layerTimes;
    auto db = connectLayer(login);
    Query fila(db.get());
    fila.setSql(filaAprovacaoLista());
    vinculaFiltroFila(fila, f);
    for (int i = 0; i < runs; ++i) {
        rawTimes.push_back(millis([&] {
            Result r = run(raw.get(), parsed.text.toUtf8(), values);
            fig.rows = PQntuples(r.get());
        }));
        layerTimes.push_back(millis([&] {
            fila.close();
            fila.open();
        }));
    }
    if (fila.recordCount() != fig.rows)
        throw std::runtime_error("the layer and libpq disagree on the queue's rows");
    serverTimes(raw.get(), parsed.text.toUtf8(), values, fig);
    fig.raw = median(rawTimes);
    fig.layer = median(layerTimes);
    return fig;
}

// A one-row queue (COMPRADOR1, demo password) opened again as the screen opens it: planned
// for its values at the first open, then on the plan the server kept. The server's side is
// that kept plan's run.
QueueFigures timeSmallQueue(const Login& login) {
    const Login pequeno{login.target,
                        "COMPRADOR1",
                        qEnvironmentVariable("KOLVA_BENCH_SMALL_PASSWORD", "Comprador1"),
                        {}};
    const FiltroFila f = pendingQueue(pequeno.user);
    QueueFigures fig;
    auto db = connectLayer(pequeno);
    Query fila(db.get());
    fila.setSql(filaAprovacaoLista());
    fila.setPlanEachOpen(true);
    fila.setKeepPlanBelow(filaPequena);
    vinculaFiltroFila(fila, f);
    fila.open();
    std::vector<double> layerTimes;
    for (int i = 0; i < runs; ++i)
        layerTimes.push_back(millis([&] {
            fila.close();
            fila.open();
        }));
    fig.layer = median(layerTimes);
    fig.rows = fila.recordCount();

    const kolva::db::ParsedSql parsed = kolva::db::parseSql(filaAprovacaoLista().join('\n'));
    const std::vector<QByteArray> values = rawValues(parsed.names, f);
    Connection raw = connectRaw(pequeno);
    Result prepared(
        PQprepare(raw.get(), "fila_pequena", parsed.text.toUtf8().constData(), 0, nullptr),
        &PQclear);
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQerrorMessage(raw.get()));
    run(raw.get(), "SET plan_cache_mode = force_generic_plan");
    // EXPLAIN EXECUTE takes no bound values: they go in as quoted literals.
    QByteArrayList literais;
    for (const QByteArray& v : values) {
        std::unique_ptr<char, decltype(&PQfreemem)> literal(
            PQescapeLiteral(raw.get(), v.constData(), size_t(v.size())), &PQfreemem);
        if (!literal)
            throw std::runtime_error(PQerrorMessage(raw.get()));
        literais << QByteArray(literal.get());
    }
    const QByteArray executa = "EXECUTE fila_pequena(" + literais.join(", ") + ")";
    run(raw.get(), executa); // the kept plan is made here, as at the screen's second open
    serverTimes(raw.get(), executa, {}, fig);
    return fig;
}

// The same queue while the user stands in for an absent approver with a small queue of his
// own (COMPRADOR1, demo password): he records the window, and ends it afterwards.
QueueFigures timeQueueAsSubstitute(const Login& login) {
    const Login ausente{login.target,
                        "COMPRADOR1",
                        qEnvironmentVariable("KOLVA_BENCH_ABSENT_PASSWORD", "Comprador1"),
                        {}};
    Connection conn = connectRaw(ausente);
    run(conn.get(),
        "INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, "
        "usuario_substituto, data_inicio, data_fim) VALUES (session_user, $1, "
        "current_date, current_date)",
        {login.user.toUtf8()});
    const auto encerra = qScopeGuard([&] {
        run(conn.get(), "UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = "
                        "localtimestamp(0) WHERE usuario_ausente = session_user AND "
                        "data_encerramento IS NULL");
    });
    return timeQueue(login, false);
}

struct Key {
    double numero;
    double ano;
    int versao;
};

std::vector<Key> pendingRequisitions(Database& db, const QString& user) {
    Query fila(&db);
    fila.setSql(filaAprovacao());
    vinculaFiltroFila(fila, pendingQueue(user));
    fila.open();
    std::vector<Key> keys;
    for (fila.first(); !fila.eof() && int(keys.size()) < rowsToApprove; fila.next())
        if (fila.fieldByName("ORIGEM").asString() != "L")
            keys.push_back({fila.fieldByName("NUMERO_SOLICITACAO_COMPRA").asFloat(),
                            fila.fieldByName("ANO_SOLICITACAO_COMPRA").asFloat(),
                            int(fila.fieldByName("VERSAO").asInteger())});
    return keys;
}

double approveRowByRow(Database& db, const std::vector<Key>& keys, const QString& user) {
    kolva::db::TransactionGuard transaction(db);
    const Decisao d = decisaoPara(AcaoAprovacao::Aprovar, user, QDateTime::currentDateTime());
    int written = 0;
    const double ms = millis([&] {
        // One statement per marked row, as the screen writes them.
        auto grava = AprovacaoAcoes::GravaLinhas::decisao(db, d);
        for (const Key& k : keys) {
            AprovacaoAcoes::LinhaMarcada linha;
            linha.numero = k.numero;
            linha.ano = k.ano;
            linha.versao = k.versao;
            grava.grava(linha);
            ++written;
        }
    });
    if (written != int(keys.size()))
        throw std::runtime_error("row-by-row approval missed rows");
    return ms; // rolled back by the guard
}

// The set-based approval of the keys, its statement set and bound on q (prefix: what goes
// before the UPDATE, such as EXPLAIN).
void setBasedApproval(Query& q, const std::vector<Key>& keys, const QString& user,
                      const QString& prefix = {}) {
    QStringList numeros, anos;
    for (const Key& k : keys) {
        numeros << QString::number(qlonglong(k.numero));
        anos << QString::number(qlonglong(k.ano));
    }
    q.setSql({prefix, "UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
              "SET Aprovado = :pStatusAprovacao, Autorizante = :usuario, DATA_APROVACAO = "
              ":pDataAprovacao",
              "WHERE (ano_solicitacao, Numero_Solicitacao) IN (SELECT * FROM "
              "unnest(CAST(:anos AS integer[]), CAST(:numeros AS bigint[])))"});
    vinculaDecisao(q, decisaoPara(AcaoAprovacao::Aprovar, user, QDateTime::currentDateTime()));
    q.setParam("anos", "{" + anos.join(',') + "}");
    q.setParam("numeros", "{" + numeros.join(',') + "}");
}

double approveSetBased(Database& db, const std::vector<Key>& keys, const QString& user) {
    kolva::db::TransactionGuard transaction(db);
    Query update(&db);
    setBasedApproval(update, keys, user);
    const double ms = millis([&] { update.exec(); });
    if (update.rowsAffected() != int(keys.size()))
        throw std::runtime_error("set-based approval missed rows");
    return ms;
}

// The server's own time per changed row of each trigger the set-based approval fires
// (EXPLAIN ANALYZE of it, rolled back): name -> milliseconds per row. A statement's
// trigger runs once for all the rows.
std::map<QString, double> triggerTimes(Database& db, const std::vector<Key>& keys,
                                       const QString& user) {
    kolva::db::TransactionGuard transaction(db);
    Query plan(&db);
    setBasedApproval(plan, keys, user, "EXPLAIN (ANALYZE, FORMAT JSON)");
    plan.open();
    const QJsonArray raiz = QJsonDocument::fromJson(plan.field(0).asString().toUtf8()).array();
    std::map<QString, double> porLinha;
    for (const QJsonValue t : raiz.at(0).toObject().value("Triggers").toArray()) {
        const QJsonObject o = t.toObject();
        porLinha[o.value("Trigger Name").toString()] =
            o.value("Time").toDouble() / double(keys.size());
    }
    return porLinha;
}

// The decision check: the row rules, and the queue and batch checks once per statement.
double verificacaoPorLinha(const std::map<QString, double>& gatilhos) {
    double ms = 0;
    for (const char* nome : {"tg_regras_solicitacao", "tg_decisoes_do_comando"})
        if (const auto it = gatilhos.find(nome); it != gatilhos.end())
            ms += it->second;
    return ms;
}

// 500 of the user's pending rows await level 1, which she holds, instead of her first step
// (the owner writes it, as no member may): the queue lists as many rows as before.
void poeEmNivel(PGconn* dono, const QString& user) {
    run(dono,
        "CREATE TEMP TABLE bench_nivel AS SELECT f.ano_solicitacao, f.numero_solicitacao "
        "FROM kolva_mat.fila_de($1) f WHERE f.tipo = 'S' AND f.aprovado = 'P' AND "
        "f.regra = 'grupo' ORDER BY f.numero_solicitacao LIMIT 500",
        {user.toUtf8()});
    run(dono,
        "INSERT INTO kolva_mat.alcada_solicitacao (ano_solicitacao, numero_solicitacao, "
        "regra, codigo, valor, niveis, aprovadores, transacao) SELECT b.ano_solicitacao, "
        "b.numero_solicitacao, 'grupo', '0/0', 0, ARRAY[CAST($1 AS varchar(30))], "
        "'{BENCH}', pg_current_xact_id() FROM bench_nivel b",
        {user.toUtf8()});
    run(dono, "UPDATE kolva_mat.solicitacao_compra s SET nivel_aprovacao = 1 FROM bench_nivel b "
              "WHERE (s.ano_solicitacao, s.numero_solicitacao) = (b.ano_solicitacao, "
              "b.numero_solicitacao)");
    run(dono, "ANALYZE kolva_mat.solicitacao_compra, kolva_mat.alcada_solicitacao");
}

void tiraDoNivel(PGconn* dono) {
    run(dono, "DELETE FROM kolva_mat.alcada_solicitacao a USING bench_nivel b WHERE "
              "a.id_solicitacao_lote IS NULL AND (a.ano_solicitacao, a.numero_solicitacao) = "
              "(b.ano_solicitacao, b.numero_solicitacao)");
    run(dono, "UPDATE kolva_mat.solicitacao_compra s SET nivel_aprovacao = 0 FROM bench_nivel b "
              "WHERE (s.ano_solicitacao, s.numero_solicitacao) = (b.ano_solicitacao, "
              "b.numero_solicitacao)");
    run(dono, "DROP TABLE bench_nivel");
}

// The same queue with own decisions forbidden (the demo's setting): every row is then also
// held against the user's employee records and, for a substitute, the absent approver's.
void benchDecisaoPropria(const Login& login, const Login& dono, const QueueFigures& permitida) {
    Connection owner = connectAs(dono);
    const QByteArray antes = PQgetvalue(
        run(owner.get(), "SELECT proibe_decisao_propria FROM kolva.config_kolva").get(), 0, 0);
    run(owner.get(), "UPDATE kolva.config_kolva SET proibe_decisao_propria = 1");
    const auto volta = qScopeGuard([&] {
        run(owner.get(), "UPDATE kolva.config_kolva SET proibe_decisao_propria = $1", {antes});
    });
    const QueueFigures proibida = timeQueue(login, false);
    std::printf("the queue with own decisions forbidden: %d rows\n", proibida.rows);
    std::printf("  Query::open   %8.1f ms  = %.2fx with them allowed\n", proibida.layer,
                proibida.layer / permitida.layer);
    benchtiming::info("queue with own decisions forbidden", proibida.layer, "ms",
                      proibida.layer / permitida.layer);
}

void benchNiveis(const Login& login, const Login& dono, const QueueFigures& semNiveis, Database& db,
                 const std::vector<Key>& keys) {
    Connection owner = connectAs(dono);
    QueueFigures comNiveis;
    {
        poeEmNivel(owner.get(), login.user);
        const auto volta = qScopeGuard([&] { tiraDoNivel(owner.get()); });
        comNiveis = timeQueue(login, false);
    }
    std::printf("the queue with 500 rows awaiting her level: %d rows\n", comNiveis.rows);
    std::printf("  Query::open   %8.1f ms  = %.2fx without levels\n", comNiveis.layer,
                comNiveis.layer / semNiveis.layer);
    benchtiming::row("queue with rows awaiting levels", comNiveis.layer, "ms",
                     comNiveis.layer / semNiveis.layer, "<= 1.10x the queue without",
                     comNiveis.layer <= 1.1 * semNiveis.layer);

    // The decision check with every company's levels switched on, and off (the rows' rules,
    // where they have none, end the road at the first step). The median of three: switching
    // them makes the server plan the check's statements again, once, as the check without
    // levels above is timed after the approvals have planned it.
    run(owner.get(),
        "CREATE TEMP TABLE bench_param AS SELECT * FROM kolva_mat.parametro_materiais");
    const auto niveis = [&](int ligado) {
        run(owner.get(),
            "INSERT INTO kolva_mat.parametro_materiais (codigo_empresa, "
            "ativar_alcadas_compras, aprovacao_por_niveis) SELECT e.codigo_empresa, "
            "$1, $1 FROM kolva_fis.empresa e ON CONFLICT (codigo_empresa) DO UPDATE "
            "SET ativar_alcadas_compras = $1, aprovacao_por_niveis = $1",
            {QByteArray::number(ligado)});
        std::vector<double> vezes;
        for (int i = 0; i < 3; ++i)
            vezes.push_back(verificacaoPorLinha(triggerTimes(db, keys, login.user)));
        return median(vezes);
    };
    const double ligado = niveis(1);
    const double desligado = niveis(0);
    run(owner.get(), "DELETE FROM kolva_mat.parametro_materiais");
    run(owner.get(), "INSERT INTO kolva_mat.parametro_materiais SELECT * FROM bench_param");
    benchtiming::row("decision check per changed row, levels on", ligado * 1000, "us",
                     desligado > 0 ? ligado / desligado : 0, "< 100 us", ligado < 0.1);

    // A batch's value as the road and the queue take it: the sum of its items' stored values
    // (batch 990 of bench_lote's setup: 200 items). Each item's is estimated once, when it
    // is stored: its price lookups, per item.
    Connection raw = connectRaw(login);
    std::vector<double> lote, item;
    for (int i = 0; i < runs; ++i) {
        lote.push_back(
            millis([&] { run(raw.get(), "SELECT kolva_mat.valor_estimado_de(NULL, NULL, 990)"); }));
        item.push_back(millis([&] {
                           run(raw.get(),
                               "SELECT sum(kolva_mat.valor_estimado(i.codigo_material, "
                               "i.quantidade, i.data, i.codigo_empresa)) FROM (SELECT * FROM "
                               "kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = 990 "
                               "ORDER BY numero_solicitacao LIMIT 50) i");
                       }) /
                       50);
    }
    benchtiming::row("estimated value of a batch (200 items)", median(lote), "ms", 0, "< 5 ms",
                     median(lote) < 5);
    benchtiming::info("  one item estimated as it is stored", median(item) * 1000, "us", 0);
}

int bench(const QStringList& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_queue \"host=... port=... dbname=...\" [--explain]\n");
        return 2;
    }
    const Login login{args.at(1),
                      qEnvironmentVariable("KOLVA_BENCH_USER", "APROVADOR1"),
                      qEnvironmentVariable("KOLVA_BENCH_PASSWORD", "Aprovador1"),
                      {}};

    if (args.contains("--sql")) {
        // The statement as the server gets it, with its values, for psql.
        const FiltroFila f = pendingQueue(login.user);
        const kolva::db::ParsedSql parsed = kolva::db::parseSql(filaAprovacaoLista().join('\n'));
        const std::vector<QByteArray> values = rawValues(parsed.names, f);
        std::printf("PREPARE fila AS\n%s;\nEXECUTE fila(", qPrintable(parsed.text));
        for (size_t i = 0; i < values.size(); ++i)
            std::printf("%s'%s'", i ? ", " : "", values[i].constData());
        std::printf(");\n");
        return 0;
    }
    // The server's own settings first, then without JIT compilation: on a statement of
    // this size its compile time dwarfs the work whenever the plan's cost passes
    // jit_above_cost, as the batch branch does on a large ERP.
    const QueueFigures q = timeQueue(login, args.contains("--explain"));
    std::printf("pending queue of %s: %d rows\n", qPrintable(login.user), q.rows);
    std::printf("  raw libpq     %8.1f ms (median of %d)\n", q.raw, runs);
    std::printf("  Query::open   %8.1f ms  = %.2fx raw  [target <= 1.30x, < 500 ms]: %s\n", q.layer,
                q.layer / q.raw, q.layer <= 1.3 * q.raw && q.layer < 500 ? "met" : "MISSED");
    std::printf("  on the server: planning %.1f ms, execution %.1f ms\n", q.planning, q.execution);
    benchtiming::row("queue (~5,000 rows): Query vs raw libpq", q.layer, "ms", q.layer / q.raw,
                     "<= 1.30x, < 500 ms", q.layer <= 1.3 * q.raw && q.layer < 500);
    benchtiming::row("queue on the server: planning + execution", q.planning + q.execution, "ms", 0,
                     "< 50 ms", q.planning + q.execution < 50);
    const QueueFigures small = timeSmallQueue(login);
    std::printf("a %d-row queue (COMPRADOR1) opened again as the screen does\n", small.rows);
    std::printf("  Query::open   %8.1f ms (median of %d)\n", small.layer, runs);
    std::printf("  on the server: planning %.1f ms, execution %.1f ms\n", small.planning,
                small.execution);
    benchtiming::row("1-row queue opened again: on the server", small.planning + small.execution,
                     "ms", 0, "< 5 ms", small.planning + small.execution < 5);
    benchtiming::row("1-row queue opened again: Query", small.layer, "ms", 0, "< 10 ms",
                     small.layer < 10);
    const QueueFigures sq = timeQueueAsSubstitute(login);
    std::printf("the same queue standing in for COMPRADOR1: %d rows\n", sq.rows);
    std::printf("  raw libpq     %8.1f ms (median of %d)\n", sq.raw, runs);
    std::printf("  Query::open   %8.1f ms  = %.2fx without the window [target <= 1.30x]\n",
                sq.layer, sq.layer / q.layer);
    std::printf("  on the server: planning %.1f ms, execution %.1f ms\n", sq.planning,
                sq.execution);
    benchtiming::row("queue with an active substitution window", sq.layer, "ms", sq.layer / q.layer,
                     "<= 1.10x the queue without", sq.layer <= 1.1 * q.layer);

    Login quick = login; // finding the rows to approve is not what is measured here
    quick.session = "SET jit = off";
    auto db = connectLayer(quick);
    const std::vector<Key> keys = pendingRequisitions(*db, login.user);
    // Each way three times, in turns (all rolled back): one run varies by half.
    std::vector<double> rowTimes, setTimes;
    for (int i = 0; i < 3; ++i) {
        rowTimes.push_back(approveRowByRow(*db, keys, login.user));
        setTimes.push_back(approveSetBased(*db, keys, login.user));
    }
    const double rowByRow = median(rowTimes);
    const double setBased = median(setTimes);
    std::printf("approving %zu requisitions (rolled back; median of 3)\n", keys.size());
    std::printf("  one UPDATE per row   %8.1f ms\n", rowByRow);
    std::printf("  one set-based UPDATE %8.1f ms  = %.1fx faster\n", setBased, rowByRow / setBased);
    benchtiming::row("approve 1,000 rows, one statement per row", rowByRow, "ms",
                     rowByRow / setBased, "<= 3x one set-based UPDATE", rowByRow <= 3 * setBased);
    // What the approvals' notifications add: one per row, each key, sent at commit.
    const double avisos = millis([&] {
        kolva::db::TransactionGuard transacao(*db);
        db->execute("SELECT count(kolva_mat.avisa_fila(ARRAY['S2026/' || g])) FROM "
                    "generate_series(1, 1000) g");
        transacao.commit();
    });
    benchtiming::info("  their 1,000 notifications, sent and committed", avisos, "ms",
                      avisos / rowByRow);
    const std::map<QString, double> gatilhos = triggerTimes(*db, keys, login.user);
    for (const auto& [nome, ms] : gatilhos)
        std::printf("  trigger %-28s %.3f ms per changed row\n", qPrintable(nome), ms);
    const auto porLinha = [&](const char* nome) {
        const auto it = gatilhos.find(nome);
        return it == gatilhos.end() ? 0.0 : it->second;
    };
    const double regra = verificacaoPorLinha(gatilhos);
    benchtiming::row("decision check per changed row (server)", regra * 1000, "us", 0, "< 100 us",
                     regra < 0.1);
    benchtiming::info("  the history trigger per changed row",
                      porLinha("tg_historico_decisao") * 1000, "us", 0);
    if (args.size() >= 4 && !args.at(2).startsWith("--")) {
        const Login dono{login.target, args.at(2), args.at(3), {}};
        benchNiveis(login, dono, q, *db, keys);
        benchDecisaoPropria(login, dono, q);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return benchtiming::runReporting([&] { return bench(app.arguments()); });
}
