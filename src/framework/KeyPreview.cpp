#include "framework/KeyPreview.h"

#include "platform/ui/dbgrid.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

template <class T> T* selfOrAncestor(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* hit = qobject_cast<T*>(w))
            return hit;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

KeyPreview::KeyPreview(QWidget* form, Handler handler)
    : QObject(form)
    , m_form(form)
    , m_handler(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // The event travels up to the parents when a control ignores it; look at it once.
    QWidget* focus = QApplication::focusWidget();
    if (target != (focus ? focus : m_form) || target->window() != m_form)
        return false;
    bool swallow = false;
    kolva::ui::runGuarded([&] { swallow = m_handler(*static_cast<QKeyEvent*>(event)); });
    return swallow;
}

void focusNextControl(QWidget* form) {
    QWidget* start = QApplication::focusWidget();
    if (!start || !form->isAncestorOf(start))
        start = form;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w != form && form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(form) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool handleEnterKey(QWidget* form, EnterRule rule) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* grid = selfOrAncestor<kolva::ui::DBGrid>(focus)) {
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
