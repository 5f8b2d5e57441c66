#pragma once

#include "framework/ToolbarFrame.h"
#include "platform/ui/language.h"
#include "platform/ui/services.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QFrame;
class QKeyEvent;
class QMenu;

namespace kolva::db {
class Database;
class Query;
} // namespace kolva::db
namespace kolva::ui {
class SpeedButton;
}

// One control or menu item as the read-only mode found it.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow; // entry 0 only: the form's own show handler
};
// Entry 0 keeps the show handler, the controls follow; it grows with the form.
using TSavedObjects = std::vector<TSavedObject>;

// What the two generations of record-editing forms share: the design (tool strip with
// "&Novo", "&Grava", "&Sair", the form's menu and the item menu), the caller's query as
// MainTable, the session's permissions, the read-only mode, storing and deleting in the
// session's transaction. TF_DetailGrid5 and TF_DetailGrid2 put these steps together.
class DetailGridForm : public kolva::ui::Translated<QDialog> {
    Q_OBJECT
public:
    ~DetailGridForm() override;

    // Change mode: the current record of MTable in edit state, the form shown modally;
    // read-only for a session that may not change data. Returns when the form has closed,
    // with no insert or edit state left in MTable.
    void AlteraRegistro(kolva::db::Query& MTable);

    void Altera();
    // Discards every cached change of MainTable.
    void Cancela();

    // Handlers. A derived form overrides one and calls the inherited one.
    virtual void FormShow() = 0;
    // Clears canClose to keep the form open.
    virtual void FormClose(bool& canClose) = 0;
    virtual void FormActivate();
    // Swallows the key when it returns true.
    virtual bool FormKeyPress(QKeyEvent& key);
    virtual void B_NovoClick() = 0;
    virtual void B_GravaClick() = 0;
    virtual void B_SairClick();
    // The menu items click their buttons: whatever the button's handler is now runs.
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    // Escape and the window's close button go through the closing handler as well.
    void reject() override;

    // The control (a detail grid) whose context menu PopupMenu2 becomes; the items' keys
    // act while the focus is inside it, before the form's own keys.
    void AttachPopupMenu2(QWidget* control);

    // The caller's query whose current record is edited; the caller owns it.
    QPointer<kolva::db::Query> MainTable;
    // Focused when the form is shown; a derived form sets it in its constructor (the
    // control its design makes active) or when it is shown.
    QPointer<QWidget> FirstTabField;
    // Runs inside the storing transaction after the cached updates were applied and
    // before the commit; the argument is true when deleting.
    std::function<void(bool)> OnCommit;
    std::function<void()> OnCancel; // never called by the base
    // The session's restrictions as last read (true = not allowed).
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The form's show handler (FormShow); the read-only mode removes it while it lasts.
    std::function<void()> OnShow;
    // What a click on each tool button runs; a derived form may detach one (empty), and
    // the menu item that clicks the button then does nothing either.
    std::function<void()> B_NovoOnClick;
    std::function<void()> B_GravaOnClick;
    std::function<void()> B_SairOnClick;

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    // Where a derived form puts its own controls.
    QWidget* ClientArea;
    kolva::ui::SpeedButton* B_Novo;
    kolva::ui::SpeedButton* B_Grava;
    kolva::ui::SpeedButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

protected:
    enum class Generation { Two, Five };
    DetailGridForm(QWidget* parent, Generation generation);

    void setMainTable(kolva::db::Query& table);
    // Reads NO_Insert, NO_Update and NO_Delete from the database.
    void readPermissions();
    // Gives every control the read-only mode recorded its earlier state back.
    void undoReadOnlyMode();
    // The read-only mode is applied at the next activation when armed.
    void armReadOnlyMode(bool arm) { m_saveObjectsNow = arm; }
    // Shows the form modally; afterwards no insert or edit state is left in MainTable.
    void showModal();
    void insertRecord();
    // Posts and applies MainTable's changes in the session's transaction.
    void storeRecord();
    // Deletes MainTable's current record in the session's transaction.
    void deleteRecord();
    // Writes the focused editor's text not yet in its field (a toolbar button or a key does
    // not take the focus); aborts when the text cannot be taken, after telling the user.
    void writePendingText();
    // Runs the focused data-aware edit's exit handler exactly once.
    void runExitCheck(bool alwaysMoveFocus);
    // The closing question about pending changes; store is the generation's Grava.
    void askBeforeClosing(bool& canClose, const QString& question,
                          const std::function<void()>& store);
    void focusFirstTabField();
    [[nodiscard]] static bool canFocus(const QWidget* control);
    [[nodiscard]] static kolva::ui::MessageResult ask(const QString& text,
                                                      kolva::ui::MessageButtons buttons);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

    // A derived form appends its own tool buttons here.
    ToolbarFrame m_toolbar;

private:
    void buildDesign(Generation generation);
    void connectHandlers();
    [[nodiscard]] kolva::db::Query& mainTable() const;
    [[nodiscard]] kolva::db::Database& mainDatabase() const;
    // Runs work in the session's transaction; on failure rolls back, runs undo and rethrows.
    void inTransaction(const std::function<void()>& work, const std::function<void()>& undo);
    void applyReadOnlyMode();
    [[nodiscard]] QAction* itemMenuActionFor(const QKeyEvent& key) const;

    TSavedObjects m_savedObjects;
    bool m_saveObjectsNow = false;
    std::vector<QPointer<QWidget>> m_itemMenuControls;
};
