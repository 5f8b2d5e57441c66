/*
 * Runs the justification dialog modally and checks what its caller finds afterwards. Each test
 * gets a newly created form and a ScriptedServices object from init. The tests hand a step to
 * mostra, which queues it on a zero timer and then blocks in exec until the dialog closes. The
 * step types text and clicks buttons. Once exec has returned, the tests compare vConfirmado, the
 * messages recorded by the services and the text left in the field.
 */
#include "approval/U_HomologacaoFornecedoresBRCJustificativa.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/memo.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

using kolva::ui::Application;
using kolva::ui::ScriptedServices;

namespace {
// Compared whole with the recorded message, so the trailing space counts too.
const QString curta = "Atenção! É necessário informar uma Justificativa com pelo menos 15 "
                      "caracteres! ";
}

// The revocation dialog as its caller uses it: shown modally, then vConfirmado is read.
class tst_AprovacaoJustificativa : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lengthDecides_data();
    void lengthDecides();
    void cancelAfterRefusalLeavesUnconfirmed();
    void secondShowResetsAnswerKeepsText();

private:
    // Shows the dialog modally; `passo` acts on it while it is open.
    void mostra(const std::function<void(TF_HomologacaoFornecedoresBRCJustificativa*)>& passo);

    // Does not own the object: init passes ownership to setServices and keeps this pointer for
    // reading the recorded messages.
    ScriptedServices* m_services = nullptr;
};

void tst_AprovacaoJustificativa::init() {
    auto services = std::make_unique<ScriptedServices>();
    m_services = services.get();
    kolva::ui::setServices(std::move(services));
    Application::instance().createForm(F_HomologacaoFornecedoresBRCJustificativa);
}

void tst_AprovacaoJustificativa::cleanup() {
    Application::instance().destroyForm(F_HomologacaoFornecedoresBRCJustificativa);
}

void tst_AprovacaoJustificativa::mostra(
    const std::function<void(TF_HomologacaoFornecedoresBRCJustificativa*)>& passo) {
    bool aberto = false;
    // Must be queued before exec, which blocks; the lambda then runs inside the dialog's event
    // loop, while the captured locals are still alive.
    QTimer::singleShot(0, this, [&] {
        auto* f = qobject_cast<TF_HomologacaoFornecedoresBRCJustificativa*>(
            QApplication::activeModalWidget());
        aberto = f != nullptr;
        if (!f)
            return;
        passo(f);
        if (f->isVisible()) // the step left it open: the test closes it
            f->B_Sair->click();
    });
    F_HomologacaoFornecedoresBRCJustificativa->exec();
    // Fails if the timer found no such modal dialog, in which case the step did not run.
    QVERIFY(aberto);
}

void tst_AprovacaoJustificativa::lengthDecides_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    // 10 letters, a space, 3 letters and a trailing space make 15, so the text is not trimmed
    // before counting.
    QTest::newRow("15 characters") << "Fornecedor sem " << true;
    QTest::newRow("14 characters") << "Fornecedor sem" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("line break counts as two") << "Fornecedor\nsem" << true;
    // 14 characters, but 16 bytes in UTF-8: counting bytes would wrongly accept it.
    QTest::newRow("accented letters count once") << "Não homologáve" << false;
}

void tst_AprovacaoJustificativa::lengthDecides() {
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    bool abertoDepois = true;
    mostra([&](TF_HomologacaoFornecedoresBRCJustificativa* f) {
        f->edtJustificativa->setPlainText(texto);
        f->btnConfirma->click();
        // Read inside the step, because mostra closes a dialog that is still open once the step
        // returns.
        abertoDepois = f->isVisible();
    });
    QCOMPARE(F_HomologacaoFornecedoresBRCJustificativa->vConfirmado, aceito);
    QCOMPARE(abertoDepois, !aceito);
    QCOMPARE(m_services->shownTexts(), aceito ? QStringList() : QStringList{curta});
    if (!aceito)
        QCOMPARE(m_services->shown().front().kind, kolva::ui::MessageKind::Information);
    QCOMPARE(F_HomologacaoFornecedoresBRCJustificativa->edtJustificativa->toPlainText(), texto);
}

void tst_AprovacaoJustificativa::cancelAfterRefusalLeavesUnconfirmed() {
    mostra([](TF_HomologacaoFornecedoresBRCJustificativa* f) {
        QCOMPARE(f->B_Sair->text(), QString("&Cancelar"));
        f->edtJustificativa->setPlainText("curta");
        f->btnConfirma->click();
        f->B_Sair->click();
    });
    QVERIFY(!F_HomologacaoFornecedoresBRCJustificativa->vConfirmado);
    QVERIFY(!F_HomologacaoFornecedoresBRCJustificativa->isVisible());
    QCOMPARE(m_services->shownTexts(), QStringList{curta});
}

void tst_AprovacaoJustificativa::secondShowResetsAnswerKeepsText() {
    const QString texto = "Certificado vencido em março";
    mostra([&](TF_HomologacaoFornecedoresBRCJustificativa* f) {
        f->edtJustificativa->setPlainText(texto);
        f->btnConfirma->click();
    });
    QVERIFY(F_HomologacaoFornecedoresBRCJustificativa->vConfirmado);
    // Starts as true so that the check below fails if the second step does not run.
    bool confirmadoAoMostrar = true;
    QString textoAoMostrar;
    // This step clicks nothing, so mostra closes the dialog with B_Sair and the answer must stay
    // unconfirmed.
    mostra([&](TF_HomologacaoFornecedoresBRCJustificativa* f) {
        confirmadoAoMostrar = f->vConfirmado;
        textoAoMostrar = f->edtJustificativa->toPlainText();
    });
    QVERIFY(!confirmadoAoMostrar);
    QCOMPARE(textoAoMostrar, texto);
    QVERIFY(!F_HomologacaoFornecedoresBRCJustificativa->vConfirmado);
}

QTEST_MAIN(tst_AprovacaoJustificativa)
#include "tst_aprovacao_justificativa.moc"
