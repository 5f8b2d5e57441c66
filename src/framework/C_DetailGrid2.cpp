/*
 * Runs the insert, delete and view operations of a record-editing form on a query the caller
 * passes in. Each entry point sets the main table and then works through the shared DetailGridForm
 * steps; inserting and deleting stop early when the session's permissions forbid them.
 */
#include "framework/C_DetailGrid2.h"

#include "platform/db/query.h"
#include "platform/ui/buttons.h"

#include <QAction>

using kolva::db::Query;
using kolva::ui::MessageButtons;
using kolva::ui::MessageResult;

// During construction the call reaches this class's retranslateUi, not a derived override.
TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : DetailGridForm(parent, Generation::Two) {
    retranslateUi();
}

void TF_DetailGrid2::NovoRegistro(Query& MTable) {
    readPermissions();
    if (NO_Insert)
        return;
    undoReadOnlyMode();
    setMainTable(MTable);
    Novo();
    showModal();
}

void TF_DetailGrid2::ExcluiRegistro(Query& MTable) {
    setMainTable(MTable);
    readPermissions();
    if (NO_Delete)
        return;
    if (ask(QStringLiteral("Deseja excluir registro?"), MessageButtons::YesNo) !=
        MessageResult::Yes)
        return;
    deleteRecord();
}

void TF_DetailGrid2::ConsultaRegistro(Query& MTable) {
    setMainTable(MTable);
    undoReadOnlyMode();
    const auto setStoring = [this](bool on) {
        B_Grava->setEnabled(on);
        B_Novo->setEnabled(on);
        Grava1->setEnabled(on);
        Novo1->setEnabled(on);
    };
    // Buttons and menu actions are switched together, so neither offers storing during a view.
    setStoring(false);
    exec();
    setStoring(true);
}

void TF_DetailGrid2::Novo() {
    insertRecord();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    storeRecord();
}

void TF_DetailGrid2::ExecutaOnExit() {
    runExitCheck(false);
}

void TF_DetailGrid2::FormShow() {
    // A field that cannot be focused now is no reason to disturb the showing.
    try {
        if (FirstTabField && FirstTabField->isEnabled())
            focusFirstTabField();
    } catch (...) {
    }
}

// Without a main table or the right to update, the form closes with no question.
void TF_DetailGrid2::FormClose(bool& canClose) {
    if (!MainTable || NO_Update)
        return;
    askBeforeClosing(canClose, QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                     [this] { Grava(); });
}

void TF_DetailGrid2::B_NovoClick() {
    Grava();
    Novo();
    // The form stays open for the new record, so the show handler is called by hand.
    if (auto show = OnShow)
        show();
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    close();
}

void TF_DetailGrid2::retranslateUi() {
    Novo1->setText(tr("&Novo"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Exclui1->setText(tr("&Exclui"));
}
