/*
 * Shows a form's handler each key press before the focused control gets it, and carries out the
 * forms' Enter rule. One event filter sits on the form and on the widgets below it, including
 * those added later. While the handler runs, g_receiver holds the widget the key was sent to, so
 * activeControl, focusNextControl and handleEnterKey all start from that widget.
 */
#include "framework/KeyPreview.h"

#include "platform/ui/dbgrid.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Tests w itself first and stops after its window, so a grid in another window that owns this one
// is not found.
template <class T> T* selfOrAncestor(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* hit = qobject_cast<T*>(w))
            return hit;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget* g_receiver = nullptr;

} // namespace

QWidget* activeControl() {
    return g_receiver ? g_receiver : QApplication::focusWidget();
}

KeyPreview::KeyPreview(QWidget* form, Handler handler)
    : QObject(form)
    , m_form(form)
    , m_handler(std::move(handler)) {
    watch(form);
}

void KeyPreview::watch(QObject* widget) {
    // Installing a filter again on the same object only moves it to the front, so a widget
    // reported twice still has its keys looked at once.
    widget->installEventFilter(this);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            watch(child);
    }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(child);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key goes to the focused control, or to the form when no control has the focus; one
    // the control ignores travels on to its parents, and is looked at only where it began.
    QWidget* const focus = m_form->focusWidget();
    if (watched != (focus ? focus : m_form))
        return false;
    // Saved and put back rather than cleared: a handler may open a modal form whose own keys pass
    // through here before it returns.
    QWidget* const previous = g_receiver;
    g_receiver = static_cast<QWidget*>(watched);
    const bool stop = kolva::ui::runKeyHandler(m_handler, *static_cast<QKeyEvent*>(event));
    g_receiver = previous;
    return stop;
}

void focusNextControl(QWidget* form) {
    QWidget* start = activeControl();
    if (!start || !form->isAncestorOf(start))
        start = form;
    // Goes round the focus chain once at most; when no other control qualifies, the focus stays
    // where it is.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w != form && form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(form) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool handleEnterKey(QWidget* form, EnterRule rule) {
    QWidget* focus = activeControl();
    if (auto* grid = selfOrAncestor<kolva::ui::DBGrid>(focus)) {
        // With 4 columns and the cursor on 3, next is 4 and wraps to 0. Returning false lets the
        // grid have the key as well.
        const int next = grid->selectedIndex() + 1;
        grid->setSelectedIndex(next >= grid->columnCount() ? 0 : next);
        return false;
    }
    if (rule == EnterRule::Generation5 &&
        (selfOrAncestor<QPlainTextEdit>(focus) || selfOrAncestor<QTextEdit>(focus) ||
         selfOrAncestor<kolva::ui::GridView>(focus)))
        return false;
    focusNextControl(form);
    return true;
}
