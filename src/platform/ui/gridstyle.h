#pragma once

#include <QColor>
#include <QFont>

namespace kolva::ui {

// The look a screen gives a grid view: its font, the rows' backgrounds (even rows counted
// from 1, as a user counts them), the focused row and the column titles. Invalid colours and
// an empty font family keep the grid's own.
struct GridStyle {
    QFont font{QString()};
    QColor content{Qt::white};
    QColor evenRows{};
    QColor selection{10, 36, 106};
    QColor selectionText{Qt::white};
    QColor text{Qt::black};
    QColor header{};
};

} // namespace kolva::ui
