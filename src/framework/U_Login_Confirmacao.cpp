/*
 * Confirms a user name and password by opening a second connection, Database_Login, with the
 * session's own parameters and server. exec reads the session's user before anything shows,
 * FormActivate puts that name in the field, and B_OKClick makes the attempt. The outcome is left
 * in conectou and current_user for the caller to read after the dialog has closed. pedeMotivo,
 * called before exec, adds a field for a reason that B_OKClick checks first. done runs FormClose
 * on the way out, which closes the second connection and clears the password.
 */
#include "framework/U_Login_Confirmacao.h"

#include "platform/db/errors.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"
#include "platform/ui/memo.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>

using kolva::ui::KeyFilter;

namespace {

const char* const senhaVazia =
    QT_TRANSLATE_NOOP("TF_Login_Confirmacao", "Digite a senha para confirmar.");
const char* const senhaNaoConferida = QT_TRANSLATE_NOOP(
    "TF_Login_Confirmacao",
    "O servidor deixou este usuário entrar sem pedir a senha: a confirmação não pode ser "
    "feita. Avise o administrador do sistema.");
const char* const senhaErrada =
    QT_TRANSLATE_NOOP("TF_Login_Confirmacao", "Senha e usuário não combinam !");
const char* const motivoFaltando =
    QT_TRANSLATE_NOOP("TF_Login_Confirmacao", "Informe o motivo da decisão.");

// The constants above are only marked for translation; the lookup happens here, at each use. The
// context must be the same as in the marks, or the Portuguese source text comes back untranslated.
QString traduzido(const char* texto) {
    return QCoreApplication::translate("TF_Login_Confirmacao", texto);
}

} // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* parent)
    : TFilter(parent)
    , Query1(&Data_Base()) {
    setObjectName("F_Login_Confirmacao");
    setWindowTitle("Login");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(356, 151);
    B_OK->setFixedHeight(26);
    B_Cancela->setFixedHeight(26);
    Query1.setObjectName("Query1");
    // No row of this query is read in this class; what counts is whether opening it succeeds.
    Query1.setSql("SELECT /*PRG #4760*/ * FROM DUAL");
    // A server that lets the user in without asking for a password would make any typed password
    // look right. B_OKClick handles the PasswordNotChecked error that stands for this case.
    Database_Login.setPasswordMustBeChecked(true);
    buildControls();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() = default;

void TF_Login_Confirmacao::buildControls() {
    QWidget* area = ClientArea;
    Image1 = new QLabel(area);
    Image1->setObjectName("Image1");
    Image1->setGeometry(16, 8, 45, 47);
    Image1->setPixmap(kolva::ui::standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(40, 40));
    Label1 = new QLabel("Digite o nome do usuário e a senha", area);
    Label1->setObjectName("Label1");
    Label1->setGeometry(62, 20, 280, 16);
    Label2 = new QLabel("Usuário", area);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(62, 46, 64, 21);
    Label3 = new QLabel("Senha", area);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setGeometry(62, 71, 64, 21);

    Usuario = new kolva::ui::Edit(area);
    Usuario->setObjectName("Usuario");
    Usuario->setGeometry(132, 46, 159, 21);
    Usuario->setCharCase(kolva::ui::CharCase::Upper);
    Usuario->onExit = [this] { UsuarioExit(); };
    // The password goes to the server exactly as typed: it compares letter case.
    Senha = new kolva::ui::Edit(area);
    Senha->setObjectName("Senha");
    Senha->setGeometry(133, 71, 159, 21);
    Senha->setEchoMode(QLineEdit::Password);
    setTabOrder(Usuario, Senha);

    KeyFilter::install(Usuario, [this](QKeyEvent& key) {
        if (key.key() == Qt::Key_Escape) {
            B_Cancela->click();
            return true;
        }
        return false;
    });
    KeyFilter::install(Senha, [this](QKeyEvent& key) {
        // Key_Return is the main Enter key, Key_Enter the one on the keypad.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            B_OK->click();
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            B_Cancela->click();
            return true;
        }
        return false;
    });

    // Kept for its texts only: attached to nothing, so its shortcuts never fire.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Ok1 = PopupMenu1->addAction("Ok");
    Ok1->setObjectName("Ok1");
    Cancel1 = PopupMenu1->addAction("Cancel");
    Cancel1->setObjectName("Cancel1");
    kolva::ui::connectGuarded(Cancel1, &QAction::triggered, this, [this] { BitBtn2Click(); });
}

// Falls back to the connection's own target when the session has no server parameter, so that the
// confirming login does not go out with a blank server name.
QString TF_Login_Confirmacao::sessionServer() {
    const QString server = Data_Base().param("SERVER NAME");
    return server.isEmpty() ? Data_Base().connectionTarget() : server;
}

int TF_Login_Confirmacao::exec() {
    // Asked before the dialog shows: a session that cannot answer ends the confirmation
    // with its one error, not with a dialog that cannot work.
    Query1.open();
    // Set before the inherited exec, because showing the dialog runs FormActivate, which takes the
    // name from here and does not ask again while the flag is set.
    m_usuarioSessao = UsuarioBanco();
    m_usuarioLido = true;
    return TFilter::exec();
}

// Call it once, before the dialog shows: each call adds a label and a memo and makes the window 92
// pixels taller (151 becomes 243), and a widget added to a visible parent stays hidden until it is
// shown itself.
void TF_Login_Confirmacao::pedeMotivo(bool obrigatorio) {
    m_motivoObrigatorio = obrigatorio;
    LabelMotivo =
        new QLabel(obrigatorio ? tr("Motivo (obrigatório)") : tr("Motivo (opcional)"), ClientArea);
    LabelMotivo->setObjectName("LabelMotivo");
    LabelMotivo->setGeometry(16, 100, 280, 16);
    Motivo = new kolva::ui::Memo(ClientArea);
    Motivo->setObjectName("Motivo");
    Motivo->setGeometry(16, 118, 324, 64);
    Motivo->setMaxLength(tamanhoMaximoMotivo);
    // Tab would otherwise be typed into the memo as a character instead of moving on.
    Motivo->setTabChangesFocus(true);
    setTabOrder(Senha, Motivo);
    resize(width(), height() + 92);
}

QString TF_Login_Confirmacao::motivo() const {
    return Motivo ? Motivo->toPlainText().trimmed() : QString();
}

// Goes by the trimmed text, so a required reason made up of blanks is refused like a missing one.
bool TF_Login_Confirmacao::motivoAceito() {
    if (!m_motivoObrigatorio || !motivo().isEmpty())
        return true;
    kolva::ui::services().message(kolva::ui::MessageKind::Warning, traduzido(motivoFaltando));
    Motivo->setFocus();
    return false;
}

void TF_Login_Confirmacao::B_OKClick() {
    // Cleared first, so that each early return and each exception below leaves the attempt
    // unconfirmed, even after an earlier success.
    conectou = false;
    if (!motivoAceito())
        return;
    if (Senha->text().isEmpty()) {
        // libpq would take an empty password as none and look for one elsewhere.
        kolva::ui::services().message(kolva::ui::MessageKind::Warning, traduzido(senhaVazia));
        Senha->setFocus();
        return;
    }
    // Failures of the session itself are not a wrong password: they reach the exception form.
    Query1.open();
    // Takes the password out of the parameters again on every way out, including an exception from
    // open that is not caught below.
    const auto esquece = qScopeGuard([this] { Database_Login.removeParam("PASSWORD"); });
    // Closed first, so that connected() further down speaks for this attempt and not for an
    // earlier one.
    Database_Login.close();
    // The session's parameters go in as a whole before the single ones are set; the other way
    // round they would replace the typed name and password.
    Database_Login.setParams(Data_Base().params());
    Database_Login.setParam("SERVER NAME", sessionServer());
    Database_Login.setParam("USER NAME", Usuario->text());
    Database_Login.setParam("PASSWORD", Senha->text());
    // Only the two errors about the password are caught. Others, such as a lost network, pass on
    // to the caller with conectou still false.
    try {
        Database_Login.open();
    } catch (const kolva::db::AuthenticationFailed&) {
        // The server checked the password and refused it.
    } catch (const kolva::db::PasswordNotChecked&) {
        kolva::ui::services().message(kolva::ui::MessageKind::Error, traduzido(senhaNaoConferida));
        Senha->setFocus();
        return;
    }
    // A refused password gets here too, with no connection open, and goes on to the wrong-password
    // message.
    if (Database_Login.connected()) {
        current_user = Usuario->text();
        conectou = true;
        close();
        return;
    }
    kolva::ui::services().message(kolva::ui::MessageKind::Error, traduzido(senhaErrada));
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick() {
    TFilter::B_CancelaClick();
    conectou = false;
    close();
}

// Replaces the inherited handler and swallows nothing, so Enter and Escape reach the key filters
// set in buildControls.
bool TF_Login_Confirmacao::FormKeyPress(QKeyEvent&) {
    return false;
}

void TF_Login_Confirmacao::BitBtn2Click() {
    conectou = false;
    close();
}

// Each activation writes the session's user into the field again, so another name typed there
// lasts only until the window is next activated.
void TF_Login_Confirmacao::FormActivate() {
    // Read once per showing: every activation asking the session again would, on a lost
    // connection, open an error form whose closing activates the dialog again.
    if (!m_usuarioLido) {
        // Set before the call: if UsuarioBanco throws, the next activation finds the flag set and
        // does not ask again.
        m_usuarioLido = true;
        m_usuarioSessao = UsuarioBanco();
    }
    Usuario->setText(m_usuarioSessao);
}

void TF_Login_Confirmacao::FormShow() {
    Query1.open();
}

// Clearing the flag makes the next showing read the session user afresh. conectou, current_user
// and the reason are left alone, since the caller reads them after this.
void TF_Login_Confirmacao::FormClose() {
    m_usuarioLido = false;
    Database_Login.close();
    Senha->clear();
}

void TF_Login_Confirmacao::UsuarioExit() {
    Usuario->setText(Usuario->text().toUpper());
}

bool TF_Login_Confirmacao::event(QEvent* e) {
    // Guarded because Qt does not support exceptions thrown through its event dispatch.
    if (e->type() == QEvent::WindowActivate)
        kolva::ui::runGuarded([this] { FormActivate(); });
    return TFilter::event(e);
}

void TF_Login_Confirmacao::showEvent(QShowEvent* e) {
    TFilter::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // the handlers run only when the program shows the dialog.
    if (!e->spontaneous()) {
        kolva::ui::runGuarded([this] { FormActivate(); });
        kolva::ui::runGuarded([this] { FormShow(); });
    }
}

void TF_Login_Confirmacao::done(int result) {
    // Runs before the inherited done, which ends exec, so the password is already cleared when the
    // caller goes on.
    kolva::ui::runGuarded([this] { FormClose(); });
    TFilter::done(result);
}
