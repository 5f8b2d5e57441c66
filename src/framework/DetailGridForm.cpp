/*
 * Carries the record-editing dialog behind the generation-specific forms: it builds the controls,
 * runs the modal session on the caller's query, and stores or deletes through cached updates
 * inside a transaction. Buttons and menu items go through replaceable handler fields, which the
 * read-only mode partly relies on: it empties OnShow, records each affected control's state and
 * puts all of it back on undo. Closing by button, Escape or window frame ends in closeEvent, where
 * FormClose may refuse. A mode operation must set MainTable before anything touches the record.
 */
#include "framework/DetailGridForm.h"

#include "framework/KeyPreview.h"
#include "framework/ToolbarFrame.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

#include <algorithm>

using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::ui::MessageButtons;
using kolva::ui::MessageResult;

namespace {

// Each flag denies an operation; coalesce turns a null from the package into 0, which
// readPermissions takes as not denied.
const QString kPermissoes =
    QStringLiteral("SELECT coalesce(pkg_kolva.get_no_insert(),0) NO_INSERT, "
                   "coalesce(pkg_kolva.get_no_update(),0) NO_UPDATE, "
                   "coalesce(pkg_kolva.get_no_delete(),0) NO_DELETE from DUAL");

const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");
const QString kGridView = QStringLiteral("TcxGridDBTableView");

bool isEditing(const Query* table) {
    return table &&
           (table->state() == DataSetState::Edit || table->state() == DataSetState::Insert);
}

// A menu item is an action placed in a menu; a menu's own action is not one.
bool inAMenu(const QAction* action) {
    const auto holders = action->associatedObjects();
    return std::any_of(holders.begin(), holders.end(), [](QObject* o) {
        return qobject_cast<QMenu*>(o) != nullptr || qobject_cast<QMenuBar*>(o) != nullptr;
    });
}

// The kinds the read-only mode turns off, by exact class: a descendant is another kind.
QString savedClassOf(const QObject* object) {
    // Comparing meta-object addresses matches the exact class, whereas qobject_cast would accept
    // descendants too.
    const QMetaObject* meta = object->metaObject();
    if (meta == &kolva::ui::SpeedButton::staticMetaObject)
        return kSpeedButton;
    if (meta == &kolva::ui::DBGrid::staticMetaObject)
        return kDBGrid;
    if (meta == &kolva::ui::GridView::staticMetaObject)
        return kGridView;
    if (meta == &QAction::staticMetaObject && inAMenu(static_cast<const QAction*>(object)))
        return kMenuItem;
    return {};
}

// Grids are made read-only, not disabled: their rows can still be read and scrolled.
bool isGridKind(const QString& kind) {
    return kind == kDBGrid || kind == kGridView;
}

bool gridReadOnly(const QObject* grid) {
    if (const auto* view = qobject_cast<const kolva::ui::GridView*>(grid))
        return view->isReadOnly();
    // Whatever is not a GridView is taken for a DBGrid unchecked, so callers must first have
    // established the kind with isGridKind.
    return static_cast<const kolva::ui::DBGrid*>(grid)->isReadOnly();
}

void setGridReadOnly(QObject* grid, bool on) {
    if (auto* view = qobject_cast<kolva::ui::GridView*>(grid))
        view->setReadOnly(on);
    else
        static_cast<kolva::ui::DBGrid*>(grid)->setReadOnly(on);
}

// Everything the form holds, depth first in creation order; another window (a form the
// form created) holds its own controls, a popup menu belongs to the form.
void collectOwned(const QObject* parent, std::vector<QObject*>& out) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        // A parent is listed before its children.
        out.push_back(child);
        collectOwned(child, out);
    }
}

void setEnabledState(QObject* object, bool enabled) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setEnabled(enabled);
}

bool enabledState(const QObject* object) {
    if (auto* widget = qobject_cast<const QWidget*>(object))
        return widget->isEnabled();
    if (auto* action = qobject_cast<const QAction*>(object))
        return action->isEnabled();
    return false;
}

bool insideGridView(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<kolva::ui::GridView*>(w))
            return true;
        // The walk ends at the window, so a grid view around a separate child window does not
        // count.
        if (w->isWindow())
            break;
    }
    return false;
}

// A copy runs, so a handler may detach itself (or another) while it runs.
void runHandler(const std::function<void()>& handler) {
    if (auto copy = handler)
        copy();
}

QKeySequence pressedKeys(const QKeyEvent& key) {
    // Keypad Enter is folded into Return and the keypad modifier dropped, so that both keys match
    // one shortcut: Alt with keypad Enter arrives as Key_Enter with Alt and Keypad set and becomes
    // Alt+Return.
    const Qt::Key code = key.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(key.key());
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, code));
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& keys) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(keys);
    return item;
}

// Claims the item menu's keys from the window's shortcuts while the focus is in the
// control, so that they arrive as key presses and the item menu acts on them.
class ItemMenuKeyClaim final : public QObject {
public:
    ItemMenuKeyClaim(QWidget* control, std::function<bool(const QKeyEvent&)> claims)
        : QObject(control)
        , m_claims(std::move(claims)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive
        // as an ordinary key press. Without this, Insert in a grid with the item menu would
        // trigger the form's own Novo1 and not Adiciona1.
        if (event->type() != QEvent::ShortcutOverride || !m_claims(*static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }

private:
    std::function<bool(const QKeyEvent&)> m_claims;
};

} // namespace

DetailGridForm::DetailGridForm(QWidget* parent, Generation generation)
    : kolva::ui::Translated<QDialog>(parent) {
    // The controls must exist before connectHandlers can attach to them.
    buildDesign(generation);
    connectHandlers();
    // The defaults do nothing; storing and deleting also cope with an emptied handler.
    OnCommit = [](bool) {};
    OnCancel = [] {};
}

DetailGridForm::~DetailGridForm() = default;

void DetailGridForm::buildDesign(Generation generation) {
    const bool gen5 = generation == Generation::Five;
    setObjectName(gen5 ? "F_DetailGrid5" : "F_DetailGrid2");
    setWindowTitle(objectName());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(gen5 ? QSize(525, 347) : QSize(535, 245));

    m_toolbar = ToolbarFrame::build(this, false);
    ToolbarFrame& frame = m_toolbar;
    Panel_ToolBar = frame.Panel_ToolBar;
    Bevel_Panel = frame.Bevel_Panel;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    ClientArea = frame.ClientArea;
    const int width = gen5 ? 65 : 76;
    if (gen5) {
        frame.addDivider("Template_Separator1", 5);
        // Found by object name, so the text must match the one given to addDivider; without a
        // frame shape the divider draws no line.
        ToolBar1->findChild<QFrame*>("Template_Separator1")->setFrameShape(QFrame::NoFrame);
    }
    B_Novo =
        frame.addButton("B_Novo", "&Novo", width, 26,
                        gen5 ? "Gravar e inserir um registro" : "Grava e insere um novo registro");
    B_Grava = frame.addButton("B_Grava", "&Grava", width, 26,
                              gen5 ? "Gravar e fechar a tela" : "Grava e fecha a tela");
    if (gen5)
        frame.addDivider("Template_Separator2", 8);
    B_Sair =
        frame.addButton("B_Sair", "&Sair", width, 26, gen5 ? "Fechar a janela" : "Fechar a tela");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Novo1 = addMenuItem(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(PopupMenu1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName("N1");
    Sair1 = addMenuItem(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    // The form's own menu: its keys work whichever control has the focus.
    for (QAction* item : {Novo1, Grava1, Sair1}) {
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
    }

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Adiciona1 = addMenuItem(PopupMenu2, "Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica1 =
        addMenuItem(PopupMenu2, "Modifica1", "&Modifica",
                    gen5 ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 =
        addMenuItem(PopupMenu2, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Shown in the menu; AttachPopupMenu2 makes them act in the control that uses it.
    for (QAction* item : PopupMenu2->actions())
        item->setShortcutContext(Qt::WidgetShortcut);
}

void DetailGridForm::connectHandlers() {
    using kolva::ui::connectGuarded;
    // The fields hold lambdas that call virtual methods when run, so overrides in derived forms
    // are reached. Button and menu item share one field, and replacing it changes both.
    OnShow = [this] { FormShow(); };
    B_NovoOnClick = [this] { B_NovoClick(); };
    B_GravaOnClick = [this] { B_GravaClick(); };
    B_SairOnClick = [this] { B_SairClick(); };
    connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { runHandler(B_NovoOnClick); });
    connectGuarded(B_Grava, &QToolButton::clicked, this, [this] { runHandler(B_GravaOnClick); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { runHandler(B_SairOnClick); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    new KeyPreview(this, [this](QKeyEvent& key) {
        // The item menu is asked before the Enter rule; in generation 5 Return is the shortcut of
        // Modifica1 and would otherwise just move the focus.
        if (QAction* item = itemMenuActionFor(key)) {
            item->trigger();
            return true;
        }
        return FormKeyPress(key);
    });
}

// --- mode operations ----------------------------------------------------------------------

void DetailGridForm::AlteraRegistro(Query& MTable) {
    setMainTable(MTable);
    readPermissions();
    // Each showing starts from the controls' own states: a read-only use before must not
    // leave storing off for a session that may change data now.
    undoReadOnlyMode();
    // Arming comes after the undo, which also clears m_saveObjectsNow.
    armReadOnlyMode(NO_Update);
    // The record enters edit state even when updates are denied; showModal cancels what is still
    // being edited at the end.
    Altera();
    showModal();
}

void DetailGridForm::Altera() {
    mainTable().edit();
}

void DetailGridForm::Cancela() {
    mainTable().cancelUpdates();
}

void DetailGridForm::setMainTable(Query& table) {
    // Only the address is kept, so the caller's query has to stay alive while the form works on
    // it.
    MainTable = &table;
}

void DetailGridForm::readPermissions() {
    // Read afresh on each call, from the session's database and not from MainTable's, so a change
    // of permission takes effect at the next mode operation that asks. Only the value 1 denies.
    Query q(&Data_Base());
    q.setSql(kPermissoes);
    q.open();
    NO_Insert = q.fieldByName("NO_INSERT").asInteger() == 1;
    NO_Update = q.fieldByName("NO_UPDATE").asInteger() == 1;
    NO_Delete = q.fieldByName("NO_DELETE").asInteger() == 1;
}

void DetailGridForm::showModal() {
    exec();
    // A successful store has already posted the record and left nothing to cancel. What remains is
    // an edit the user walked away from, or one that a failed store put back into edit state.
    if (isEditing(MainTable))
        MainTable->cancel();
}

// Turns a missing query into a UsageError naming the form, where a plain dereference would be
// undefined behaviour.
Query& DetailGridForm::mainTable() const {
    if (!MainTable)
        throw kolva::db::UsageError(objectName() + QStringLiteral(": no MainTable"));
    return *MainTable;
}

kolva::db::Database& DetailGridForm::mainDatabase() const {
    kolva::db::Database* db = mainTable().database();
    if (!db)
        throw kolva::db::UsageError(objectName() + QStringLiteral(": MainTable has no database"));
    return *db;
}

// --- storing and deleting -----------------------------------------------------------------

void DetailGridForm::insertRecord() {
    mainTable().append();
}

void DetailGridForm::inTransaction(const std::function<void()>& work,
                                   const std::function<void()>& undo) {
    // A transaction that already runs is joined, not nested, and the commit below ends it too,
    // together with whatever it held before. On failure the order is rollback, then undo, then
    // rethrow.
    kolva::db::Database& db = mainDatabase();
    if (!db.inTransaction())
        db.startTransaction();
    try {
        work();
        // Asked again because work() runs the OnCommit handler, which may have ended the
        // transaction itself.
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        // The first error is the one to report; what fails while tidying up is not.
        try {
            if (db.inTransaction())
                db.rollback();
        } catch (...) {
        }
        // Has its own try block, so that undo still runs when the rollback fails.
        try {
            undo();
        } catch (...) {
        }
        // The inner handlers are finished by now, so a bare throw passes on the error that work()
        // or the commit raised.
        throw;
    }
}

void DetailGridForm::storeRecord() {
    Query& table = mainTable();
    inTransaction(
        [&] {
            // Post moves the edit into the update cache and applyUpdates sends the cache to the
            // database, so the order is fixed. OnCommit runs before the commit, so an exception
            // from it rolls the store back; its argument is false for a store and true for a
            // deletion.
            table.post();
            table.applyUpdates();
            if (auto commit = OnCommit)
                commit(false);
        },
        [this] { Altera(); });
    // The cache is cleared only after the transaction has succeeded; on failure the exception
    // skips this line and the changes stay cached for another try.
    table.commitUpdates();
}

void DetailGridForm::deleteRecord() {
    Query& table = mainTable();
    inTransaction(
        [&] {
            table.deleteRecord();
            table.applyUpdates();
            if (auto commit = OnCommit)
                commit(true);
        },
        [this] { Cancela(); });
    table.commitUpdates();
}

// --- field exit, closing, focus -----------------------------------------------------------

void DetailGridForm::writePendingText() {
    // Text still being typed has not reached the record yet; when the field refuses it, the abort
    // stops the operation before anything is stored.
    auto* edit = qobject_cast<kolva::ui::CustomEdit*>(focusWidget());
    if (edit && !edit->commitText())
        kolva::ui::abort();
}

void DetailGridForm::runExitCheck(bool alwaysMoveFocus) {
    writePendingText();
    // Guarded pointers, because the exit handler may destroy the very controls that are used again
    // afterwards.
    const QPointer<QWidget> focused = focusWidget();
    const QPointer<kolva::ui::DBEdit> edit = qobject_cast<kolva::ui::DBEdit*>(focused.data());
    std::function<void()> handler;
    // The handler is taken out of the field first, so that clearing the focus below cannot run it
    // a second time; it is then called once from here, where its exception reaches the caller.
    if (edit)
        handler = std::exchange(edit->onExit, {});
    const bool moveFocus = focused && (alwaysMoveFocus || edit);
    // Runs on success and on exception alike: the field gets its handler back and, if it can still
    // take it, the focus, so a failed check leaves the user where he was.
    const auto restore = qScopeGuard([&] {
        if (edit)
            edit->onExit = handler;
        if (moveFocus && focused && canFocus(focused))
            focused->setFocus(Qt::OtherFocusReason);
    });
    if (moveFocus)
        focused->clearFocus();
    if (handler)
        handler();
}

void DetailGridForm::askBeforeClosing(bool& canClose, const QString& question,
                                      const std::function<void()>& store) {
    Query& table = mainTable();
    // A failure here is reported by the guard and keeps the form open, since the question would
    // otherwise be asked about a record lacking the typed text.
    if (!kolva::ui::runGuarded([this] { writePendingText(); })) {
        canClose = false;
        return;
    }
    // Asks only with cached updates on and something to lose: updates already pending, or a
    // current record that differs though nothing is posted yet. With no pending updates but an
    // altered record the question appears; with neither, the form closes silently.
    if (!table.cachedUpdates() || !(table.updatesPending() || RegistroAlterado(&table)))
        return;
    switch (ask(question, MessageButtons::YesNoCancel)) {
    case MessageResult::Yes:
        // An exception from store() leaves canClose true but travels up to closeEvent, whose guard
        // then refuses the closing.
        store();
        break;
    case MessageResult::No:
        Cancela();
        break;
    // Cancel, or any answer other than Yes and No, keeps the form open with its changes untouched.
    default:
        canClose = false;
        break;
    }
}

MessageResult DetailGridForm::ask(const QString& text, MessageButtons buttons) {
    return kolva::ui::services().message(kolva::ui::MessageKind::Confirmation, text, {}, buttons);
}

bool DetailGridForm::canFocus(const QWidget* control) {
    // isVisible() is also false while a parent is hidden, so a field on a form not yet shown does
    // not qualify.
    return control && control->isVisible() && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

void DetailGridForm::focusFirstTabField() {
    if (canFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

// --- read-only mode -----------------------------------------------------------------------

void DetailGridForm::applyReadOnlyMode() {
    raise();
    activateWindow();
    undoReadOnlyMode(); // states are recorded as the controls' own, never as turned off
    TSavedObject show;
    // The first entry holds only the show handler and no control; undoReadOnlyMode depends on that
    // position. OnShow stays empty until then.
    show.OnShow = std::exchange(OnShow, {});
    m_savedObjects.push_back(std::move(show));
    std::vector<QObject*> owned;
    collectOwned(this, owned);
    for (QObject* object : owned) {
        const QString kind = savedClassOf(object);
        // The way out stays enabled, or the user could not leave a read-only form by its button or
        // by Escape.
        if (kind.isEmpty() || object == B_Sair || object == Sair1)
            continue;
        TSavedObject saved;
        saved.SavedObject = object;
        saved.SavedClass = kind;
        if (isGridKind(kind)) {
            saved.ReadOnly = gridReadOnly(object);
            setGridReadOnly(object, true);
        } else {
            saved.Enabled = enabledState(object);
            setEnabledState(object, false);
        }
        m_savedObjects.push_back(std::move(saved));
    }
    // Clears the request, so that a later activation does not apply the mode again.
    m_saveObjectsNow = false;
}

void DetailGridForm::undoReadOnlyMode() {
    if (!m_savedObjects.empty()) {
        OnShow = m_savedObjects.front().OnShow;
        // Starts at the second entry because the first carries OnShow. With nothing saved the
        // whole block is skipped and OnShow keeps its present value, which makes repeated calls
        // harmless.
        for (auto it = m_savedObjects.begin() + 1; it != m_savedObjects.end(); ++it) {
            QObject* object = it->SavedObject;
            if (!object)
                continue;
            if (isGridKind(it->SavedClass))
                setGridReadOnly(object, it->ReadOnly);
            else
                setEnabledState(object, it->Enabled);
        }
    }
    m_savedObjects.clear();
    m_saveObjectsNow = false;
}

// --- handlers -----------------------------------------------------------------------------

void DetailGridForm::FormActivate() {
    // Activation and showEvent both test this flag; whichever comes first applies the mode and
    // clears it.
    if (m_saveObjectsNow)
        applyReadOnlyMode();
}

bool DetailGridForm::FormKeyPress(QKeyEvent& key) {
    // Enter with Alt or Ctrl is left to others, while Shift+Enter still follows the rule below.
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) ||
        (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    // The inside of a grid view is no data grid and no memo: Enter moves on from it.
    if (insideGridView(activeControl())) {
        focusNextControl(this);
        return true;
    }
    return handleEnterKey(this, EnterRule::Generation5);
}

void DetailGridForm::B_SairClick() {
    close();
}

void DetailGridForm::Novo1Click() {
    runHandler(B_NovoOnClick);
}

void DetailGridForm::Grava1Click() {
    runHandler(B_GravaOnClick);
}

void DetailGridForm::Sair1Click() {
    runHandler(B_SairOnClick);
}

void DetailGridForm::reject() {
    // QDialog's own reject would end the dialog without FormClose and its question; close() sends
    // it through closeEvent.
    close();
}

void DetailGridForm::AttachPopupMenu2(QWidget* control) {
    m_itemMenuControls.emplace_back(control);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    // For scroll areas Qt reports the menu position in viewport coordinates, so mapping from the
    // control itself would shift the menu by headers and frame.
    QWidget* origin = area ? area->viewport() : control;
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, origin](const QPoint& pos) { PopupMenu2->popup(origin->mapToGlobal(pos)); });
    // The filter is a child of the control and goes with it. It claims a key by the same lookup
    // that later triggers the item, so both always agree.
    control->installEventFilter(new ItemMenuKeyClaim(
        control, [this](const QKeyEvent& key) { return itemMenuActionFor(key) != nullptr; }));
}

QAction* DetailGridForm::itemMenuActionFor(const QKeyEvent& key) const {
    const QWidget* target = activeControl();
    const bool inside = std::any_of(
        m_itemMenuControls.begin(), m_itemMenuControls.end(), [target](const QPointer<QWidget>& c) {
            // The focus may sit in a child, such as a grid's cell editor, so ancestors count;
            // controls destroyed since attaching read as null and are skipped.
            return c && target && (c == target || c->isAncestorOf(target));
        });
    if (!inside)
        return nullptr;
    const QKeySequence pressed = pressedKeys(key);
    const auto items = PopupMenu2->actions();
    const auto hit = std::find_if(items.begin(), items.end(), [&pressed](QAction* item) {
        // Disabled items do not match, so in read-only mode their keys are not claimed and stay
        // available to others. Ctrl+Delete in an attached control finds Exclui1 while it is
        // enabled, and null otherwise.
        return item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pressed;
    });
    return hit == items.end() ? nullptr : *hit;
}

// --- events -------------------------------------------------------------------------------

void DetailGridForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Must come before the read-only mode, which empties OnShow; the other way round the form's
    // show handler would not run.
    kolva::ui::runGuarded([this] { runHandler(OnShow); });
    // Activation follows the showing; the read-only mode does not wait for the window
    // system to activate the window.
    if (m_saveObjectsNow)
        kolva::ui::runGuarded([this] { applyReadOnlyMode(); });
}

bool DetailGridForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        kolva::ui::runGuarded([this] { FormActivate(); });
    return QDialog::event(event);
}

void DetailGridForm::closeEvent(QCloseEvent* event) {
    // A form already hidden accepts the event without running FormClose, so its question is not
    // put again.
    if (!isVisible()) {
        event->accept();
        return;
    }
    bool canClose = true;
    // Refused both when FormClose fails and when it clears canClose; either way the modal loop
    // goes on.
    if (!kolva::ui::runGuarded([&] { FormClose(canClose); }) || !canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends exec(). The result is Rejected even after a successful store, so it does not tell
    // whether the record was saved.
    QDialog::done(QDialog::Rejected);
}

void DetailGridForm::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}
