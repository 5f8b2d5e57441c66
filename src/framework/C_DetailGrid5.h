#pragma once

#include "framework/DetailGridForm.h"

namespace kolva::ui {
class DBGrid;
}

// Record-editing form, generation 5 (the batch form derives from it). A caller creates
// the derived form, calls one mode operation with its own query (cached updates and an
// update object) and releases the form when the operation returns.
class TF_DetailGrid5 : public DetailGridForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    // New record: a record appended to MTable and the form shown modally; nothing at all
    // when the session may not insert.
    void NovoRegistro(kolva::db::Query& MTable);
    // Deletes MTable's current record after the question IDS_0 when Pergunta is set, else
    // only when Retorno is Yes; nothing when the session may not delete.
    void ExcluiRegistro(kolva::db::Query& MTable, bool Pergunta, kolva::ui::MessageResult Retorno);
    // View: the form shown modally with storing off; the record keeps its state.
    void ConsultaRegistro(kolva::db::Query& MTable);

    // Record operations; not meant to be overridden in this generation.
    void Novo();
    // Posts MainTable and applies its cached updates in the session's transaction (started
    // when none runs, committed when one is active); on failure rolls back, puts the record
    // back into edit state and rethrows.
    void Grava();
    // Runs the exit check of the focused data-aware edit once, before storing.
    void ExecutaOnExit();

    void FormShow() override;
    void FormClose(bool& canClose) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    // Re-sorts the grid's query by the clicked column; meant for a data grid's title click.
    void CliqueTitulo(kolva::ui::DBGrid* grid, const QString& fieldName);

    // The form's messages in the active language.
    [[nodiscard]] static QString IDS_0();
    [[nodiscard]] static QString IDS_1();

protected:
    void retranslateUi() override;
};
