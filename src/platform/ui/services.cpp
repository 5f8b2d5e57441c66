/*
 * Carries the module's requests to the desktop: message boxes, file dialogs, the clipboard and a
 * private folder. Callers reach one shared object through services(), which setServices can
 * replace. The Qt implementation builds its dialogs from small button tables and translates their
 * texts when shown. The scripted one answers from queues instead and records messages and opened
 * paths. Both get their temporary folder from makePrivateFolder, so the same ownership checks
 * apply to each.
 */
#include "platform/ui/services.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

#include <unistd.h>

namespace kolva::ui {

namespace {

std::unique_ptr<Services>& current() {
    static std::unique_ptr<Services> s_services;
    return s_services;
}

QString translated(const char* text) {
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
    // and the source text is returned.
    return QCoreApplication::translate("kolva::ui::Services", text);
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The text is kept untranslated: the table is built once, while the language may change between
// two dialogs.
struct ButtonSpec {
    MessageResult result;
    const char* text;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsOf(MessageButtons buttons) {
    static const ButtonSpec ok{MessageResult::Ok, QT_TRANSLATE_NOOP("kolva::ui::Services", "OK"),
                               QMessageBox::AcceptRole};
    static const ButtonSpec yes{
        MessageResult::Yes, QT_TRANSLATE_NOOP("kolva::ui::Services", "&Sim"), QMessageBox::YesRole};
    static const ButtonSpec no{MessageResult::No, QT_TRANSLATE_NOOP("kolva::ui::Services", "&Não"),
                               QMessageBox::NoRole};
    static const ButtonSpec cancel{MessageResult::Cancel,
                                   QT_TRANSLATE_NOOP("kolva::ui::Services", "Cancelar"),
                                   QMessageBox::RejectRole};
    switch (buttons) {
    case MessageButtons::Ok:
        return {ok};
    case MessageButtons::YesNo:
        return {yes, no};
    case MessageButtons::YesNoCancel:
        return {yes, no, cancel};
    case MessageButtons::OkCancel:
        return {ok, cancel};
    }
    return {ok};
}

// What closing the dialog without a button (Escape, the window's close box) means.
MessageResult escapeResult(MessageButtons buttons) {
    // The answer is the one that agrees to least: No for YesNo, Cancel where there is one, and Ok
    // when it is the sole choice.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::YesNoCancel:
    case MessageButtons::OkCancel:
        return MessageResult::Cancel;
    }
    return MessageResult::Cancel;
}

// Serves to name the folder; ownership is checked by user id, not by this name. LOGNAME is
// consulted when USER is unset or empty, and "user" stands in when LOGNAME is unset too.
QString userName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME", QStringLiteral("user"));
    return name;
}

} // namespace

Services& services() {
    auto& s = current();
    // Also true after setServices was given null, so the next call goes back to the Qt services.
    if (!s)
        s = std::make_unique<QtServices>();
    return *s;
}

void setServices(std::unique_ptr<Services> services) {
    // Destroys the previous object, so a reference obtained earlier from services() must not be
    // used afterwards.
    current() = std::move(services);
}

QString messageTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return translated(QT_TRANSLATE_NOOP("kolva::ui::Services", "Informação"));
    case MessageKind::Warning:
        return translated(QT_TRANSLATE_NOOP("kolva::ui::Services", "Aviso"));
    case MessageKind::Error:
        return translated(QT_TRANSLATE_NOOP("kolva::ui::Services", "Erro"));
    case MessageKind::Confirmation:
        return translated(QT_TRANSLATE_NOOP("kolva::ui::Services", "Confirmação"));
    }
    return {};
}

QString makePrivateFolder(const QString& root) {
    const QString path = QDir(root).filePath(QStringLiteral("kolva-") + userName());
    const QFileInfo info(path);
    // Someone else's folder or a planted link must not receive our files.
    if (info.isSymLink() || (info.exists() && (!info.isDir() || info.ownerId() != ::getuid())))
        throw std::runtime_error(
            translated(QT_TRANSLATE_NOOP("kolva::ui::Services",
                                         "A pasta temporária %1 não pode ser usada."))
                .arg(path)
                .toStdString());
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // mkpath succeeds when root is already there. The folder gets its owner-only mode in the mkdir
    // call itself, not in a later step.
    if (!info.exists() && !(QDir().mkpath(root) && QDir().mkdir(path, ownerOnly)))
        throw std::runtime_error(translated(QT_TRANSLATE_NOOP("kolva::ui::Services",
                                                              "Não foi possível criar a pasta %1."))
                                     .arg(path)
                                     .toStdString());
    // Matters for a folder that already existed, whose mode may be wider than 700.
    QFile::setPermissions(path, ownerOnly);
    return path;
}

MessageResult QtServices::message(MessageKind kind, const QString& text, const QString& caption,
                                  MessageButtons buttons) {
    QMessageBox box(iconOf(kind), caption.isEmpty() ? messageTitle(kind) : caption, text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Pairs each button with its result, since exec() returns no MessageResult for buttons added
    // by text and role.
    std::vector<std::pair<QAbstractButton*, MessageResult>> made;
    for (const ButtonSpec& choice : buttonsOf(buttons))
        made.emplace_back(box.addButton(translated(choice.text), choice.role), choice.result);
    // The first button of the table is the default, so Enter answers Yes in a YesNo dialog.
    box.setDefaultButton(qobject_cast<QPushButton*>(made.front().first));
    box.exec();
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button)
            return result;
    // Reached when none of the added buttons is reported as clicked.
    return escapeResult(buttons);
}

QString QtServices::openFileName(const QString& caption, const QString& folder,
                                 const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

bool QtServices::openWithAssociatedProgram(const QString& path) {
    // fromLocalFile keeps characters such as # or % as part of the path instead of reading them as
    // URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtServices::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

void QtServices::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtServices::privateTempFolder() {
    return makePrivateFolder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

// Constructor and destructor are defined here because the header only forward-declares
// QTemporaryDir, and unique_ptr needs the full type to delete it.
ScriptedServices::ScriptedServices() = default;
ScriptedServices::~ScriptedServices() = default;

QStringList ScriptedServices::shownTexts() const {
    QStringList texts;
    for (const Shown& s : m_shown)
        texts << s.text;
    return texts;
}

// Acts waiting in whileShown, the clipboard text and the temporary folder are kept.
void ScriptedServices::clear() {
    m_answers.clear();
    m_files.clear();
    m_shown.clear();
    m_opened.clear();
}

MessageResult ScriptedServices::message(MessageKind kind, const QString& text,
                                        const QString& caption, MessageButtons buttons) {
    // Recorded before anything can throw, so a message that finds no answer still appears in
    // shown().
    m_shown.push_back({kind, text, caption, buttons});
    for (auto it = m_whileShown.begin(); it != m_whileShown.end(); ++it)
        if (it->first == text) {
            // The act is moved out and its entry erased before it runs, so it may register further
            // acts or show messages itself. That can invalidate the iterator, hence the break.
            // Each act runs once: two registered for the same text serve two showings, in order.
            const std::function<void()> act = std::move(it->second);
            m_whileShown.erase(it);
            act();
            break;
        }
    // Looked at after the act, so an answer queued by the act counts, and a message shown inside
    // it takes its answer first. With Yes and No queued, the inner message gets Yes and the outer
    // one No.
    if (m_answers.empty()) {
        if (buttons == MessageButtons::Ok)
            return MessageResult::Ok;
        throw std::logic_error("No scripted answer for the message: " + text.toStdString());
    }
    const MessageResult result = m_answers.front();
    m_answers.pop_front();
    return result;
}

QString ScriptedServices::openFileName(const QString&, const QString&, const QString&) {
    if (m_files.empty())
        throw std::logic_error("No scripted answer for an open-file dialog");
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

bool ScriptedServices::openWithAssociatedProgram(const QString& path) {
    m_opened << path;
    // Launches nothing; a missing file plays the part of one that could not be opened.
    return QFileInfo::exists(path);
}

QString ScriptedServices::privateTempFolder() {
    // Created on the first call and reused, so later calls return the same folder. QTemporaryDir
    // removes it with its contents when this object is destroyed.
    if (!m_tempRoot)
        m_tempRoot = std::make_unique<QTemporaryDir>();
    return makePrivateFolder(m_tempRoot->path());
}

} // namespace kolva::ui
