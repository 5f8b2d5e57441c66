#pragma once

#include "framework/ToolbarFrame.h"

#include <QDialog>

// The frame every ordinary screen shares: the white tool strip at the top and the client
// area below it. Generation 1.
class TF_Global_Form : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    virtual void B_SairClick();

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    // Where a derived form puts its own controls.
    QWidget* ClientArea;

protected:
    TF_Global_Form(QWidget* parent, bool generation5);
    ToolbarFrame m_toolbar;
};

// The same frame, generation 5: a one-pixel separator opens the tool bar.
class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_Separator_1;
};
