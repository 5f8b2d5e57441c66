#pragma once

#include "framework/C_Form.h"

class QLabel;

namespace kolva::ui {
class Memo;
class SpeedButton;
} // namespace kolva::ui

// Asks for a written justification before a supplier's homologation is revoked. The caller
// shows it modally, then reads vConfirmado and the text of edtJustificativa.
class TF_HomologacaoFornecedoresBRCJustificativa final : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HomologacaoFornecedoresBRCJustificativa(QWidget* parent = nullptr);

    void FormShow() override;
    void btnConfirmaClick();
    void B_SairClick() override;

    // The justification's length as it counts for the check: a line break is carriage
    // return and line feed, as the text travels in the ERP.
    [[nodiscard]] static int tamanhoJustificativa(const QString& texto);

    // True when the user confirmed with a valid justification.
    bool vConfirmado = false;

    QLabel* Label1;
    kolva::ui::Memo* edtJustificativa;
    kolva::ui::SpeedButton* btnConfirma;
};

extern TF_HomologacaoFornecedoresBRCJustificativa* F_HomologacaoFornecedoresBRCJustificativa;
