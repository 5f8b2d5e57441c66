/*
 * Accepts a justification only when it is long enough, and records whether the user confirmed it.
 * Ok measures the text and either shows a message and leaves the form open, or sets the flag and
 * closes. Cancel closes without touching the flag, so the flag alone tells the two exits apart.
 */
#include "approval/U_HomologacaoFornecedoresBRCJustificativa.h"

#include "platform/ui/buttons.h"
#include "platform/ui/guard.h"
#include "platform/ui/memo.h"
#include "platform/ui/services.h"

#include <QLabel>

TF_HomologacaoFornecedoresBRCJustificativa* F_HomologacaoFornecedoresBRCJustificativa = nullptr;

namespace {
// The message in btnConfirmaClick spells this number out in its text, so the two must change
// together.
constexpr int minimoCaracteres = 15;
}

TF_HomologacaoFornecedoresBRCJustificativa::TF_HomologacaoFornecedoresBRCJustificativa(
    QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName("F_HomologacaoFornecedoresBRCJustificativa");
    setWindowTitle("Revogar Homologação Fornecedor");
    B_Sair->setText("&Cancelar");
    btnConfirma = m_toolbar.addButton("btnConfirma", "&Ok", 65, 26, "Fechar a tela");
    kolva::ui::connectGuarded(btnConfirma, &QToolButton::clicked, this,
                              [this] { btnConfirmaClick(); });

    Label1 = new QLabel("Justificativa", ClientArea);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 16, 80, 16);
    edtJustificativa = new kolva::ui::Memo(ClientArea);
    edtJustificativa->setObjectName("edtJustificativa");
    edtJustificativa->setGeometry(100, 16, 321, 156);
    Label1->setBuddy(edtJustificativa);
    resize(511, 325 + Panel_ToolBar->height());
}

void TF_HomologacaoFornecedoresBRCJustificativa::FormShow() {
    TF_Single_Form5::FormShow();
    // Cleared at each showing, so a form shown again after a confirmation does not report the old
    // one on cancel.
    vConfirmado = false;
}

int TF_HomologacaoFornecedoresBRCJustificativa::tamanhoJustificativa(const QString& texto) {
    // The plain text holds one '\n' per break, which size() counts once and count() once more:
    // "abc\ndef" gives 7 + 1 = 8.
    return int(texto.size() + texto.count('\n'));
}

void TF_HomologacaoFornecedoresBRCJustificativa::btnConfirmaClick() {
    if (tamanhoJustificativa(edtJustificativa->toPlainText()) < minimoCaracteres) {
        kolva::ui::services().message(kolva::ui::MessageKind::Information,
                                      "Atenção! É necessário informar uma Justificativa com "
                                      "pelo menos 15 caracteres! ");
        return;
    }
    vConfirmado = true;
    close();
}

void TF_HomologacaoFornecedoresBRCJustificativa::B_SairClick() {
    close();
}
