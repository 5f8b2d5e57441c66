#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QSocketNotifier;

namespace kolva::db {

class Database;

// Listens on one channel of a session (LISTEN): the session's socket is watched while the
// event loop runs, and the payloads that arrive are gathered for a moment and handed over
// together. A lost session is watched until whoever owns it brings it back (a reset, or a
// new connection handed over); then it listens again and says whether notifications may
// have been missed meanwhile.
class Listener final : public QObject {
    Q_OBJECT
public:
    Listener(Database& db, QString channel, QObject* parent = nullptr);
    ~Listener() override;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Listens from now on; the session's errors reach the caller.
    void start();
    [[nodiscard]] bool listening() const { return m_started && !m_lost; }
    // How long payloads are gathered before they are handed over (milliseconds).
    void setGatherInterval(int ms) { m_gather.setInterval(ms); }
    // How often a lost session is looked at (milliseconds).
    void setRetryInterval(int ms) { m_retry.setInterval(ms); }

    // Used by Database: a statement's answer may have carried notifications; the socket is
    // about to close; the session has a new handle.
    void statementRan();
    void handleGoing();
    void handleChanged();
    void detachDatabase() { m_db = nullptr; }

signals:
    void notified(const QStringList& payloads);
    // Listening again after the session was lost or replaced: what happened in between
    // was not notified.
    void reconnected();

private:
    void listen();
    void watchSocket();
    void readSocket();
    void collect();
    void lost();
    void checkBack();
    void listenAgain();

    Database* m_db;
    QString m_channel;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_gather;
    QTimer m_retry;
    QStringList m_payloads;
    bool m_started = false;
    bool m_lost = false;
    bool m_againScheduled = false;
    int m_backend = 0; // the server process listening for us
};

} // namespace kolva::db
