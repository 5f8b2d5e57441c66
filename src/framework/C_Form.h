#pragma once

#include "framework/C_Global_Form.h"
#include "framework/KeyPreview.h"

class QAction;
class QMenu;
class QKeyEvent;

namespace kolva::ui {
class SpeedButton;
}

// What the single forms of both generations share: "&Sair", Escape through Sair1, Enter to
// the next control. Creation and destruction are the constructor and destructor: a derived
// form's own runs after (before) the base's, as an inherited handler would.
template <class Frame> class SingleForm : public Frame {
public:
    explicit SingleForm(QWidget* parent, EnterRule rule);

    // Runs each time the form is shown; a derived form calls the inherited one.
    virtual void FormShow() {}
    // Swallows the key when it returns true.
    virtual bool FormKeyPress(QKeyEvent& key);
    void B_SairClick() override;
    virtual void Sair1Click();

    kolva::ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    EnterRule m_rule;
};

// Generation 1 single form.
class TF_Single_Form : public SingleForm<TF_Global_Form> {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);
};

// Generation 5 single form.
class TF_Single_Form5 : public SingleForm<TF_Global_Form5> {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
};
