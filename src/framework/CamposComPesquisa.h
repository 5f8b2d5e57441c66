#pragma once

#include <functional>
#include <vector>

class QObject;

namespace kolva::ui {
class DBEdit;
class SpeedButton;
} // namespace kolva::ui

// A code field of a record-editing form and its lookup button.
struct CampoComPesquisa {
    kolva::ui::DBEdit* edit;
    std::function<void()> exit;
    kolva::ui::SpeedButton* button;
    std::function<void()> click;
};

// The field's exit check on leaving it, the button's click guarded, and F3 in the field
// clicking the button while it is enabled.
void LigaCamposComPesquisa(QObject* form, const std::vector<CampoComPesquisa>& campos);
