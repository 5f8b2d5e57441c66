/*
 * Builds the tool bar part, letter-case buttons and context menus that lookup dialogs share, and
 * sends their key presses to the right action. The builders give each new widget or menu a Qt
 * parent that owns it and return structs of plain pointers; connecting the actions is left to the
 * caller. The menus only show their keys, so a key press takes effect through teclaPesquisa(),
 * which calls one of the caller's callbacks.
 */
#include "lookup/PesquisaControles.h"

#include "framework/KeyPreview.h"
#include "framework/ToolbarFrame.h"
#include "platform/ui/abort.h"
#include "platform/ui/buttons.h"
#include "platform/ui/services.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace kolva::lookup {

QAction* menuItem(QMenu* menu, const QString& name, const QString& caption,
                  const QKeySequence& shortcut) {
    // QMenu draws the text after the tab in its shortcut column: "&Localizar" with Qt::Key_F3
    // becomes "&Localizar", a tab and "F3".
    auto* a = menu->addAction(caption + '\t' + shortcut.toString(QKeySequence::NativeText));
    a->setObjectName(name);
    return a;
}

void recusaNul(QLineEdit* caixa) {
    // A QString stores its length, so a NUL can sit in the middle of the text and is still found
    // here.
    if (!caixa->text().contains(QChar(0)))
        return;
    kolva::ui::services().message(kolva::ui::MessageKind::Warning, kMensagemNul);
    caixa->setFocus();
    kolva::ui::abort();
}

namespace {

QRadioButton* botaoCaixa(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

void abreMenuEm(QWidget* owner, QMenu* menu) {
    // Qt emits customContextMenuRequested only under this policy. The position it carries is not
    // in screen coordinates, which popup() needs, hence mapToGlobal().
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, menu,
                     [owner, menu](const QPoint& at) { menu->popup(owner->mapToGlobal(at)); });
}

} // namespace

BotaoLocalizar adicionaLocalizar(ToolbarFrame& toolbar) {
    BotaoLocalizar b;
    toolbar.addDivider("ToolButton2", 8);
    b.ToolButton2 = toolbar.ToolBar1->findChild<QWidget*>("ToolButton2");
    b.Panel2 = new QFrame(toolbar.ToolBar1);
    b.Panel2->setObjectName("Panel2");
    b.Panel2->setFixedSize(1, 26);
    b.Panel2->setAutoFillBackground(true);
    // After the divider, before the tool bar's closing stretch.
    auto* strip = static_cast<QHBoxLayout*>(toolbar.ToolBar1->layout());
    // With five items in the strip the index is 4, so the last one moves to 5 and stays last.
    strip->insertWidget(strip->count() - 1, b.Panel2);
    b.B_Localiza = toolbar.addButton("B_Localiza", "&Localizar", 65, 26, "Localiza um registro");
    b.B_Localiza->setEnabled(false);
    return b;
}

// The third button needs no parameter: whatever is neither of these two counts as upper case, even
// when no button is checked.
ModoCaixa modoCaixa(const QRadioButton* minusculas, const QRadioButton* identico) {
    if (minusculas->isChecked())
        return ModoCaixa::Minusculas;
    if (identico->isChecked())
        return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

BotoesCaixa botoesCaixa(QWidget* parent) {
    BotoesCaixa b;
    b.RadioMaiuscula = botaoCaixa("RadioMaiuscula", "&Maiúsculas", parent);
    b.RadioMinuscula = botaoCaixa("RadioMinuscula", "Mi&núsculas", parent);
    b.RadioIdentico = botaoCaixa("RadioIdentico", "&Idêntico", parent);
    // Radio buttons with the same parent exclude each other, so checking one of the others clears
    // this one. Any further radio button put directly into the same parent would join the group.
    b.RadioMaiuscula->setChecked(true);
    return b;
}

MenuPesquisa menuPesquisa(QWidget* form, QWidget* grid) {
    MenuPesquisa m;
    m.PopupMenu1 = new QMenu(form);
    m.PopupMenu1->setObjectName("PopupMenu1");
    m.Pesquisar1 = menuItem(m.PopupMenu1, "Pesquisar1", "&Localizar", Qt::Key_F3);
    m.N1 = m.PopupMenu1->addSeparator();
    m.N1->setObjectName("N1");
    m.OK1 = menuItem(m.PopupMenu1, "OK1", "OK", Qt::Key_Return);
    m.Cancela1 = menuItem(m.PopupMenu1, "Cancela1", "Cancela", Qt::Key_Escape);
    // Form and grid open the same menu object, so enabling or disabling an item shows in both
    // places.
    abreMenuEm(form, m.PopupMenu1);
    abreMenuEm(grid, m.PopupMenu1);
    return m;
}

MenuCaixa menuCaixa(QWidget* form, QLineEdit* caixa) {
    MenuCaixa m;
    m.PopupMenu2 = new QMenu(form);
    m.PopupMenu2->setObjectName("PopupMenu2");
    m.Localizar1 = m.PopupMenu2->addAction("Localizar\tEnter");
    m.Localizar1->setObjectName("Localizar1");
    // The custom policy set here replaces the line edit's standard menu with this one.
    abreMenuEm(caixa, m.PopupMenu2);
    return m;
}

bool teclaPesquisa(const QKeyEvent& key, const TeclasPesquisa& teclas) {
    if (key.key() == Qt::Key_F3) {
        // F3 counts as used even while its item is disabled, so the key goes no further.
        if (teclas.pesquisar->isEnabled())
            teclas.pesquisa();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        teclas.cancela();
        return true;
    }
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; both act alike.
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    if (activeControl() == teclas.caixa)
        teclas.localiza();
    else
        teclas.ok();
    return true;
}

} // namespace kolva::lookup
