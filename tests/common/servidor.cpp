/*
 * Gives tests an owner login to a database, a watcher that ends a chosen backend, and a cluster of
 * a test's own. The watcher polls through an owner connection on its own thread and shares atomic
 * flags with the test. The private cluster is driven by running the tool named in KOLVADB, and its
 * target and password are read once init, start, schema and demo have succeeded. Failures travel
 * as std::runtime_error, except in the watcher's thread and the cluster's destructor, where they
 * end as warnings.
 */
#include "servidor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace kolva::test {

ConexaoDono::ConexaoDono(const ScratchDatabase& scratch)
    : ConexaoDono(scratch.target(), Cluster::get().ownerPassword) {}

ConexaoDono::ConexaoDono(const QString& alvo, const QString& ownerPassword) {
    const QByteArray target = alvo.toUtf8();
    const QByteArray user = Cluster::get().ownerUser.toUtf8();
    const QByteArray password = ownerPassword.toUtf8();
    const char* keys[] = {"dbname", "user", "password", nullptr};
    const char* values[] = {target.constData(), user.constData(), password.constData(), nullptr};
    // The 1 lets libpq expand the dbname value as a whole connection string, so the target's host
    // and port take effect; user and password come later in the arrays and win over the same keys
    // in it.
    m_conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
}

QString ConexaoDono::exec(const char* sql, const QStringList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    for (const QString& p : params)
        texts.push_back(p.toUtf8());
    // The pointers lead into texts, which must stay alive and unchanged until the server call
    // returns.
    for (const QByteArray& t : texts)
        values.push_back(t.constData());
    // Without parameters several statements may go at once.
    PGresult* r = values.empty() ? PQexec(m_conn, sql)
                                 : PQexecParams(m_conn, sql, int(values.size()), nullptr,
                                                values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(message);
    }
    // PQexec hands back the last statement's result when several are sent; an SQL NULL reads as an
    // empty string here.
    const QString value = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return value;
}

QString ConexaoDono::verificador(const QString& usuario, const QString& senha) {
    char* v = PQencryptPasswordConn(m_conn, senha.toUtf8().constData(),
                                    usuario.toUtf8().constData(), "scram-sha-256");
    if (!v)
        throw std::runtime_error(PQerrorMessage(m_conn));
    const QString texto = QString::fromUtf8(v);
    PQfreemem(v);
    return texto;
}

void copiaPendentes(ConexaoDono& dono, const QString& usuario, int empresa, int primeiro,
                    int quantas) {
    // The inner query picks one model row, and the json object replaces its number, company and
    // id. With primeiro 900 and quantas 3, g runs from 0 to 2 and gives 900, 901 and 902; with
    // quantas 0, or no model row, nothing is inserted and no error is raised.
    dono.exec(
        "INSERT INTO kolva_mat.solicitacao_compra "
        "SELECT (jsonb_populate_record(o.r, jsonb_build_object("
        "         'numero_solicitacao', $3::int + g, 'codigo_empresa', $2::int, "
        "         'id_solicitacao_compra', nextval(pg_get_serial_sequence("
        "           'kolva_mat.solicitacao_compra', 'id_solicitacao_compra'))))).* "
        "  FROM (SELECT s AS r FROM kolva_mat.solicitacao_compra s "
        "         WHERE s.origem = 'P' AND s.aprovado = 'P' AND s.codigo_empresa = 1 "
        "           AND s.usuario_redirecionamento IS NULL AND s.data_baixa IS NULL "
        "           AND kolva_mat.na_fila_de($1, s) "
        "         ORDER BY s.ano_solicitacao, s.numero_solicitacao LIMIT 1) o, "
        "       generate_series(0, $4::int - 1) g",
        {usuario, QString::number(empresa), QString::number(primeiro), QString::number(quantas)});
}

Vigia::Vigia(const ScratchDatabase& scratch, int pid, QString condicao,
             std::function<void()> depois)
    : Vigia(std::make_unique<ConexaoDono>(scratch), pid, std::move(condicao), std::move(depois)) {}

Vigia::Vigia(std::unique_ptr<ConexaoDono> conn, int pid, QString condicao,
             std::function<void()> depois)
    : m_conn(std::move(conn)) {
    // The brackets keep an OR inside condicao from reaching past the pid test.
    const QByteArray sql =
        ("SELECT pg_terminate_backend(a.pid) FROM pg_stat_activity a WHERE a.pid = $1 AND (" +
         condicao + ")")
            .toUtf8();
    // Started in the body, after the flags and the connection it uses are built.
    m_thread = std::thread([this, pid, sql, depois = std::move(depois)] {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        try {
            while (!m_parar && std::chrono::steady_clock::now() < fim) {
                if (m_conn->exec(sql.constData(), {QString::number(pid)}) == "t") {
                    m_encerrou = true;
                    break;
                }
                QThread::msleep(20);
            }
            // Runs after a hit, a timeout or a stop by the destructor, but not when a query
            // throws.
            if (depois)
                depois();
        } catch (const std::exception& e) {
            qWarning("watcher: %s", e.what()); // the test then sees encerrou() false
        }
    });
}

// The join must come before the members go, since the thread still uses the connection and the
// flags.
Vigia::~Vigia() {
    m_parar = true;
    if (m_thread.joinable())
        m_thread.join();
}

ClusterProprio::ClusterProprio() {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for a cluster");
    for (const char* step : {"init", "start", "schema", "demo"})
        kolvadb({step});
    const Cluster cluster = Cluster::at(m_dir.path());
    m_target = cluster.target + " dbname=kolva";
    m_senhaDono = cluster.ownerPassword;
}

// The server is stopped before its files go; m_dir itself is removed after this body.
ClusterProprio::~ClusterProprio() {
    try {
        kolvadb({"stop"});
    } catch (const std::exception& e) {
        qWarning("own cluster: %s", e.what());
    }
    // As root the server's files live in a folder of their own, named in "location".
    QFile location(m_dir.filePath("location"));
    if (location.open(QIODevice::ReadOnly))
        QDir(QString::fromUtf8(location.readAll()).trimmed()).removeRecursively();
}

void ClusterProprio::reinicia() {
    kolvadb({"stop"});
    kolvadb({"start"});
}

void ClusterProprio::kolvadb(const QStringList& args) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KOLVADB_FAST", "1");
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("KOLVADB"), QStringList{m_dir.path()} + args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            ("kolvadb " + args.join(' ') + ": " + QString::fromUtf8(p.readAllStandardError()))
                .toStdString());
}

} // namespace kolva::test
