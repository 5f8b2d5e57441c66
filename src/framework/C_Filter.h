#pragma once

#include "framework/KeyPreview.h"
#include "framework/ToolbarFrame.h"

#include <QDialog>

// The small OK/Cancel dialogs: "&OK" and "&Cancela" in the tool strip, Enter to the next
// control.
class TFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    // Swallows the key when it returns true.
    virtual bool FormKeyPress(QKeyEvent& key);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    QWidget* ClientArea;
    kolva::ui::SpeedButton* B_OK;
    kolva::ui::SpeedButton* B_Cancela;

protected:
    ToolbarFrame m_toolbar;
};
