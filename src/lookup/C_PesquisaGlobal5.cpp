#include "lookup/C_PesquisaGlobal5.h"
#include "framework/KeyPreview.h"

#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>

using kolva::ui::connectGuarded;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TPesquisaGlobalBase(
          {{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, true, true},
          parent) {
    setObjectName("F_PesquisaGlobal5");
    resize(540, 438);
    m_toolbar.addDivider("ToolButton2", 8);
    ToolButton2 = ToolBar2->findChild<QWidget*>("ToolButton2");
    Panel2 = new QFrame(ToolBar2);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedSize(1, 26);
    Panel2->setAutoFillBackground(true);
    // After the divider, before the tool bar's closing stretch.
    auto* strip = static_cast<QHBoxLayout*>(ToolBar2->layout());
    strip->insertWidget(strip->count() - 1, Panel2);
    B_Localiza = m_toolbar.addButton("B_Localiza", "&Localizar", 65, 26, "Localiza um registro");
    B_Localiza->setEnabled(false);
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Localizar1 = PopupMenu2->addAction("Localizar\tEnter");
    Localizar1->setObjectName("Localizar1");
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const QVariantMap& Valores, int ResultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), Valores);
}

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

void TF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

bool TF_PesquisaGlobal5::FormKeyDown(QKeyEvent& key) {
    if (key.key() == Qt::Key_F3) {
        if (Pesquisar1->isEnabled())
            Pesquisar1Click();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        Cancela1Click();
        return true;
    }
    if (!isEnter(key))
        return false;
    // The search box has a menu of its own; every other control falls to the form's.
    if (activeControl() == Word_Search)
        Localizar1Click();
    else
        OK1Click();
    return true;
}
