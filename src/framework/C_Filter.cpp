/*
 * Builds a small dialog with two buttons in a tool strip and hands Enter to the shared key rule.
 * Both click handlers merely close the dialog and record nothing about which one ran, so a derived
 * dialog that needs the answer overrides them.
 */
#include "framework/C_Filter.h"

#include "platform/ui/buttons.h"
#include "platform/ui/guard.h"

#include <QKeyEvent>

TFilter::TFilter(QWidget* parent)
    : QDialog(parent)
    , m_toolbar(ToolbarFrame::build(this, false, 25)) {
    ClientArea = m_toolbar.ClientArea;
    setObjectName("Filter");
    setWindowTitle("Filter");
    resize(356, 148);
    Panel_ToolBar = m_toolbar.Panel_ToolBar;
    Bevel_Panel = m_toolbar.Bevel_Panel;
    Panel_TopToolBar = m_toolbar.Panel_TopToolBar;
    ToolBar1 = m_toolbar.ToolBar1;
    B_OK = m_toolbar.addButton("B_OK", "&OK", 76, 25);
    B_Cancela = m_toolbar.addButton("B_Cancela", "&Cancela", 76, 25);
    // The lambdas call the virtual handlers at click time, so a derived dialog's override is
    // reached although the connection is made here.
    kolva::ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    kolva::ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyPress(key); });
}

void TFilter::B_OKClick() {
    close();
}

void TFilter::B_CancelaClick() {
    close();
}

bool TFilter::FormKeyPress(QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    return handleEnterKey(this, EnterRule::Generation5);
}
