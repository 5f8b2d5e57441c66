/*
 * Cuts the text back to the limit after each change, then reports it through textEdited unless
 * showText is running.
 */
#include "platform/ui/memo.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>

namespace kolva::ui {

CustomMemo::CustomMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &CustomMemo::clip);
}

void CustomMemo::setMaxLength(int length) {
    m_maxLength = qMax(0, length);
    clip();
}

void CustomMemo::showText(const QString& text) {
    QScopedValueRollback showing(m_showing, true);
    setPlainText(text);
}

void CustomMemo::clip() {
    QString text = toPlainText();
    if (m_maxLength > 0 && text.size() > m_maxLength) {
        QTextCursor cursor = textCursor();
        // With a limit of 5, a cursor at 6 goes to 5; one at 3 stays.
        const int position = qMin(cursor.position(), m_maxLength);
        text.truncate(m_maxLength);
        {
            // Without the blocker, setPlainText would emit textChanged and re-enter clip,
            // reporting the edit twice.
            const QSignalBlocker blocker(this);
            setPlainText(text);
        }
        cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
    if (!m_showing)
        emit textEdited(text);
}

} // namespace kolva::ui
