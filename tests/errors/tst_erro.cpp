/*
 * Drives the exception form end to end against a database. A test makes a statement or lambda fail
 * inside runGuarded, the installed handler passes the exception to F_Erro->Translate, and a
 * zero-delay timer answers the modal form while runGuarded is still on the stack. The checks then
 * compare the memo text, the stored technical message, the window title, the clipboard or the rows
 * left in a table. The fixture rebuilds session, services, form and handler around each test, so
 * no test relies on state from an earlier one.
 */
#include "errors/U_Erro.h"
#include "librarysession.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using kolva::test::LibrarySession;
using kolva::ui::ScriptedServices;

// The exception form as the application's handler, on a real database.
class tst_Erro : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so every row
    // starts with a new form and session.
    void init();
    void cleanup();
    void serverErrorIsShownInTheDatabasesWords();
    void enterClosesLikeOk();
    void copyTakesTheLastError();
    void copyEndsEveryLineWithCrLf();
    void failingTranslationShowsTheRawText();
    void accountingMarkerTakesTheReportPath_data();
    void accountingMarkerTakesTheReportPath();
    void lockHeldByAnotherLoginIsNamed();
    void serverTextsInTheSessionsLanguage_data();
    void serverTextsInTheSessionsLanguage();

private:
    // Runs a handler that fails, the way a screen's event handler would, and returns what
    // the form showed; `press` closes the form.
    QString raiseThroughGuard(const std::function<void()>& failing,
                              const std::function<void(TF_Erro*)>& press);

    std::unique_ptr<LibrarySession> m_session;
    // Not owned: init hands the object to setServices and keeps this pointer only to read back the
    // clipboard text.
    ScriptedServices* m_services = nullptr;
};

// The handler goes in last because it dereferences the global F_Erro at the time of the error, not
// a pointer captured here.
void tst_Erro::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    auto services = std::make_unique<ScriptedServices>();
    m_services = services.get();
    kolva::ui::setServices(std::move(services));
    kolva::ui::Application::instance().createNamed("F_Erro", F_Erro);
    kolva::ui::Application::instance().setExceptionHandler(
        [](const std::exception& e) { F_Erro->Translate(e); });
}

// Takes things down in reverse: the handler goes before the form, since it would dereference
// F_Erro, which is null once released. The session goes last, after the form that works on it.
void tst_Erro::cleanup() {
    kolva::ui::Application::instance().setExceptionHandler(nullptr);
    kolva::ui::Application::instance().release("F_Erro");
    QVERIFY(F_Erro == nullptr);
    m_session.reset();
}

QString tst_Erro::raiseThroughGuard(const std::function<void()>& failing,
                                    const std::function<void(TF_Erro*)>& press) {
    QString shown;
    // Queued before runGuarded because the modal form blocks there; the timer fires inside the
    // form's own event loop. Started afterwards, it would come too late and the test would hang on
    // the open form.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TF_Erro*>(QApplication::activeModalWidget());
        // With no TF_Erro on top nothing is recorded, and the returned text stays empty.
        if (!form)
            return;
        // Read before `press`, so the result is what the user had in front of them while the form
        // was open.
        shown = form->Memo1->toPlainText();
        press(form);
    });
    kolva::ui::runGuarded(failing);
    return shown;
}

void tst_Erro::serverErrorIsShownInTheDatabasesWords() {
    const QString shown = raiseThroughGuard(
        [] {
            kolva::db::Query q(&Data_Base());
            // The test counts on id 1 being taken already, so that the insert breaks the primary
            // key and the server answers with SQLSTATE 23505.
            q.setSql("insert into kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa) "
                     "values (1, 1)");
            q.exec();
        },
        [](TF_Erro* f) { f->SpeedButton1->click(); });
    QVERIFY(!shown.isEmpty());
    // The wording is not fixed here: the translating function is asked directly, with the
    // constraint message, a line feed and the SQLSTATE line. The test therefore survives a
    // rewording but fails if the form passes on different text.
    const QString expected = m_session->scratch().scalar(
        "select pkg_erro.mensagem_erro('duplicate key value violates unique constraint "
        "\"solicitacao_lote_pkey\"' || chr(10) || 'SQLSTATE: 23505')");
    QCOMPARE(shown, expected);
    QVERIFY(!shown.contains("solicitacao_lote_pkey")); // the user sees words, not the constraint
    QVERIFY(F_Erro->sMensagemTecnica.contains("solicitacao_lote_pkey"));
    QVERIFY(F_Erro->sMensagemTecnica.contains("23505"));
    QVERIFY(!F_Erro->isVisible());
}

// A member locks the requisitions' table (UPDATE on it is enough); the module's statement
// gives up after the configured wait and the form names who holds the lock.
void tst_Erro::lockHeldByAnotherLoginIsNamed() {
    // Set before LimitaEsperaBloqueio is called on the module's connection, and it is the 1 that
    // appears as "1s" in the expected text.
    KOLVA_DB(m_session->scratch().db().execute(
        "UPDATE kolva.config_kolva SET tempo_espera_bloqueio = 1"));
    KOLVA_DB(LimitaEsperaBloqueio(Data_Base()));
    kolva::db::Database outro;
    outro.setParams(m_session->scratch().paramsFor("COMPRADOR1", "Comprador1"));
    KOLVA_DB(outro.open());
    KOLVA_DB(outro.startTransaction());
    // ACCESS EXCLUSIVE is the one table lock that conflicts with a plain SELECT. It lasts as long
    // as its transaction, so `outro` must stay open until the guarded query has failed.
    KOLVA_DB(outro.execute("LOCK TABLE kolva_mat.solicitacao_compra IN ACCESS EXCLUSIVE MODE"));
    const QString shown = raiseThroughGuard(
        [] {
            kolva::db::Query q(&Data_Base());
            q.setSql("SELECT count(*) FROM kolva_mat.solicitacao_compra");
            q.open();
        },
        [](TF_Erro* f) { f->SpeedButton1->click(); });
    // Releases the lock before the comparison, because a failing QCOMPARE leaves the function at
    // once.
    KOLVA_DB(outro.rollback());
    QCOMPARE(shown, QString("Registro em uso por COMPRADOR1: a espera passou de 1s e nada foi "
                            "gravado. Tente novamente mais tarde."));
}

void tst_Erro::serverTextsInTheSessionsLanguage_data() {
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado"); // %1: the row's number/year
    QTest::addColumn<QString>("titulo");
    // The row is picked by its observacao text, and the test looks up the same text to fill %1, so
    // the two literals must stay in step.
    const QString foraDaFila =
        "UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, "
        "data_aprovacao = localtimestamp(0) WHERE observacao = 'Empresa sem permissão para Ana'";
    QTest::newRow("refusal, Portuguese")
        << int(kolva::ui::Portuguese) << foraDaFila
        << "A solicitação %1 não está na sua fila de aprovação: você não pode aprovar, reprovar "
           "ou redirecionar esta solicitação."
        << "Mensagem";
    QTest::newRow("refusal, Spanish")
        << int(kolva::ui::Spanish) << foraDaFila
        << "La solicitud %1 no está en su cola de aprobación: usted no puede aprobar, rechazar "
           "o redirigir esta solicitud."
        << "Mensaje";
    QTest::newRow("refusal, English")
        << int(kolva::ui::English) << foraDaFila
        << "Requisition %1 is not in your approval queue: you cannot approve, reject or "
           "redirect this requisition."
        << "Message";
    // A rejection without the reason the demo asks for.
    const QString semMotivo =
        "UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user, "
        "data_aprovacao = localtimestamp(0) WHERE observacao = 'Impressoras do RH'";
    QTest::newRow("no reason, Portuguese")
        << int(kolva::ui::Portuguese) << semMotivo
        << "A solicitação %1 só pode ser reprovada com um motivo."
        << "Mensagem";
    QTest::newRow("no reason, Spanish") << int(kolva::ui::Spanish) << semMotivo
                                        << "La solicitud %1 solo puede rechazarse con un motivo."
                                        << "Mensaje";
    QTest::newRow("no reason, English") << int(kolva::ui::English) << semMotivo
                                        << "Requisition %1 can only be rejected with a reason."
                                        << "Message";
    // February has no 30th, so the cast itself fails on the server. These rows expect fixed words
    // without %1.
    const QString data = "SELECT CAST('2026-02-30' AS date)";
    QTest::newRow("invalid date, Spanish") << int(kolva::ui::Spanish) << data << "Fecha inválida."
                                           << "Mensaje";
    QTest::newRow("invalid date, English") << int(kolva::ui::English) << data << "Invalid date."
                                           << "Message";
}

// The server refuses in Portuguese with a key; the form words it in the session's language.
void tst_Erro::serverTextsInTheSessionsLanguage() {
    QFETCH(int, idioma);
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QFETCH(QString, titulo);
    // Builds the text for %1 as year, slash, number: year 2026 and number 15 give "2026/15". The
    // date rows run this query too, through the second choice, but their expected text does not
    // use it.
    const QString linha = m_session->scratch().scalar(
        "SELECT ano_solicitacao || '/' || numero_solicitacao FROM kolva_mat.solicitacao_compra "
        "WHERE observacao = '" +
        QString(sql.contains("Impressoras") ? "Impressoras do RH"
                                            : "Empresa sem permissão para Ana") +
        "'");
    // Must exist before the error is raised, since the form chooses its words and title while
    // handling it; as a local it lasts until the test ends.
    kolva::test::IdiomaDoTeste lingua(idioma);
    QString tituloVisto;
    const QString shown = raiseThroughGuard(
        [&] {
            kolva::db::Query q(&Data_Base());
            q.setSql(sql);
            q.exec();
        },
        [&](TF_Erro* f) {
            tituloVisto = f->windowTitle();
            f->SpeedButton1->click();
        });
    // arg() is called only where there is a placeholder, because Qt warns about a missing argument
    // otherwise.
    QCOMPARE(shown, esperado.contains("%1") ? esperado.arg(linha) : esperado);
    QCOMPARE(tituloVisto, titulo);
}

// Uses its own timer rather than raiseThroughGuard, because the form has to be closed by the key
// alone and must be seen to have closed.
void tst_Erro::enterClosesLikeOk() {
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TF_Erro*>(QApplication::activeModalWidget());
        QVERIFY(form);
        QVERIFY(form->Memo1->hasFocus() || QApplication::focusWidget() == nullptr ||
                form->isAncestorOf(QApplication::focusWidget()));
        // Sent straight to the memo, the widget that could swallow Return, so the result does not
        // depend on which widget has the focus.
        QTest::keyClick(form->Memo1, Qt::Key_Return);
        // If Return did not close the form, reject() ends its event loop so that runGuarded
        // returns and the QVERIFY below reports the failure instead of the test hanging.
        closed = !form->isVisible();
        if (!closed)
            form->reject();
    });
    kolva::ui::runGuarded([] { throw std::runtime_error("Informe a quantidade"); });
    QVERIFY(closed);
}

// Raises two errors in a row on the same form; the copy must hold the second in both its shown and
// its technical half, with nothing left of the first.
void tst_Erro::copyTakesTheLastError() {
    for (const char* text : {"primeiro erro", "segundo erro"})
        raiseThroughGuard([text] { throw std::runtime_error(text); },
                          [](TF_Erro* f) { f->SpeedButton1->click(); });
    F_Erro->Copiarinformaestcnicas1Click();
    QCOMPARE(m_services->clipboardText(),
             QString("****** Mensagem Exibida ******\r\n%1\r\n\r\n****** Mensagem Técnica "
                     "******\r\nsegundo erro\r\n")
                 .arg(F_Erro->Memo1->toPlainText()));
    QVERIFY(F_Erro->Memo1->toPlainText().contains("segundo erro"));
}

// A server message with detail lines, shown on several memo lines: no bare LF may reach the
// clipboard.
void tst_Erro::copyEndsEveryLineWithCrLf() {
    // Mixes a bare LF and a bare CR in one message: "falha", "DETAIL: linha 2" and "linha 3" must
    // come out as three lines, each ending in CR LF.
    raiseThroughGuard([] { throw std::runtime_error("falha\nDETAIL: linha 2\rlinha 3"); },
                      [](TF_Erro* f) { f->SpeedButton1->click(); });
    // Sets the memo directly, so the shown half has two lines whatever the translation made of the
    // message.
    F_Erro->Memo1->setPlainText("exibida 1\nexibida 2");
    F_Erro->Copiarinformaestcnicas1Click();
    QCOMPARE(m_services->clipboardText(),
             QString("****** Mensagem Exibida ******\r\nexibida 1\r\nexibida 2\r\n\r\n"
                     "****** Mensagem Técnica ******\r\nfalha\r\nDETAIL: linha 2\r\nlinha 3\r\n"));
}

void tst_Erro::failingTranslationShowsTheRawText() {
    // Renaming the function makes the form's call to it fail, which leaves the exception's own
    // text as the only thing to show.
    KOLVA_DB(m_session->scratch().db().execute(
        "alter function pkg_erro.mensagem_erro(text) rename to mensagem_erro_fora"));
    const QString shown = raiseThroughGuard([] { throw std::runtime_error("Falha ao gravar"); },
                                            [](TF_Erro* f) { f->SpeedButton1->click(); });
    QCOMPARE(shown, QString("Falha ao gravar"));
}

void tst_Erro::accountingMarkerTakesTheReportPath_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accounting");
    // The two rows pin down the match: the marker counts anywhere in the message, not just at the
    // start, but only in upper case.
    QTest::newRow("marker after a prefix") << "ERRO: CTB_ONLINE: conta sem centro" << true;
    QTest::newRow("lower case marker") << "erro ctb_online" << false;
}

void tst_Erro::accountingMarkerTakesTheReportPath() {
    QFETCH(QString, message);
    QFETCH(bool, accounting);
    // A row of another kind left in the session's table: the reset must empty it.
    KOLVA_DB(Data_Base().execute("call pkg_inconsistencia_contabil.grava_inconsistencia()"));
    bool formShown = false;
    // Ends with the row: a row that shows nothing leaves no answer behind for the next.
    QTimer answer;
    answer.setSingleShot(true);
    // Accepts any modal widget, as the accounting path may open something other than the error
    // form; whatever is open gets closed so that runGuarded can return.
    connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        formShown = modal != nullptr;
        if (auto* f = qobject_cast<TF_Erro*>(modal))
            f->SpeedButton1->click();
        else if (modal)
            modal->close();
    });
    answer.start(0);
    kolva::ui::runGuarded([&] { throw std::runtime_error(message.toStdString()); });
    // Counted over the module's own connection, the one that wrote the row, because the table's
    // content belongs to that session.
    const QString left =
        Data_Base()
            .execute("select count(*) from kolva_fis.inconsistencia_contabilizacao")
            .stringAt(0, 0);
    if (accounting) {
        QCOMPARE(left, QString("0"));
        QVERIFY(F_Erro->sMensagemTecnica.isEmpty()); // its own message is neither shown nor kept
    } else {
        // Without the marker the ordinary path applies: a window appears and the message is kept
        // unchanged as the technical text.
        QVERIFY(formShown);
        QCOMPARE(F_Erro->sMensagemTecnica, message);
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(tst_Erro)
#include "tst_erro.moc"
