#pragma once

#include <QString>
#include <QStringList>

class QTemporaryDir;

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kolva::ui {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

// Everything the module asks of the desktop, behind one interface so tests can answer it.
class Services {
public:
    virtual ~Services() = default;

    // A modal message dialog; an empty caption takes the kind's own title.
    virtual MessageResult message(MessageKind kind, const QString& text,
                                  const QString& caption = {},
                                  MessageButtons buttons = MessageButtons::Ok) = 0;
    // The chosen file's path, or an empty text when the user cancels.
    [[nodiscard]] virtual QString openFileName(const QString& caption, const QString& folder,
                                               const QString& filter) = 0;
    // Opens a file with the program associated with its type; false when none could.
    virtual bool openWithAssociatedProgram(const QString& path) = 0;
    [[nodiscard]] virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // A folder only the current user can enter, created on first use; throws when it
    // cannot be made private.
    [[nodiscard]] virtual QString privateTempFolder() = 0;
};

// The services in use; the Qt ones until others are installed.
[[nodiscard]] Services& services();
void setServices(std::unique_ptr<Services> services);

// Title shown on a message dialog of this kind when the caller gives none.
[[nodiscard]] QString messageTitle(MessageKind kind);

// Creates (or checks) the folder <root>/kolva-<user> with mode 700 and returns its path.
[[nodiscard]] QString makePrivateFolder(const QString& root);

class QtServices final : public Services {
public:
    MessageResult message(MessageKind kind, const QString& text, const QString& caption,
                          MessageButtons buttons) override;
    [[nodiscard]] QString openFileName(const QString& caption, const QString& folder,
                                       const QString& filter) override;
    bool openWithAssociatedProgram(const QString& path) override;
    [[nodiscard]] QString clipboardText() const override;
    void setClipboardText(const QString& text) override;
    [[nodiscard]] QString privateTempFolder() override;
};

// Answers from a queue filled by a test and records what the module showed.
class ScriptedServices final : public Services {
public:
    ScriptedServices();
    ~ScriptedServices() override;

    struct Shown {
        MessageKind kind;
        QString text;
        QString caption;
        MessageButtons buttons;
    };

    // Answers given to the next message dialogs, in order; a dialog with only an OK button
    // that finds the queue empty is answered OK, any other throws.
    void answer(MessageResult result) { m_answers.push_back(result); }
    // Runs while the message with this text is on screen, before its answer is given: what
    // another session does while the user reads a question.
    void whileShown(const QString& text, std::function<void()> act) {
        m_whileShown.emplace_back(text, std::move(act));
    }
    // Answers to the next open-file dialogs; an empty text cancels.
    void answerFile(const QString& path) { m_files.push_back(path); }

    [[nodiscard]] const std::vector<Shown>& shown() const { return m_shown; }
    [[nodiscard]] QStringList shownTexts() const;
    [[nodiscard]] const QStringList& opened() const { return m_opened; }
    [[nodiscard]] int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    MessageResult message(MessageKind kind, const QString& text, const QString& caption,
                          MessageButtons buttons) override;
    [[nodiscard]] QString openFileName(const QString& caption, const QString& folder,
                                       const QString& filter) override;
    bool openWithAssociatedProgram(const QString& path) override;
    [[nodiscard]] QString clipboardText() const override { return m_clipboard; }
    void setClipboardText(const QString& text) override { m_clipboard = text; }
    [[nodiscard]] QString privateTempFolder() override;

private:
    std::deque<MessageResult> m_answers;
    std::deque<QString> m_files;
    std::vector<std::pair<QString, std::function<void()>>> m_whileShown;
    std::vector<Shown> m_shown;
    QStringList m_opened;
    QString m_clipboard;
    std::unique_ptr<QTemporaryDir> m_tempRoot;
};

} // namespace kolva::ui
