/*
 * Turns an exception into the message the user reads and shows it in a modal dialog. Translate
 * builds the raw text, has the database word it, lets a lost connection or a lock wait replace
 * that wording, and passes the result through RecusaServidor::traduz before exec(). Text
 * containing CTB_ONLINE leaves that path early: the inconsistency form is run instead and its
 * records are cleared afterwards. The dialog is reused between errors, so what must follow the
 * session's language is set again on each call, and sMensagemTecnica stays available for the copy
 * action.
 */
#include "errors/U_Erro.h"

#include "errors/RecusaServidor.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

TF_Erro* F_Erro = nullptr;

namespace {

// A statement that waited longer than the configured time for another session's lock: who
// holds it, when the server can tell.
QString esperaBloqueio(const std::exception& error) {
    const auto* db = dynamic_cast<const kolva::db::DatabaseError*>(&error);
    // 55P03 is PostgreSQL's lock_not_available. Any other error returns an empty string without a
    // query, which Translate takes as "keep the wording already found".
    if (!db || db->sqlState() != "55P03")
        return {};
    kolva::db::Query q(&Data_Base());
    q.setSql("SELECT kolva.quem_bloqueia() AS quem, current_setting('lock_timeout') AS tempo");
    q.open();
    const QString quem = q.fieldByName("quem").asString();
    // No holder was named, so the general wording stays.
    if (quem.isEmpty())
        return {};
    // The two-argument arg() fills both places in one pass, so a "%2" inside the holder's name
    // would stay as it is.
    return QCoreApplication::translate("TF_Erro",
                                       "Registro em uso por %1: a espera passou de %2 e nada foi "
                                       "gravado. Tente novamente mais tarde.")
        .arg(quem, q.fieldByName("tempo").asString());
}

// Kept in Portuguese here because Translate still passes it through RecusaServidor::traduz.
const QString conexaoPerdida = "A conexão com o banco de dados foi perdida. Feche o sistema e "
                               "conecte-se novamente.";

// What the database function gets: the server's text and, for server errors, its SQLSTATE,
// which the function's patterns key on.
QString rawMessage(const std::exception& error) {
    if (const auto* db = dynamic_cast<const kolva::db::DatabaseError*>(&error)) {
        // Message "X" with state 23505 becomes "X", a line break and "SQLSTATE: 23505". Without a
        // state the line is left out rather than sent empty.
        if (!db->sqlState().isEmpty())
            return db->message() + "\nSQLSTATE: " + db->sqlState();
        return db->message();
    }
    return QString::fromUtf8(error.what());
}

// Goes only to sMensagemTecnica for the clipboard; the database function gets rawMessage instead.
QString technicalMessage(const std::exception& error) {
    if (const auto* db = dynamic_cast<const kolva::db::DatabaseError*>(&error))
        return db->technicalText();
    return QString::fromUtf8(error.what());
}

// The caption is painted into the picture, so a change of language needs a new pixmap, not just a
// new window title.
QPixmap background(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.fillRect(QRect(0, 0, size.width(), 56), QColor(10, 36, 106));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPointSize(12);
    p.setFont(font);
    p.drawText(QRect(20, 0, size.width() - 40, 56), Qt::AlignVCenter,
               QCoreApplication::translate("TF_Erro", "Mensagem"));
    p.setPen(QColor(10, 36, 106));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the -
    // 1: at 479 x 208 the last column drawn is 478 and the last row 207.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pixmap;
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("F_Erro");
    setWindowTitle(QCoreApplication::translate("TF_Erro", "Mensagem"));
    // Has to come before buildControls, which reads rect(), size() and width(): the OK button's
    // left edge is 479 / 2 - 40 = 199.
    setFixedSize(479, 208);
    buildControls();
}

// Image1 covers the whole form and is created first, so the controls made after it are stacked
// above it.
void TF_Erro::buildControls() {
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(rect());
    Image1->setPixmap(background(size()));

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(24, 71, 53, 57);
    Image2->setPixmap(kolva::ui::standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // The memo runs from x = 99 for 365 pixels, ending at 464 inside the 479 wide form.
    Memo1->setGeometry(159 - 60, 71, 305 + 60, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet("QPlainTextEdit { color: navy; background: white; }");
    // Replaces the memo's built-in menu with a signal, which opens PopupMenu1 below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("&OK");
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet("QToolButton { color: navy; font-weight: bold; }");
    SpeedButton1->setGeometry(width() / 2 - 40, 170, 80, 28);
    kolva::ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this,
                              [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QAction* copy = PopupMenu1->addAction("Copiar informações técnicas");
    copy->setObjectName("Copiarinformaestcnicas1");
    kolva::ui::connectGuarded(copy, &QAction::triggered, this,
                              [this] { Copiarinformaestcnicas1Click(); });
    QAction* close = PopupMenu1->addAction("Fechar");
    close->setObjectName("Fechar1");
    close->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    close->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the dialog as well lets its Return and Enter shortcuts work while the
    // popup menu is hidden.
    addAction(close);
    kolva::ui::connectGuarded(close, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    // The text has the focus while the form is up; Enter there closes it.
    kolva::ui::KeyFilter::install(Memo1, [close](QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        close->trigger();
        return true;
    });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

// The message is bound as a parameter, so quotes in it need no escaping. An empty answer is
// allowed: Translate then shows the raw text.
QString TF_Erro::userText(const QString& message) {
    kolva::db::Query q(&Data_Base());
    q.setSql("select pkg_erro.mensagem_erro(:1) mensagem from dual");
    q.setParam("1", message);
    q.open();
    return q.fieldByName("mensagem").asString();
}

// Blocks until the user closes the dialog, or the inconsistency form in the accounting case.
void TF_Erro::Translate(const std::exception& error) {
    // The form lives as long as the library; its title follows the session's language.
    setWindowTitle(QCoreApplication::translate("TF_Erro", "Mensagem"));
    Image1->setPixmap(background(size()));
    const QString raw = rawMessage(error);
    // Decided before sMensagemTecnica is set, so an accounting error leaves the previous technical
    // text in place.
    if (raw.contains("CTB_ONLINE")) {
        translateAccounting();
        return;
    }
    sMensagemTecnica = technicalMessage(error);
    QString text;
    // Both the wording and the lock lookup may query the database. A failure in either puts the
    // raw text in place of any wording already obtained.
    try {
        // The database that words every other message cannot be asked on a lost connection.
        text =
            dynamic_cast<const kolva::db::ConnectionLost*>(&error) ? conexaoPerdida : userText(raw);
        if (const QString bloqueio = esperaBloqueio(error); !bloqueio.isEmpty())
            text = bloqueio;
    } catch (const std::exception&) {
        // Without the database's wording the raw text still tells the user something.
        text = raw;
    }
    Memo1->setPlainText(RecusaServidor::traduz(error, text.isEmpty() ? raw : text));
    // The key filter that closes the form on Enter sits on the memo, so the memo needs the focus.
    Memo1->setFocus();
    exec();
}

// Records, shows, then clears. The recording call stands outside the try, so if it fails nothing
// is shown or cleared; a failure while showing still clears before it is passed on.
void TF_Erro::translateAccounting() {
    kolva::db::Query record(&Data_Base());
    record.setSql("CALL PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia()");
    record.exec();
    try {
        showInconsistencies();
    } catch (...) {
        resetInconsistencies();
        throw;
    }
    resetInconsistencies();
}

// The form lives only for this call and is destroyed on both the normal and the failing path. It
// is run only when the query returned rows.
void TF_Erro::showInconsistencies() {
    auto& app = kolva::ui::Application::instance();
    app.createForm(F_ProcessarContabilizacaoInconsistencia);
    try {
        auto* report = F_ProcessarContabilizacaoInconsistencia;
        // The form's constructor has already opened the query, so it is closed first to read the
        // rows afresh.
        report->Q_Inconsistencia.close();
        report->Q_Inconsistencia.open();
        if (!report->Q_Inconsistencia.isEmpty())
            report->exec();
    } catch (...) {
        app.destroyForm(F_ProcessarContabilizacaoInconsistencia);
        throw;
    }
    app.destroyForm(F_ProcessarContabilizacaoInconsistencia);
}

void TF_Erro::resetInconsistencies() {
    kolva::db::Query reset(&Data_Base());
    reset.setSql({"DO $$", "BEGIN", "  CALL PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia();",
                  "  DELETE FROM KOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END $$"});
    reset.exec();
}

// Ends the exec() in Translate. The OK button, the "Fechar" action and Enter in the memo all come
// here.
void TF_Erro::SpeedButton1Click() {
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QStringList pieces{"****** Mensagem Exibida ******", Memo1->toPlainText(), QString(),
                             "****** Mensagem Técnica ******", sMensagemTecnica};
    // The pieces carry their own line breaks (LF from the memo, the server's detail lines):
    // every line ends in CR LF, as the programs pasting it expect.
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    QStringList lines;
    // Splitting keeps empty parts, so the empty piece between the two sections comes out as one
    // blank line. A memo text of "a", LF, "b" gives two lines, each ending in CR LF.
    for (const QString& piece : pieces)
        lines += piece.split(lineBreak);
    kolva::ui::services().setClipboardText(lines.join("\r\n") + "\r\n");
}
