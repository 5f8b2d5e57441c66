#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kolva::ui {

using ExceptionHandler = std::function<void(const std::exception&)>;

// The library's own application object. The host owns QApplication; this object owns what
// the library keeps alive between the host's calls and decides how failures are shown.
class Application final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static Application& instance();
    ~Application() override;

    // Takes ownership of object under name (which may be empty). When given, *globalRef is
    // cleared before the object is destroyed, and also when someone else destroys it.
    template <class T>
    T* adopt(const QString& name, std::unique_ptr<T> object, T** globalRef = nullptr);

    // Creates a form owned by this object. globalRef already points at the form while its
    // constructor runs, so code in the constructor may reach the form through it.
    template <class T, class... Args> T* createForm(T*& globalRef, Args&&... args);
    // createForm under a name, for the objects the library keeps until freeAll.
    template <class T, class... Args>
    T* createNamed(const QString& name, T*& globalRef, Args&&... args);

    [[nodiscard]] QObject* find(const QString& name) const;
    [[nodiscard]] bool owns(const QObject* object) const;
    // The owned objects' names in the order freeAll frees them (unnamed ones as "").
    [[nodiscard]] QStringList names() const;

    // Frees one object: its global reference is cleared first.
    void release(const QString& name);
    void release(const QObject* object);
    template <class T> void destroyForm(T*& globalRef);
    // Frees every owned object in the order they were taken.
    void freeAll();
    // Frees every object but the named one, in creation order: what the others still need
    // in their destructors (the session's connection) goes last.
    void freeAllExcept(const QString& name);

    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }
    [[nodiscard]] const ExceptionHandler& exceptionHandler() const { return m_handler; }
    // Shows a failure through the handler, or a plain error message while none is set.
    // A lost connection is shown once per action: not again when a handler the action
    // started has already shown it.
    // A failure while another is on screen waits until that one is closed: a modal error
    // form is never opened over itself.
    void handleException(const std::exception& error) noexcept;
    void handleUnknownException() noexcept;
    // Whether a failure is being shown now; handlers that would only fail again wait.
    [[nodiscard]] bool errorOnScreen() const { return m_showing; }

    // One guarded event handler, for as long as it runs: an action of the user's.
    class Action final {
    public:
        Action();
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;
    };

private:
    Application() = default;

    struct Entry {
        QString name;
        std::unique_ptr<QObject> object;
        std::function<void()> clearRef;
    };

    void take(const QString& name, std::unique_ptr<QObject> object, std::function<void()> clearRef);
    void forget(const QObject* object);
    void destroy(Entry entry);
    void show(const std::exception& error) noexcept;
    static void showDefault(const QString& text) noexcept;

    std::vector<Entry> m_entries;
    ExceptionHandler m_handler;
    // For each running action, outermost first: whether it has shown a lost connection.
    std::vector<bool> m_lostShown;
    bool m_showing = false;
    std::vector<std::exception_ptr> m_waiting;
};

template <class T>
T* Application::adopt(const QString& name, std::unique_ptr<T> object, T** globalRef) {
    static_assert(std::is_base_of_v<QObject, T>);
    T* raw = object.get();
    if (globalRef)
        *globalRef = raw;
    std::function<void()> clear;
    if (globalRef)
        clear = [globalRef, raw] {
            if (*globalRef == raw)
                *globalRef = nullptr;
        };
    take(name, std::move(object), std::move(clear));
    return raw;
}

template <class T, class... Args> T* Application::createForm(T*& globalRef, Args&&... args) {
    return createNamed(QString(), globalRef, std::forward<Args>(args)...);
}

template <class T, class... Args>
T* Application::createNamed(const QString& name, T*& globalRef, Args&&... args) {
    static_assert(std::is_base_of_v<QObject, T>);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // Storage first, reference second, construction last: the reference then holds the
    // address the object will have. A plain delete later frees it as from new T.
    void* storage = ::operator new(sizeof(T));
    globalRef = static_cast<T*>(storage);
    T* form = nullptr;
    try {
        form = ::new (storage) T(std::forward<Args>(args)...);
    } catch (...) {
        globalRef = nullptr;
        ::operator delete(storage, sizeof(T));
        throw;
    }
    return adopt(name, std::unique_ptr<T>(form), &globalRef);
}

template <class T> void Application::destroyForm(T*& globalRef) {
    T* form = globalRef;
    globalRef = nullptr;
    if (form)
        release(form);
}

} // namespace kolva::ui
