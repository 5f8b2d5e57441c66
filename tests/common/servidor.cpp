#include "servidor.h"

#include <QThread>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace kolva::test {

ConexaoDono::ConexaoDono(const ScratchDatabase& scratch) {
    const Cluster& c = Cluster::get();
    const QByteArray target = scratch.target().toUtf8();
    const QByteArray user = c.ownerUser.toUtf8();
    const QByteArray password = c.ownerPassword.toUtf8();
    const char* keys[] = {"dbname", "user", "password", nullptr};
    const char* values[] = {target.constData(), user.constData(), password.constData(), nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
}

QString ConexaoDono::exec(const char* sql, const QStringList& params) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    for (const QString& p : params)
        texts.push_back(p.toUtf8());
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
    : m_conn(std::make_unique<ConexaoDono>(scratch)) {
    const QByteArray sql =
        ("SELECT pg_terminate_backend(a.pid) FROM pg_stat_activity a WHERE a.pid = $1 AND (" +
         condicao + ")")
            .toUtf8();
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
            if (depois)
                depois();
        } catch (const std::exception& e) {
            qWarning("watcher: %s", e.what()); // the test then sees encerrou() false
        }
    });
}

Vigia::~Vigia() {
    m_parar = true;
    m_thread.join();
}

} // namespace kolva::test
