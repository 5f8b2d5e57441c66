/*
 * Builds the buttons of the forms, with a shared store of style icons and a way to tie an action's
 * enabled state to a widget. iconButton takes its picture through standardIcon, so buttons with
 * the same glyph share one cached icon. The helper objects are owned through Qt parents: the cache
 * by the application object, each follower by the widget it watches.
 */
#include "platform/ui/buttons.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>

namespace kolva::ui {

namespace {

// Lives with the widget; follows each change of its enabled state (its own or a parent's).
class EnabledFollower final : public QObject {
public:
    EnabledFollower(QAction* action, QWidget* widget)
        : QObject(widget)
        , m_action(action)
        , m_widget(widget) {
        widget->installEventFilter(this);
        // The filter only hears of later changes, so the state the widget has now is copied here.
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            follow();
        // False lets the widget handle the event as well.
        return false;
    }

private:
    void follow() {
        // The action may be destroyed before the widget; the QPointer then reads null and nothing
        // is done.
        if (m_action)
            m_action->setEnabled(m_widget->isEnabled());
    }

    QPointer<QAction> m_action;
    QWidget* m_widget;
};

// Dies with the application, and with it the icons it holds.
class IconCache final : public QObject {
public:
    using QObject::QObject;
    QHash<int, QIcon> icons;
};

} // namespace

QIcon standardIcon(QStyle::StandardPixmap glyph) {
    static QPointer<IconCache> cache;
    // When the application object deletes the cache the pointer turns null, so a later application
    // object gets a new cache instead of a dangling one.
    if (!cache)
        cache = new IconCache(QCoreApplication::instance());
    auto it = cache->icons.constFind(glyph);
    if (it == cache->icons.constEnd())
        it = cache->icons.insert(glyph, QApplication::style()->standardIcon(glyph));
    return *it;
}

SpeedButton* iconButton(const char* name, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* b = new SpeedButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(standardIcon(glyph));
    b->setAutoRaise(true);
    return b;
}

void enabledLike(QAction* action, QWidget* widget) {
    // Not kept here because the widget, as parent, deletes it.
    new EnabledFollower(action, widget);
}

Button::Button(QWidget* parent)
    : QPushButton(parent) {}

Button::Button(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {}

SpeedButton::SpeedButton(QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

SpeedButton::SpeedButton(const QString& text, QWidget* parent)
    : SpeedButton(parent) {
    setText(text);
}

} // namespace kolva::ui
