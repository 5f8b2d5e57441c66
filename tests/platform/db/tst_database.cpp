/*
 * Exercises the connection layer against a real PostgreSQL server: who owns a connection, how
 * parameters reach libpq, how failures are classified, and how transactions end. A fresh scratch
 * database is built before each test and dropped from the fixture after it, so tables and rows
 * made by one test do not reach the next. Most tests build their own Database from the scratch
 * parameters, while the transaction tests use the scratch object's own connection. Exception types
 * and SQLSTATE codes are checked along with the state left behind, because callers branch on them.
 */
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "testdb.h"

#include <libpq-fe.h>

#include <QScopeGuard>
#include <QtTest>

using namespace kolva::db;
using kolva::test::ScratchDatabase;

class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void adoptedConnectionStaysOpenAfterRelease();
    void closeClosesEveryDataSet();
    void passwordCannotRedirectTheConnection_data();
    void passwordCannotRedirectTheConnection();
    void connectionFailures_data();
    void connectionFailures();
    void ownConnectionTakesNothingFromTheEnvironment_data();
    void ownConnectionTakesNothingFromTheEnvironment();
    void passwordMustBeChecked_data();
    void passwordMustBeChecked();
    void lostConnectionIsToldApart();
    void afterConnectRunsOnlyForOwnConnections();
    void failingAfterConnectLeavesNoConnection();
    void transactionGuardRollsBack();
    void commitOfAnAbortedTransactionFails();
    void paramsText();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
};

void tst_Database::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
}

void tst_Database::cleanup() {
    m_scratch.reset();
}

// Opens a raw libpq connection, lends it to a Database, and shows that the borrower gives it back
// open.
void tst_Database::adoptedConnectionStaysOpenAfterRelease() {
    const QByteArray conninfo =
        (m_scratch->target() + " user=" + kolva::test::Cluster::get().ownerUser +
         " password=" + kolva::test::Cluster::get().ownerPassword)
            .toUtf8();
    PGconn* host = PQconnectdb(conninfo.constData());
    QCOMPARE(PQstatus(host), CONNECTION_OK);
    // A temporary table is visible only in the session that made it, so the query below can
    // succeed only if it runs on this very connection.
    PQclear(PQexec(host, "create temporary table marca (x integer)"));
    {
        // The inner scope ends the Database before the host is examined, so the checks after it
        // cover the destructor as well as close().
        Database db;
        db.adopt(host);
        QVERIFY(db.connected());
        QVERIFY(!db.ownsHandle());
        Query q(&db);
        q.setSql("select count(*) from marca"); // the host's session, temporary table included
        KOLVA_DB(q.open());
        db.close();
        // The query was left open on purpose: closing the database has to deactivate it.
        QVERIFY(!q.isActive());
        QVERIFY(!db.connected());
    }
    QCOMPARE(PQstatus(host), CONNECTION_OK);
    PGresult* r = PQexec(host, "select count(*) from marca");
    QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
    // The test still owns the handle and has to free it, since the Database only borrowed it.
    PQfinish(host);
}

void tst_Database::closeClosesEveryDataSet() {
    Database db;
    db.setParams(m_scratch->paramsFor(kolva::test::Cluster::get().ownerUser,
                                      kolva::test::Cluster::get().ownerPassword));
    // Declared after db, so both queries are destroyed before the database they point to.
    Query a(&db);
    Query b(&db);
    a.setSql("select 1 as x");
    b.setSql("select 2 as y");
    KOLVA_DB(a.open()); // connects by itself
    KOLVA_DB(b.open());
    // Closing the data sets is a smaller step than close(): both queries end, but the session
    // stays up for further work.
    db.closeDataSets();
    QVERIFY(!a.isActive() && !b.isActive());
    QVERIFY(db.connected());
    db.close();
    QVERIFY(!db.connected());
}

void tst_Database::passwordCannotRedirectTheConnection_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("spaces and quotes") << "a b 'c' \"d\"";
    // If this were pasted into a connection string, the words after x would be read as further
    // keywords and change host, database and port.
    QTest::newRow("connection keywords") << "x host=/nonexistent dbname=postgres port=1";
    QTest::newRow("backslashes and equals") << "\\'=\\ ==";
}

void tst_Database::passwordCannotRedirectTheConnection() {
    QFETCH(QString, password);
    // Roles belong to the whole cluster and not to one database, so the name is built from the
    // scratch database's name and the role is dropped at the end. Its capitals survive only
    // because the SQL puts it in double quotes; PostgreSQL folds unquoted names to lower case.
    const QString role = "U_" + m_scratch->name().toUpper();
    Database admin;
    admin.setParams(m_scratch->paramsFor(kolva::test::Cluster::get().ownerUser,
                                         kolva::test::Cluster::get().ownerPassword));
    Query create(&admin);
    KOLVA_DB(admin.execute(QString("create role \"%1\" login").arg(role)));
    Result quoted;
    KOLVA_DB(quoted =
                 admin.execute("select format('alter role %I password %L', $1::text, $2::text)",
                               {role, password}));
    KOLVA_DB(admin.execute(quoted.stringAt(0, 0)));

    Database db;
    db.setParams(m_scratch->paramsFor(role, password));
    KOLVA_DB(db.open());
    // Connecting is not proof enough. The session must be in the scratch database under the new
    // role, which would not hold if a keyword inside the password had taken effect.
    const Result r = db.execute("select current_database(), session_user");
    QCOMPARE(r.stringAt(0, 0), m_scratch->name());
    QCOMPARE(r.stringAt(0, 1), role);
    db.close();
    KOLVA_DB(admin.execute(QString("drop role \"%1\"").arg(role)));
}

void tst_Database::connectionFailures_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("messagePart");
    QTest::addColumn<bool>("passwordRefused");
    // The empty target keeps the scratch server, so the password is the only thing wrong.
    QTest::newRow("wrong password") << QString() << "errada"
                                    << "password authentication failed" << true;
    // An empty password here means the owner's real one is used. For libpq a host that starts with
    // a slash is a directory of Unix sockets, and its error text names that path.
    QTest::newRow("server down") << "host=/nonexistent port=5433 dbname=kolva" << QString()
                                 << "/nonexistent" << false;
}

void tst_Database::connectionFailures() {
    QFETCH(QString, target);
    QFETCH(QString, password);
    QFETCH(QString, messagePart);
    Database db;
    db.setParams(m_scratch->paramsFor(kolva::test::Cluster::get().ownerUser,
                                      password.isEmpty() ? kolva::test::Cluster::get().ownerPassword
                                                         : password));
    if (!target.isEmpty())
        db.setParam("SERVER NAME", target);
    Query q(&db);
    q.setSql("select 1 as x");
    try {
        // open() has to make the connection first, so the connection error comes out of the query
        // and not out of an explicit db.open().
        q.open();
        // QFAIL returns from the function instead of throwing, so the handler below cannot swallow
        // it.
        QFAIL("connected");
    } catch (const ConnectionError& e) {
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        // Class 08 is the SQLSTATE class for connection exceptions. It is expected for the refused
        // password too, which is told apart by its type in the next check.
        QVERIFY(e.sqlState().startsWith("08"));
        QTEST(dynamic_cast<const AuthenticationFailed*>(&e) != nullptr, "passwordRefused");
    }
    QVERIFY(!db.connected());
    QVERIFY(!q.isActive());
}

void tst_Database::ownConnectionTakesNothingFromTheEnvironment_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("server") << "SERVER NAME";
    QTest::newRow("user") << "USER NAME";
    QTest::newRow("password") << "PASSWORD";
}

// libpq would fill an absent or empty keyword from PGHOST, PGUSER, PGPASSWORD and the like.
void tst_Database::ownConnectionTakesNothingFromTheEnvironment() {
    QFETCH(QString, missing);
    const auto& cluster = kolva::test::Cluster::get();
    QList<QByteArray> names;
    // Turns each key=value part of the target into the variable libpq reads for it: host becomes
    // PGHOST and port becomes PGPORT. The database is the exception, as its variable is PGDATABASE
    // and not PGDBNAME.
    for (const QString& part : m_scratch->target().split(' ', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0);
        names << (key == "dbname" ? "PGDATABASE" : "PG" + key.toUpper().toUtf8());
        qputenv(names.last().constData(), part.section('=', 1).toUtf8());
    }
    names << "PGUSER"
          << "PGPASSWORD";
    // These are working credentials, so falling back on the environment would connect and reach
    // QFAIL instead of failing for some other reason.
    qputenv("PGUSER", cluster.ownerUser.toUtf8());
    qputenv("PGPASSWORD", cluster.ownerPassword.toUtf8());
    // Runs on the early returns of the QtTest macros as well, so later tests in this process do
    // not inherit the variables. The list is captured by reference and is declared earlier, so it
    // outlives the guard.
    const auto unset = qScopeGuard([&names] {
        for (const QByteArray& name : names)
            qunsetenv(name.constData());
    });
    Database db;
    db.setParams(m_scratch->paramsFor(cluster.ownerUser, cluster.ownerPassword));
    db.setParam(missing, QString());
    try {
        db.open();
        QFAIL("connected");
    } catch (const ConnectionError& e) {
        // The message has to name the parameter that was blanked, which shows that the missing
        // value was noticed and not merely that some connection failed.
        QVERIFY2(e.message().contains(missing), qPrintable(e.message()));
    }
    QVERIFY(!db.connected());
}

void tst_Database::passwordMustBeChecked_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("mustBeChecked");
    QTest::addColumn<bool>("connects");
    QTest::newRow("server asks") << "APROVADOR1"
                                 << "Aprovador1" << true << true;
    // The server lets this user in without asking, so the password given proves nothing about who
    // is connecting. When proof is demanded the connection must not stand.
    QTest::newRow("server does not ask") << "SEM_SENHA"
                                         << "qualquer" << true << false;
    QTest::newRow("server does not ask, no proof wanted") << "SEM_SENHA"
                                                          << "qualquer" << false << true;
}

void tst_Database::passwordMustBeChecked() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, mustBeChecked);
    QFETCH(bool, connects);
    Database db;
    db.setParams(m_scratch->paramsFor(user, password));
    db.setPasswordMustBeChecked(mustBeChecked);
    // No failure is forced after open(), because two of the rows are meant to connect. The
    // comparison at the end decides: a PasswordNotChecked in a row that should connect leaves
    // connected() false and fails there.
    try {
        db.open();
    } catch (const PasswordNotChecked& e) {
        QVERIFY2(e.message().contains(user), qPrintable(e.message()));
    }
    QCOMPARE(db.connected(), connects);
}

void tst_Database::lostConnectionIsToldApart() {
    Database db;
    db.setParams(m_scratch->paramsFor(kolva::test::Cluster::get().ownerUser,
                                      kolva::test::Cluster::get().ownerPassword));
    KOLVA_DB(db.execute("create table t (x integer primary key)"));
    KOLVA_DB(db.execute("insert into t values (1)"));
    // An error reported by a living session keeps its own type; only the ended session further
    // down gives ConnectionLost.
    QVERIFY_THROWS_EXCEPTION(UniqueViolation, db.execute("insert into t values (1)"));
    const int pid = PQbackendPID(db.handle());
    // The second argument makes the server wait up to 10000 ms for the process to end. Without it
    // the next statement could still reach the dying session and be answered.
    QCOMPARE(m_scratch->scalar(QString("select pg_terminate_backend(%1, 10000)").arg(pid)),
             QString("t"));
    // The first pass meets the break itself, the second a connection already known to be broken.
    // Both must report the loss in the same way.
    for (int attempt = 0; attempt < 2; ++attempt) { // and every statement after it
        try {
            db.execute("select 1");
            QFAIL("the ended session answered");
        } catch (const ConnectionLost& e) {
            QVERIFY(!e.sqlState().isEmpty());
        }
    }
}

void tst_Database::afterConnectRunsOnlyForOwnConnections() {
    Database db;
    db.setParams(m_scratch->paramsFor(kolva::test::Cluster::get().ownerUser,
                                      kolva::test::Cluster::get().ownerPassword));
    int calls = 0;
    db.setAfterConnect([&](Database& d) {
        ++calls;
        // The last argument, false, makes the setting last for the session and not just the
        // transaction, so the later statement can read it back.
        d.execute("select set_config('kolva.marca', 'ligado', false)");
    });
    KOLVA_DB(db.open());
    QCOMPARE(calls, 1);
    QCOMPARE(db.execute("select current_setting('kolva.marca')").stringAt(0, 0), QString("ligado"));

    Database other;
    other.setAfterConnect([&](Database&) { ++calls; });
    // Both objects now share one handle, and only db owns it. The count must stay at 1, and
    // closing the borrower must leave the owner connected.
    other.adopt(db.handle());
    KOLVA_DB(other.execute("select 1"));
    QCOMPARE(calls, 1);
    other.close();
    QVERIFY(db.connected());
}

void tst_Database::failingAfterConnectLeavesNoConnection() {
    Database db;
    db.setParams(m_scratch->paramsFor(kolva::test::Cluster::get().ownerUser,
                                      kolva::test::Cluster::get().ownerPassword));
    // The role does not exist, so the server rejects the statement and the hook throws from inside
    // open(). A half-prepared session must not remain connected.
    db.setAfterConnect([](Database& d) { d.execute("set role papel_inexistente"); });
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open());
    QVERIFY(!db.connected());
}

void tst_Database::transactionGuardRollsBack() {
    Database& db = m_scratch->db();
    KOLVA_DB(db.execute("create table t (x integer)"));
    try {
        TransactionGuard guard(db);
        db.execute("insert into t values (1)");
        // The text is no integer, so the server answers 22P02 and commit() is skipped. The guard
        // is destroyed while the stack unwinds, before the handler runs, and takes the first
        // insert back with it.
        db.execute("insert into t values ('não é número')");
        guard.commit();
    } catch (const DatabaseError& e) {
        QCOMPARE(e.sqlState(), QString("22P02"));
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(m_scratch->scalar("select count(*) from t"), QString("0"));
    {
        TransactionGuard guard(db);
        db.execute("insert into t values (2)");
        guard.commit();
    }
    QCOMPARE(m_scratch->scalar("select count(*) from t"), QString("1"));
    KOLVA_DB(db.startTransaction());
    // Transactions do not nest: the second start is refused as a usage error and not passed over
    // in silence.
    QVERIFY_THROWS_EXCEPTION(UsageError, db.startTransaction());
    KOLVA_DB(db.rollback());
}

// A caller that swallowed an error inside the transaction must not be told it was stored.
void tst_Database::commitOfAnAbortedTransactionFails() {
    Database& db = m_scratch->db();
    KOLVA_DB(db.execute("create table t (x integer)"));
    KOLVA_DB(db.startTransaction());
    KOLVA_DB(db.execute("insert into t values (1)"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.execute("insert into t values ('x')"));
    try {
        // PostgreSQL answers COMMIT in an aborted transaction with a plain ROLLBACK and no error,
        // so a caller looking only for errors would miss it. commit() has to report 25P02 itself.
        db.commit();
        QFAIL("the commit of an aborted transaction succeeded");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.sqlState(), QString("25P02"));
    }
    // The failed commit also ends the transaction, so the caller has no rollback left to do.
    QVERIFY(!db.inTransaction());
    QCOMPARE(m_scratch->scalar("select count(*) from t"), QString("0"));
}

void tst_Database::paramsText() {
    Database db;
    // Each line is cut at its first equals sign, so the server name keeps the ones inside its
    // value. The line break at the end adds no fourth entry.
    db.setParamsText("LANGUAGE=2\r\nDEFAULT COMPANY=5\r\nSERVER NAME=host=/x port=1 dbname=y\r\n");
    QCOMPARE(db.params().size(), 3);
    QCOMPARE(db.param("language"), QString("2"));
    QCOMPARE(db.param("Server Name"), QString("host=/x port=1 dbname=y"));
    QVERIFY(!db.hasParam("PASSWORD"));
    // Setting an existing name replaces its value, so the count stays at 3.
    db.setParam("LANGUAGE", "3");
    QCOMPARE(db.param("LANGUAGE"), QString("3"));
    QCOMPARE(db.params().size(), 3);
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
