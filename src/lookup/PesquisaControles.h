#pragma once

#include "lookup/PesquisaComum.h"

#include <QString>

#include <functional>

class QAction;
class QKeySequence;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QWidget;
struct ToolbarFrame;

namespace kolva::ui {
class SpeedButton;
}

// Controls and keys the generation-5 lookup dialogs share, whatever grid they show.
namespace kolva::lookup {

// A menu item that shows its key without registering it: the form's own key handling
// decides which control the key serves, and a registered shortcut would clash with the
// other lookup dialogs' menus.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption,
                  const QKeySequence& shortcut);

// The database stores no NUL character and the value would be cut at it: a search box that
// holds one is refused with a message, the focus put into it, and the action ends silently.
void recusaNul(QLineEdit* caixa);
inline const QString kMensagemNul =
    QStringLiteral("O texto da pesquisa contém um caractere nulo, que não pode ser pesquisado.");

// The tool bar's search part: a divider, a one-pixel separator and "&Localizar", disabled
// until something is typed.
struct BotaoLocalizar {
    QWidget* ToolButton2 = nullptr;
    QFrame* Panel2 = nullptr;
    kolva::ui::SpeedButton* B_Localiza = nullptr;
};
[[nodiscard]] BotaoLocalizar adicionaLocalizar(ToolbarFrame& toolbar);

// The letter-case mode the buttons choose.
[[nodiscard]] ModoCaixa modoCaixa(const QRadioButton* minusculas, const QRadioButton* identico);

// The letter-case buttons, "&Maiúsculas" checked.
struct BotoesCaixa {
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
};
[[nodiscard]] BotoesCaixa botoesCaixa(QWidget* parent);

// The context menu of the form and its grid: "&Localizar" (F3), OK (Enter), Cancela (Escape).
struct MenuPesquisa {
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* N1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
};
[[nodiscard]] MenuPesquisa menuPesquisa(QWidget* form, QWidget* grid);

// The search box's own menu: "Localizar" (Enter).
struct MenuCaixa {
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;
};
[[nodiscard]] MenuCaixa menuCaixa(QWidget* form, QLineEdit* caixa);

// What the keys of a generation-5 dialog reach. A shortcut serves the control owning its
// menu and the controls inside it: Enter searches from the search box and accepts anywhere
// else; F3 searches while its menu item is enabled; Escape cancels.
struct TeclasPesquisa {
    QWidget* caixa = nullptr;
    const QAction* pesquisar = nullptr;
    std::function<void()> pesquisa, localiza, ok, cancela;
};
// True when the key was used.
bool teclaPesquisa(const QKeyEvent& key, const TeclasPesquisa& teclas);

} // namespace kolva::lookup
