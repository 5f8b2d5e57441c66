/*
 * Runs a lookup on the shared base dialog, with the search button placed in the toolbar. Both
 * forms of Open end in abre, one with an order field and the other with parameter values. The
 * button, the menu and the keys lead to B_LocalizaClick, which starts pesquisa.
 */
#include "lookup/C_PesquisaGlobal5.h"

#include "framework/KeyPreview.h"
#include "lookup/PesquisaControles.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>

using kolva::ui::connectGuarded;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TPesquisaGlobalBase({kolva::lookup::kOperadores5, true, true}, parent) {
    setObjectName("F_PesquisaGlobal5");
    resize(540, 438);
    const kolva::lookup::BotaoLocalizar localizar = kolva::lookup::adicionaLocalizar(m_toolbar);
    ToolButton2 = localizar.ToolButton2;
    Panel2 = localizar.Panel2;
    B_Localiza = localizar.B_Localiza;
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });

    const kolva::lookup::MenuCaixa menu = kolva::lookup::menuCaixa(this, Word_Search);
    PopupMenu2 = menu.PopupMenu2;
    Localizar1 = menu.Localizar1;
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const QVariantMap& Valores, int ResultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style) {
    // The empty QString holds the place of the order field, so that Valores lands in the argument
    // after it.
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), Valores);
}

// B_Localiza belongs to this class, so the base cannot hide it along with its own search controls;
// without the second line it would stay visible in a lookup that has no search.
void TF_PesquisaGlobal5::mostraPesquisa(bool on) {
    TPesquisaGlobalBase::mostraPesquisa(on);
    B_Localiza->setVisible(on);
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    pesquisa();
}

void TF_PesquisaGlobal5::OK1Click() {
    B_OKClick();
}

void TF_PesquisaGlobal5::Cancela1Click() {
    B_CancelaClick();
}

// A click from a menu or a key acts even while the button is disabled: only the mouse is
// kept off an empty search.
void TF_PesquisaGlobal5::Pesquisar1Click() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5::Localizar1Click() {
    B_LocalizaClick();
    focaGrade();
}

// Any character counts, even a single blank; only an empty box disables the button.
void TF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// The handlers travel as callbacks, so the key rules stay in teclaPesquisa while the actions
// remain this dialog's own methods.
bool TF_PesquisaGlobal5::FormKeyDown(QKeyEvent& key) {
    return kolva::lookup::teclaPesquisa(
        key, {Word_Search, Pesquisar1, [this] { Pesquisar1Click(); }, [this] { Localizar1Click(); },
              [this] { OK1Click(); }, [this] { Cancela1Click(); }});
}
