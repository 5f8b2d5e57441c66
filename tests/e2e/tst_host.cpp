#include "hostlibrary.h"
#include "hostsession.h"
#include "testdb.h"

#include <libpq-fe.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using kolva::test::ScratchDatabase;

class tst_Host : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dbSyncTakesOverTheSessionParameters();
    void secondDbSyncReadsTheNewRows();
    void languageComesFromTheSession_data();
    void languageComesFromTheSession();
    void clockCheck_data();
    void clockCheck();
    void roadOfOneApproval();
    void repeatedCallsDoNotPileUpForms();
    void keysGoWhereTheFocusIs();
    void unusableHandleReachesTheHost();
    void screenshotWaitsForASlowScreen();
    void hostReportsFailuresWithItsExitStatus_data();
    void hostReportsFailuresWithItsExitStatus();

private:
    HostSession::Settings settings(int language = 1) const;
    QString scalar(HostSession& session, const char* sql);

    std::unique_ptr<ScratchDatabase> m_scratch;
};

void tst_Host::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
}

void tst_Host::cleanup() {
    m_scratch.reset();
}

HostSession::Settings tst_Host::settings(int language) const {
    HostSession::Settings s;
    s.server = m_scratch->target();
    s.user = "APROVADOR1";
    s.password = "Aprovador1";
    s.company = 2;
    s.language = language;
    return s;
}

QString tst_Host::scalar(HostSession& session, const char* sql) {
    PGresult* r = PQexec(session.handle(), sql);
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK ? QString(PQgetvalue(r, 0, 0)) : "error";
    PQclear(r);
    return v;
}

void tst_Host::dbSyncTakesOverTheSessionParameters() {
    HostSession session(settings());
    session.writeSessionParameters();
    session.exec(
        "INSERT INTO kolva.kolva_session (name, c_value, n_value) VALUES ('OTHER', 'x', 9)");
    QCOMPARE(scalar(session, "select count(*) from kolva.kolva_session"), QString("5"));
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    // Only the module's rows are read and deleted; the host's session goes on unchanged.
    QCOMPARE(scalar(session, "select string_agg(name, ',') from kolva.kolva_session"),
             QString("OTHER"));
    QCOMPARE(scalar(session, "select pkg_kolva.get_empresa()"), QString("2"));
    QCOMPARE(scalar(session, "select current_user"), QString("kolva_user"));
    library.LibExit();
    QCOMPARE(PQstatus(session.handle()), CONNECTION_OK); // released, never closed
}

void tst_Host::secondDbSyncReadsTheNewRows() {
    HostSession session(settings());
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    session.exec("INSERT INTO kolva.kolva_session (name, c_value, n_value) "
                 "VALUES ('*BDE*LANGUAGE', '3', 1)");
    library.DBSync(session.handle());
    QCOMPARE(scalar(session, "select count(*) from kolva.kolva_session"), QString("0"));
    library.LibExit();
}

void tst_Host::languageComesFromTheSession_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("english");
    QTest::newRow("3 is English") << "3" << true;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Host::languageComesFromTheSession() {
    QFETCH(QString, value);
    QFETCH(bool, english);
    HostSession session(settings());
    session.exec("INSERT INTO kolva.kolva_session (name, c_value, n_value) "
                 "VALUES ('*BDE*LANGUAGE', $1, 1)",
                 {value});
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    const char* source = "Ocorreu um erro desconhecido.";
    const QString shown = QCoreApplication::translate("kolva::ui::Application", source);
    library.LibExit();
    QCOMPARE(shown != QString::fromUtf8(source), english);
}

void tst_Host::clockCheck_data() {
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<bool>("warned");
    QTest::newRow("same clock") << QString() << false;
    QTest::newRow("server five hours ahead") << "shifted" << true;
}

void tst_Host::clockCheck() {
    QFETCH(QString, timeZone);
    QFETCH(bool, warned);
    HostSession::Settings s = settings();
    if (!timeZone.isEmpty()) {
        // The server's local time is read in the session's time zone.
        const int offset = QDateTime::currentDateTime().offsetFromUtc() / 3600 + 5;
        s.timeZone = QString("<+%1>-%1").arg(offset, 2, 10, QChar('0'));
    }
    HostSession session(s);
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    bool screenShown = false;
    // Answers whatever the call shows until it returns: the warning, or the screen itself.
    QString text;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            screenShown = modal->objectName() == "F_Aprovacao_Solicitacao_Novo";
            modal->close();
        }
    });
    closer.start(50);
    library.executaConfirmaCompra(true);
    closer.stop();
    library.LibExit();
    QCOMPARE(screenShown, !warned);
    QCOMPARE(text, warned ? QString("Data/hora do servidor é muito diferente do computador local.")
                          : QString());
}

void tst_Host::roadOfOneApproval() {
    HostSession session(settings());
    session.writeSessionParameters();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());

    int shownBefore = -1;
    int shownAfter = -1;
    int step = 0;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto* grid = modal->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
        if (step == 0 && modal->objectName() == "F_Aprovacao_Solicitacao_Novo") {
            shownBefore = grid->model()->rowCount();
            modal->findChild<QAbstractButton*>("b_SelecionarTodos")->click();
            step = 1;
            QTimer::singleShot(
                0, modal, [modal] { modal->findChild<QAbstractButton*>("B_Aprova")->click(); });
        } else if (step == 1 && modal->objectName() == "F_Login_Confirmacao") {
            QTest::keyClicks(modal->findChild<QLineEdit*>("Senha"), "Aprovador1");
            modal->findChild<QAbstractButton*>("B_OK")->click();
            step = 2;
        } else if (step == 2 && modal->objectName() == "F_Aprovacao_Solicitacao_Novo") {
            shownAfter = grid->model()->rowCount();
            modal->close();
            step = 3;
        } else if (qobject_cast<QMessageBox*>(modal)) {
            QFAIL(qPrintable("unexpected message: " + static_cast<QMessageBox*>(modal)->text()));
        }
    });
    user.start(50);
    library.executaConfirmaCompra(true);
    user.stop();
    library.LibExit();

    QCOMPARE(step, 3);
    QVERIFY(shownBefore > 0);
    QCOMPARE(shownAfter, 0); // reloaded: the approved rows left the pending view
    const QString sql =
        QString("select count(*) from kolva_mat.solicitacao_compra where aprovado = 'S' and "
                "autorizante = 'APROVADOR1' and data_aprovacao >= '%1'")
            .arg(before.toString("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(m_scratch->scalar(sql).toInt() >= shownBefore);
}

void tst_Host::repeatedCallsDoNotPileUpForms() {
    HostSession session(settings());
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    auto count = [](const QString& name) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == name;
        return n;
    };
    int screensSeen = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            screensSeen += modal->objectName() == "F_Aprovacao_Solicitacao_Novo";
            modal->close();
        }
    });
    closer.start(50);
    library.executaConfirmaCompra(true);
    library.executaConfirmaCompra(true);
    closer.stop();
    QCOMPARE(screensSeen, 2);
    QCOMPARE(count("F_Aprovacao_Solicitacao_Novo"), 0); // a modal screen is freed after it closes
    QCOMPARE(count("F_HomologacaoFornecedoresBRCJustificativa"), 1);

    library.executaConfirmaCompra(false); // shown without waiting: it stays until LibExit
    QCOMPARE(count("F_Aprovacao_Solicitacao_Novo"), 1);
    library.LibExit();
    QCOMPARE(count("F_Aprovacao_Solicitacao_Novo"), 0);
    QCOMPARE(count("F_HomologacaoFornecedoresBRCJustificativa"), 0);
    QCOMPARE(count("F_Erro"), 0);
}

void tst_Host::keysGoWhereTheFocusIs() {
    HostSession session(settings());
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString("(none)");
    };
    QString focusFirst;
    QString focusAfterEnter;
    bool closedByEscape = false;
    int step = 0;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Keys are typed into the window, as a user's are, once it is the active one.
        if (!modal || modal->objectName() != "F_Aprovacao_Solicitacao_Novo" ||
            !modal->isActiveWindow())
            return;
        if (step == 0) {
            focusFirst = focused();
            QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
            focusAfterEnter = focused();
        } else if (step == 1) {
            QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
            closedByEscape = !modal->isVisible();
        } else {
            modal->close(); // Escape failed: end the call all the same
        }
        ++step;
    });
    user.start(50);
    library.executaConfirmaCompra(true);
    user.stop();
    library.LibExit();
    QCOMPARE(focusFirst, QString("combo_empresas"));
    QCOMPARE(focusAfterEnter, QString("rbPendentes"));
    QVERIFY(closedByEscape);
}

void tst_Host::unusableHandleReachesTheHost() {
    HostLibrary library(KOLVA_LIBRARY_PATH);
    try {
        library.DBSync(nullptr);
        QFAIL("no error");
    } catch (const std::exception& e) {
        QVERIFY(QString::fromUtf8(e.what()).contains("DBSync"));
    }
    library.LibExit();
}

void tst_Host::screenshotWaitsForASlowScreen() {
    // The queue's statement waits on a lock held here, so the screen comes late; a second
    // screen is opened after it, as with --calls.
    KOLVA_DB(m_scratch->db().startTransaction());
    KOLVA_DB(m_scratch->db().execute("LOCK TABLE kolva_mat.solicitacao_lote"));
    QTemporaryDir dir;
    const QString file = dir.filePath("tela.png");
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KOLVA_HOST_PASSWORD", "Aprovador1");
    host.setProcessEnvironment(env);
    host.start(KOLVA_HOST_PATH, {"--server", m_scratch->target(), "--user", "APROVADOR1", "--calls",
                                 "2", "--screenshot", file});
    const QString waiting = "select count(*) from pg_locks where not granted";
    QTRY_COMPARE_WITH_TIMEOUT(m_scratch->scalar(waiting), QString("1"), 60000);
    // Longer than any fixed delay a picture could be put off by.
    QTest::qWait(2000);
    KOLVA_DB(m_scratch->db().rollback());
    QVERIFY2(host.waitForFinished(60000), "the host never ended");
    QCOMPARE(host.exitCode(), 0);
    const QImage picture(file);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= 1000 && picture.height() >= 600);
}

void tst_Host::hostReportsFailuresWithItsExitStatus_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "errada" << QString() << "password authentication failed";
    QTest::newRow("no library") << "Aprovador1"
                                << "/nonexistent/lib.so"
                                << "cannot load";
}

void tst_Host::hostReportsFailuresWithItsExitStatus() {
    QFETCH(QString, password);
    QFETCH(QString, library);
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KOLVA_HOST_PASSWORD", password);
    host.setProcessEnvironment(env);
    QStringList args{"--server", m_scratch->target(), "--user", "APROVADOR1"};
    if (!library.isEmpty())
        args << "--library" << library;
    host.start(KOLVA_HOST_PATH, args);
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY(host.exitCode() != 0);
    const QString err = QString::fromUtf8(host.readAllStandardError());
    QFETCH(QString, message);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(!err.contains(password) || password == "Aprovador1");
}

QTEST_MAIN(tst_Host)
#include "tst_host.moc"
