#pragma once

#include "platform/db/result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

struct pg_conn;

namespace kolva::db {

class Listener;
class Query;

// One database session: either a connection adopted from the host (released, never closed)
// or one it opens itself from its parameter list ("SERVER NAME", "USER NAME", "PASSWORD").
// A connection of its own takes all three from that list only: libpq's environment, password
// and service files never stand in for a missing one.
class Database final {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Parameter lines "NAME=value"; names are matched without regard to letter case.
    [[nodiscard]] const QStringList& params() const { return m_params; }
    void setParams(const QStringList& lines) { m_params = lines; }
    // Parameter text of lines separated by line breaks (CR LF or LF).
    void setParamsText(const QString& text);
    [[nodiscard]] QString param(const QString& name) const;
    [[nodiscard]] bool hasParam(const QString& name) const;
    void setParam(const QString& name, const QString& value);
    void removeParam(const QString& name);
    // "host=... port=... dbname=..." of the live connection, for a second login to the same
    // server; empty while not connected.
    [[nodiscard]] QString connectionTarget() const;

    // Runs before the database connects by itself; an error from it stops the connection.
    void setBeforeConnect(std::function<void(Database&)> handler) {
        m_beforeConnect = std::move(handler);
    }
    // The login must prove its password: a server that lets the user in without asking
    // for it is refused (PasswordNotChecked).
    void setPasswordMustBeChecked(bool on) { m_passwordMustBeChecked = on; }

    // Runs after the database connected by itself (not after adopting a handle). An error
    // from it closes the new connection again and reaches whoever opened it.
    void setAfterConnect(std::function<void(Database&)> handler) {
        m_afterConnect = std::move(handler);
    }

    // Takes over a connection opened by someone else; it stays theirs to close.
    void adopt(pg_conn* handle);
    [[nodiscard]] pg_conn* handle() const { return m_conn; }
    [[nodiscard]] bool connected() const { return m_conn != nullptr; }
    [[nodiscard]] bool ownsHandle() const { return m_owned; }
    // Changes whenever the handle does; prepared statements belong to one generation.
    [[nodiscard]] quint64 generation() const { return m_generation; }

    // Connects by itself from the parameters when no handle is set.
    void open();
    // Closes every data set open on it, then lets go of the handle (closing it when owned).
    void close();
    void closeDataSets();

    void startTransaction();
    void commit();
    void rollback();
    [[nodiscard]] bool inTransaction() const;

    // Runs a statement with "$n" placeholders; opens the connection first when needed.
    Result execute(const QString& sql, const QVariantList& values = {});
    Result executePrepared(const QByteArray& name, const QString& sqlForErrors,
                           const QVariantList& values);
    // The same with the plan the server made without the values, also on the first runs
    // (it would plan those for their values); the session's setting is given back after.
    Result executeWithKeptPlan(const QByteArray& name, const QString& sqlForErrors,
                               const QVariantList& values);
    void prepare(const QByteArray& name, const QString& sql, int parameterCount);

    void attach(Query* query);
    void detach(Query* query);
    void attach(Listener* listener);
    void detach(Listener* listener);
    // The handle's owner reset it in place: what was prepared on it is gone.
    void noteReset() { ++m_generation; }

    // Sees every statement with its values just before it is sent (benchmarks replay them).
    using StatementObserver = std::function<void(const QString& sql, const QVariantList& values)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    void releaseHandle();
    void handleChanged();
    Result check(pg_result* result, const QString& sql);

    [[nodiscard]] pg_conn* connectFromParams() const;

    QStringList m_params;
    std::function<void(Database&)> m_beforeConnect;
    std::function<void(Database&)> m_afterConnect;
    StatementObserver m_observer;
    bool m_passwordMustBeChecked = false;
    pg_conn* m_conn = nullptr;
    bool m_owned = false;
    quint64 m_generation = 0;
    std::vector<Query*> m_queries;
    std::vector<Listener*> m_listeners;
};

// Rolls back on the way out unless commit() ran; joins a transaction already running.
class TransactionGuard final {
public:
    explicit TransactionGuard(Database& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_own = false;
    bool m_done = false;
};

} // namespace kolva::db
