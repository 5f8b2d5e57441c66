#include "platform/db/listener.h"

#include "platform/db/database.h"

#include <QSocketNotifier>

#include <libpq-fe.h>

namespace kolva::db {

namespace {

QString quotedIdentifier(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

bool sessionUsable(const Database* db) {
    return db && db->connected() && PQstatus(db->handle()) == CONNECTION_OK;
}

} // namespace

Listener::Listener(Database& db, QString channel, QObject* parent)
    : QObject(parent)
    , m_db(&db)
    , m_channel(std::move(channel)) {
    m_gather.setSingleShot(true);
    m_gather.setInterval(100);
    m_retry.setInterval(1000);
    connect(&m_gather, &QTimer::timeout, this,
            [this] { emit notified(std::exchange(m_payloads, {})); });
    connect(&m_retry, &QTimer::timeout, this, &Listener::checkBack);
    m_db->attach(this);
}

Listener::~Listener() {
    m_notifier.reset();
    if (!m_db)
        return;
    m_db->detach(this);
    if (m_started && sessionUsable(m_db)) {
        try {
            m_db->execute("UNLISTEN " + quotedIdentifier(m_channel));
        } catch (...) {
            // A session in a failed transaction stops listening when it ends anyway.
        }
    }
}

void Listener::start() {
    m_started = true;
    listen();
}

void Listener::listen() {
    m_db->execute("LISTEN " + quotedIdentifier(m_channel));
    m_backend = PQbackendPID(m_db->handle());
    m_lost = false;
    m_retry.stop();
    watchSocket();
}

void Listener::watchSocket() {
    m_notifier.reset();
    const int socket = PQsocket(m_db->handle());
    if (socket < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Listener::readSocket);
}

void Listener::readSocket() {
    if (!m_db || !m_db->connected() || !PQconsumeInput(m_db->handle()) ||
        PQstatus(m_db->handle()) != CONNECTION_OK) {
        lost();
        return;
    }
    collect();
}

void Listener::collect() {
    while (PGnotify* n = PQnotifies(m_db->handle())) {
        const std::unique_ptr<PGnotify, decltype(&PQfreemem)> held(n, &PQfreemem);
        if (QString::fromUtf8(n->relname) == m_channel)
            m_payloads << QString::fromUtf8(n->extra);
    }
    if (!m_payloads.isEmpty() && !m_gather.isActive())
        m_gather.start();
}

void Listener::statementRan() {
    if (!m_started || !m_db || !m_db->connected())
        return;
    if (PQstatus(m_db->handle()) != CONNECTION_OK) {
        lost();
        return;
    }
    collect();
}

void Listener::lost() {
    // The socket of a broken session stays readable: watching it would spin.
    m_notifier.reset();
    if (!m_started || m_lost)
        return;
    m_lost = true;
    m_retry.start();
}

void Listener::checkBack() {
    // Brought back in place (a reset of the same handle): the statements it had prepared
    // went with the old server process.
    if (sessionUsable(m_db) && PQbackendPID(m_db->handle()) != m_backend) {
        m_db->noteReset();
        listenAgain();
    }
}

void Listener::handleGoing() {
    m_notifier.reset();
}

void Listener::handleChanged() {
    // Called from inside the session's own connecting: the statement waits for the loop.
    if (!m_started || m_againScheduled)
        return;
    m_againScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_againScheduled = false;
        if (sessionUsable(m_db))
            listenAgain();
        else
            lost();
    });
}

void Listener::listenAgain() {
    const int before = m_backend;
    try {
        listen();
    } catch (...) {
        lost();
        return;
    }
    // The same server process kept listening: nothing was missed.
    if (m_backend != before)
        emit reconnected();
}

} // namespace kolva::db
