/*
 * Runs one libpq session: it opens or adopts the connection, sends statements and turns failed
 * answers into exceptions. Statements pass through open(), which connects on demand, and their
 * answers through check(). Queries and listeners are held as plain pointers, so they must detach
 * before they die. The generation rises whenever the handle changes, which shows that statements
 * prepared earlier are gone. TransactionGuard ties a transaction to a scope.
 */
#include "platform/db/database.h"

#include "platform/db/errors.h"
#include "platform/db/listener.h"
#include "platform/db/query.h"
#include "platform/db/values.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace kolva::db {

namespace {

// The name ends at the first '=', so "SERVER NAME=a=b" is found as "server name"; a line without
// '=' is all name. Of several matching lines the first wins.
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

// Listeners are detached last because releaseHandle() still has to tell them that the handle is
// going. These loops walk the live lists, so detachDatabase() must not add or remove entries.
Database::~Database() {
    for (Query* q : m_queries)
        q->detachDatabase();
    releaseHandle();
    for (Listener* l : m_listeners)
        l->detachDatabase();
}

void Database::setParamsText(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    QStringList lines = t.split('\n');
    // A closing line break leaves an empty last piece: "A=1\nB=2\n" splits into three, and the
    // third is dropped. Empty lines in between stay, and empty text gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_params = lines;
}

QString Database::param(const QString& name) const {
    const int i = paramIndex(m_params, name);
    if (i < 0)
        return QString();
    const QString& line = m_params.at(i);
    // Cutting at the first '=' keeps later ones in the value: "SERVER NAME=dbname=x" yields
    // "dbname=x".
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

void Database::removeParam(const QString& name) {
    const int i = paramIndex(m_params, name);
    if (i >= 0)
        m_params.removeAt(i);
}

QString Database::connectionTarget() const {
    if (!m_conn)
        return QString();
    // Connection-text quoting: values in single quotes, backslash before ' and \.
    auto quoted = [](const char* value) {
        QString v = QString::fromUtf8(value ? value : "");
        // Backslashes must be doubled first, or those put before the quotes would be doubled too.
        // The value a'b\c becomes a\'b\\c.
        v.replace("\\", "\\\\").replace("'", "\\'");
        return "'" + v + "'";
    };
    // One arg() call with all three values fills the places in a single pass, so a "%2" inside a
    // value is not taken for a place.
    return QStringLiteral("host=%1 port=%2 dbname=%3")
        .arg(quoted(PQhost(m_conn)), quoted(PQport(m_conn)), quoted(PQdb(m_conn)));
}

// Passing the current handle changes nothing, not even who owns it; passing null just lets go of
// the old one. Replacing a live handle raises the generation twice, so compare generations for
// equality instead of counting them.
void Database::adopt(pg_conn* handle) {
    if (handle == m_conn)
        return;
    releaseHandle();
    m_conn = handle;
    m_owned = false;
    ++m_generation;
    if (m_conn)
        handleChanged();
}

void Database::handleChanged() {
    // Working on a copy lets a listener attach or detach during its callback. One removed
    // meanwhile is still called, so it must stay alive until the loop ends.
    const std::vector<Listener*> listeners = m_listeners;
    for (Listener* l : listeners)
        l->handleChanged();
}

// Listeners hear of it first, while m_conn is still a usable handle. Only an owned connection is
// closed; an adopted one is merely forgotten. Without a handle the call has no effect, so it may
// be repeated.
void Database::releaseHandle() {
    if (m_conn)
        for (Listener* l : m_listeners)
            l->handleGoing();
    if (m_conn && m_owned)
        PQfinish(m_conn);
    if (m_conn)
        ++m_generation;
    m_conn = nullptr;
    m_owned = false;
}

pg_conn* Database::connectFromParams() const {
    // An empty value would let libpq fall back on its own defaults, so each of the three must be
    // present before connecting.
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD"})
        if (param(name).isEmpty())
            throw ConnectionError(QStringLiteral("no %1 to connect with").arg(name),
                                  QStringLiteral("08001"));
    // The target is expanded as connection text; user and password follow as keywords of
    // their own, so nothing typed into them can redirect the connection. The password is
    // always given, so libpq looks for no other; the file named here cannot exist either.
    const QByteArray target = param("SERVER NAME").toUtf8();
    const QByteArray user = param("USER NAME").toUtf8();
    const QByteArray password = param("PASSWORD").toUtf8();
    const char* keys[] = {
        "dbname",          "user", "password", "passfile", "fallback_application_name",
        "connect_timeout", nullptr};
    // The array only points into the three byte arrays above, which must therefore outlive the
    // connect call.
    const char* values[] = {target.constData(),
                            user.constData(),
                            password.constData(),
                            "/dev/null/kolva-sem-arquivo",
                            "kolva_aprovacao",
                            "10",
                            nullptr};
    // The final 1 makes libpq expand "dbname" as connection text; keywords after it override what
    // that text says. The smart pointer closes the connection on every throw below.
    std::unique_ptr<pg_conn, decltype(&PQfinish)> conn(PQconnectdbParams(keys, values, 1),
                                                       &PQfinish);
    if (!conn)
        throw ConnectionError(QStringLiteral("out of memory while connecting"), "08001");
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        // The text is copied now because libpq's buffer goes away with the connection when the
        // exception leaves.
        const QString message = QString::fromUtf8(PQerrorMessage(conn.get())).trimmed();
        // The server asked for the password before it refused: the login itself failed.
        if (PQconnectionUsedPassword(conn.get()))
            throw AuthenticationFailed(message, QStringLiteral("08001"));
        throw ConnectionError(message, QStringLiteral("08001"));
    }
    // libpq reports a used password only if the server asked for one, so a login under "trust" is
    // stopped here even though it succeeded.
    if (m_passwordMustBeChecked && !PQconnectionUsedPassword(conn.get()))
        throw PasswordNotChecked(
            QStringLiteral("the server let %1 in without asking for a password")
                .arg(QString::fromUtf8(user)),
            QStringLiteral("28000"));
    return conn.release();
}

void Database::open() {
    if (m_conn)
        return;
    // The parameters are read after this handler, so it can still fill them in. It must not run
    // statements on this database: m_conn is still null and open() would start over.
    if (m_beforeConnect)
        m_beforeConnect(*this);
    m_conn = connectFromParams();
    m_owned = true;
    ++m_generation;
    // Listeners learn of the handle before the after-connect handler runs. As m_conn is already
    // set, statements sent by either do not connect again.
    handleChanged();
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
    // Data sets are closed first, while the connection they use still exists.
    closeDataSets();
    releaseHandle();
}

void Database::closeDataSets() {
    // The loop runs over a copy, so a query that detaches itself while closing does not disturb
    // it.
    const std::vector<Query*> open = m_queries;
    for (Query* q : open)
        q->close();
}

Result Database::check(pg_result* raw, const QString& sql) {
    Result result(raw);
    // Notifications that came with the answer wait in libpq, not on the socket.
    for (Listener* l : m_listeners)
        l->statementRan();
    // A null answer counts as fatal, and raise() then takes its message from the connection.
    // Statuses other than the three below, the COPY ones included, end as errors too.
    const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        DatabaseError::raise(raw, m_conn, sql);
    return result;
}

Result Database::execute(const QString& sql, const QVariantList& values) {
    open();
    if (m_observer)
        m_observer(sql, values);
    const BoundValues bound(values);
    // The temporary UTF-8 text lives until the whole expression ends, so the pointer stays valid
    // during the call. The closing 0 asks for results in text format.
    return check(PQexecParams(m_conn, sql.toUtf8().constData(), bound.count(), bound.types(),
                              bound.values(), bound.lengths(), bound.formats(), 0),
                 sql);
}

void Database::prepare(const QByteArray& name, const QString& sql, int parameterCount) {
    open();
    (void)parameterCount; // the server infers every type from the statement's context
    // The name is known to this connection only; once generation() has changed, the statement must
    // be prepared again. The observer is not told of preparing.
    check(PQprepare(m_conn, name.constData(), sql.toUtf8().constData(), 0, nullptr), sql);
}

Result Database::executePrepared(const QByteArray& name, const QString& sqlForErrors,
                                 const QVariantList& values) {
    // If this has to connect, the new session does not know the name and the server reports an
    // error, so a caller must prepare on the current connection first.
    open();
    if (m_observer)
        m_observer(sqlForErrors, values);
    const BoundValues bound(values);
    return check(PQexecPrepared(m_conn, name.constData(), bound.count(), bound.values(),
                                bound.lengths(), bound.formats(), 0),
                 sqlForErrors);
}

Result Database::executeWithKeptPlan(const QByteArray& name, const QString& sqlForErrors,
                                     const QVariantList& values) {
    // One statement reads the old mode and sets the new one, saving a round trip. The false makes
    // the setting last for the session; with true it would end with this statement outside a
    // transaction. It therefore has to be put back, for example to "auto".
    const Result before =
        execute(QStringLiteral("SELECT current_setting('plan_cache_mode'), "
                               "set_config('plan_cache_mode', 'force_generic_plan', false)"));
    const QString previous = before.stringAt(0, 0);
    const auto restore = [&] {
        execute(QStringLiteral("SELECT set_config('plan_cache_mode', $1, false)"), {previous});
    };
    Result result;
    try {
        result = executePrepared(name, sqlForErrors, values);
    } catch (...) {
        // The statement's error is the one to report; in a transaction it failed, its
        // rollback gives the setting back anyway.
        try {
            restore();
        } catch (...) {
        }
        throw;
    }
    // This stands outside the try block, so a failure to restore reaches the caller, and the
    // result is then lost.
    restore();
    return result;
}

void Database::startTransaction() {
    // An aborted transaction still counts as active and must be rolled back first. While not
    // connected the test is false, and execute() opens the connection.
    if (inTransaction())
        throw UsageError(QStringLiteral("a transaction is already active"));
    execute(QStringLiteral("BEGIN"));
}

void Database::commit() {
    const Result r = execute(QStringLiteral("COMMIT"));
    // An aborted transaction answers COMMIT with ROLLBACK and no error.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DatabaseError(
            QStringLiteral("A transação foi desfeita por causa de um erro anterior; "
                           "nada dela foi gravado."),
            QStringLiteral("25P02"), QStringLiteral("COMMIT"));
}

void Database::rollback() {
    // Without a connection there is nothing to undo, and execute() would open a new one just for
    // this.
    if (m_conn)
        execute(QStringLiteral("ROLLBACK"));
}

bool Database::inTransaction() const {
    // A running statement, an open transaction and a failed one all count. The unknown state means
    // a broken connection, which has no transaction to speak of.
    return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE &&
           PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
}

void Database::attach(Query* query) {
    m_queries.push_back(query);
}

void Database::detach(Query* query) {
    // Attaching does not look for duplicates, but this removes every entry for the pointer, so one
    // detach undoes several attaches.
    std::erase(m_queries, query);
}

void Database::attach(Listener* listener) {
    m_listeners.push_back(listener);
}

void Database::detach(Listener* listener) {
    std::erase(m_listeners, listener);
}

// Inside a running transaction m_own stays false: the guard then neither commits nor rolls back,
// and the outcome is left to whoever began it.
TransactionGuard::TransactionGuard(Database& db)
    : m_db(db) {
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_own = true;
    }
}

TransactionGuard::~TransactionGuard() {
    if (m_own && !m_done) {
        // An exception leaving a destructor would end the program, so errors from the rollback
        // stop here.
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
    // Set only after the commit has returned: if it throws, the destructor still tries to roll
    // back.
    m_done = true;
}

} // namespace kolva::db
