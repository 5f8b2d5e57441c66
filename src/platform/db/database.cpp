#include "platform/db/database.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/values.h"

#include <libpq-fe.h>

#include <algorithm>

namespace kolva::db {

namespace {

int paramIndex(const QStringList& params, const QString& name) {
    for (int i = 0; i < params.size(); ++i) {
        const QString& line = params.at(i);
        const qsizetype eq = line.indexOf('=');
        if (line.left(eq < 0 ? line.size() : eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

Database::~Database() {
    for (Query* q : m_queries)
        q->detachDatabase();
    releaseHandle();
}

void Database::setParamsText(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    QStringList lines = t.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_params = lines;
}

QString Database::param(const QString& name) const {
    const int i = paramIndex(m_params, name);
    if (i < 0)
        return QString();
    const QString& line = m_params.at(i);
    return line.mid(line.indexOf('=') + 1);
}

bool Database::hasParam(const QString& name) const {
    return paramIndex(m_params, name) >= 0;
}

void Database::setParam(const QString& name, const QString& value) {
    const int i = paramIndex(m_params, name);
    if (i < 0)
        m_params.append(name + '=' + value);
    else
        m_params[i] = name + '=' + value;
}

void Database::removeParam(const QString& name)
{
    const int i = paramIndex(m_params, name);
    if (i >= 0)
        m_params.removeAt(i);
}

QString Database::connectionTarget() const
{
    if (!m_conn)
        return QString();
    // Connection-text quoting: values in single quotes, backslash before ' and \.
    auto quoted = [](const char* value) {
        QString v = QString::fromUtf8(value ? value : "");
        v.replace("\\", "\\\\").replace("'", "\\'");
        return "'" + v + "'";
    };
    return QStringLiteral("host=%1 port=%2 dbname=%3")
        .arg(quoted(PQhost(m_conn)), quoted(PQport(m_conn)), quoted(PQdb(m_conn)));
}

void Database::adopt(pg_conn* handle) {
    if (handle == m_conn)
        return;
    releaseHandle();
    m_conn = handle;
    m_owned = false;
    ++m_generation;
}

void Database::releaseHandle() {
    if (m_conn && m_owned)
        PQfinish(m_conn);
    if (m_conn)
        ++m_generation;
    m_conn = nullptr;
    m_owned = false;
}

void Database::open() {
    if (m_conn)
        return;
    // The target is expanded as connection text; user and password follow as keywords of
    // their own, so nothing typed into them can redirect the connection.
    std::vector<QByteArray> keys{"dbname", "fallback_application_name", "connect_timeout"};
    std::vector<QByteArray> values{param("SERVER NAME").toUtf8(), "kolva_aprovacao", "10"};
    if (!param("USER NAME").isEmpty()) {
        keys.emplace_back("user");
        values.push_back(param("USER NAME").toUtf8());
    }
    if (hasParam("PASSWORD")) {
        keys.emplace_back("password");
        values.push_back(param("PASSWORD").toUtf8());
    }
    std::vector<const char*> k;
    std::vector<const char*> v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(k.data(), v.data(), 1);
    if (!conn)
        throw ConnectionError(QStringLiteral("out of memory while connecting"), "08001");
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw ConnectionError(message, QStringLiteral("08001"));
    }
    m_conn = conn;
    m_owned = true;
    ++m_generation;
    if (m_afterConnect) {
        try {
            m_afterConnect(*this);
        } catch (...) {
            releaseHandle();
            throw;
        }
    }
}

void Database::close() {
    closeDataSets();
    releaseHandle();
}

void Database::closeDataSets() {
    const std::vector<Query*> open = m_queries;
    for (Query* q : open)
        q->close();
}

Result Database::check(pg_result* raw, const QString& sql) {
    Result result(raw);
    const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        DatabaseError::raise(raw, m_conn, sql);
    return result;
}

Result Database::execute(const QString& sql, const QVariantList& values) {
    open();
    const BoundValues bound(values);
    return check(PQexecParams(m_conn, sql.toUtf8().constData(), bound.count(), bound.types(),
                              bound.values(), bound.lengths(), bound.formats(), 0),
                 sql);
}

void Database::prepare(const QByteArray& name, const QString& sql, int parameterCount) {
    open();
    (void)parameterCount; // the server infers every type from the statement's context
    check(PQprepare(m_conn, name.constData(), sql.toUtf8().constData(), 0, nullptr), sql);
}

Result Database::executePrepared(const QByteArray& name, const QString& sqlForErrors,
                                 const QVariantList& values) {
    open();
    const BoundValues bound(values);
    return check(PQexecPrepared(m_conn, name.constData(), bound.count(), bound.values(),
                                bound.lengths(), bound.formats(), 0),
                 sqlForErrors);
}

void Database::startTransaction() {
    if (inTransaction())
        throw UsageError(QStringLiteral("a transaction is already active"));
    execute(QStringLiteral("BEGIN"));
}

void Database::commit() {
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback() {
    if (m_conn)
        execute(QStringLiteral("ROLLBACK"));
}

bool Database::inTransaction() const {
    return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE &&
           PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
}

void Database::attach(Query* query) {
    m_queries.push_back(query);
}

void Database::detach(Query* query) {
    std::erase(m_queries, query);
}

TransactionGuard::TransactionGuard(Database& db)
    : m_db(db) {
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_own = true;
    }
}

TransactionGuard::~TransactionGuard() {
    if (m_own && !m_done) {
        try {
            m_db.rollback();
        } catch (...) {
            // A broken connection has no transaction left to undo.
        }
    }
}

void TransactionGuard::commit() {
    if (m_own)
        m_db.commit();
    m_done = true;
}

} // namespace kolva::db
