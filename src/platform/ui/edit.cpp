#include "platform/ui/edit.h"

#include "platform/ui/guard.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace kolva::ui {

namespace {

// Changes typed and pasted text alike, keeping the cursor where it was.
class CaseValidator final : public QValidator {
public:
    CaseValidator(CharCase charCase, QObject* parent)
        : QValidator(parent)
        , m_charCase(charCase) {}

    State validate(QString& input, int&) const override {
        input = m_charCase == CharCase::Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    CharCase m_charCase;
};

} // namespace

CustomEdit::CustomEdit(QWidget* parent)
    : QLineEdit(parent) {}

void CustomEdit::setCharCase(CharCase charCase) {
    if (charCase == m_charCase)
        return;
    m_charCase = charCase;
    delete validator();
    setValidator(charCase == CharCase::Normal ? nullptr : new CaseValidator(charCase, this));
}

void CustomEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Menus and switching windows do not leave the control.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!commitText()) {
        keepFocus();
        return;
    }
    if (onExit && !runGuarded(onExit))
        keepFocus();
}

void CustomEdit::keepFocus() {
    // Qt is still moving the focus away; take it back once that is done.
    QTimer::singleShot(0, this, [self = QPointer<CustomEdit>(this)] {
        if (self)
            self->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace kolva::ui
