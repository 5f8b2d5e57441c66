#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// A form that sees every key before the focused control does. It watches the form and the
// controls inside it only, never the rest of the application. The handler runs guarded and
// returns true to swallow the key; a handler that fails swallows it too.
class KeyPreview final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent&)>;
    KeyPreview(QWidget* form, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* widget);

    QWidget* m_form;
    Handler m_handler;
};

// The control the key being previewed goes to (the form's focused control, or the form when
// none has the focus), else the application's focus widget.
[[nodiscard]] QWidget* activeControl();

enum class EnterRule {
    Generation1, // only a data grid keeps Enter
    Generation5, // a data grid, a memo and the inside of a grid view keep it
};

// Enter as the forms treat it: on to the next control, except in the controls that keep the
// key; a data grid moves its cell cursor one column on (wrapping to the first). True when
// the key is swallowed.
bool handleEnterKey(QWidget* form, EnterRule rule);
// The focus to the next control of the form in tab order.
void focusNextControl(QWidget* form);
