#include "platform/ui/buttons.h"

namespace kolva::ui {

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
