#pragma once

#include "platform/ui/gridview.h"

#include <QLabel>
#include <QWidget>

namespace kolva::test {

// What a user reads on a screen, or "<no NAME>" when the screen lacks it, so that a missing
// widget shows in the comparison instead of stopping the test.

// The title a grid shows over the column of a field.
inline QString titulo(const ui::GridView* grid, const QString& campo) {
    const int i = grid->columnIndex(campo);
    return i < 0 ? "<no " + campo + ">"
                 : grid->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The text of a named label of a form.
inline QString rotulo(const QWidget& form, const char* nome) {
    const auto* l = form.findChild<QLabel*>(nome);
    return l ? l->text() : QString("<no %1>").arg(nome);
}

} // namespace kolva::test
