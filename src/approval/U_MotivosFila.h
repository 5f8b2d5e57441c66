#pragma once

#include "approval/AprovacaoAcoes.h"
#include "framework/C_Form.h"

class QListWidget;

// Why a queue row is in the user's queue, in words: his people, the groups he confirms, a
// redirection, a closed batch, a substitution, the company. Read only.
class TF_MotivosFila final : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_MotivosFila(const AprovacaoAcoes::LinhaMarcada& linha, const QString& titulo,
                   QWidget* parent = nullptr);

    void FormShow() override;

    // One reason as the user reads it: the kind and values the server gives, `de` the absent
    // approver when the row is held as his substitute.
    [[nodiscard]] static QString texto(const QString& tipo, const QString& valor1,
                                       const QString& valor2, const QString& de);

    QListWidget* lstMotivos;

private:
    AprovacaoAcoes::LinhaMarcada m_linha;
};
