#pragma once

// A plain libpq session, the reference the benchmarks measure the module's layers against.

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace benchlibpq {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// Logs in as the user, nothing else: no role, no settings.
inline Connection login(const QString& target, const QString& user, const QString& password) {
    const QByteArray t = target.toUtf8(), u = user.toUtf8(), p = password.toUtf8();
    const char* keys[] = {"dbname", "user", "password", nullptr};
    const char* values[] = {t.constData(), u.constData(), p.constData(), nullptr};
    Connection conn(PQconnectdbParams(keys, values, 1), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    return conn;
}

} // namespace benchlibpq
