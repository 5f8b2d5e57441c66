/*
 * Keeps exceptions out of Qt's event loop. Key events go from KeyFilter through runKeyHandler to
 * runGuarded, so a key whose handler throws is swallowed.
 */
#include "platform/ui/guard.h"

#include "platform/ui/abort.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QKeyEvent>

namespace kolva::ui {

bool runGuarded(const std::function<void()>& handler) noexcept {
    // Declared outside the try, so it is still alive while a catch block reports the exception.
    const Application::Action action;
    try {
        handler();
        return true;
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        Application::instance().handleException(e);
    } catch (...) {
        Application::instance().handleUnknownException();
    }
    return false;
}

bool runKeyHandler(const std::function<bool(QKeyEvent&)>& handler, QKeyEvent& key) noexcept {
    bool swallow = false;
    // The || runs the handler before swallow is read. After a throw swallow is still false, but
    // runGuarded's false makes the result true.
    return !runGuarded([&] { swallow = handler(key); }) || swallow;
}

KeyFilter* KeyFilter::install(QObject* target, Handler handler, bool withReleases) {
    // Being a child of target, the filter is deleted with it, so callers need not keep the
    // pointer.
    auto* filter = new KeyFilter(target, std::move(handler), withReleases);
    target->installEventFilter(filter);
    return filter;
}

KeyFilter::KeyFilter(QObject* target, Handler handler, bool withReleases)
    : QObject(target)
    , m_handler(std::move(handler))
    , m_withReleases(withReleases) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool wanted = event->type() == QEvent::KeyPress ||
                        (m_withReleases && event->type() == QEvent::KeyRelease);
    if (!wanted)
        return QObject::eventFilter(watched, event);
    return runKeyHandler(m_handler, *static_cast<QKeyEvent*>(event));
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace kolva::ui
