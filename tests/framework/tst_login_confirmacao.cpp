/*
 * Runs the password confirmation dialog modally over a database session and checks what it reports
 * back. A test opens its session into m_session, installs scripted message services, then shows
 * the dialog, mostly through confirm(), which plays the given steps inside the dialog's event
 * loop. The outcome is read from the dialog's fields after exec() returns, and the messages from
 * the services object. The session has to come first, because the dialog takes its user name from
 * it; cleanup() drops it after each data row.
 */
#include "framework/U_Login_Confirmacao.h"
#include "librarysession.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

using kolva::test::LibrarySession;
using kolva::ui::ScriptedServices;

namespace {

// An environment variable set for as long as the object lives.
class Ambiente final {
public:
    Ambiente(QByteArray name, const QByteArray& value)
        : m_name(std::move(name)) {
        qputenv(m_name.constData(), value);
    }
    ~Ambiente() { qunsetenv(m_name.constData()); }
    // A copy would unset the variable when the first of the two died, while the other still relied
    // on it.
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    QByteArray m_name;
};

} // namespace

// The password is checked by the server through a second connection.
class tst_LoginConfirmacao : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void confirmation_data();
    void confirmation();
    void wrongPasswordThenRightInTheSameDialog();
    void escapeAndCancelConfirmNothing_data();
    void escapeAndCancelConfirmNothing();
    void onlyTheTypedPasswordCounts_data();
    void onlyTheTypedPasswordCounts();
    void userLetInWithoutPasswordIsNotConfirmed();
    void reasonAskedWithThePassword_data();
    void reasonAskedWithThePassword();

private:
    // Shows the dialog modally the way the approval actions do and runs `steps` in it.
    bool confirm(const std::function<void(TF_Login_Confirmacao&)>& steps, QString* user = nullptr);
    ScriptedServices* install();

    std::unique_ptr<LibrarySession> m_session;
};

void tst_LoginConfirmacao::cleanup() {
    m_session.reset();
}

// The returned pointer does not own the object, which setServices() has taken over; callers use it
// to read shownTexts() and must not delete it.
ScriptedServices* tst_LoginConfirmacao::install() {
    auto services = std::make_unique<ScriptedServices>();
    ScriptedServices* raw = services.get();
    kolva::ui::setServices(std::move(services));
    return raw;
}

bool tst_LoginConfirmacao::confirm(const std::function<void(TF_Login_Confirmacao&)>& steps,
                                   QString* user) {
    TF_Login_Confirmacao dialog;
    dialog.Usuario->setEnabled(false);
    // A zero timer fires once exec() below starts the event loop, which lets code run while the
    // dialog blocks this function. The captured references stay valid because this frame is still
    // waiting in exec().
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<TF_Login_Confirmacao*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        steps(*shown);
        // A failed check in the steps returns from their lambda alone and may leave the dialog
        // open, as a refused password does; without this click exec() would not return.
        if (shown->isVisible())
            shown->B_Cancela->click();
    });
    dialog.exec();
    // The check macros do a bare return, which a function returning bool cannot, so the failure is
    // recorded by hand and the result still goes back.
    if (!dialog.Senha->text().isEmpty())
        QTest::qFail("the password must not outlive the dialog", __FILE__, __LINE__);
    if (user)
        *user = dialog.current_user;
    return dialog.conectou;
}

void tst_LoginConfirmacao::confirmation_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("capitals kept") << "APROVADOR1"
                                   << "Aprovador1"
                                   << "Aprovador1" << true;
    QTest::newRow("a space inside") << "APROVADOR2"
                                    << "Segundo Aprovador2"
                                    << "Segundo Aprovador2" << true;
    QTest::newRow("case differs") << "APROVADOR1"
                                  << "Aprovador1"
                                  << "aprovador1" << false;
    // In a libpq connection string the quote would end a quoted password and the rest would read
    // as host, dbname and user settings. The row expects the whole text to count as one wrong
    // password.
    QTest::newRow("connection text") << "APROVADOR1"
                                     << "Aprovador1"
                                     << "x' host=/tmp dbname=postgres user=kolva_owner" << false;
}

void tst_LoginConfirmacao::confirmation() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, confirmed);
    KOLVA_DB(m_session = std::make_unique<LibrarySession>(user, password));
    ScriptedServices* services = install();
    QString confirmedUser;
    const bool ok = confirm(
        [&](TF_Login_Confirmacao& d) {
            QCOMPARE(d.Usuario->text(), user); // filled in with the session user
            QTest::keyClicks(d.Senha, typed);
            QTest::keyClick(d.Senha, Qt::Key_Return);
        },
        &confirmedUser);
    QCOMPARE(ok, confirmed);
    // A refusal must leave current_user empty, although the box still showed the session's user.
    QCOMPARE(confirmedUser, confirmed ? user : QString());
    QCOMPARE(services->shownTexts(),
             confirmed ? QStringList{} : QStringList{"Senha e usuário não combinam !"});
}

void tst_LoginConfirmacao::wrongPasswordThenRightInTheSameDialog() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    ScriptedServices* services = install();
    const bool ok = confirm([&](TF_Login_Confirmacao& d) {
        d.Senha->setText("errada");
        d.B_OK->click();
        QVERIFY(d.isVisible());
        QVERIFY(!d.conectou);
        QCOMPARE(d.Senha->text(), QString("errada")); // kept for another try
        QCOMPARE(d.focusWidget(), d.Senha);
        d.Senha->setText("Aprovador1");
        d.B_OK->click();
    });
    QVERIFY(ok);
    // One entry after two tries: the right password added no message.
    QCOMPARE(services->shownTexts(), QStringList{"Senha e usuário não combinam !"});
}

void tst_LoginConfirmacao::escapeAndCancelConfirmNothing_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape in the password") << "senha";
    QTest::newRow("Escape in the user name") << "usuario";
    QTest::newRow("Cancela") << "button";
}

void tst_LoginConfirmacao::escapeAndCancelConfirmNothing() {
    QFETCH(QString, way);
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    install();
    const bool ok = confirm([&](TF_Login_Confirmacao& d) {
        // With the right password already typed, a false result has to come from the way out being
        // tested and not from a missing password.
        d.Senha->setText("Aprovador1");
        if (way == "senha") {
            QTest::keyClick(d.Senha, Qt::Key_Escape);
        } else if (way == "usuario") {
            // confirm() disabled this box, and a disabled widget takes no key events, so it is
            // enabled for the Escape to arrive.
            d.Usuario->setEnabled(true);
            QTest::keyClick(d.Usuario, Qt::Key_Escape);
        } else {
            d.B_Cancela->click();
        }
        // Checked inside the steps because confirm() cancels a dialog that is still open, which
        // would hide an Escape that did nothing.
        QVERIFY(!d.isVisible());
    });
    QVERIFY(!ok);
}

void tst_LoginConfirmacao::onlyTheTypedPasswordCounts_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString vazia = "Digite a senha para confirmar.";
    const QString errada = "Senha e usuário não combinam !";
    QTest::newRow("empty, PGPASSWORD") << "PGPASSWORD" << QString() << vazia;
    QTest::newRow("empty, password file") << "PGPASSFILE" << QString() << vazia;
    QTest::newRow("empty, service file") << "PGSERVICEFILE" << QString() << vazia;
    QTest::newRow("wrong, PGPASSWORD") << "PGPASSWORD"
                                       << "errada" << errada;
    QTest::newRow("wrong, password file") << "PGPASSFILE"
                                          << "errada" << errada;
}

// The right password sits where libpq looks when none is given; only the typed one counts.
void tst_LoginConfirmacao::onlyTheTypedPasswordCounts() {
    QFETCH(QString, source);
    QFETCH(QString, typed);
    // Opened before the variables are set, so the session's own connection is made without them.
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    QTemporaryDir dir;
    const QString file = dir.filePath("fonte");
    {
        // The inner scope closes the file, and so writes it out, before the dialog's connection
        // can read it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A password file line is host, port, database, user and password, with * matching
        // anything; a service file needs a section name, which PGSERVICE picks below.
        f.write(source == "PGSERVICEFILE" ? "[kolva]\npassword=Aprovador1\n"
                                          : "*:*:*:APROVADOR1:Aprovador1\n");
    }
    // libpq ignores a password file that group or others can access, and the row would then pass
    // without testing anything.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const Ambiente ambiente(source.toUtf8(),
                            source == "PGPASSWORD" ? QByteArray("Aprovador1") : file.toUtf8());
    // Optional because just the service file row needs a second variable. Both are unset when the
    // test returns, even after a failed check, so the next row starts without them.
    std::optional<Ambiente> servico;
    if (source == "PGSERVICEFILE")
        servico.emplace("PGSERVICE", "kolva");
    ScriptedServices* services = install();
    const bool ok = confirm([&](TF_Login_Confirmacao& d) {
        d.Senha->setText(typed);
        d.B_OK->click();
        QVERIFY(d.isVisible()); // another try stays possible
        QCOMPARE(d.focusWidget(), d.Senha);
    });
    QVERIFY(!ok);
    QFETCH(QString, message);
    QCOMPARE(services->shownTexts(), QStringList{message});
}

// The session's own user, whom the server lets in without asking for any password.
void tst_LoginConfirmacao::userLetInWithoutPasswordIsNotConfirmed() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>("SEM_SENHA", "qualquer"));
    ScriptedServices* services = install();
    const bool ok = confirm([&](TF_Login_Confirmacao& d) {
        QCOMPARE(d.Usuario->text(), QString("SEM_SENHA"));
        // The typed text equals the session's password, yet must not confirm: a connection that
        // opens without a password request proves nothing about it.
        d.Senha->setText("qualquer");
        d.B_OK->click();
    });
    QVERIFY(!ok);
    QCOMPARE(services->shownTexts(),
             QStringList{"O servidor deixou este usuário entrar sem pedir a senha: a confirmação "
                         "não pode ser feita. Avise o administrador do sistema."});
}

void tst_LoginConfirmacao::reasonAskedWithThePassword_data() {
    QTest::addColumn<bool>("obrigatorio");
    QTest::addColumn<QString>("primeiro"); // the reason typed before the first OK
    QTest::addColumn<QString>("motivo");   // what the dialog hands back
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("required, given with blanks") << true << "  Sem verba\n"
                                                 << "Sem verba" << QStringList();
    // Three blanks count as no reason, so the first OK gives the message and leaves the dialog
    // open for the second.
    QTest::newRow("required, missing, then given")
        << true << "   "
        << "Sem verba" << QStringList{"Informe o motivo da decisão."};
    QTest::newRow("optional, missing") << false << ""
                                       << "" << QStringList();
    QTest::newRow("longer than the limit")
        << true << QString(600, 'x') << QString(500, 'x') << QStringList();
}

// The reason box shows below the password, keeps a required reason from confirming, and is
// cut at 500 characters.
void tst_LoginConfirmacao::reasonAskedWithThePassword() {
    QFETCH(bool, obrigatorio);
    QFETCH(QString, primeiro);
    QFETCH(QString, motivo);
    QFETCH(QStringList, mensagens);
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    ScriptedServices* services = install();
    // Built here and not through confirm(), because pedeMotivo() has to run before exec() and
    // motivo() is read from the dialog afterwards.
    TF_Login_Confirmacao dialog;
    dialog.Usuario->setEnabled(false);
    dialog.pedeMotivo(obrigatorio);
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_Login_Confirmacao*>(QApplication::activeModalWidget());
        if (!d)
            return;
        QVERIFY(d->Motivo->isVisible());
        QVERIFY(d->Motivo->geometry().top() >= d->Senha->geometry().bottom());
        QVERIFY(d->ClientArea->rect().contains(d->Motivo->geometry()));
        d->Motivo->setPlainText(primeiro);
        d->Senha->setText("Aprovador1");
        d->B_OK->click();
        // Still open means the first OK was refused, so the expected reason is typed and OK
        // clicked again. The password is not typed a second time, so it has to survive the refusal
        // for the dialog to confirm.
        if (d->isVisible()) {
            d->Motivo->setPlainText(motivo);
            d->B_OK->click();
        }
        if (d->isVisible())
            d->B_Cancela->click();
    });
    dialog.exec();
    QVERIFY(dialog.conectou);
    QCOMPARE(dialog.motivo(), motivo);
    QCOMPARE(services->shownTexts(), mensagens);
}

QTEST_MAIN(tst_LoginConfirmacao)
#include "tst_login_confirmacao.moc"
