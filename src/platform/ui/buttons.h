#pragma once

#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

class QAction;

namespace kolva::ui {

// A push button; its own class so forms can tell buttons from speed buttons.
class Button final : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& text, QWidget* parent = nullptr);
};

// A flat tool button as toolbars and lookup buttons use; it never takes the focus, so the
// control being edited keeps it while the button acts.
class SpeedButton final : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    explicit SpeedButton(const QString& text, QWidget* parent = nullptr);
};

// The application style's standard icon, made once per application: the style makes it
// anew at every call, in several sizes, which cost a form with a few of them milliseconds.
[[nodiscard]] QIcon standardIcon(QStyle::StandardPixmap glyph);

// A flat speed button, named for its form, showing one of the style's standard icons.
SpeedButton* iconButton(const char* name, QStyle::StandardPixmap glyph, QWidget* parent);

// Keeps the action enabled exactly while the widget is: a menu entry that does what a
// button does looks as the button does.
void enabledLike(QAction* action, QWidget* widget);

} // namespace kolva::ui
