#pragma once

#include "testdb.h"

#include <libpq-fe.h>

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace kolva::test {

// A raw owner connection to a scratch database, for steps a test takes beside the module
// (holding a lock, ending a backend) from any thread.
class ConexaoDono final {
public:
    explicit ConexaoDono(const ScratchDatabase& scratch);
    ConexaoDono(const QString& target, const QString& ownerPassword);
    ~ConexaoDono() { PQfinish(m_conn); }
    ConexaoDono(const ConexaoDono&) = delete;
    ConexaoDono& operator=(const ConexaoDono&) = delete;

    // Runs one statement with text parameters; returns its first value ("" without rows).
    // Throws std::runtime_error with the server's message on failure.
    QString exec(const char* sql, const QStringList& params = {});

    // The SCRAM verifier of a password, computed on the client: the password itself never
    // reaches the server in a statement.
    QString verificador(const QString& usuario, const QString& senha);

private:
    PGconn* m_conn = nullptr;
};

// Adds `quantas` pending copies of the first pending single requisition in `usuario`'s
// queue of company 1, numbered from `primeiro` on, in company `empresa`.
void copiaPendentes(ConexaoDono& dono, const QString& usuario, int empresa, int primeiro,
                    int quantas);

// Ends the backend `pid` from its own thread as soon as `condicao` holds: a boolean SQL
// expression over `a`, the backend's row of pg_stat_activity. After ending it, or after
// 30 s without the condition, it runs `depois` (on its own thread) and stops.
class Vigia final {
public:
    Vigia(const ScratchDatabase& scratch, int pid, QString condicao,
          std::function<void()> depois = {});
    Vigia(std::unique_ptr<ConexaoDono> conn, int pid, QString condicao,
          std::function<void()> depois = {});
    ~Vigia();
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

    // True once the backend was ended because the condition held. Waits for the watcher to
    // finish its work after it (`depois` uses the connection the test goes on with).
    [[nodiscard]] bool encerrou() {
        if (m_thread.joinable())
            m_thread.join();
        return m_encerrou;
    }

private:
    std::unique_ptr<ConexaoDono> m_conn;
    std::atomic<bool> m_encerrou{false};
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

// A cluster of one test's own, with the schema and the demo data, for faults that would
// reach every other test on the shared one: a server stopped, a catalog locked.
class ClusterProprio final {
public:
    ClusterProprio(); // throws std::runtime_error with the cluster tool's output
    ~ClusterProprio();
    ClusterProprio(const ClusterProprio&) = delete;
    ClusterProprio& operator=(const ClusterProprio&) = delete;

    // "host=... port=... dbname=..." of its database.
    [[nodiscard]] const QString& target() const { return m_target; }
    [[nodiscard]] const QString& senhaDono() const { return m_senhaDono; }
    // Stops the server (fast: sessions are ended) and starts it again.
    void reinicia();

private:
    void kolvadb(const QStringList& args) const;

    QTemporaryDir m_dir;
    QString m_target;
    QString m_senhaDono;
};

} // namespace kolva::test
