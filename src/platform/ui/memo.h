#pragma once

#include <QPlainTextEdit>

namespace kolva::ui {

// What every multi-line edit box shares: a limit on the length of its text.
class CustomMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CustomMemo(QWidget* parent = nullptr);

    // 0 means no limit.
    [[nodiscard]] int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

signals:
    // Only for changes made by the user, after the limit was applied.
    void textEdited(const QString& text);

protected:
    // Sets the text without reporting it as an edit.
    void showText(const QString& text);

private:
    void clip();

    int m_maxLength = 0;
    bool m_showing = false;
};

class Memo final : public CustomMemo {
    Q_OBJECT
public:
    using CustomMemo::CustomMemo;
};

} // namespace kolva::ui
