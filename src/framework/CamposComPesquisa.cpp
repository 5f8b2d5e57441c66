/*
 * Wires code fields to their lookup buttons, so that a click and F3 in the field take the same
 * guarded path.
 */
#include "framework/CamposComPesquisa.h"

#include "platform/ui/buttons.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/guard.h"

#include <QKeyEvent>

void LigaCamposComPesquisa(QObject* form, const std::vector<CampoComPesquisa>& campos) {
    for (const auto& c : campos) {
        c.edit->onExit = c.exit;
        kolva::ui::connectGuarded(c.button, &QToolButton::clicked, form, c.click);
        // The button pointer is captured by value, because the filter outlives the loop variable
        // and perhaps the caller's vector.
        kolva::ui::KeyFilter::install(c.edit, [button = c.button](QKeyEvent& key) {
            if (key.key() != Qt::Key_F3 || key.modifiers() != Qt::NoModifier ||
                !button->isEnabled())
                return false;
            button->click();
            return true;
        });
    }
}
