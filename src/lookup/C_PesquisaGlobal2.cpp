/*
 * Runs a lookup on the shared base dialog, adding a search button and a menu to the search panel.
 * Open passes the caller's statement to abre; the button, the menu and the keys start pesquisa,
 * and accepting or cancelling goes through the base's handlers. FormKeyDown decides by the focus
 * whether Enter searches or accepts.
 */
#include "lookup/C_PesquisaGlobal2.h"
#include "framework/KeyPreview.h"

#include "platform/ui/buttons.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>

using kolva::ui::connectGuarded;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TPesquisaGlobalBase(
          {{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}, false, false},
          parent) {
    setObjectName("F_PesquisaGlobal2");
    resize(705, 440);
    B_Pesquisa = new kolva::ui::SpeedButton("&Pesquisar", Panel1);
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setGeometry(560, 17, 81, 21);
    connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });

    // The search panel's menu: it serves the search box and both lists.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Localizar1 = PopupMenu2->addAction("&Localizar\tEnter");
    Localizar1->setObjectName("Localizar1");
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    // The casts give the list one element type, which a QFrame pointer and an Edit pointer would
    // not deduce by themselves.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Word_Search)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu2->popup(w->mapToGlobal(at)); });
    }
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    // The last argument is the order field, which this dialog leaves empty.
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    pesquisa();
}

void TF_PesquisaGlobal2::Localizar1Click() {
    B_PesquisaClick();
    focaGrade();
}

// Escape cancels from any control. F3 counts as handled even while Pesquisar1 is disabled, so it
// goes no further. Enter searches from the panel and accepts from the grid; on a radio button or
// elsewhere it returns false.
bool TF_PesquisaGlobal2::FormKeyDown(QKeyEvent& key) {
    if (key.key() == Qt::Key_F3) {
        if (Pesquisar1->isEnabled())
            B_PesquisaClick();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        B_CancelaClick();
        return true;
    }
    if (!isEnter(key))
        return false;
    QWidget* focus = activeControl();
    if (focus && Panel1->isAncestorOf(focus) && !qobject_cast<QRadioButton*>(focus)) {
        Localizar1Click();
        return true;
    }
    if (focus && (focus == DBGrid1 || DBGrid1->isAncestorOf(focus))) {
        B_OKClick();
        return true;
    }
    return false;
}
