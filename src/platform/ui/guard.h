#pragma once

#include <QObject>

#include <functional>
#include <type_traits>

class QKeyEvent;

namespace kolva::ui {

// Runs an event handler so that nothing it throws reaches Qt's event loop: the silent abort
// ends it quietly, every other exception goes to the application's exception handler.
// True when the handler ran to its end.
bool runGuarded(const std::function<void()>& handler) noexcept;

namespace detail {
template <class F, class... Args> void invokeSlot(F& f, QObject* receiver, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Receiver = typename QtPrivate::FunctionPointer<F>::Object;
        auto* target = static_cast<Receiver*>(receiver);
        if constexpr (std::is_invocable_v<F&, Receiver*, Args...>)
            std::invoke(f, target, std::forward<Args>(args)...);
        else
            std::invoke(f, target);
    } else if constexpr (std::is_invocable_v<F&, Args...>) {
        std::invoke(f, std::forward<Args>(args)...);
    } else {
        std::invoke(f);
    }
}
} // namespace detail

// connect() whose slot runs guarded. The slot takes all of the signal's arguments or none;
// a member function slot is called on the context object.
template <class Sender, class Signal, class Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, QObject* context,
                                       Slot slot, Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(
        sender, signal, context,
        [slot = std::move(slot), context](auto&&... args) mutable -> void {
            runGuarded(
                [&] { detail::invokeSlot(slot, context, std::forward<decltype(args)>(args)...); });
        },
        type);
}

// Runs a key handler guarded. True when the key must go no further: the handler swallowed
// it, or it failed (the user has been told; the key must not act on top of that).
bool runKeyHandler(const std::function<bool(QKeyEvent&)>& handler, QKeyEvent& key) noexcept;

// Lets a function see the key events of a widget before the widget does (a form's key
// preview, for example). The handler runs guarded; it returns true to swallow the key.
class KeyFilter final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent&)>;
    // Owned by target; the filter also sees key releases when withReleases is set.
    static KeyFilter* install(QObject* target, Handler handler, bool withReleases = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* target, Handler handler, bool withReleases);

    Handler m_handler;
    bool m_withReleases;
};

// The hourglass cursor for as long as the scope lasts, however it is left.
class WaitCursor final {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace kolva::ui
