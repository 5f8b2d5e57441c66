/*
 * Opens the form on a caller's query in one of three modes: new record, deletion or viewing. Each
 * mode first points MainTable at that query; inserting and deleting then read the session's
 * permissions and stop there when denied, while viewing switches the storing controls off for its
 * duration. Storing, the exit check and the closing question are left to the DetailGridForm base,
 * and both storing buttons run the focused field's exit check before the record is posted.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/C_Consult_Form5.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QScopeGuard>

using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::ui::MessageButtons;
using kolva::ui::MessageResult;

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : DetailGridForm(parent, Generation::Five) {
    retranslateUi();
}

void TF_DetailGrid5::NovoRegistro(Query& MTable) {
    setMainTable(MTable);
    readPermissions();
    if (NO_Insert)
        return;
    undoReadOnlyMode();
    Novo();
    showModal();
}

void TF_DetailGrid5::ExcluiRegistro(Query& MTable, bool Pergunta, MessageResult Retorno) {
    setMainTable(MTable);
    readPermissions();
    if (NO_Delete)
        return;
    if (Pergunta)
        Retorno = ask(IDS_0(), MessageButtons::YesNo);
    if (Retorno != MessageResult::Yes)
        return;
    deleteRecord();
}

void TF_DetailGrid5::ConsultaRegistro(Query& MTable) {
    setMainTable(MTable);
    undoReadOnlyMode();
    // The states are read after undoReadOnlyMode, so they are the controls' own; the guard puts
    // them back even when an exception ends exec().
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled();
    const bool novo1 = Novo1->isEnabled();
    const auto restore = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Plain exec() and not showModal(), which would cancel a record left in edit or insert state.
    exec();
}

void TF_DetailGrid5::Novo() {
    insertRecord();
}

void TF_DetailGrid5::Grava() {
    storeRecord();
}

void TF_DetailGrid5::ExecutaOnExit() {
    runExitCheck(true);
}

void TF_DetailGrid5::FormShow() {
    focusFirstTabField();
}

void TF_DetailGrid5::FormClose(bool& canClose) {
    if (!MainTable || NO_Update)
        return;
    // The exit check goes first because its handler may still change the record; if it throws, the
    // question is not reached and closeEvent keeps the form open.
    if (MainTable->state() == DataSetState::Edit || MainTable->state() == DataSetState::Insert)
        ExecutaOnExit();
    askBeforeClosing(canClose, IDS_1(), [this] { Grava(); });
}

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    Novo();
    // Runs a copy, so the handler may replace OnShow meanwhile; OnShow is empty while the
    // read-only mode is applied.
    if (auto show = OnShow)
        show();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::CliqueTitulo(kolva::ui::DBGrid* grid, const QString& fieldName) {
    kolva::ui::WaitCursor hourglass;
    Query* query = grid->query();
    if (!query)
        return;
    query->setSql(sortedByTitle(query->sql(), fieldName));
    query->open();
}

QString TF_DetailGrid5::IDS_0() {
    return tr("Deseja excluir registro?");
}

QString TF_DetailGrid5::IDS_1() {
    return tr("Dados alterados. Deseja gravar o registro?");
}

void TF_DetailGrid5::retranslateUi() {
    B_Novo->setText(tr("&Novo"));
    Novo1->setText(tr("&Novo"));
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Exclui1->setText(tr("&Exclui"));
}
