#pragma once

#include <QLineEdit>

#include <functional>

namespace kolva::ui {

enum class CharCase { Normal, Upper, Lower };

// What every one-line edit box shares: forced letter case and the exit handler.
class CustomEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent = nullptr);

    [[nodiscard]] CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase charCase);

    // Runs guarded when the focus moves to another control of the window; when it fails
    // (a check that aborts, any error) the focus stays here.
    std::function<void()> onExit;

    // Hands the typed text to where it belongs (also before the exit handler runs); false
    // when it cannot be taken, after telling the user.
    virtual bool commitText() { return true; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void keepFocus();

    CharCase m_charCase = CharCase::Normal;
};

// A plain edit box. Forms lock it with setReadOnly; it stays enabled so it can be read.
class Edit final : public CustomEdit {
    Q_OBJECT
public:
    using CustomEdit::CustomEdit;
};

} // namespace kolva::ui
