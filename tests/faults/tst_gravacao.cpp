#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbedit.h"
#include "requisicaoteste.h"
#include "servidor.h"

#include <QtTest>

using kolva::test::ConexaoDono;
using kolva::test::Vigia;

// A form stores its record while the server ends the session under it.
class tst_Gravacao : public QObject, kolva::test::SessaoDeRequisicoes {
    Q_OBJECT
private slots:
    void initTestCase() { fixaSeparadores(); }
    void cleanupTestCase() { restauraSeparadores(); }
    void init();
    void cleanup() { fechaSessao(); }
    void requisitionStoreLosesTheConnection();

private:
    QStringList m_perdidas; // exceptions the guard routed, "lost" for a lost connection
};

void tst_Gravacao::init() {
    abreSessao();
    m_perdidas.clear();
    kolva::ui::Application::instance().setExceptionHandler([this](const std::exception& e) {
        m_perdidas << (dynamic_cast<const kolva::db::ConnectionLost*>(&e)
                           ? QString("lost")
                           : QString::fromUtf8(e.what()));
    });
}

// The update of the requisition waits on a lock the test holds; the backend ends meanwhile.
// The user is told once, the form closes, and the row holds what it held before.
void tst_Gravacao::requisitionStoreLosesTheConnection() {
    ConexaoDono dono(m_session->scratch());
    dono.exec("CREATE FUNCTION public.espera() RETURNS trigger LANGUAGE plpgsql AS $$ "
              "BEGIN PERFORM pg_advisory_xact_lock(4243); RETURN NEW; END $$; "
              "CREATE TRIGGER espera BEFORE UPDATE ON kolva_mat.solicitacao_compra "
              "FOR EACH ROW WHEN (NEW.ano_solicitacao = 2099) EXECUTE FUNCTION public.espera()");
    kolva::test::Requisicoes req;
    KOLVA_DB(req.abre());
    kolva::db::Query pid(&Data_Base());
    pid.setSql(QStringList{"SELECT pg_backend_pid() AS pid"});
    KOLVA_DB(pid.open());
    dono.exec("SELECT pg_advisory_lock(4243)");
    Vigia vigia(m_session->scratch(), int(pid.fieldByName("pid").asInteger()),
                "a.wait_event_type = 'Lock'",
                [&dono] { dono.exec("SELECT pg_advisory_unlock(4243)"); });

    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            form.DBEdit5->selectAll();
            QTest::keyClicks(form.DBEdit5, "OUTRA");
            form.B_Grava->click();
        },
        [&] { form.AlteraRegistro(req.q); });

    QVERIFY(vigia.encerrou());
    QCOMPARE(m_perdidas, QStringList{"lost"});
    QVERIFY(!form.isVisible());
    QCOMPARE(dono.exec("SELECT marca || '/' || quantidade FROM kolva_mat.solicitacao_compra "
                       "WHERE ano_solicitacao = 2099 AND numero_solicitacao = 1"),
             QString("A/10.0000"));
}

QTEST_MAIN(tst_Gravacao)
#include "tst_gravacao.moc"
