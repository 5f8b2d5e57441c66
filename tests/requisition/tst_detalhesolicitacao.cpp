/*
 * Drives the requisition detail form against a PostgreSQL scratch database and compares controls,
 * dataset and stored rows with expected values. A typical test changes rows with SQL, opens a
 * query over them, builds the form and passes two callables to enquantoAberto(): the checks to run
 * while the form is open, and the call that shows it. Showing blocks until the form closes, so
 * checks run from inside that call and the database is read back after it. The fixture shares the
 * session, the collected m_errors and sv, which answers message boxes and records their texts.
 * Database changes must come before the query is opened, or the form sees the old values.
 */
#include "approval/AprovacaoStatements.h"
#include "decisaoteste.h"
#include "platform/db/errors.h"
#include "platform/format/formats.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/gridview.h"
#include "platform/ui/radiogroup.h"
#include "requisicaoteste.h"
#include "requisition/U_SolicitacoesPendentes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

using kolva::db::DataSetState;
using kolva::test::LibrarySession;
using kolva::test::Requisicoes;
using kolva::test::ServicosRoteirizados;
namespace ui = kolva::ui;

// The requisition form on PostgreSQL: what the showing locks by record state and
// configuration, the type switch, the closing question, a store that fails, and view mode
// on a row of the approval queue.
class tst_DetalheSolicitacao : public QObject, private kolva::test::SessaoDeRequisicoes {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Qt Test pairs a slot with its table by the _data suffix and runs it once for each row, with
    // init() and cleanup() around each run. Rename both together, or the slot runs without its
    // rows.
    void showLocksByStateAndFlags_data();
    void showLocksByStateAndFlags();
    void typeSwitch_data();
    void typeSwitch();
    void closingQuestion_data();
    void closingQuestion();
    void failingStoreKeepsTheInput();
    void viewModeOnAQueueRow();
    void viewModeLocksEvenWhenTheShowingFails();
    void viewModeShowsEachRecordAsStored();
    void editModesStoreNothingWhenTheShowingFails_data();
    void editModesStoreNothingWhenTheShowingFails();
    void pendingRequisitionsListOpens();
    void criaSolicitacaoFillsANewRequisition();
    void lastDecisionLine_data();
    void lastDecisionLine();
    void lastDecisionLineFollowsTheRecord();
    void unreadableHistoryIsToldAndLocksNothing();

private:
    // Goes through the scratch connection, whereas the queries handed to the form in these tests
    // run on Data_Base() or come from Requisicoes. The text is sent as it stands, with no
    // parameters, so callers build it from literals only.
    void execute(const QString& sql) { KOLVA_DB(m_session->scratch().db().execute(sql)); }
    // APROVADOR1 decides 2026/numero: "S", "N", "P" (back to awaiting approval) or the
    // approver he redirects it to.
    void decide(int numero, const QString& decisao, const QString& motivo);
    // The moment of the requisition's newest decision as the server writes it in text.
    QString momentoDaUltimaDecisao(int numero);
    // The text of the last-decision line while the form shows the located record, and
    // whether it is visible.
    QPair<QString, bool> linhaMostrada(TF_Detalhe_Solicitacao_Compra_Usuario& form,
                                       const std::function<void()>& mostra);
};

// Called once for the whole run, not once per data row. The matching restauraSeparadores() is in
// cleanupTestCase(), which Qt Test also calls after failed tests.
void tst_DetalheSolicitacao::initTestCase() {
    fixaSeparadores();
}

void tst_DetalheSolicitacao::cleanupTestCase() {
    restauraSeparadores();
}

// Runs before each test and each data row. The tests change configuration, requisitions and even
// grants without undoing them, so they count on starting from the same data here.
void tst_DetalheSolicitacao::init() {
    abreSessao();
}

// Qt Test calls this after a failed test too. The queries and forms are locals of the test
// functions, so they are already destroyed when the session closes.
void tst_DetalheSolicitacao::cleanup() {
    fechaSessao();
}

// Both config and ajuste are the assignment part of an UPDATE ... SET. Each expectation has the
// form "object:property=value"; "form" stands for the form itself and "rec" for a field of the
// record, so "rec:TIPO=2" looks at the dataset and not at a control.
void tst_DetalheSolicitacao::showLocksByStateAndFlags_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<QStringList>("esperado");

    // SET cannot be empty, so rows with nothing special to adjust still need one valid assignment.
    // It leaves the requisition pending, which is the state those rows expect.
    const QString semAjuste = "aprovado = 'P'";
    // The record keeps its stock type here, so GroupBox1 is hidden and the form is shorter by that
    // box: 685-GroupBox1, against the plain 685 of the direct application row.
    QTest::newRow("existing, pending (unified chart, stock)")
        << QString() << semAjuste << false
        << QStringList{"AdrockDBRadioGroup1:enabled=0",
                       "DBEdit8:readOnly=1",
                       "DBEdit7:readOnly=1",
                       "DBEdit2:enabled=1",
                       "DBEdit2:base=#ffffff",
                       "DBEdit1:enabled=1",
                       "B_Grava:enabled=1",
                       "AdrockDBDateTimeEdit1:readOnly=0",
                       "AdrockDBDateTimeEdit1:base=#ffffff",
                       "GroupBox1:hidden=1",
                       "Label15:text=Conta Contábil",
                       "form:height=685-GroupBox1",
                       "B_SolicitacoesPendentes:hidden=0"};
    // The adjusted record is still opened, but NovoRegistro() is called on it. What was locked for
    // an existing record, the type and DBEdit8, must be open here, and the pending list button
    // goes away.
    QTest::newRow("new") << QString() << semAjuste << true
                         << QStringList{"AdrockDBRadioGroup1:enabled=1", "DBEdit8:readOnly=0",
                                        "stEstoqueInicial:text=0.00",
                                        "stPrecoUltimaCompra:text=0.00",
                                        "B_SolicitacoesPendentes:hidden=1"};
    // Only aprovado changes. The stock figures are expected as well, because a form that locked
    // itself and then skipped loading them would pass the lock checks alone.
    QTest::newRow("approved: everything read-only, figures and attachments still there")
        << QString() << "aprovado = 'S'" << false
        << QStringList{"DBEdit2:readOnly=1",
                       "DBEdit5:readOnly=1",
                       "DBMemo1:enabled=0",
                       "B_Grava:enabled=0",
                       "cxGrid5DBTableView1:enabled=0",
                       "B_AdicionaAnexo:enabled=0",
                       "stEstoqueMinimo:text=30,00",
                       "stEstoqueMaximo:text=250,00"};
    // Read together with the next row, where only the number differs: 7 locks these controls and 0
    // leaves them enabled. A lock that merely asked whether numero_processo is filled would pass
    // here and fail there.
    QTest::newRow("purchasing process 7")
        << QString() << "numero_processo = 7" << false
        << QStringList{"DBEdit2:enabled=0", "DBEdit3:enabled=0", "SpeedButton6:enabled=0",
                       "DBEdit2:base=#f0f0f0", "DBEdit3:base=#f0f0f0"};
    QTest::newRow("purchasing process 0")
        << QString() << "numero_processo = 0" << false
        << QStringList{"DBEdit2:enabled=1", "DBEdit3:enabled=1", "SpeedButton6:enabled=1"};
    // One of the rows that change the configuration and not the requisition: the company field and
    // its button are locked although the record is still pending.
    QTest::newRow("data replication")
        << "utiliza_replicacao_dados = 1" << semAjuste << false
        << QStringList{"DBEdit1:enabled=0", "b_Empresa:enabled=0", "DBEdit1:base=#f0f0f0"};
    QTest::newRow("unified chart, direct application")
        << QString() << "tipo = 2" << false
        << QStringList{"GroupBox1:hidden=0", "form:height=685", "edtOrdemServico:enabled=1",
                       "edtOrdemServico:base=#ffffff"};
    // GroupBox1 is shown here although the requisition is of the stock type, so its visibility
    // depends on the chart setting as well as on the type. The label and the height change too:
    // Empenho and 660.
    QTest::newRow("without the unified chart")
        << "plano_contas_unificado = 0" << semAjuste << false
        << QStringList{"GroupBox1:hidden=0", "Label15:text=Empenho", "form:height=660"};
    QTest::newRow("requisition date fixed")
        << "data_solicitacao_compra = 0" << semAjuste << false
        << QStringList{"AdrockDBDateTimeEdit1:readOnly=1", "AdrockDBDateTimeEdit1:base=#c0c0c0"};
    // The record is stored with a service order that a stock requisition does not keep. The "rec:"
    // entry makes sure that the showing empties the field in the dataset, not just the text on
    // screen.
    QTest::newRow("stock requisition loses its service order")
        << QString() << "sequencial_ordem_servico = 1" << false
        << QStringList{"edtOrdemServico:enabled=0", "edtOrdemServico:base=#f0f0f0",
                       "txtOrdemServico:text=", "rec:SEQUENCIAL_ORDEM_SERVICO="};
    // Counterpart of the row above: the same service order with tipo = 2 has to survive the
    // showing, both as a description and as a field value.
    QTest::newRow("direct application keeps its service order")
        << QString() << "tipo = 2, sequencial_ordem_servico = 1" << false
        << QStringList{"txtOrdemServico:text=MANUTENÇÃO PREVENTIVA PRENSA HIDRÁULICA 02",
                       "rec:SEQUENCIAL_ORDEM_SERVICO=1"};
}

void tst_DetalheSolicitacao::showLocksByStateAndFlags() {
    QFETCH(QString, config);
    QFETCH(QString, ajuste);
    QFETCH(bool, novo);
    QFETCH(QStringList, esperado);
    // An empty config means the settings stay as the session has them. The UPDATE has no WHERE, so
    // it reaches whatever rows config_kolva holds.
    if (!config.isEmpty())
        execute("UPDATE kolva.config_kolva SET " + config);
    // Has to precede req.abre(), since the form works on the dataset opened there and would
    // otherwise be checked against the unadjusted requisition.
    execute("UPDATE kolva_mat.solicitacao_compra SET " + ajuste +
            " WHERE ano_solicitacao = 2099 AND numero_solicitacao = 1");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form, [&] { kolva::test::confere(form, esperado); },
        [&] {
            // Both calls get the same opened query; only the way of showing differs, which is what
            // separates the "new" row from the others.
            if (novo)
                form.NovoRegistro(req.q);
            else
                form.AlteraRegistro(req.q);
        });
    // Errors are collected and do not stop the test by themselves. Without this comparison a
    // showing that reported one but still met the listed expectations would pass.
    QCOMPARE(m_errors, QStringList());
}

// indice is the position of the clicked button and TIPO is one higher: button 0 gives TIPO=1,
// stock, and button 1 gives TIPO=2, direct application. An empty mensagem means that no message
// may appear.
void tst_DetalheSolicitacao::typeSwitch_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("to direct application: classification shown")
        << "sequencial_ordem_servico = NULL" << 1 << QString()
        << QStringList{"GroupBox1:hidden=0", "form:height=685", "edtOrdemServico:enabled=1",
                       "rec:TIPO=2", "rec:SEQUENCIAL_ORDEM_SERVICO="};
    // Starts from a direct requisition with a service order, so that the switch has something to
    // clear: the field and its text must both be empty afterwards and GroupBox1 hidden again.
    QTest::newRow("to stock: classification and service order go")
        << "tipo = 2, sequencial_ordem_servico = 1" << 0 << QString()
        << QStringList{
               "GroupBox1:hidden=1", "form:height=685-GroupBox1",     "edtOrdemServico:enabled=0",
               "rec:TIPO=1",         "rec:SEQUENCIAL_ORDEM_SERVICO=", "txtOrdemServico:text="};
    // The click on button 0 asks for stock, but material 1007 only goes with direct application.
    // The message is shown and the record must still hold TIPO=2.
    QTest::newRow("a direct-application material stays direct")
        << "tipo = 2, codigo_material = 1007, codigo_almoxarifado = 2, codigo_empenho = 3201" << 0
        << "Para o material informado, o tipo de Aplicação deve ser Direta."
        << QStringList{"rec:TIPO=2"};
}

void tst_DetalheSolicitacao::typeSwitch() {
    QFETCH(QString, ajuste);
    QFETCH(int, indice);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, esperado);
    execute("UPDATE kolva_mat.solicitacao_compra SET " + ajuste +
            " WHERE ano_solicitacao = 2099 AND numero_solicitacao = 1");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // The type of an existing requisition is fixed; a new one would start empty.
            form.AdrockDBRadioGroup1->setEnabled(true);
            // Drops the texts recorded while the form was being shown, so the comparison after the
            // click sees only what the click caused.
            sv->clear();
            // A click on the button runs the same handlers as the user's choice; setting the field
            // in the dataset would not exercise the switch through the control.
            form.AdrockDBRadioGroup1->button(indice)->click();
            QCOMPARE(sv->shownTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
            // After a refusal the focus must be on the radio group, ready for another choice.
            // Accepted switches make no demand on the focus.
            if (!mensagem.isEmpty())
                QCOMPARE(form.focusWidget(), form.AdrockDBRadioGroup1);
            kolva::test::confere(form, esperado);
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
}

// The stored brand is "A" before the test and the test types "NOVA". gravada is what the table
// must hold at the end: the new text after Yes, the old one after No or Cancel. fechou tells
// whether the answer lets the form close.
void tst_DetalheSolicitacao::closingQuestion_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<bool>("fechou");
    QTest::newRow("yes stores") << int(ui::MessageResult::Yes) << "NOVA" << true;
    QTest::newRow("no discards") << int(ui::MessageResult::No) << "A" << true;
    QTest::newRow("cancel keeps the form") << int(ui::MessageResult::Cancel) << "A" << false;
}

void tst_DetalheSolicitacao::closingQuestion() {
    QFETCH(int, resposta);
    QFETCH(QString, gravada);
    QFETCH(bool, fechou);
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    bool aberta = false;
    // Queued before AlteraRegistro() and run by the event loop which that call enters. Started
    // after it, the timer could do nothing, because the call returns only when the form has
    // closed.
    QTimer::singleShot(0, &form, [&] {
        // Closes the form also when a comparison below fails.
        const auto fecha = qScopeGuard([&] {
            if (form.isVisible()) {
                // After Cancel the form is still open with the edit pending. Cancelling the
                // dataset first keeps the close() below from asking the question again; without
                // that close, AlteraRegistro() would never return.
                form.MainTable->cancel();
                form.close();
            }
        });
        // With the old text selected, the typed keys replace it; otherwise "NOVA" would be mixed
        // with the stored "A".
        form.DBEdit5->selectAll();
        QTest::keyClicks(form.DBEdit5, "NOVA");
        // The answer must be in place before close(), since the question is asked and answered
        // within that call.
        sv->answer(ui::MessageResult(resposta));
        form.close();
        // Taken right after the answer took effect. The guard closes the form at the end of this
        // lambda, so a look at its visibility after AlteraRegistro() would show it closed in the
        // Cancel row as well.
        aberta = form.isVisible();
        QCOMPARE(sv->shownTexts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    });
    form.AlteraRegistro(req.q);
    QCOMPARE(!aberta, fechou);
    // Reads the table through the scratch connection, so it shows what was really stored and not
    // what the form's dataset holds.
    QCOMPARE(m_session->scratch().scalar("SELECT marca FROM kolva_mat.solicitacao_compra WHERE "
                                         "ano_solicitacao = 2099 AND numero_solicitacao = 1"),
             gravada);
    QCOMPARE(m_errors, QStringList());
}

// A store the database refuses leaves the form open on the record with what the user typed.
void tst_DetalheSolicitacao::failingStoreKeepsTheInput() {
    // Two fields are changed, a valid brand and a quantity of 0 that the table rejects. The valid
    // one must survive the refusal along with the wrong one, in the dataset and on screen.
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            form.DBEdit5->selectAll();
            QTest::keyClicks(form.DBEdit5, "OUTRA");
            form.DBEdit3->selectAll();
            QTest::keyClicks(form.DBEdit3, "0"); // the table wants a positive quantity
            form.B_Grava->click();
            QVERIFY(form.isVisible());
            QCOMPARE(m_errors.size(), 1);
            // Still being in Edit lets the user correct the quantity and store again; a return to
            // Browse would mean that the typed values had been posted or dropped.
            QCOMPARE(form.MainTable->state(), DataSetState::Edit);
            QCOMPARE(form.MainTable->fieldByName("MARCA").asString(), QString("OUTRA"));
            QCOMPARE(form.DBEdit5->text(), QString("OUTRA"));
            QCOMPARE(form.DBEdit3->text(), QString("0"));
        },
        [&] { form.AlteraRegistro(req.q); });
    // Neither column may have changed: the brand is still "A" although only the quantity was at
    // fault. The quantity comes back with its four decimals, hence 10.0000.
    QCOMPARE(m_session->scratch().scalar("SELECT marca || '/' || quantidade FROM "
                                         "kolva_mat.solicitacao_compra WHERE ano_solicitacao = "
                                         "2099 AND numero_solicitacao = 1"),
             QString("A/10.0000"));
}

// What "Detalhes" does with a single row of the approval queue: every control locked,
// "&Novo" and "&Grava" doing nothing, the row back in browse state, nothing written.
void tst_DetalheSolicitacao::viewModeOnAQueueRow() {
    // A digest of the whole table, each row cast to text. The ORDER BY makes the order of the rows
    // fixed, so two digests differ only if some value or the set of rows changed.
    const QString antes = m_session->scratch().scalar(
        "SELECT md5(string_agg(s::text, ',' ORDER BY ano_solicitacao, numero_solicitacao)) FROM "
        "kolva_mat.solicitacao_compra s");
    kolva::db::Query fila(&Data_Base());
    fila.setSql(AprovacaoStatements::filaAprovacao());
    AprovacaoStatements::FiltroFila filtro;
    filtro.codigoEmpresa = 1;
    // A range of about a thousand years, so that company, situation and user select the rows and
    // the dates do not narrow them.
    filtro.dataInicial = QDate(2000, 1, 1);
    filtro.dataFinal = QDate(2999, 1, 1);
    filtro.situacao = AprovacaoStatements::tstPendente;
    filtro.usuario = "APROVADOR1";
    AprovacaoStatements::vinculaFiltroFila(fila, filtro);
    // With cached updates a post() stays in the client. The update object below carries no
    // statements, so the query has nothing of its own to write with.
    fila.setCachedUpdates(true);
    kolva::db::UpdateSql semGravacao;
    fila.setUpdateObject(&semGravacao);
    KOLVA_DB(fila.open());
    // A row marked for approval: its mark stays in the queue's cache, untouched.
    fila.last();
    // post() ends the edit, so the row is back in Browse while its mark waits in the cache. The
    // locate() that follows chooses the row to be viewed.
    fila.edit();
    fila.fieldByName("SELECAO").setValue(1);
    fila.post();
    QVERIFY(fila.locate("origem", {"P"}));
    const QString numero = fila.fieldByName("numero_solicitacao").asString();

    bool visto = false;
    // VisualizaSolicitacao() creates the form itself, so the checks can reach it only through the
    // global pointer, and only while that call is running.
    QTimer::singleShot(0, [&] {
        auto* form = F_Detalhe_Solicitacao_Compra_Usuario;
        QVERIFY(form);
        // Closes the form on whatever path the lambda ends. A failed check returns from the lambda
        // alone, and with the form left open VisualizaSolicitacao() would not come back.
        const auto fecha = qScopeGuard([form] { form->close(); });
        visto = true;
        QCOMPARE(fila.state(), DataSetState::Browse);
        QCOMPARE(form->DBEdit7->text(), numero);
        QVERIFY(!form->DBTxtMaterial->text().isEmpty());
        QVERIFY(!form->DBTxtEmpresa->text().isEmpty());
        // Either kind of lock is accepted, read-only or disabled. The object name is passed as the
        // message so that a failure tells which control was left open.
        for (auto* e : form->findChildren<ui::DBEdit*>())
            QVERIFY2(e->isReadOnly() || !e->isEnabled(), qPrintable(e->objectName()));
        // Limited to ClientArea: speed buttons elsewhere on the form are not covered by this
        // check.
        for (auto* b : form->ClientArea->findChildren<ui::SpeedButton*>())
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!form->AdrockDBDateTimeEdit1->isEnabled());
        QVERIFY(!form->cxGrid5DBTableView1->isEnabled());
        QVERIFY(!form->B_Novo->isEnabled() && !form->B_Grava->isEnabled());
        // Calls the handlers directly, past the disabled buttons, since they must refuse by
        // themselves. An insert or edit started here would show in the state compared next.
        form->Novo1Click();
        form->Grava1Click();
        QCOMPARE(fila.state(), DataSetState::Browse);
    });
    KOLVA_DB(VisualizaSolicitacao(fila));
    // Checks made in the timer cannot run if the form never opened; this tells that case apart
    // from a form that passed them.
    QVERIFY(visto);
    QVERIFY(!F_Detalhe_Solicitacao_Compra_Usuario);
    QCOMPARE(fila.state(), DataSetState::Browse);
    // The mark must still be pending: viewing may neither apply the queue's cached updates nor
    // cancel them.
    QVERIFY(fila.updatesPending());
    fila.last();
    QCOMPARE(fila.fieldByName("SELECAO").asString(), QString("1"));
    QCOMPARE(sv->shownTexts(), QStringList());
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_session->scratch().scalar("SELECT md5(string_agg(s::text, ',' ORDER BY "
                                         "ano_solicitacao, numero_solicitacao)) FROM "
                                         "kolva_mat.solicitacao_compra s"),
             antes);
}

// A query without a field the showing needs: the error is reported, and view mode still
// locks the form and leaves the record browsed.
void tst_DetalheSolicitacao::viewModeLocksEvenWhenTheShowingFails() {
    kolva::db::Query q(&Data_Base());
    // Columns such as aprovado and quantidade are left out, so the showing fails on a field that
    // the dataset lacks and not on a database error.
    q.setSql({"SELECT ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data,",
              "       codigo_almoxarifado, codigo_material, sequencial_ordem_servico",
              "  FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = 2099"});
    q.setCachedUpdates(true);
    kolva::db::UpdateSql semGravacao;
    q.setUpdateObject(&semGravacao);
    KOLVA_DB(q.open());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    // Must be set before AlteraRegistro(), because the showing is what applies the locks of the
    // mode.
    form.setModoOperacao(tmVisualizacao);
    kolva::test::enquantoAberto(
        form,
        [&] {
            QCOMPARE(m_errors.size(), 1);
            QCOMPARE(q.state(), DataSetState::Browse);
            QVERIFY(form.DBEdit2->isReadOnly());
            QVERIFY(!form.B_Grava->isEnabled());
            // The handler itself has to be empty, so that the disabled button is not the only
            // thing preventing a store.
            QVERIFY(!form.B_GravaOnClick);
        },
        [&] { form.AlteraRegistro(q); });
}

// View mode shows the record once, when its showing is done: what the showing wrote and
// undid is not left on screen, and the next record, on the same form, is shown again.
void tst_DetalheSolicitacao::viewModeShowsEachRecordAsStored() {
    Requisicoes req(2026);
    // Built once, outside the loop: the second record is shown by a form that already carries the
    // state left by the first.
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    form.setModoOperacao(tmVisualizacao);
    for (const int numero : {13, 24}) {
        KOLVA_DB(req.abre(numero));
        // Expected texts are taken from the dataset and not written out, so the checks ask whether
        // the screen agrees with the record, whatever its values are.
        const auto campo = [&req](const char* nome) { return req.q.fieldByName(nome).asString(); };
        kolva::test::enquantoAberto(
            form,
            [&] {
                QCOMPARE(req.q.state(), DataSetState::Browse);
                // If the showing left the controls disabled, they would no longer follow the
                // dataset and the second record could appear with the first one's texts.
                QVERIFY(!form.dsSolicitacaoCompra.controlsDisabled());
                QCOMPARE(form.DBEdit7->text(), QString::number(numero));
                QCOMPARE(form.DBEdit12->text(), campo("codigo_objeto_custo_orcamento"));
                QCOMPARE(form.DBText4->text(), campo("desc_objeto_custo_orcamento"));
                QCOMPARE(form.edtOrdemServico->text(), campo("sequencial_ordem_servico"));
                QCOMPARE(form.DBTxtMaterial->text(), campo("material"));
            },
            [&] { form.AlteraRegistro(req.q); });
    }
    QCOMPARE(m_errors, QStringList());
}

// An approved requisition whose show fails before its locks: nothing can be stored, by any
// way a store starts, and closing asks nothing.
void tst_DetalheSolicitacao::editModesStoreNothingWhenTheShowingFails_data() {
    // Both ways of showing for editing are covered, as each could leave a different way to store
    // open after the failure.
    QTest::addColumn<bool>("novo");
    QTest::newRow("change") << false;
    QTest::newRow("insert") << true;
}

void tst_DetalheSolicitacao::editModesStoreNothingWhenTheShowingFails() {
    QFETCH(bool, novo);
    // Has no number in its WHERE, so it approves whatever requisitions 2099 has; the final
    // comparison expects just one.
    execute("UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'APROVADOR1', "
            "data_aprovacao = localtimestamp(0) WHERE ano_solicitacao = 2099");
    // The columns the show reads after its first steps are missing.
    kolva::db::Query q(&Data_Base());
    q.setSql({"SELECT ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, aprovado,",
              "       codigo_almoxarifado, codigo_material, quantidade",
              "  FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = 2099"});
    q.setCachedUpdates(true);
    kolva::db::UpdateSql grava;
    // Unlike the view mode tests, this query is able to write. An unchanged quantity at the end
    // therefore means that the form held the store back, not that there was no statement to run.
    grava.modifySql = {"UPDATE kolva_mat.solicitacao_compra SET quantidade = :quantidade",
                       " WHERE ano_solicitacao = :OLD_ano_solicitacao",
                       "   AND numero_solicitacao = :OLD_numero_solicitacao"};
    q.setUpdateObject(&grava);
    KOLVA_DB(q.open());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            QCOMPARE(m_errors.size(), 1);
            QVERIFY(!form.B_Grava->isEnabled());
            QVERIFY(form.DBEdit5->isReadOnly());
            // Changes the record from code, past the locked controls, so that there is something
            // to store and something for the closing question to ask about.
            q.fieldByName("quantidade").setValue(99);
            // Uses the menu action, not the disabled button. The refusal must be told as a second
            // error, the first being the failed showing.
            form.Grava1->trigger();
            QCOMPARE(m_errors.size(), 2);
            QVERIFY(m_errors.last().startsWith("A solicitação não pôde ser mostrada por inteiro"));
            QVERIFY(form.isVisible());
            form.close();
            QVERIFY(!form.isVisible());
            // In closingQuestion() a changed record brings up the question. Here the form must
            // close without it, since a Yes could not be carried out.
            QCOMPARE(sv->shownTexts(), QStringList());
        },
        [&] { novo ? form.NovoRegistro(q) : form.AlteraRegistro(q); });
    // trim_scale turns 10.0000 into 10. string_agg joins the quantities of all the 2099 rows, so
    // an added requisition would show up as another number after a comma.
    QCOMPARE(m_session->scratch().scalar("SELECT string_agg(trim_scale(quantidade)::text, ',') "
                                         "FROM kolva_mat.solicitacao_compra WHERE "
                                         "ano_solicitacao = 2099"),
             QString("10"));
}

// The button beside the pending quantity lists the material's other open requisitions.
void tst_DetalheSolicitacao::pendingRequisitionsListOpens() {
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    // Stays at -1 if the list never appears, while an empty list gives 0; the test fails for both.
    int linhas = -1;
    kolva::test::enquantoAberto(
        form,
        [&] {
            QVERIFY(!form.B_SolicitacoesPendentes->isHidden());
            // click() does not return while the list is open, so a repeating timer has to be
            // running before it. Every 20 ms it looks for the visible list, reads the count and
            // closes it, which lets click() return.
            QTimer procura;
            connect(&procura, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* lista = qobject_cast<TF_SolicitacoesPendentes*>(w);
                        lista && lista->isVisible()) {
                        linhas = lista->Q_SolicitacoesPendentes.recordCount();
                        lista->close();
                    }
            });
            procura.start(20);
            form.B_SolicitacoesPendentes->click();
            QCOMPARE(m_errors, QStringList());
            QVERIFY(!F_SolicitacoesPendentes);
        },
        [&] { form.AlteraRegistro(req.q); });
    QVERIFY(linhas > 0);
    QCOMPARE(m_errors, QStringList());
}

// The material's names, the cost object's and requester's names, and the group's default
// commitment when the record brings none configured for the group.
void tst_DetalheSolicitacao::criaSolicitacaoFillsANewRequisition() {
    // No abre() here: CriaSolicitacao() receives the query without the test having opened it.
    Requisicoes req;
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    QStringList vistos;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // The values are gathered while the form is open and compared after it has closed, so
            // the order of these names must match the order of the expected list.
            for (const char* campo : {"CODIGO_MATERIAL", "QUANTIDADE", "MATERIAL", "GRUPO",
                                      "UNIDADE_MEDIDA", "DESC_OBJETO_CUSTO_ORCAMENTO",
                                      "NOME_FUNCIONARIO", "CODIGO_EMPENHO", "DESCRICAO_EMPENHO"})
                vistos << form.MainTable->fieldByName(campo).asString();
            // The record has been filled but not stored: it is still an insert that the user may
            // change or give up.
            QCOMPARE(form.MainTable->state(), DataSetState::Insert);
        },
        [&] { form.CriaSolicitacao(req.q, 1003, 4, 50, 8); });
    QCOMPARE(vistos, (QStringList{"1003", "4", "TONER IMPRESSORA LASER HP 85A", "INFORMÁTICA",
                                  "UNIDADE", "PROJETOS DE MELHORIA", "HELENA BARBOSA CRUZ", "3102",
                                  "MATERIAL DE INFORMÁTICA"}));
    QCOMPARE(m_errors, QStringList());
}

void tst_DetalheSolicitacao::decide(int numero, const QString& decisao, const QString& motivo) {
    QStringList alteracao{"UPDATE kolva_mat.solicitacao_compra"};
    QVariantMap valores{{"numero", numero}};
    // A value other than "P", "S" or "N" is taken as a user name to redirect to, so a misspelt
    // decision becomes a redirection. Each branch adds only the parameters that its own text
    // contains.
    if (decisao == "P") {
        alteracao << "   SET aprovado = 'P', autorizante = NULL, data_aprovacao = NULL";
    } else if (decisao == "S" || decisao == "N") {
        // The server supplies session_user, so the update has to run under the approver's login,
        // which decideComo() is given below.
        alteracao << "   SET aprovado = :aprovado, autorizante = session_user,"
                  << "       data_aprovacao = localtimestamp(0)";
        valores["aprovado"] = decisao;
    } else {
        alteracao
            << "   SET usuario_redirecionamento = :para, data_redirecionamento = kolva.agora()";
        valores["para"] = decisao;
    }
    alteracao << " WHERE ano_solicitacao = 2026 AND numero_solicitacao = :numero";
    KOLVA_DB(kolva::test::decideComo(m_session->scratch(), "APROVADOR1", "Aprovador1", motivo,
                                     alteracao, valores));
}

QString tst_DetalheSolicitacao::momentoDaUltimaDecisao(int numero) {
    kolva::db::Query q(&m_session->scratch().db());
    // Only entries for the two decision columns count. max() yields one row even without a
    // history, so field(0) can be read in either case, and the format stops at minutes to match
    // the line on the form.
    q.setSql({"SELECT to_char(max(momento), 'DD/MM/YYYY HH24:MI')",
              "  FROM kolva_mat.historico_decisao_solicitacao",
              " WHERE ano_solicitacao = 2026 AND numero_solicitacao = :numero",
              "   AND coluna IN ('APROVADO', 'USUARIO_REDIRECIONAMENTO')"});
    q.setParam("numero", numero);
    q.open();
    return q.field(0).asString();
}

QPair<QString, bool>
tst_DetalheSolicitacao::linhaMostrada(TF_Detalhe_Solicitacao_Compra_Usuario& form,
                                      const std::function<void()>& mostra) {
    // Tells a check that never ran, or a missing label, from a label that is there but empty,
    // which is a valid result for a requisition without decisions.
    QPair<QString, bool> linha{"<not shown>", false};
    kolva::test::enquantoAberto(
        form,
        [&] {
            // isVisible() is true only while the form itself is on screen, so it has to be read
            // here and not after the show returns.
            if (auto* rotulo = form.findChild<QLabel*>("lblUltimaDecisao"))
                linha = {rotulo->text(), rotulo->isVisible()};
        },
        mostra);
    return linha;
}

// Each decision written by the approver himself on the server; the line as the approval
// screen's view of the row shows it.
void tst_DetalheSolicitacao::lastDecisionLine_data() {
    // decisoes are applied in order, each with the same motivo. substituto adds a period in which
    // APROVADOR1 stands in for APROVADOR2. An empty esperado means that the line must be empty and
    // hidden.
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("substituto");
    QTest::addColumn<QStringList>("decisoes");
    QTest::addColumn<QString>("motivo");
    // %1: the moment of the decision.
    QTest::addColumn<QString>("esperado");

    QTest::newRow("approved") << 13 << false << QStringList{"S"} << QString()
                              << "Última decisão: Aprovada por APROVADOR1 em %1";
    QTest::newRow("rejected with a reason")
        << 13 << false << QStringList{"N"} << "Preço acima do contrato"
        << "Última decisão: Reprovada por APROVADOR1 em %1 — Motivo: Preço acima do contrato";
    // Two decisions on one requisition: the line must tell the later one, the return to awaiting
    // approval, and drop the approval.
    QTest::newRow("approved, then back to awaiting approval")
        << 13 << false << QStringList{"S", "P"} << QString()
        << "Última decisão: Voltou para aguardando aprovação por APROVADOR1 em %1";
    QTest::newRow("redirected") << 13 << false << QStringList{"APROVADOR2"}
                                << "Fora da minha alçada"
                                << "Última decisão: Redirecionada para APROVADOR2 por APROVADOR1 "
                                   "em %1 — Motivo: Fora da minha alçada";
    // Requisition 43 is decided by APROVADOR1 while APROVADOR2 is absent, so the line must name
    // both the one who acted and the one he acted for.
    QTest::newRow("decided by a substitute")
        << 43 << true << QStringList{"N"} << "Sem orçamento"
        << "Última decisão: Reprovada por APROVADOR1 (em nome de APROVADOR2) em %1 — Motivo: "
           "Sem orçamento";
    QTest::newRow("no decision") << 13 << false << QStringList{} << QString() << QString();
}

void tst_DetalheSolicitacao::lastDecisionLine() {
    QFETCH(int, numero);
    QFETCH(bool, substituto);
    QFETCH(QStringList, decisoes);
    QFETCH(QString, motivo);
    QFETCH(QString, esperado);
    // Sets the conditions the rows count on: approval by levels off and no substitution except the
    // one inserted below, whose period runs to tomorrow and so still holds if the test crosses
    // midnight.
    execute("UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0");
    execute("DELETE FROM kolva_mat.substituicao_aprovador");
    if (substituto)
        execute("INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, "
                "usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'APROVADOR1', "
                "current_date, current_date + 1)");
    for (const QString& decisao : decisoes) {
        decide(numero, decisao, motivo);
        // A check that fails inside decide() leaves only that helper. Without this test the loop
        // would go on and the failure would be followed by misleading ones.
        if (QTest::currentTestFailed())
            return;
    }
    // The moment is read after the last decision, so it belongs to the newest one. With no
    // decision there is neither a moment nor a %1 to fill.
    if (!esperado.isEmpty())
        KOLVA_DB(esperado = esperado.arg(momentoDaUltimaDecisao(numero)));
    Requisicoes req(2026);
    KOLVA_DB(req.abre(numero));
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    form.setModoOperacao(tmVisualizacao);
    const auto [texto, visivel] = linhaMostrada(form, [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(texto, esperado);
    QCOMPARE(visivel, !esperado.isEmpty());
    QCOMPARE(m_errors, QStringList());
}

// One form on a decided requisition, then on one without a decision, then on a new record
// given the decided one's key: nothing shown before stays, and a new record has no history.
void tst_DetalheSolicitacao::lastDecisionLineFollowsTheRecord() {
    execute("UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0");
    decide(13, "S", QString());
    Requisicoes req(2026);
    // Gives the new record the key of decided requisition 13. A form that looked up the history by
    // key alone, ignoring that the record is new, would show that decision.
    req.preenche = [](kolva::db::Query& t) {
        t.fieldByName("ano_solicitacao").setValue(2026);
        t.fieldByName("numero_solicitacao").setValue(13);
    };
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    QList<QPair<QString, bool>> linhas;
    // The order matters: 13 fills the line first, so 24 can reveal a text or a visibility left
    // over from it.
    for (const int numero : {13, 24}) {
        KOLVA_DB(req.abre(numero));
        linhas << linhaMostrada(form, [&] { form.AlteraRegistro(req.q); });
    }
    KOLVA_DB(req.abre(13));
    linhas << linhaMostrada(form, [&] { form.NovoRegistro(req.q); });
    QCOMPARE(linhas.size(), 3);
    // Only the beginning is compared, because the moment that follows is set by the server.
    QVERIFY2(linhas[0].first.startsWith("Última decisão: Aprovada por APROVADOR1 em "),
             qPrintable(linhas[0].first));
    QVERIFY(linhas[0].second);
    QCOMPARE(linhas[1], qMakePair(QString(), false));
    QCOMPARE(linhas[2], qMakePair(QString(), false));
    QCOMPARE(m_errors, QStringList());
}

// A history the session may not read: the server's refusal is reported once, and the record
// can still be changed and stored.
void tst_DetalheSolicitacao::unreadableHistoryIsToldAndLocksNothing() {
    execute("REVOKE SELECT ON kolva_mat.historico_decisao_solicitacao FROM kolva_user");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // isHidden() asks about the label's own state, so it does not depend on whether the
            // form is on screen.
            QVERIFY(form.lblUltimaDecisao->isHidden());
            QVERIFY(form.B_Grava->isEnabled());
            QVERIFY(!form.DBEdit5->isReadOnly());
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors.size(), 1);
    // The message must name the history table, which ties the single error to the revoked SELECT
    // and not to some other failure.
    QVERIFY2(m_errors[0].contains("historico_decisao_solicitacao"), qPrintable(m_errors[0]));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a .cpp, so its moc output has to be included below or the program does not link.
QTEST_MAIN(tst_DetalheSolicitacao)
#include "tst_detalhesolicitacao.moc"
