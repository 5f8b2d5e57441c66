/*
 * Adds a leave button, a context menu with an Escape shortcut, and Enter handling to either
 * generation of the global frame. The template takes the frame as its base class and an EnterRule
 * that selects captions, button width and key behaviour. Escape triggers the menu action, which
 * clicks the button, which runs the frame's closing handler, so the ways out built here meet in
 * B_SairClick.
 */
#include "framework/C_Form.h"

#include "platform/ui/buttons.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

template <class Frame>
SingleForm<Frame>::SingleForm(QWidget* parent, EnterRule rule)
    : Frame(parent)
    , m_rule(rule) {
    this->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const bool gen5 = rule == EnterRule::Generation5;
    B_Sair = this->m_toolbar.addButton("B_Sair", "&Sair", gen5 ? 65 : 80, 26,
                                       gen5 ? "Fechar a tela" : "Cerra la pantalla");
    kolva::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Sair1 = PopupMenu3->addAction(gen5 ? "&Sair" : "&Salir");
    Sair1->setObjectName("Sair1");
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    this->addAction(Sair1); // the form's own menu: its shortcut works from every control
    kolva::ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyPress(key); });
    // Pending events are not let through here: a handler already queued would reach a form
    // still half built.
}

template <class Frame> bool SingleForm<Frame>::FormKeyPress(QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    return handleEnterKey(this, m_rule);
}

template <class Frame> void SingleForm<Frame>::B_SairClick() {
    Frame::B_SairClick();
}

template <class Frame> void SingleForm<Frame>::Sair1Click() {
    // Goes through the button and not straight to B_SairClick: a disabled button ignores click(),
    // so disabling B_Sair turns Escape off as well.
    B_Sair->click();
}

template <class Frame> void SingleForm<Frame>::showEvent(QShowEvent* event) {
    Frame::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; FormShow does not run for those.
    if (!event->spontaneous())
        kolva::ui::runGuarded([this] { FormShow(); });
}

template <class Frame> void SingleForm<Frame>::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu3->popup(event->globalPos());
}

// The member definitions live in this source file, so each frame type needs its explicit
// instantiation here; a further frame without one would fail to link.
template class SingleForm<TF_Global_Form>;
template class SingleForm<TF_Global_Form5>;

TF_Single_Form::TF_Single_Form(QWidget* parent)
    : SingleForm<TF_Global_Form>(parent, EnterRule::Generation1) {
    setObjectName("F_Single_Form");
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : SingleForm<TF_Global_Form5>(parent, EnterRule::Generation5) {
    setObjectName("F_Single_Form5");
    B_Sair->move(1, B_Sair->y());
}
