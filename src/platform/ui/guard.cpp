#include "platform/ui/guard.h"

#include "platform/ui/abort.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QKeyEvent>

namespace kolva::ui {

bool runGuarded(const std::function<void()>& handler) noexcept {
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

KeyFilter* KeyFilter::install(QObject* target, Handler handler, bool withReleases) {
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
    bool swallow = false;
    // A handler that failed has told the user; the key must not act on top of that.
    if (!runGuarded([&] { swallow = m_handler(*static_cast<QKeyEvent*>(event)); }))
        swallow = true;
    return swallow;
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace kolva::ui
