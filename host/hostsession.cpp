/*
 * Opens a libpq session, prepares its role and settings, and lends the raw connection to callers
 * while keeping ownership. Construction connects first, because every later statement goes through
 * exec on that same connection. writeSessionParameters is a separate step, run by the caller
 * before the handle is passed on.
 */
#include "hostsession.h"

#include <libpq-fe.h>

#include <QStringList>

#include <vector>

HostSession::HostSession(const Settings& settings)
    : m_settings(settings) {
    // These named arrays own the bytes that the values array points to, so they must live until
    // the connect call returns.
    const QByteArray server = settings.server.toUtf8();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const char* keys[] = {"dbname", "user", "password", "fallback_application_name", nullptr};
    const char* values[] = {server.constData(), user.constData(), password.constData(),
                            "kolva-host", nullptr};
    // The final 1 lets dbname hold a whole connection string; user and password come after it and
    // override any given there.
    m_conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish frees it.
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw HostError(("cannot connect: " + message).toStdString());
    }
    exec("SET ROLE kolva_user");
    exec("CALL kolva.set_nls_parameters()");
    exec("CALL pkg_kolva.set_empresa($1)", {QString::number(settings.company)});
    if (!settings.timeZone.isEmpty())
        exec("SELECT set_config('TimeZone', $1, false)", {settings.timeZone});
}

HostSession::~HostSession() {
    if (m_conn)
        PQfinish(m_conn);
}

void HostSession::exec(const char* sql, const QStringList& params) {
    std::vector<QByteArray> data;
    std::vector<const char*> values;
    for (const QString& p : params)
        data.push_back(p.toUtf8());
    // The pointers borrow from data; an empty parameter goes out as an empty string, not as NULL.
    for (const QByteArray& d : data)
        values.push_back(d.constData());
    PGresult* r =
        PQexecParams(m_conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    // Freed before the check, so the throwing path releases the result too.
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw HostError(QString("%1: %2").arg(QString::fromUtf8(sql), message).toStdString());
}

void HostSession::writeSessionParameters() {
    const QList<QStringList> rows{{"LANGUAGE", QString::number(m_settings.language)},
                                  {"DEFAULT COMPANY", QString::number(m_settings.company)},
                                  {"SERVER NAME", m_settings.server},
                                  {"USER NAME", m_settings.user}};
    // Rows are numbered from 1 in list order: LANGUAGE is stored as *BDE*LANGUAGE with n_value 1,
    // USER NAME with 4.
    int order = 0;
    for (const QStringList& row : rows)
        exec("INSERT INTO kolva.kolva_session (name, c_value, n_value) VALUES ($1, $2, $3)",
             {"*BDE*" + row[0], row[1], QString::number(++order)});
}
