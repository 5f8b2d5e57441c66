#include "platform/ui/application.h"

#include "platform/db/errors.h"
#include "platform/ui/services.h"

#include <QCoreApplication>
#include <QDialog>
#include <QScopedValueRollback>

#include <algorithm>
#include <stdexcept>

namespace kolva::ui {

Application& Application::instance() {
    static Application s_application;
    return s_application;
}

Application::~Application() {
    // Widgets cannot be destroyed once the host's QApplication is gone; at that point the
    // process is ending and leaving them is the safe choice.
    if (QCoreApplication::instance())
        freeAll();
    else
        for (Entry& e : m_entries)
            (void)e.object.release();
}

void Application::take(const QString& name, std::unique_ptr<QObject> object,
                       std::function<void()> clearRef) {
    QObject* raw = object.get();
    // Destroyed by someone else (a parent, deleteLater): stop owning it.
    connect(raw, &QObject::destroyed, this, [this, raw] { forget(raw); });
    m_entries.push_back({name, std::move(object), std::move(clearRef)});
}

void Application::forget(const QObject* object) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [object](const Entry& e) { return e.object.get() == object; });
    if (it == m_entries.end())
        return;
    (void)it->object.release();
    if (it->clearRef)
        it->clearRef();
    m_entries.erase(it);
}

QObject* Application::find(const QString& name) const {
    for (const Entry& e : m_entries)
        if (!name.isEmpty() && e.name == name)
            return e.object.get();
    return nullptr;
}

bool Application::owns(const QObject* object) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [object](const Entry& e) { return e.object.get() == object; });
}

QStringList Application::names() const {
    QStringList result;
    for (const Entry& e : m_entries)
        result << e.name;
    return result;
}

void Application::destroy(Entry entry) {
    if (entry.clearRef)
        entry.clearRef();
    entry.object->disconnect(this);
    // A window shown modally is inside its own event loop: freed now, the code after its
    // exec would run on freed memory. Hidden, its loop ends; it goes once control is back
    // in the loop that released it.
    auto* dialog = qobject_cast<QDialog*>(entry.object.get());
    if (dialog && dialog->isVisible() && dialog->windowModality() != Qt::NonModal) {
        dialog->hide();
        entry.object.release()->deleteLater();
        return;
    }
    entry.object.reset();
}

void Application::release(const QString& name) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&name](const Entry& e) { return !name.isEmpty() && e.name == name; });
    if (it == m_entries.end())
        return;
    Entry entry = std::move(*it);
    m_entries.erase(it);
    destroy(std::move(entry));
}

void Application::release(const QObject* object) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [object](const Entry& e) { return e.object.get() == object; });
    if (it == m_entries.end())
        return;
    Entry entry = std::move(*it);
    m_entries.erase(it);
    destroy(std::move(entry));
}

void Application::freeAll() {
    // One at a time from the front: a destructor may still look at the later objects.
    while (!m_entries.empty()) {
        Entry entry = std::move(m_entries.front());
        m_entries.erase(m_entries.begin());
        destroy(std::move(entry));
    }
}

void Application::freeAllExcept(const QString& name) {
    for (;;) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&name](const Entry& e) { return e.name != name; });
        if (it == m_entries.end())
            return;
        Entry entry = std::move(*it);
        m_entries.erase(it);
        destroy(std::move(entry));
    }
}

Application::Action::Action() {
    instance().m_lostShown.push_back(false);
}

Application::Action::~Action() {
    instance().m_lostShown.pop_back();
}

namespace {

// The error itself when it is the one being handled, so a waiting error keeps its kind;
// otherwise its text.
std::exception_ptr keep(const std::exception& error) {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            if (&e == &error)
                return current;
        } catch (...) {
        }
    }
    return std::make_exception_ptr(std::runtime_error(error.what()));
}

} // namespace

void Application::handleException(const std::exception& error) noexcept {
    if (dynamic_cast<const db::ConnectionLost*>(&error) && !m_lostShown.empty()) {
        if (m_lostShown.back())
            return;
        // Every action around this one has now told the user too.
        std::fill(m_lostShown.begin(), m_lostShown.end(), true);
    }
    if (m_showing) {
        try {
            m_waiting.push_back(keep(error));
        } catch (...) {
            // Out of memory: the error on screen is all the user gets.
        }
        return;
    }
    const QScopedValueRollback showing(m_showing, true);
    show(error);
    while (!m_waiting.empty()) {
        const std::exception_ptr next = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        try {
            std::rethrow_exception(next);
        } catch (const std::exception& e) {
            show(e);
        } catch (...) {
        }
    }
}

void Application::handleUnknownException() noexcept {
    static const char* const text =
        QT_TRANSLATE_NOOP("kolva::ui::Application", "Ocorreu um erro desconhecido.");
    try {
        handleException(std::runtime_error(
            QCoreApplication::translate("kolva::ui::Application", text).toStdString()));
    } catch (...) {
        showDefault(QString::fromLatin1(text));
    }
}

void Application::show(const std::exception& error) noexcept {
    if (m_handler) {
        try {
            m_handler(error);
            return;
        } catch (...) {
            // A handler that fails itself must still let the user see the first error.
        }
    }
    showDefault(QString::fromUtf8(error.what()));
}

void Application::showDefault(const QString& text) noexcept {
    try {
        services().message(MessageKind::Error, text);
    } catch (...) {
        // Nothing is left to tell the user with; the event loop must go on regardless.
    }
}

} // namespace kolva::ui
