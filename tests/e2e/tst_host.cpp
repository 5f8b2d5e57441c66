/*
 * Drives the module's library as its host does, on a scratch database cloned for the test. The
 * usual order is to open a HostSession, write the session parameters, load the library, call
 * DBSync, open the approval screen and call LibExit. A modal call returns once its screen has
 * closed, so a timer or a UsuarioModal plays the user inside the module's event loop and leaves
 * what it saw in captured locals. The checks after the call compare those locals and the
 * database's rows; two tests run the host program as a process of its own instead.
 */
#include "hostlibrary.h"
#include "hostsession.h"
#include "testdb.h"
#include "usuariomodal.h"

#include <libpq-fe.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using kolva::test::ScratchDatabase;

// Qt Test runs init and cleanup around each test function and around each row of its data, so a
// test may change or lock its database freely. A slot ending in _data fills the table that the
// slot of the same name reads with QFETCH.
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
    void detailsOpenTheRequisitionInViewMode();
    void repeatedCallsDoNotPileUpForms();
    void libExitLeavesTheSessionClean();
    void keysGoWhereTheFocusIs();
    void unusableHandleReachesTheHost();
    void screenshotWaitsForASlowScreen();
    void hostReportsFailuresWithItsExitStatus_data();
    void hostReportsFailuresWithItsExitStatus();
    void lostConnectionIsToldOncePerAction_data();
    void lostConnectionIsToldOncePerAction();
    void ownConnectionTakesOnlyItsSettings_data();
    void ownConnectionTakesOnlyItsSettings();
    void substituteThroughTheHost();
    void reasonsThroughTheHost();
    void levelsThroughTheHost();

private:
    HostSession::Settings settings(int language = 1) const;
    // Opens the approval screen as the user through the host; `passo` answers its windows
    // (through *usuarioModal while the screen is open). Returns the error forms' texts.
    QStringList abreTela(const QString& usuario, const QString& senha,
                         const kolva::test::UsuarioModal::Passo& passo,
                         kolva::test::UsuarioModal** usuarioModal = nullptr);
    QString scalar(HostSession& session, const char* sql);
    // Ends the host session's backend from another connection, as a server restart would.
    void endBackend(HostSession& session);

    // Rebuilt by init for the next test; the sessions and libraries are locals of the test
    // functions, so they are gone before cleanup drops the database under them.
    std::unique_ptr<ScratchDatabase> m_scratch;
};

void tst_Host::init() {
    // A server error is recorded as a failure of init, and Qt Test then skips the test function
    // instead of running it without a database.
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
}

void tst_Host::cleanup() {
    m_scratch.reset();
}

// Gives a fresh copy on each call, so a test can change the user, company or time zone for itself
// alone. The login belongs to company 2 here; tests that need the queue of company 1 set that
// field before they open the session.
HostSession::Settings tst_Host::settings(int language) const {
    HostSession::Settings s;
    s.server = m_scratch->target();
    s.user = "APROVADOR1";
    s.password = "Aprovador1";
    s.company = 2;
    s.language = language;
    return s;
}

// Runs on the host's own connection, not on the owner's, because role, package state and prepared
// statements belong to one session and can't be seen from another. A failing statement gives the
// text "error", which then shows up in the comparison instead of ending the test with an
// exception.
QString tst_Host::scalar(HostSession& session, const char* sql) {
    PGresult* r = PQexec(session.handle(), sql);
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK ? QString(PQgetvalue(r, 0, 0)) : "error";
    PQclear(r);
    return v;
}

void tst_Host::dbSyncTakesOverTheSessionParameters() {
    HostSession session(settings());
    session.writeSessionParameters();
    // A row the module does not know, put among its own to show that DBSync picks its rows by name
    // and does not empty the table.
    session.exec(
        "INSERT INTO kolva.kolva_session (name, c_value, n_value) VALUES ('OTHER', 'x', 9)");
    // Four rows from writeSessionParameters and the one added above. Without this check the later
    // comparison could pass on a table that had held nothing but OTHER.
    QCOMPARE(scalar(session, "select count(*) from kolva.kolva_session"), QString("5"));
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    // Only the module's rows are read and deleted; the host's session goes on unchanged.
    QCOMPARE(scalar(session, "select string_agg(name, ',') from kolva.kolva_session"),
             QString("OTHER"));
    QCOMPARE(scalar(session, "select pkg_kolva.get_empresa()"), QString("2"));
    // The login is APROVADOR1, so this shows the session working under the role kolva_user, which
    // DBSync must leave in force along with the company.
    QCOMPARE(scalar(session, "select current_user"), QString("kolva_user"));
    library.LibExit();
    QCOMPARE(PQstatus(session.handle()), CONNECTION_OK); // released, never closed
}

void tst_Host::secondDbSyncReadsTheNewRows() {
    HostSession session(settings());
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    // Written after the first DBSync has already taken its rows, so this row can be gone at the
    // end only if the second call read the table again instead of relying on what it had kept.
    session.exec("INSERT INTO kolva.kolva_session (name, c_value, n_value) "
                 "VALUES ('*BDE*LANGUAGE', '3', 1)");
    library.DBSync(session.handle());
    QCOMPARE(scalar(session, "select count(*) from kolva.kolva_session"), QString("0"));
    library.LibExit();
}

void tst_Host::languageComesFromTheSession_data() {
    QTest::addColumn<QString>("value");
    // The column holds what is expected of the shown text: true when it must differ from the
    // Portuguese source, false when the source must come back unchanged, as it must for a value
    // that is no number or is empty.
    QTest::addColumn<bool>("english");
    QTest::newRow("3 is English") << "3" << true;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Host::languageComesFromTheSession() {
    QFETCH(QString, value);
    QFETCH(bool, english);
    HostSession session(settings());
    // The language row is the one parameter this test writes; writeSessionParameters is left out
    // so that no second language row can compete with it.
    session.exec("INSERT INTO kolva.kolva_session (name, c_value, n_value) "
                 "VALUES ('*BDE*LANGUAGE', $1, 1)",
                 {value});
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    const char* source = "Ocorreu um erro desconhecido.";
    // translate gives the source text back when no installed translator knows it, so a different
    // text means that the module put its English translation in place. The lookup comes before
    // LibExit, while the library is still in use.
    const QString shown = QCoreApplication::translate("kolva::ui::Application", source);
    library.LibExit();
    QCOMPARE(shown != QString::fromUtf8(source), english);
}

void tst_Host::clockCheck_data() {
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<bool>("warned");
    // An empty zone leaves the session's setting alone; any other text makes the test work out a
    // shifted zone, so "shifted" itself is never sent to the server.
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
        // POSIX zones count hours west of Greenwich, so the sign is turned round. On a computer at
        // UTC-3 the offset is -3 + 5 = 2 and the text is <+02>-02: a zone named +02 that lies two
        // hours east, five hours ahead of the local clock.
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
        // The message box is tested first because it is a modal widget too; the second branch
        // would otherwise close it and lose its text.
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
    // The warning and the screen exclude each other: a call that warns about the clock must return
    // without opening the screen.
    QCOMPARE(screenShown, !warned);
    QCOMPARE(text, warned ? QString("Data/hora do servidor é muito diferente do computador local.")
                          : QString());
}

void tst_Host::roadOfOneApproval() {
    HostSession session(settings());
    session.writeSessionParameters();
    // The bound is later written in whole seconds, and one second is taken off to leave room for
    // rounding: a start at 12:00:00.9 gives 11:59:59, so an approval stamped 12:00:00 still
    // counts.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());

    // -1 stands for a step that was not reached, so it can't be mistaken for an empty grid, which
    // counts 0.
    int shownBefore = -1;
    int shownAfter = -1;
    // Steps: 0 ticks the rows and asks for approval, 1 gives the password, 2 counts the rows left
    // and closes, 3 is done. The number keeps a later tick from repeating an action while the same
    // window is still open.
    int step = 0;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The password dialog has no such grid, so this is null there; the pointer is used just in
        // the branches that have checked for the approval screen.
        auto* grid = modal->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
        if (step == 0 && modal->objectName() == "F_Aprovacao_Solicitacao_Novo") {
            shownBefore = grid->model()->rowCount();
            modal->findChild<QAbstractButton*>("b_SelecionarTodos")->click();
            step = 1;
            // The click opens the password dialog, whose event loop runs inside the click. Made
            // from here directly it would keep this slot from returning and hold up the timer that
            // has to answer the dialog. With the window as context, the click is dropped if the
            // window is gone first.
            QTimer::singleShot(
                0, modal, [modal] { modal->findChild<QAbstractButton*>("B_Aprova")->click(); });
        } else if (step == 1 && modal->objectName() == "F_Login_Confirmacao") {
            QTest::keyClicks(modal->findChild<QLineEdit*>("Senha"), "Aprovador1");
            modal->findChild<QAbstractButton*>("B_OK")->click();
            step = 2;
        } else if (step == 2 && modal->objectName() == "F_Aprovacao_Solicitacao_Novo") {
            // The same window as in step 0, active again after the password dialog has closed, so
            // this counts what the reload left.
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
    // An empty queue would make the checks below pass without a single approval.
    QVERIFY(shownBefore > 0);
    QCOMPARE(shownAfter, 0); // reloaded: the approved rows left the pending view
    const QString sql =
        QString("select count(*) from kolva_mat.solicitacao_compra where aprovado = 'S' and "
                "autorizante = 'APROVADOR1' and data_aprovacao >= '%1'")
            .arg(before.toString("yyyy-MM-dd HH:mm:ss"));
    // At least, not exactly, as many: one row of the grid can be a batch, and its requisitions are
    // separate rows in the table.
    QVERIFY(m_scratch->scalar(sql).toInt() >= shownBefore);
}

namespace {

// The row of the grid whose column captioned `caption` shows `text`; -1 when none does.
int linhaCom(QAbstractItemView* grid, const QString& caption, const QString& text) {
    // Looks the column up by its caption, so a moved column does not break the tests, and gives
    // the first row that matches. -1 also comes back when no column has that caption.
    QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, c).data().toString() == text)
                    return r;
    return -1;
}

// Gives the text the grid displays, not the stored value. A caption that no column bears gives an
// empty string, so a renamed column shows as a failed comparison.
QString celula(QAbstractItemView* grid, int row, const QString& caption) {
    QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            return m->index(row, c).data().toString();
    return {};
}

} // namespace

// "Detalhes" on a single row shows that requisition in the requisition form with every control
// locked and "&Novo"/"&Grava" doing nothing; on a batch row it shows the batch with its items
// in the batch form, where only the item's "modify" stays on. Nothing is written either way.
void tst_Host::detailsOpenTheRequisitionInViewMode() {
    // One checksum over both tables, with whole rows cast to text, so that a change in any column
    // shows. The ORDER BY in each aggregate is needed because the order of rows is otherwise free
    // and could change the sum without a change in the data.
    const char* soma = "SELECT md5(concat((SELECT string_agg(s::text, ',' ORDER BY "
                       "ano_solicitacao, numero_solicitacao) FROM kolva_mat.solicitacao_compra s), "
                       "(SELECT string_agg(l::text, ',' ORDER BY id_solicitacao_lote) FROM "
                       "kolva_mat.solicitacao_lote l)))";
    const QString antes = m_scratch->scalar(soma);
    HostSession::Settings conta = settings();
    conta.company = 1;
    HostSession s(conta);
    s.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(s.handle());

    int step = 0;
    int ticks = 0;
    QString numero;
    QStringList avisos;
    QStringList abertos;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto* fila = modal->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
        // At 50 ms a tick, 200 ticks are about 10 s with a modal window open. From then on each
        // tick closes the window in front, until the call returns and the check of the final step
        // reports where the run stopped.
        if (++ticks > 200) { // something went wrong: leave instead of waiting for ever
            modal->close();
            return;
        }
        if (step == 0 && fila) {
            const int linha = linhaCom(fila, "Origem", "Padrão");
            if (linha < 0)
                return; // the queue is still loading
            numero = celula(fila, linha, "Nº Solicitação");
            // The current cell is set in column 1 because column 0 carries the check box; Detalhes
            // works on the current row, and the row need not be ticked.
            fila->setCurrentIndex(fila->model()->index(linha, 1));
            step = 1;
            QTimer::singleShot(0, modal, [modal] {
                modal->findChild<QAction*>("Detalhes1")->trigger(); // Ctrl+D
            });
        } else if (step == 1 && modal->objectName() == "F_Detalhe_Solicitacao_Compra_Usuario") {
            // A failed QCOMPARE or QVERIFY returns from this lambda at once. The guard closes the
            // form on that way out as well; without it the modal call would stay open.
            const auto fecha = qScopeGuard([modal] { modal->close(); });
            // Moved on before the checks, so that a failure is reported once and the next tick
            // does not run them again.
            step = 2;
            QCOMPARE(modal->findChild<QLineEdit*>("DBEdit7")->text(), numero);
            QCOMPARE(modal->findChild<QLabel*>("DBTxtEmpresa")->text(),
                     QString("Kolva Indústria Metalúrgica Ltda"));
            QVERIFY(!modal->findChild<QLabel*>("DBTxtMaterial")->text().isEmpty());
            // A field counts as locked when it is read-only or disabled. Fields hidden within the
            // form are passed over, since a user can't type into them.
            for (auto* e : modal->findChildren<QLineEdit*>())
                if (e->isVisibleTo(modal))
                    QVERIFY2(e->isReadOnly() || !e->isEnabled(), qPrintable(e->objectName()));
            for (const char* b : {"B_Novo", "B_Grava", "B_AdicionaAnexo", "SpeedButton6"})
                QVERIFY2(!modal->findChild<QAbstractButton*>(b)->isEnabled(), b);
            // The menu actions are fired directly because a disabled button does not prove that
            // the action behind the shortcut is off as well.
            modal->findChild<QAction*>("Grava1")->trigger();
            modal->findChild<QAction*>("Novo1")->trigger();
            QVERIFY(modal->isVisible()); // storing would have closed it
            abertos << modal->objectName();
        } else if (step == 2 && fila) {
            // The queue was already loaded in step 0, so a missing batch row is a failure here and
            // not a reason to wait for the next tick.
            const int lote = linhaCom(fila, "Origem", "Lote");
            QVERIFY(lote >= 0);
            numero = celula(fila, lote, "Nº Solicitação");
            fila->setCurrentIndex(fila->model()->index(lote, 1));
            step = 3;
            QTimer::singleShot(
                0, modal, [modal] { modal->findChild<QAbstractButton*>("b_detalhe")->click(); });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            avisos << box->text();
            box->accept();
        } else if (step == 3 && modal->objectName() == "F_SolicitacaoCompraLoteDetalhe") {
            const auto fecha = qScopeGuard([modal] { modal->close(); });
            step = 4;
            QCOMPARE(modal->findChild<QLabel*>("txtLote")->text(), numero);
            QCOMPARE(modal->findChild<QLabel*>("txtSituacao")->text(), QString("FECHADA"));
            auto* itens = modal->findChild<QAbstractItemView*>("cxGridSolicitacaoDBTableView1");
            QVERIFY(itens->model()->rowCount() > 0);
            QVERIFY(modal->findChild<QAbstractButton*>("btnModificaSolicitacao")->isEnabled());
            for (const char* b : {"btnAdicionarSolicitacao", "btnExcluiSolicitacao", "B_Novo",
                                  "B_Grava", "btnFecharReabrir", "btnGerarRelatorio"})
                QVERIFY2(!modal->findChild<QAbstractButton*>(b)->isEnabled(), b);
            // The batch is closed, so the button offers to reopen it, although it stays disabled
            // in this mode.
            QCOMPARE(modal->findChild<QAbstractButton*>("btnFecharReabrir")->text(),
                     QString("&Reabrir"));
            for (const char* e : {"edtDescricao", "dbedtAlmoxarifado", "dbedtSolicitante"})
                QVERIFY2(!modal->findChild<QWidget*>(e)->isEnabled(), e);
            modal->findChild<QAction*>("Grava1")->trigger();
            modal->findChild<QAction*>("Novo1")->trigger();
            QVERIFY(modal->isVisible()); // storing would have closed it
            abertos << modal->objectName();
        } else if (step == 4 && fila) {
            step = 5;
            modal->close();
        }
    });
    user.start(50);
    library.executaConfirmaCompra(true);
    user.stop();
    library.LibExit();

    // Checks that fail inside the timer's lambda leave the test function running. This comparison,
    // with the list of forms below, stops a run that was cut short from passing.
    QCOMPARE(step, 5);
    QCOMPARE(abertos, (QStringList{"F_Detalhe_Solicitacao_Compra_Usuario",
                                   "F_SolicitacaoCompraLoteDetalhe"}));
    QCOMPARE(avisos, QStringList());
    QCOMPARE(m_scratch->scalar(soma), antes);
}

void tst_Host::repeatedCallsDoNotPileUpForms() {
    HostSession session(settings());
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    // Counts hidden windows too, since topLevelWidgets lists them as well; a form that was closed
    // but not freed would therefore still be found.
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
            // The comparison adds 1 for the approval screen and 0 for another window, so two calls
            // must give exactly 2.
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
    // This form exists once after two calls: the second call must neither add another nor free the
    // one there is. It goes with LibExit, as the last checks show.
    QCOMPARE(count("F_HomologacaoFornecedoresBRCJustificativa"), 1);

    library.executaConfirmaCompra(false); // shown without waiting: it stays until LibExit
    QCOMPARE(count("F_Aprovacao_Solicitacao_Novo"), 1);
    library.LibExit();
    QCOMPARE(count("F_Aprovacao_Solicitacao_Novo"), 0);
    QCOMPARE(count("F_HomologacaoFornecedoresBRCJustificativa"), 0);
    QCOMPARE(count("F_Erro"), 0);
}

// A screen still open at LibExit leaves no statement on the host's session, so the host can
// load the library again on the same session.
void tst_Host::libExitLeavesTheSessionClean() {
    HostSession session(settings());
    // The view lists the prepared statements of the asking session alone, so it has to be read
    // through the host's handle; the owner's connection would report its own.
    const char* prepared = "select count(*) from pg_prepared_statements";
    QStringList errors;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        // The screen is opened without waiting here, so a modal window can only be something
        // unexpected, such as an error form. Its name is kept for the last check and it is closed
        // so that the test can't hang on it.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            errors << modal->objectName();
            modal->close();
        }
    });
    watcher.start(50);
    for (int load = 0; load < 2; ++load) {
        // DBSync deletes the rows it reads, so the second load needs them written again.
        session.writeSessionParameters();
        HostLibrary library(KOLVA_LIBRARY_PATH);
        library.DBSync(session.handle());
        library.executaConfirmaCompra(false);
        // The call returns without waiting for the screen. QTRY_VERIFY runs the event loop until
        // the window is visible, so LibExit then meets a screen that is really open.
        QTRY_VERIFY(std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* w) {
            return w->isVisible() && w->objectName() == "F_Aprovacao_Solicitacao_Novo";
        }));
        library.LibExit();
        QCOMPARE(scalar(session, prepared), QString("0"));
    }
    QCOMPARE(errors, QStringList());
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
            // The key goes to the window and not to a chosen widget, so that Qt hands it to
            // whatever has the focus, the very thing under test. It is handled before keyClick
            // returns, so the new focus can be read on the next line.
            QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
            focusAfterEnter = focused();
        } else if (step == 1) {
            // Sent on a later tick than Enter, with the screen again checked to be the active
            // window.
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
    // Enter must act like Tab here and carry the focus from the company box to the next control.
    QCOMPARE(focusAfterEnter, QString("rbPendentes"));
    QVERIFY(closedByEscape);
}

void tst_Host::unusableHandleReachesTheHost() {
    HostLibrary library(KOLVA_LIBRARY_PATH);
    try {
        // The null handle must come back as an exception that names the call, because the host has
        // no session on which the module could report it. LibExit is still called afterwards and
        // must cope with a library that got no session.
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
    // LOCK TABLE without a mode takes the strongest lock, which makes plain reads wait too. It
    // lasts until the transaction ends, so nothing may commit or roll back on this connection
    // before the host has been seen waiting.
    KOLVA_DB(m_scratch->db().execute("LOCK TABLE kolva_mat.solicitacao_lote"));
    QTemporaryDir dir;
    const QString file = dir.filePath("tela.png");
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment of the child process, so it is not among its
    // arguments; the test's own environment stays as it was.
    env.insert("KOLVA_HOST_PASSWORD", "Aprovador1");
    host.setProcessEnvironment(env);
    host.start(KOLVA_HOST_PATH, {"--server", m_scratch->target(), "--user", "APROVADOR1", "--calls",
                                 "2", "--screenshot", file});
    const QString waiting = "select count(*) from pg_locks where not granted";
    // One ungranted lock means that the host has logged in and its screen has reached the locked
    // table. Waiting for that, up to a minute, puts the pause below after the query has started,
    // however slow the start was.
    QTRY_COMPARE_WITH_TIMEOUT(m_scratch->scalar(waiting), QString("1"), 60000);
    // Longer than any fixed delay a picture could be put off by.
    QTest::qWait(2000);
    // Releases the table, so the screen can finish loading and the host can take its picture and
    // end.
    KOLVA_DB(m_scratch->db().rollback());
    QVERIFY2(host.waitForFinished(60000), "the host never ended");
    QVERIFY2(host.exitCode() == 0, host.readAllStandardError().constData());
    const QImage picture(file);
    QVERIFY(!picture.isNull());
    // The size tells the full approval screen from a small dialog or an unfinished window that was
    // caught too early.
    QVERIFY(picture.width() >= 1000 && picture.height() >= 600);
}

void tst_Host::hostReportsFailuresWithItsExitStatus_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("message");
    // The first row fails at the login and leaves the library name empty, so the option is not
    // passed; the second has the right password and fails at loading.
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
    // A crash has a non-zero code as well, so the way of ending is checked first: the host must
    // report the failure and exit by itself.
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY(host.exitCode() != 0);
    const QString err = QString::fromUtf8(host.readAllStandardError());
    QFETCH(QString, message);
    QVERIFY2(err.contains(message), qPrintable(err));
    // For the wrong password this makes sure that the host does not print it in its error text;
    // the row with the right password is exempt.
    QVERIFY(!err.contains(password) || password == "Aprovador1");
}

void tst_Host::endBackend(HostSession& session) {
    const int pid = PQbackendPID(session.handle());
    // With a timeout of 10000 ms the server function waits for the backend to be gone and returns
    // true just then, so the next statement on the host's session is sure to meet a dead
    // connection. The pid comes from libpq's own memory and costs no query.
    QCOMPARE(m_scratch->scalar(QString("select pg_terminate_backend(%1, 10000)").arg(pid)),
             QString("t"));
}

void tst_Host::lostConnectionIsToldOncePerAction_data() {
    QTest::addColumn<QString>("action");
    // action is the button pressed on the approval screen; lostIn names the window on whose first
    // appearance the session is ended. In the first two rows that is the screen itself, in the
    // others a dialog that the button opens.
    QTest::addColumn<QString>("lostIn");
    QTest::newRow("screen") << "rbNaoAprovadas"
                            << "F_Aprovacao_Solicitacao_Novo";
    QTest::newRow("approve") << "B_Aprova"
                             << "F_Aprovacao_Solicitacao_Novo";
    QTest::newRow("password dialog") << "B_Aprova"
                                     << "F_Login_Confirmacao";
    QTest::newRow("lookup") << "b_redirecionar"
                            << "F_PesquisaGlobal2";
}

// The session dies while the user works in one of the module's windows; he goes on as a
// user would (right password, a search, cancelling) and closes the screen.
void tst_Host::lostConnectionIsToldOncePerAction() {
    QFETCH(QString, action);
    QFETCH(QString, lostIn);
    HostSession session(settings());
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());

    QStringList windows;
    bool acted = false;
    // The lambda refers to the object it is passed to. That works because it first runs on a tick
    // of the timer, by which time user is fully built.
    kolva::test::UsuarioModal user([&](QWidget* modal, const QString& name) {
        // Worked out before the name is added to the list, which would otherwise make it false
        // from the start.
        const bool firstTime = !windows.contains(name);
        windows << name;
        // The session ends before this step does anything in the window, so the action that
        // follows is the first to notice the loss.
        if (name == lostIn && firstTime)
            endBackend(session);
        if (name == "F_Aprovacao_Solicitacao_Novo") {
            // Back on the screen after the action the user closes it, which ends the modal call;
            // on the first visit he ticks the rows and presses the button under test.
            if (acted) {
                modal->close();
                return;
            }
            acted = true;
            modal->findChild<QAbstractButton*>("b_SelecionarTodos")->click();
            user.clicaDepois(modal, action);
        } else if (name == "F_Login_Confirmacao" && firstTime) {
            modal->findChild<QLineEdit*>("Senha")->setText("Aprovador1");
            user.clicaDepois(modal, "B_OK");
        } else if (name == "F_PesquisaGlobal2" && firstTime) {
            user.clicaDepois(modal, "B_Pesquisa");
        } else {
            // Reached by a dialog seen a second time, such as the search after it failed: the user
            // gives up and cancels, as the test would otherwise go round for ever.
            user.clicaDepois(modal, "B_Cancela");
        }
    });
    library.executaConfirmaCompra(true);
    user.para();
    library.LibExit();
    const QStringList& errorForms = user.formsDeErro;
    const QStringList& messages = user.mensagens;

    // Exactly one form, though the user went on working after the loss; later failures of the same
    // connection must not be told again.
    QCOMPARE(errorForms, QStringList{"A conexão com o banco de dados foi perdida. Feche o "
                                     "sistema e conecte-se novamente."});
    QCOMPARE(messages, QStringList{}); // never "Senha e usuário não combinam !"
    // With the session already lost on the screen, approving must stop before it asks for a
    // password that can't be checked any more.
    if (lostIn == "F_Aprovacao_Solicitacao_Novo")
        QVERIFY2(!windows.contains("F_Login_Confirmacao"), qPrintable(windows.join(',')));
}

void tst_Host::ownConnectionTakesOnlyItsSettings_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("modal");
    // Part of the text expected to reach the user, compared without regard to case.
    QTest::addColumn<QString>("told");
    QTest::newRow("no settings") << "none" << true << "falta: servidor";
    QTest::newRow("file others can read") << "readable" << true << "chmod 600";
    QTest::newRow("file others can read, screen without waiting")
        << "readable" << false << "chmod 600";
}

// Before DBSync the module connects by itself. libpq's environment holds a login that works,
// so falling back to it would open the screen.
void tst_Host::ownConnectionTakesOnlyItsSettings() {
    QFETCH(QString, settings);
    QFETCH(bool, modal);
    QTemporaryDir dir;
    const QString file = dir.filePath("aprovacao.ini");
    // In the "none" case the file is not written, but KOLVA_CONFIG names it all the same, so the
    // module finds no settings there.
    if (settings == "readable") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(("[conexao]\nserver_name=" + m_scratch->target() +
                 "\nuser_name=APROVADOR1\npassword=Aprovador1\n")
                    .toUtf8());
        f.close();
        // Read access for others is what the module must refuse; the login in the file is a
        // working one, so accepting it would open the screen and fail the test.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    std::vector<std::pair<QByteArray, QByteArray>> env{
        {"KOLVA_CONFIG", file.toUtf8()}, {"PGUSER", "APROVADOR1"}, {"PGPASSWORD", "Aprovador1"}};
    // Turns the target into libpq's variables: host=x port=5433 dbname=t_ab gives PGHOST=x,
    // PGPORT=5433 and PGDATABASE=t_ab, the last because libpq's variable is not called PGDBNAME.
    for (const QString& part : m_scratch->target().split(' ', Qt::SkipEmptyParts))
        env.emplace_back(
            "PG" + part.section('=', 0, 0).toUpper().replace("DBNAME", "DATABASE").toUtf8(),
            part.section('=', 1).toUtf8());
    for (const auto& [name, value] : env)
        qputenv(name.constData(), value);
    // Runs on a failed check too, so the login can't leak into the tests that follow in this
    // process.
    auto unset = qScopeGuard([&env] {
        for (const auto& [name, value] : env)
            qunsetenv(name.constData());
    });

    HostLibrary library(KOLVA_LIBRARY_PATH);
    bool screenShown = false;
    QStringList messages;
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        } else if (QWidget* screen = QApplication::activeModalWidget()) {
            screenShown = true;
            screen->close();
        }
    });
    user.start(50);
    QString reachedHost;
    // DBSync is left out on purpose, so this call has to find a connection by itself. When it
    // waits for the screen the error comes back as an exception; without waiting it is shown in a
    // message box, which the timer notes.
    try {
        library.executaConfirmaCompra(modal);
    } catch (const std::exception& e) {
        reachedHost = QString::fromUtf8(e.what());
    }
    user.stop();
    library.LibExit();
    QFETCH(QString, told);
    const QString said = modal ? reachedHost : messages.join('\n');
    QVERIFY2(said.contains(told, Qt::CaseInsensitive), qPrintable(said));
    // Neither the exception nor the box may repeat the password from the settings file.
    QVERIFY(!said.contains("Aprovador1"));
    QVERIFY(!screenShown);
    if (!modal)
        QCOMPARE(messages.size(), 1);
}

// One whole life of the host for one user, from login to LibExit, so that consecutive calls can
// play different people on the same database. The result lists the error forms first and the
// message boxes after them, not in the order in which they appeared; an empty list means that
// nothing was reported.
QStringList tst_Host::abreTela(const QString& usuario, const QString& senha,
                               const kolva::test::UsuarioModal::Passo& passo,
                               kolva::test::UsuarioModal** usuarioModal) {
    HostSession::Settings s = settings();
    s.user = usuario;
    s.password = senha;
    s.company = 1;
    HostSession session(s);
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());
    kolva::test::UsuarioModal usuarioDaTela(passo);
    // The caller's step needs this object to click buttons later, but it is a local here. The
    // pointer is therefore set before the screen opens and cleared once the screen has closed, and
    // must not be used outside that time.
    if (usuarioModal)
        *usuarioModal = &usuarioDaTela;
    library.executaConfirmaCompra(true);
    usuarioDaTela.para();
    if (usuarioModal)
        *usuarioModal = nullptr;
    library.LibExit();
    return usuarioDaTela.formsDeErro + usuarioDaTela.mensagens;
}

namespace {

// The rows of the approval grid whose "Em nome de" shows the login.
QList<int> linhasEmNomeDe(QWidget* tela, const QString& ausente) {
    // The row numbers hold until the grid is next loaded or sorted, so callers use them at once.
    // An empty list can also mean that the grid has no such column.
    auto* grade = tela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
    QAbstractItemModel* m = grade->model();
    QList<int> linhas;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == "Em nome de")
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, c).data().toString() == ausente)
                    linhas << r;
    return linhas;
}

} // namespace

// Bruno records Ana as his substitute in the dialog, after three tries the server refuses;
// Ana then finds his rows in her queue "Em nome de" APROVADOR2 and approves one with her own
// password; the history names both; once the window has ended his rows leave her queue.
void tst_Host::substituteThroughTheHost() {
    // One-step approval: the demo's levels would pass Ana's approval on to Bruno.
    KOLVA_DB(m_scratch->db().execute(
        "UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0"));
    // Starts from an empty table, so the list compared after the tries holds nothing but the
    // window added below and the one Bruno records.
    KOLVA_DB(m_scratch->db().execute("DELETE FROM kolva_mat.substituicao_aprovador"));
    KOLVA_DB(m_scratch->db().execute(
        "INSERT INTO "
        "kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, "
        "data_fim) VALUES ('APROVADOR2', 'COMPRADOR1', current_date + 1, current_date + 1)"));
    const QDate hoje = QDate::currentDate();
    // In order: himself, a login that does not exist, today to tomorrow, which runs into the
    // window already set for tomorrow, and today alone, which must be accepted.
    const QList<std::tuple<QString, QDate, QDate>> tentativas{{"APROVADOR2", hoje, hoje},
                                                              {"NINGUEM", hoje, hoje},
                                                              {"APROVADOR1", hoje, hoje.addDays(1)},
                                                              {"APROVADOR1", hoje, hoje}};
    int tentativa = 0;
    kolva::test::UsuarioModal* bruno = nullptr;
    const QStringList recusas = abreTela(
        "APROVADOR2", "Segundo Aprovador2",
        [&](QWidget* janela, const QString& nome) {
            if (nome == "F_Aprovacao_Solicitacao_Novo") {
                // On the first visit no try has been made yet and the dialog is opened; when the
                // screen is active again the tries are over and it closes.
                if (tentativa == 0)
                    bruno->clicaDepois(janela, "b_substitutos");
                else
                    janela->close();
            } else if (nome == "F_SubstitutosAprovacao") {
                // The dialog stays open between tries, and UsuarioModal closes the refusal on top
                // of it, so this step runs again until the list is used up.
                if (tentativa == tentativas.size()) {
                    janela->close();
                    return;
                }
                const auto& [quem, de, ate] = tentativas[tentativa++];
                janela->findChild<QLineEdit*>("edtSubstituto")->setText(quem);
                janela->findChild<QLineEdit*>("edtDataInicio")->setText(de.toString("dd/MM/yyyy"));
                janela->findChild<QLineEdit*>("edtDataFim")->setText(ate.toString("dd/MM/yyyy"));
                bruno->clicaDepois(janela, "btnAdiciona");
            }
        },
        &bruno);
    QCOMPARE(tentativa, 4);
    // Three refusals for four tries: the last one must go through without a word.
    QCOMPARE(recusas.size(), 3);
    QVERIFY2(recusas[0].contains("não pode ser o seu próprio substituto"), qPrintable(recusas[0]));
    QVERIFY2(recusas[1].contains("NINGUEM não pode ser substituto"), qPrintable(recusas[1]));
    QVERIFY2(recusas[2].contains("se sobrepõe"), qPrintable(recusas[2]));
    // The dates are given as days from today so that the expected text is the same on any day: 0-0
    // is today alone, 1-1 tomorrow alone. It also shows that the refused tries left no rows.
    const QString janelas =
        "SELECT string_agg(usuario_substituto || ':' || (data_inicio - current_date) || '-' || "
        "(data_fim - current_date), ',' ORDER BY data_inicio) FROM "
        "kolva_mat.substituicao_aprovador";
    QCOMPARE(m_scratch->scalar(janelas), QString("APROVADOR1:0-0,COMPRADOR1:1-1"));

    // Ana approves the first of Bruno's rows.
    int deBruno = -1;
    kolva::test::UsuarioModal* ana = nullptr;
    // 0 is before the approval, 1 waits for the password, 2 has sent it. On the next visit to the
    // screen with another value than 0 the window is closed.
    int passo = 0;
    const QStringList avisos = abreTela(
        "APROVADOR1", "Aprovador1",
        [&](QWidget* janela, const QString& nome) {
            if (nome == "F_Aprovacao_Solicitacao_Novo" && passo == 0) {
                const QList<int> linhas = linhasEmNomeDe(janela, "APROVADOR2");
                deBruno = int(linhas.size());
                if (linhas.isEmpty()) {
                    janela->close();
                    return;
                }
                auto* grade = janela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
                // Ticks one row through the model, as its check box would, so a single one of
                // Bruno's requests is approved under Ana's login.
                grade->model()->setData(grade->model()->index(linhas[0], 0), Qt::Checked,
                                        Qt::CheckStateRole);
                passo = 1;
                ana->clicaDepois(janela, "B_Aprova");
            } else if (nome == "F_Login_Confirmacao" && passo == 1) {
                janela->findChild<QLineEdit*>("Senha")->setText("Aprovador1");
                passo = 2;
                ana->clicaDepois(janela, "B_OK");
            } else if (nome == "F_Aprovacao_Solicitacao_Novo") {
                janela->close();
            }
        },
        &ana);
    QVERIFY(deBruno > 0);
    QCOMPARE(passo, 2);
    QCOMPARE(avisos, QStringList());
    // DISTINCT folds the history rows of the decision into one, so a second pair of names would
    // show in the text. The form is who decided, then for whom.
    QCOMPARE(
        m_scratch->scalar("SELECT string_agg(DISTINCT h.usuario || '/' || h.em_nome_de, ',') FROM "
                          "kolva_mat.historico_decisao_solicitacao h WHERE h.coluna = "
                          "'APROVADO' AND h.em_nome_de IS NOT NULL"),
        QString("APROVADOR1/APROVADOR2"));

    // The window ends: Bruno's rows leave Ana's queue.
    KOLVA_DB(m_scratch->db().execute(
        "UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = localtimestamp(0)"));
    // -1 would mean that the screen did not open, which must not pass for a queue without his
    // rows.
    int depois = -1;
    abreTela("APROVADOR1", "Aprovador1", [&](QWidget* janela, const QString& nome) {
        if (nome == "F_Aprovacao_Solicitacao_Novo") {
            depois = int(linhasEmNomeDe(janela, "APROVADOR2").size());
            janela->close();
        }
    });
    QCOMPARE(depois, 0);
}

// "Por que está na minha fila?" on a row Ana holds for Bruno: the substitution first, then
// his reasons.
void tst_Host::reasonsThroughTheHost() {
    KOLVA_DB(m_scratch->db().execute("DELETE FROM kolva_mat.substituicao_aprovador"));
    KOLVA_DB(m_scratch->db().execute(
        "INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, "
        "data_inicio, data_fim) VALUES ('APROVADOR2', 'APROVADOR1', current_date, current_date)"));
    QStringList motivos;
    // Set on the first visit even when no row is found, so the question is asked once and the next
    // visit closes the screen.
    bool pedido = false;
    abreTela("APROVADOR1", "Aprovador1", [&](QWidget* janela, const QString& nome) {
        if (nome == "F_Aprovacao_Solicitacao_Novo" && !pedido) {
            const QList<int> linhas = linhasEmNomeDe(janela, "APROVADOR2");
            pedido = true;
            if (linhas.isEmpty()) {
                janela->close();
                return;
            }
            auto* grade = janela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
            grade->setCurrentIndex(grade->model()->index(linhas[0], 1));
            auto* acao = janela->findChild<QAction*>("MotivosFila1");
            // clicaDepois presses buttons, and this is an action, so the call is put off by hand
            // for the same reason: the list it opens is modal and must not hold this step.
            QTimer::singleShot(0, acao, [acao] { acao->trigger(); });
        } else if (nome == "F_MotivosFila") {
            auto* lista = janela->findChild<QListWidget*>("lstMotivos");
            for (int i = 0; i < lista->count(); ++i)
                motivos << lista->item(i)->text();
            janela->close();
        } else if (nome == "F_Aprovacao_Solicitacao_Novo") {
            janela->close();
        }
    });
    // The substitution itself and at least two reasons of Bruno's own.
    QVERIFY(motivos.size() >= 3);
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    QCOMPARE(motivos.first(),
             "Em nome de APROVADOR2, que o indicou como substituto de " + hoje + " a " + hoje);
    // Checks the order at the other end of the list, where the reason about the company has to
    // come last.
    QVERIFY2(motivos.last().startsWith("Empresa "), qPrintable(motivos.last()));
}

namespace {

// The grid row of the batch; -1 when the queue does not list it.
int linhaDoLote(QWidget* tela, int lote) {
    auto* grade = tela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
    // Both columns are compared because a single requisition may carry the same number as the
    // batch.
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (celula(grade, r, "Origem") == "Lote" &&
            celula(grade, r, "Nº Solicitação") == QString::number(lote))
            return r;
    return -1;
}

// Marks the batch's row and approves it with the user's password; false when not listed.
bool aprovaLote(QWidget* tela, int lote, kolva::test::UsuarioModal* usuario) {
    // Ticks the row and asks for approval, but the password window is left to the caller's step,
    // which meets it on a later tick. usuario must be the object that is watching this screen.
    const int linha = linhaDoLote(tela, lote);
    if (linha < 0)
        return false;
    auto* grade = tela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
    grade->model()->setData(grade->model()->index(linha, 0), Qt::Checked, Qt::CheckStateRole);
    usuario->clicaDepois(tela, "B_Aprova");
    return true;
}

} // namespace

// Approval by levels: Ana approves batch 13 and is told it awaits the board; DIRETOR1 finds it
// at level 2 of 2 and approves it, and only then is it approved.
void tst_Host::levelsThroughTheHost() {
    // Joins state, level and authorizer, so P2/APROVADOR1 reads as pending at level 2 after
    // APROVADOR1. DISTINCT gives a single text when the items of the batch agree; an item left
    // behind would add a second one after a comma.
    const char* estado = "SELECT string_agg(DISTINCT concat(aprovado, nivel_aprovacao, '/', "
                         "autorizante), ',') FROM kolva_mat.solicitacao_compra WHERE "
                         "id_solicitacao_lote = 13";
    // Plays one approver and tells how far he got: 0 the screen did not open, 1 the password was
    // not asked for, 2 it was sent, 3 the batch was not in his queue. nivel may be null when the
    // caller does not want the level.
    const auto aprova = [&](const QString& usuario, const QString& senha, QString* nivel) {
        kolva::test::UsuarioModal* quem = nullptr;
        int passo = 0;
        const QStringList avisos = abreTela(
            usuario, senha,
            [&](QWidget* janela, const QString& nome) {
                if (nome == "F_Aprovacao_Solicitacao_Novo" && passo == 0) {
                    auto* grade =
                        janela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
                    // Read before the approval, because the row can leave this user's queue as
                    // soon as he has approved it.
                    if (nivel && linhaDoLote(janela, 13) >= 0)
                        *nivel = celula(grade, linhaDoLote(janela, 13), "Nível");
                    passo = aprovaLote(janela, 13, quem) ? 1 : 3;
                    if (passo == 3)
                        janela->close();
                } else if (nome == "F_Login_Confirmacao" && passo == 1) {
                    janela->findChild<QLineEdit*>("Senha")->setText(senha);
                    passo = 2;
                    quem->clicaDepois(janela, "B_OK");
                } else if (nome == "F_Aprovacao_Solicitacao_Novo") {
                    janela->close();
                }
            },
            &quem);
        return std::make_pair(passo, avisos);
    };
    const auto [passoAna, avisosAna] = aprova("APROVADOR1", "Aprovador1", nullptr);
    QCOMPARE(passoAna, 2);
    // A message box and not an error: abreTela returns both kinds, so the notice about the next
    // level turns up in the same list.
    QCOMPARE(avisosAna,
             QStringList{"O lote 13 foi aprovado no seu nível e aguarda o nível 2 (DIRETORIA)."});
    QCOMPARE(m_scratch->scalar(estado), QString("P2/APROVADOR1"));

    QString nivel;
    const auto [passoIris, avisosIris] = aprova("DIRETOR1", "Diretor1", &nivel);
    QCOMPARE(passoIris, 2);
    QCOMPARE(nivel, QString("2 de 2"));
    // The last level has nobody left to wait for, so no notice may appear.
    QCOMPARE(avisosIris, QStringList());
    QCOMPARE(m_scratch->scalar(estado), QString("S0/DIRETOR1"));
}

// Creates the application object whose event loop the module's windows share with the tests.
QTEST_MAIN(tst_Host)
#include "tst_host.moc"
