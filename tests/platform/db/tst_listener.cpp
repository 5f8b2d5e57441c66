/*
 * Checks that notifications sent by one PostgreSQL session reach a Listener working on another.
 * The fixture opens a raw connection, lends it to a Database, and keeps ownership, while the
 * scratch database's session does the sending. Tests collect the Listener's signals with spies and
 * let the event loop run until the expected payloads appear. They also cover a notification read
 * along with a statement's answer, the loss of the session, and the end of listening.
 */
#include "platform/db/database.h"
#include "platform/db/listener.h"
#include "testdb.h"

#include <libpq-fe.h>

#include <QSignalSpy>
#include <QtTest>

using namespace kolva::db;
using kolva::test::Cluster;
using kolva::test::ScratchDatabase;

// A session handed over by its owner (as the ERP client hands over its own), listened on,
// while another session notifies.
class tst_Listener : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void payloadsArriveWhileTheLoopRuns();
    void payloadsReadWithAStatementAreNotLost();
    void listensAgainAfterTheSessionWasLost_data();
    void listensAgainAfterTheSessionWasLost();
    void stopsListeningWhenDestroyed();

private:
    PGconn* connect();
    void notify(const QString& channel, const QString& payload);
    QStringList received(QSignalSpy& spy);

    std::unique_ptr<ScratchDatabase> m_scratch;
    PGconn* m_host = nullptr;
    std::unique_ptr<Database> m_db;
};

void tst_Listener::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    m_host = connect();
    m_db = std::make_unique<Database>();
    m_db->adopt(m_host);
}

void tst_Listener::cleanup() {
    // The Database goes first because it still refers to the borrowed connection. Finishing that
    // connection earlier would leave it with a freed handle.
    m_db.reset();
    // Stays null if init() ended before connecting.
    if (m_host)
        PQfinish(m_host);
    m_host = nullptr;
    m_scratch.reset();
}

// Gives the caller a connection it must finish itself. A failure aborts the whole run, since no
// test here can work without a session.
PGconn* tst_Listener::connect() {
    const QByteArray conninfo = (m_scratch->target() + " user=" + Cluster::get().ownerUser +
                                 " password=" + Cluster::get().ownerPassword)
                                    .toUtf8();
    PGconn* c = PQconnectdb(conninfo.constData());
    if (PQstatus(c) != CONNECTION_OK)
        qFatal("cannot connect: %s", PQerrorMessage(c));
    return c;
}

void tst_Listener::notify(const QString& channel, const QString& payload) {
    // pg_notify takes the channel as a string, so a name with a space works without identifier
    // quoting. The NOTIFY command would need the quotes.
    m_scratch->scalar(QString("SELECT pg_notify('%1', '%2')").arg(channel, payload));
}

// Every payload the spy saw, in order.
QStringList tst_Listener::received(QSignalSpy& spy) {
    QStringList all;
    for (const auto& args : spy)
        all << args.at(0).toStringList();
    return all;
}

void tst_Listener::payloadsArriveWhileTheLoopRuns() {
    // The space in the name makes the test depend on the channel being quoted when the listener
    // subscribes.
    Listener listener(*m_db, "fila teste");
    KOLVA_DB(listener.start());
    QSignalSpy spy(&listener, &Listener::notified);
    notify("fila teste", "S2026/1");
    // Sent between the two wanted payloads, so a listener that did not keep to its own channel
    // would show it in the middle of the list.
    notify("outro", "S2026/9");
    notify("fila teste", "L11");
    // QTRY_COMPARE keeps the event loop running while it waits, which the listener needs to
    // deliver its signal.
    QTRY_COMPARE(received(spy), (QStringList{"S2026/1", "L11"}));
    // Gathered: both came within one moment.
    QCOMPARE(spy.count(), 1);
}

void tst_Listener::payloadsReadWithAStatementAreNotLost() {
    Listener listener(*m_db, "kolva_fila");
    KOLVA_DB(listener.start());
    QSignalSpy spy(&listener, &Listener::notified);
    notify("kolva_fila", "L12");
    // Without the loop running, the next statement's answer carries the notification and
    // libpq keeps it off the socket.
    QTest::qSleep(200);
    KOLVA_DB(m_db->execute("SELECT 1"));
    QTRY_COMPARE(received(spy), QStringList{"L12"});
}

void tst_Listener::listensAgainAfterTheSessionWasLost_data() {
    QTest::addColumn<bool>("novaConexao");
    QTest::newRow("the owner resets it in place") << false;
    QTest::newRow("the owner hands over a new connection") << true;
}

void tst_Listener::listensAgainAfterTheSessionWasLost() {
    QFETCH(bool, novaConexao);
    Listener listener(*m_db, "kolva_fila");
    // Kept short so that the retry falls well within the time the QTRY macros wait.
    listener.setRetryInterval(50);
    KOLVA_DB(listener.start());
    QSignalSpy avisos(&listener, &Listener::notified);
    QSignalSpy voltou(&listener, &Listener::reconnected);
    const quint64 geracao = m_db->generation();
    // What a server restart does to the session.
    m_scratch->scalar(QString("SELECT pg_terminate_backend(%1)").arg(PQbackendPID(m_host)));
    // The loss has to be noticed first. Replacing the session earlier would leave it unclear
    // whether the listener recovered or had never stopped.
    QTRY_VERIFY(!listener.listening());
    if (novaConexao) {
        PGconn* outra = connect();
        // The new connection is adopted before the old one is finished, so the Database does not
        // hold a freed handle in between. m_host then follows it, so that cleanup() frees the
        // right one.
        m_db->adopt(outra);
        PQfinish(m_host);
        m_host = outra;
    } else {
        // PQreset opens a new server session behind the same PGconn pointer. Comparing pointers
        // would show no change, and the Database is not told of it here.
        PQreset(m_host);
        QCOMPARE(PQstatus(m_host), CONNECTION_OK);
    }
    QTRY_COMPARE(voltou.count(), 1);
    QVERIFY(listener.listening());
    // Statements prepared on the old server process are prepared again.
    QVERIFY(m_db->generation() != geracao);
    notify("kolva_fila", "S2026/3");
    QTRY_COMPARE(received(avisos), QStringList{"S2026/3"});
}

void tst_Listener::stopsListeningWhenDestroyed() {
    {
        Listener listener(*m_db, "kolva_fila");
        KOLVA_DB(listener.start());
        // pg_listening_channels() reports on the session that calls it, so the question has to go
        // through m_db and not the scratch connection.
        QCOMPARE(m_db->execute("SELECT count(*) FROM pg_listening_channels()").stringAt(0, 0),
                 QString("1"));
    }
    // The borrowed session outlives the listener, so the subscription must be withdrawn
    // explicitly; it would otherwise last until the session ended.
    QCOMPARE(m_db->execute("SELECT count(*) FROM pg_listening_channels()").stringAt(0, 0),
             QString("0"));
}

QTEST_GUILESS_MAIN(tst_Listener)
#include "tst_listener.moc"
