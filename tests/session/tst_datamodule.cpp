/*
 * Checks how a library session's connection is set up and where its settings come from. The
 * connection tests hand a parameter list to Database1 and then look at the result: the role, login
 * and company the server reports, or a refusal that leaves the connection closed. The settings
 * tests write an ini file into a temporary directory, set its permissions and load it through
 * ConnectionSettings, then check the merged values or the text of the error. Environment variables
 * belong to the whole process, so tests that set them remove them before their final checks.
 */
#include "librarysession.h"
#include "platform/db/query.h"
#include "session/ConnectionSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using kolva::test::LibrarySession;

class tst_DataModule : public QObject {
    Q_OBJECT
private slots:
    void ownConnectionSetsRoleAndCompany_data();
    void ownConnectionSetsRoleAndCompany();
    void failingAfterConnectStopsTheConnection();
    void settingsComeFromEnvironmentAndPrivateFile();
    void settingsFileReadableByOthersIsRefused();
    void settingsValueNotPlainTextIsRefused_data();
    void settingsValueNotPlainTextIsRefused();
};

void tst_DataModule::ownConnectionSetsRoleAndCompany_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("given") << "2"
                           << "2";
    // Neither text that is not a number nor a missing entry makes the connection fail; both end in
    // company 1.
    QTest::newRow("letters") << "abc"
                             << "1";
    // A null QString tells the test to leave the DEFAULT COMPANY entry out altogether.
    QTest::newRow("missing") << QString() << "1";
}

void tst_DataModule::ownConnectionSetsRoleAndCompany() {
    QFETCH(QString, company);
    LibrarySession session("APROVADOR2", "Segundo Aprovador2");
    auto& db = session.module().Database1;
    QStringList params = session.scratch().paramsFor("APROVADOR2", "Segundo Aprovador2");
    if (!company.isNull())
        params << "DEFAULT COMPANY=" + company;
    db.setParams(params);
    kolva::db::Result r;
    // In PostgreSQL session_user is the login and current_user the role in force, so the two
    // differ once the connection has switched from APROVADOR2 to kolva_user.
    KOLVA_DB(r = db.execute("select current_user, session_user, pkg_kolva.get_empresa()"));
    QCOMPARE(r.stringAt(0, 0), QString("kolva_user"));
    QCOMPARE(r.stringAt(0, 1), QString("APROVADOR2"));
    QTEST(r.stringAt(0, 2), "expected");
}

void tst_DataModule::failingAfterConnectStopsTheConnection() {
    LibrarySession session;
    // Roles belong to the whole PostgreSQL cluster, not to one database, so the scratch name keeps
    // this one apart from others. The upper case survives because the statements below quote the
    // name.
    const QString outsider = "FORA_" + session.scratch().name().toUpper();
    KOLVA_DB(session.scratch().db().execute(
        QString("create role \"%1\" login password 'Fora1'").arg(outsider)));
    auto& db = session.module().Database1;
    db.setParams(session.scratch().paramsFor(outsider, "Fora1"));
    kolva::db::Query q(&db);
    q.setSql("select 1 as x");
    // The new role may log in but was never granted kolva_user, so open() has to fail with an
    // error naming that role.
    try {
        q.open();
        QFAIL("connected without the ERP role");
    } catch (const kolva::db::DatabaseError& e) {
        QVERIFY2(e.message().contains("kolva_user"), qPrintable(e.message()));
    }
    // A login that could not take the role must not stay open under its own rights.
    QVERIFY(!db.connected());
    KOLVA_DB(session.scratch().db().execute(QString("drop role \"%1\"").arg(outsider)));
}

void tst_DataModule::settingsComeFromEnvironmentAndPrivateFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("aprovacao.ini");
    {
        // The inner block destroys the QFile, which flushes and closes it before the settings are
        // read.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The quotes let the password hold a semicolon, which otherwise starts a comment in Qt's
        // ini format. The value of server_name has equals signs of its own and no quotes.
        f.write("[conexao]\nserver_name=host=/arquivo dbname=x\nuser_name=ARQUIVO\n"
                "password=\"senha; com = sinais\"\n");
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("KOLVA_CONFIG", path.toUtf8());
    // A variable left over from the caller would win over the file, so the two keys expected from
    // the file are cleared.
    qunsetenv("KOLVA_SERVER_NAME");
    qunsetenv("KOLVA_PASSWORD");
    qputenv("KOLVA_USER_NAME", "AMBIENTE");
    const ConnectionSettings s = ConnectionSettings::load();
    qunsetenv("KOLVA_CONFIG");
    qunsetenv("KOLVA_USER_NAME");
    QCOMPARE(s.serverName, QString("host=/arquivo dbname=x"));
    // The key user_name is set in both places: AMBIENTE from the environment beats ARQUIVO from
    // the file.
    QCOMPARE(s.userName, QString("AMBIENTE"));
    QCOMPARE(s.password, QString("senha; com = sinais"));
}

void tst_DataModule::settingsFileReadableByOthersIsRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath("aprovacao.ini");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[conexao]\npassword=segredo\n");
    }
    // This is mode 604, one bit more than the 600 the error message asks for.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    qputenv("KOLVA_CONFIG", path.toUtf8());
    try {
        (void)ConnectionSettings::load();
        // QFAIL leaves the function at once, so the variable has to go first or later tests would
        // inherit it.
        qunsetenv("KOLVA_CONFIG");
        QFAIL("accepted");
    } catch (const std::runtime_error& e) {
        qunsetenv("KOLVA_CONFIG");
        QVERIFY(QString::fromUtf8(e.what()).contains("chmod 600"));
        // The message may say how to mend the permissions but must not quote the password from the
        // file.
        QVERIFY(!QString::fromUtf8(e.what()).contains("segredo"));
    }
}

void tst_DataModule::settingsValueNotPlainTextIsRefused_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    // Qt would read these as a list, a rectangle and a text cut by libpq.
    QTest::newRow("unquoted commas")
        << QByteArray("server_name=host=db1,db2 port=5432,5433") << "server_name";
    QTest::newRow("typed value") << QByteArray("user_name=@Rect(1 2 3 4)") << "user_name";
    // The doubled backslash writes a backslash and a zero to the file, not a NUL byte; only
    // unescaping the value would make it one.
    QTest::newRow("escaped nul") << QByteArray("password=segredo\\0resto") << "password";
}

void tst_DataModule::settingsValueNotPlainTextIsRefused() {
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QTemporaryDir dir;
    const QString path = dir.filePath("aprovacao.ini");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[conexao]\n" + line + "\n");
    }
    // Owner-only access, so that a refusal can only be about the value.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    try {
        (void)ConnectionSettings::fromFile(path);
        QFAIL("accepted");
    } catch (const std::runtime_error& e) {
        const QString why = QString::fromUtf8(e.what());
        // Key and path together let the user find the offending line.
        QVERIFY2(why.contains(key) && why.contains(path), qPrintable(why));
        QVERIFY(!why.contains("segredo"));
    }
}

QTEST_GUILESS_MAIN(tst_DataModule)
#include "tst_datamodule.moc"
