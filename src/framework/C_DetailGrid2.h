#pragma once

#include "framework/DetailGridForm.h"

// Record-editing form, generation 2 (the requisition form derives from it). Used like
// TF_DetailGrid5; its messages are always Portuguese and "&Novo" and "&Grava" reach Novo
// and Grava through the virtual table.
class TF_DetailGrid2 : public DetailGridForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    // New record: a record appended to MTable and the form shown modally; nothing at all
    // when the session may not insert.
    void NovoRegistro(kolva::db::Query& MTable);
    // Deletes MTable's current record after the question "Deseja excluir registro?";
    // nothing when the session may not delete.
    void ExcluiRegistro(kolva::db::Query& MTable);
    // View: the form shown modally with storing off; afterwards storing is on again.
    void ConsultaRegistro(kolva::db::Query& MTable);

    virtual void Novo();
    // Runs the exit check, then stores as TF_DetailGrid5::Grava does.
    virtual void Grava();
    // Runs the exit check of the focused data-aware edit once.
    void ExecutaOnExit();

    void FormShow() override;
    void FormClose(bool& canClose) override;
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    void retranslateUi() override;
};
