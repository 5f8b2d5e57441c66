/*
 * Checks what the requisition form does when a field is left, when a code is picked from a lookup
 * list and when F3 is pressed, all against a real database. Most cases are rows of one table:
 * exitCheck runs the row's SQL, opens the form, types into one field, calls that field's exit
 * handler directly and compares messages, focus, abort and record. The lookup tests arm a timer
 * before the click, because the list blocks until something closes it. The last test leaves the
 * form aside and runs one of its statements under join settings that give no row order of their
 * own.
 */
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/PesquisasGlobais.h"
#include "platform/format/formats.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/guard.h"
#include "requisicaoteste.h"
#include "requisition/DetalheSolicitacaoStatements.h"

#include <QApplication>
#include <QScopeGuard>

using kolva::test::LibrarySession;
using kolva::test::Requisicoes;
using kolva::test::ServicosRoteirizados;
namespace ui = kolva::ui;

// The field checks of the requisition form on PostgreSQL, each leaving its field with what
// the user typed: the message shown (kind and text), where the focus goes, whether the
// action ends, and the names written into the record. Then the lookups and F3.
class tst_Checagens : public QObject, private kolva::test::SessaoDeRequisicoes {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exitCheck_data();
    void exitCheck();
    void lookupPicksAndChecks();
    void lookupCancelledChangesNothing();
    void f3OnlyWhileTheButtonIsEnabled();
    void lostConnectionIsReported();
    void accountRowsInTheirOrderWhateverTheJoin();

private:
    // Goes through the session's own database object, not through the connection that the form's
    // query uses.
    void execute(const QString& sql) { KOLVA_DB(m_session->scratch().db().execute(sql)); }
};

namespace {

// Replaces the edit's text as typing would.
void digita(ui::DBEdit* edit, const QString& texto) {
    // The text is selected and deleted first, so an empty texto really leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
}

// The leading letter is the message kind as mostradas writes it; the placeholder takes the text
// that was typed.
const QString invalido = "W:Código inválido: \"%1\". Informe um número inteiro de até 18 dígitos.";
const QString semEstoque =
    "E:Material não cadastrado para o almoxarifado informado ou não Existente !";
// Turns the unified chart of accounts off. The rows below that use it expect "empenho" in messages
// where the others expect "Conta contábil".
const QString naoUnificado = "UPDATE kolva.config_kolva SET plano_contas_unificado = 0";

// Changes requisition 2099/1 before the form opens it, so the form finds the values as if they had
// been stored earlier.
QString ajusta(const QString& colunas) {
    return "UPDATE kolva_mat.solicitacao_compra SET " + colunas +
           " WHERE ano_solicitacao = 2099 AND numero_solicitacao = 1";
}

} // namespace

void tst_Checagens::initTestCase() {
    fixaSeparadores();
}

void tst_Checagens::cleanupTestCase() {
    restauraSeparadores();
}

void tst_Checagens::init() {
    abreSessao();
}

void tst_Checagens::cleanup() {
    fechaSessao();
}

void tst_Checagens::exitCheck_data() {
    // SQL run before the form opens.
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<QString>("antes"); // "edit=text" typed first, without its check
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("mensagens");
    // The widget expected to have the focus; an empty name means that the focus is not compared.
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("aborta");
    // Expectations in the form that confere reads, such as "DBEdit12:readOnly=0".
    QTest::addColumn<QStringList>("esperado");

    const QStringList nada;
    const QString direta = ajusta("tipo = 2");
    // The return type is spelled out because plain deduction would drop the reference, and the <<
    // chain has to write into the row that QtTest keeps.
    const auto linha = [](const char* nome) -> QTestData& { return QTest::newRow(nome); };

    // Company: a refusal tells and keeps the focus, but lets the action go on.
    linha("company allowed") << nada << false << ""
                             << "DBEdit1"
                             << "2" << nada << "" << false
                             << QStringList{"rec:RAZAO_SOCIAL=Kolva Comércio e Distribuição S.A."};
    // The refused company has its name cleared, yet the handler returns normally. This differs
    // from the stock room, whose refusal ends the action.
    linha("company not allowed")
        << nada << false << ""
        << "DBEdit1"
        << "4" << QStringList{"W:Usuário não tem Permissão para esta Empresa! - Verifique!"}
        << "DBEdit1" << false << QStringList{"rec:RAZAO_SOCIAL="};
    // Text that is no number is refused before any lookup and, unlike a company that is not
    // allowed, does end the action.
    linha("company as letters") << nada << false << ""
                                << "DBEdit1"
                                << "abc" << QStringList{invalido.arg("abc")} << "DBEdit1" << true
                                << nada;

    linha("stock room of the company")
        << nada << false << ""
        << "DBEdit13"
        << "2" << nada << "" << false
        << QStringList{"rec:NOME_ALMOXARIFADO=ALMOXARIFADO DA MANUTENÇÃO"};
    linha("stock room of another company")
        << nada << false << ""
        << "DBEdit13"
        << "3" << QStringList{"W:Almoxarifado inexistente ou não pertence a empresa selecionada!"}
        << "DBEdit13" << true << nada;
    // Twelve digits are within the limit of 18, so the code is looked up and simply not found. The
    // value does not fit in 32 bits, so it has to be handled as a wider number.
    linha("stock room of 12 digits")
        << nada << false << ""
        << "DBEdit13"
        << "999999999999"
        << QStringList{"W:Almoxarifado inexistente ou não pertence a empresa selecionada!"}
        << "DBEdit13" << true << nada;
    // Twenty digits exceed the limit, so the answer is the invalid code message and not the one
    // for an unknown stock room.
    linha("stock room of 20 digits")
        << nada << false << ""
        << "DBEdit13"
        << "12345678901234567890" << QStringList{invalido.arg("12345678901234567890")} << "DBEdit13"
        << true << nada;
    // An empty code is accepted: no message, and the name is cleared with it.
    linha("stock room emptied") << nada << false << ""
                                << "DBEdit13"
                                << "" << nada << "" << false
                                << QStringList{"rec:NOME_ALMOXARIFADO="};

    linha("requester") << nada << false << ""
                       << "DBEdit11"
                       << "8" << nada << "" << false
                       << QStringList{"rec:NOME_FUNCIONARIO=HELENA BARBOSA CRUZ"};
    // The name belonging to the previous code must not stay beside an unknown one.
    linha("requester unknown") << nada << false << ""
                               << "DBEdit11"
                               << "77" << QStringList{"E:Funcionário Inexistente !"} << "DBEdit11"
                               << true << QStringList{"rec:NOME_FUNCIONARIO="};

    // Service order: a refusal keeps the code and does not end the action.
    linha("service order open") << QStringList{direta} << false << ""
                                << "edtOrdemServico"
                                << "2" << nada << "" << false
                                << QStringList{
                                       "txtOrdemServico:text=REFORMA DA SUBESTAÇÃO ELÉTRICA"};
    // Code 4 stays in the record while its description is emptied, and the handler returns
    // normally.
    linha("service order pre-closed")
        << QStringList{direta} << false << ""
        << "edtOrdemServico"
        << "4" << QStringList{"E:Ordem de Serviço Inexistente ou Encerrada!"} << "edtOrdemServico"
        << false << QStringList{"txtOrdemServico:text=", "rec:SEQUENCIAL_ORDEM_SERVICO=4"};

    // Cost object, shown for a direct application with an account that takes one.
    const QStringList comObjeto{ajusta("tipo = 2, codigo_empenho = 3301")};
    linha("cost object") << comObjeto << false << ""
                         << "DBEdit12"
                         << "50" << nada << "" << false
                         << QStringList{"rec:DESC_OBJETO_CUSTO_ORCAMENTO=PROJETOS DE MELHORIA"};
    // An inactive cost object gives a warning and an unknown one an error; both end the action and
    // keep the focus.
    linha("cost object inactive") << comObjeto << false << ""
                                  << "DBEdit12"
                                  << "99" << QStringList{"W:Objeto de Custo não esta Ativo!!"}
                                  << "DBEdit12" << true << nada;
    linha("cost object unknown") << comObjeto << false << ""
                                 << "DBEdit12"
                                 << "77" << QStringList{"E:Objeto de Custo Inexistente !"}
                                 << "DBEdit12" << true
                                 << QStringList{"rec:DESC_OBJETO_CUSTO_ORCAMENTO="};

    // Material.
    const QStringList semAlmoxarifado{ajusta("codigo_almoxarifado = NULL")};
    linha("material blocked")
        << nada << false << ""
        << "DBEdit2"
        << "1004"
        << QStringList{"E:Não é possível realizar esta operação com um material bloqueado !"}
        << "DBEdit2" << true << nada;
    linha("material of an inactive group")
        << nada << false << ""
        << "DBEdit2"
        << "1010" << QStringList{semEstoque} << "DBEdit2" << true << nada;
    linha("direct application on a stock requisition")
        << semAlmoxarifado << false << ""
        << "DBEdit2"
        << "1007" << QStringList{semEstoque} << "DBEdit2" << true << nada;
    // The same material 1008 as in the next row: with this setting off it is reported as not
    // existing, before the user's permission comes into play.
    linha("material not in stock, write-off not in use")
        << QStringList{"UPDATE kolva.config_kolva SET utiliza_baixa_solicit_compra = 0"} << false
        << ""
        << "DBEdit2"
        << "1008" << QStringList{"E:Material não Existente !"} << "DBEdit2" << true << nada;
    linha("material the user may not request")
        << semAlmoxarifado << false << ""
        << "DBEdit2"
        << "1008"
        << QStringList{"E:Usuário conectado não tem permissão para solicitar compra deste "
                       "Material. Verificar permissão \"Solicitar Compra\" no cadastro de grupos "
                       "de Família!"}
        << "DBEdit2" << true << nada;
    // One code fills in the material's names, its group and account 3102. The delivery date stays
    // empty because the requisition already exists; the lead time rows below start a new one.
    linha("material accepted") << nada << false << ""
                               << "DBEdit2"
                               << "1003" << nada << "" << false
                               << QStringList{"rec:MATERIAL=TONER IMPRESSORA LASER HP 85A",
                                              "rec:FAMILIA=ESCRITÓRIO",
                                              "rec:GRUPO=INFORMÁTICA",
                                              "rec:UNIDADE_MEDIDA=UNIDADE",
                                              "rec:CODIGO_GRUPO=2",
                                              "rec:CODIGO_EMPENHO=3102",
                                              "rec:PREVISAO_ENTREGA="};
    linha("material not bought")
        << QStringList{"INSERT INTO kolva_mat.grupo_usuario VALUES (4, 1, 'APROVADOR1', 0, 1)"}
        << false << ""
        << "DBEdit2"
        << "1012"
        << QStringList{"E:ATENÇÃO: De acordo com a identificação deste material, ele não está "
                       "liberado para compra ! "}
        << "DBEdit2" << true << nada;
    // The new record is dated 10/03/2099 and the delivery comes out as 15/03/2099, five days
    // later. The date is then computed, so its edit is disabled.
    linha("new requisition: lead time")
        << nada << true << ""
        << "DBEdit2"
        << "1001" << nada << "" << false
        << QStringList{"rec:PREVISAO_ENTREGA=15/03/2099", "AdrockDBDateTimeEdit2:enabled=0",
                       "rec:CODIGO_EMPENHO=3101"};
    // With lead time switched off the same material gives no date, and the edit stays open for the
    // user to fill in.
    linha("new requisition: no lead time")
        << QStringList{"UPDATE kolva.config_kolva SET utiliza_lead_time = 0"} << true << ""
        << "DBEdit2"
        << "1001" << nada << "" << false
        << QStringList{"rec:PREVISAO_ENTREGA=", "AdrockDBDateTimeEdit2:enabled=1"};
    // Emptying the material clears its name but must leave alone a delivery date stored earlier.
    linha("material emptied on an existing requisition")
        << QStringList{ajusta("previsao_entrega = '2099-04-01'")} << false << ""
        << "DBEdit2"
        << "" << nada << "" << false
        << QStringList{"rec:MATERIAL=", "rec:PREVISAO_ENTREGA=01/04/2099"};

    // Commitment or accounting account.
    linha("account before the material")
        << QStringList{direta} << false << "DBEdit2="
        << "DBEdit14"
        << "3201"
        << QStringList{"W:Material deve ser informado antes de selecionar  a Conta contábil !"}
        << "DBEdit2" << true << QStringList{"rec:CODIGO_EMPENHO=", "DBEdit14:text="};
    linha("commitment before the material")
        << QStringList{direta, naoUnificado} << false << "DBEdit2="
        << "DBEdit14"
        << "3201" << QStringList{"W:Material deve ser informado antes de selecionar o empenho !"}
        << "DBEdit2" << true << QStringList{"rec:CODIGO_EMPENHO=", "DBEdit14:text="};
    linha("account inactive") << QStringList{direta} << false << ""
                              << "DBEdit14"
                              << "3999" << QStringList{"W:Empenho Desativado!!"} << "DBEdit14"
                              << true << nada;
    linha("account unknown") << QStringList{direta} << false << ""
                             << "DBEdit14"
                             << "4444" << QStringList{"E:Conta contábil inexistente !"}
                             << "DBEdit14" << true << QStringList{"rec:DESCRICAO_EMPENHO="};
    linha("commitment unknown") << QStringList{direta, naoUnificado} << false << ""
                                << "DBEdit14"
                                << "4444" << QStringList{"E:Empenho Inexistente !"} << "DBEdit14"
                                << true << QStringList{"rec:DESCRICAO_EMPENHO="};
    // The same unknown code 4444 as above, but the requisition is of type 1: no message comes and
    // the code is left as typed.
    linha("stock requisitions have no commitment rule") << nada << false << ""
                                                        << "DBEdit14"
                                                        << "4444" << nada << "" << false << nada;
    // A direct application of material 1007 with account 3201 already in place; the rows that
    // follow change only the account typed or the accounts setting.
    const QString disjuntor =
        ajusta("tipo = 2, codigo_material = 1007, codigo_almoxarifado = 2, codigo_empenho = 3201");
    // Account 3202 exists but is not among those set up for the material's group. The message
    // names material and group, and the carriage return inside it is part of the text compared.
    linha("account not configured for the group")
        << QStringList{disjuntor} << false << ""
        << "DBEdit14"
        << "3202"
        << QStringList{"W:Conta contábil inválida para o material informado (Material: DISJUNTOR "
                       "TRIPOLAR 32A).\rSó serão permitidas o uso das contas contábeis "
                       "configuradas na aba \"Consumo\" do cadastro do grupo deste "
                       "material(Grupo: ELÉTRICA)."}
        << "DBEdit14" << true << QStringList{"rec:DESCRICAO_EMPENHO="};
    // The account leaves more than one cost object to choose from, so the edit and its lookup
    // button stay usable.
    linha("account of the group: the user chooses among its cost objects")
        << QStringList{disjuntor} << false << ""
        << "DBEdit14"
        << "3201" << nada << "" << false
        << QStringList{"rec:DESCRICAO_EMPENHO=MANUTENÇÃO ELÉTRICA", "DBEdit12:readOnly=0",
                       "SpeedButton4:enabled=1"};
    // The record starts with cost object 50 and ends with 10, so the account's only cost object
    // replaces a stored one. The edit is then locked and its button disabled.
    linha("account with one cost object fixes it")
        << QStringList{ajusta("tipo = 2, codigo_material = 1003, codigo_empenho = 3102, "
                              "codigo_objeto_custo_orcamento = 50")}
        << false << ""
        << "DBEdit14"
        << "3102" << nada << "" << false
        << QStringList{"rec:CODIGO_OBJETO_CUSTO_ORCAMENTO=10",
                       "rec:DESC_OBJETO_CUSTO_ORCAMENTO=ADMINISTRAÇÃO", "DBEdit12:readOnly=1",
                       "SpeedButton4:enabled=0"};
    linha("account not of the company")
        << QStringList{ajusta("tipo = 2, codigo_material = 1012")} << false << ""
        << "DBEdit14"
        << "3000" << QStringList{"W:Conta contábil inválida para esta empresa"} << "DBEdit14"
        << true << nada;
    // Company 2 with material 1011 has no account that could be accepted, which gives a message
    // different from the one for a wrong choice.
    linha("no account valid at all")
        << QStringList{ajusta("tipo = 2, codigo_empresa = 2, codigo_material = 1011, "
                              "codigo_almoxarifado = 3")}
        << false << ""
        << "DBEdit14"
        << "3301" << QStringList{"W:Código conta contábil informado não existe"} << "DBEdit14"
        << true << nada;
    // Material and account are those of the row where the user chooses, but with the unified chart
    // off cost object 20 is filled in.
    linha("commitment brings the group's cost object")
        << QStringList{disjuntor, naoUnificado} << false << ""
        << "DBEdit14"
        << "3201" << nada << "" << false
        << QStringList{"rec:CODIGO_OBJETO_CUSTO_ORCAMENTO=20",
                       "rec:DESC_OBJETO_CUSTO_ORCAMENTO=MANUTENÇÃO INDUSTRIAL"};
}

void tst_Checagens::exitCheck() {
    QFETCH(QStringList, preparo);
    QFETCH(bool, novo);
    QFETCH(QString, antes);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, foco);
    QFETCH(bool, aborta);
    QFETCH(QStringList, esperado);
    // Runs before the query opens, so both the record and the form start from the prepared state.
    for (const QString& sql : preparo)
        execute(sql);
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // Only types: the exit handler of this field is not called, so the form is left in a
            // state that its check might have refused or changed.
            if (!antes.isEmpty())
                digita(form.findChild<ui::DBEdit*>(antes.section('=', 0, 0)),
                       antes.section('=', 1));
            auto* edit = form.findChild<ui::DBEdit*>(campo);
            QVERIFY(edit);
            // A read-only edit ignores the keys, and the comparisons below would then judge the
            // old text.
            QVERIFY2(!edit->isReadOnly(), "the field takes no input");
            digita(edit, digitado);
            // Messages from opening the form or from typing are dropped, so the comparison covers
            // the exit check alone.
            sv->clear();
            // The handler is called directly and not by moving the focus, so the silent abort
            // reaches this test and can be compared.
            QCOMPARE(kolva::test::abortou(edit->onExit), aborta);
            QCOMPARE(kolva::test::mostradas(*sv), mensagens);
            // Asks the form and not the application for the focus, so the result does not depend
            // on the window being active on the desktop.
            if (!foco.isEmpty())
                QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), foco);
            kolva::test::confere(form, esperado);
            // What the user typed stays, unless the check clears it.
            if (!esperado.join('|').contains(campo + ":text="))
                QCOMPARE(edit->text(), digitado);
        },
        [&] {
            if (novo)
                form.NovoRegistro(req.q);
            else
                form.AlteraRegistro(req.q);
        });
    QCOMPARE(m_errors, QStringList());
}

// Picking a row writes the code and runs the field's check at once.
void tst_Checagens::lookupPicksAndChecks() {
    CriaPesquisasGlobais();
    // The guard frees the lists even when a failed check returns early from the test.
    const auto libera = qScopeGuard([] { LiberaPesquisasGlobais(); });
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // Armed before the click, because the click returns only once the list is closed; the
            // timer fires inside the list's own event loop.
            QTimer::singleShot(0, [] {
                auto* lista = F_PesquisaGlobal5;
                QVERIFY(lista && lista->isVisible());
                // If the row is not found, the check below returns early; without this guard the
                // list would stay open and the click would never return.
                const auto fecha = qScopeGuard([lista] {
                    if (lista->isVisible())
                        lista->reject();
                });
                QVERIFY(lista->Query.locate("Código", {8}));
                lista->B_OKClick();
            });
            form.b_usuario->click();
            // Nothing was typed: the code comes from the chosen row and the name from the field's
            // check, which has already run when the click returns.
            QCOMPARE(form.MainTable->fieldByName("CODIGO_FUNCIONARIO").asString(), QString("8"));
            QCOMPARE(form.MainTable->fieldByName("NOME_FUNCIONARIO").asString(),
                     QString("HELENA BARBOSA CRUZ"));
            QCOMPARE(form.focusWidget(), form.DBEdit11);
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
}

// A cancelled list leaves the field and the focus as they were; the stock rooms listed are
// those of the record's company, bound as a value.
void tst_Checagens::lookupCancelledChangesNothing() {
    CriaPesquisasGlobais();
    const auto libera = qScopeGuard([] { LiberaPesquisasGlobais(); });
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    QStringList listados;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // The focus is put in a field other than the stock room, so a lookup that moved it
            // would be noticed.
            form.DBEdit5->setFocus();
            QTimer::singleShot(0, [&] {
                auto* lista = F_PesquisaGlobal5;
                QVERIFY(lista && lista->isVisible());
                // Collects the first column of each row while the list is open; the comparison
                // waits until the form has closed.
                for (lista->Query.first(); !lista->Query.eof(); lista->Query.next())
                    listados << lista->Query.field(0).asString();
                lista->B_CancelaClick();
            });
            form.B_Almoxarifado->click();
            // Stock room 1 is the one requisicaoBase stored.
            QCOMPARE(form.MainTable->fieldByName("CODIGO_ALMOXARIFADO").asString(), QString("1"));
            QCOMPARE(form.focusWidget(), form.DBEdit5);
        },
        [&] { form.AlteraRegistro(req.q); });
    // Rooms 1 and 2 only: room 3 is refused for company 1 in the exitCheck rows. The parentheses
    // keep the macro from splitting the list at its comma.
    QCOMPARE(listados, (QStringList{"1", "2"}));
    QCOMPARE(m_errors, QStringList());
}

// F3 clicks the field's lookup button, but only while it is enabled: an account that fixes
// its cost object leaves F3 in the cost-object field without effect.
void tst_Checagens::f3OnlyWhileTheButtonIsEnabled() {
    CriaPesquisasGlobais();
    const auto libera = qScopeGuard([] { LiberaPesquisasGlobais(); });
    // Account 3102 has a single cost object, so the form opens with the cost object locked and its
    // button disabled.
    execute(ajusta("tipo = 2, codigo_material = 1003, codigo_empenho = 3102"));
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    int listas = 0;
    kolva::test::enquantoAberto(
        form,
        [&] {
            QVERIFY(!form.SpeedButton4->isEnabled());
            // No timer is armed to close a list yet, so this key press must open nothing for the
            // test to go on.
            QTest::keyClick(form.DBEdit12, Qt::Key_F3);
            QCOMPARE(listas, 0);
            QTimer::singleShot(0, [&] {
                // Counted only when the modal window is the global lookup list itself and not some
                // other dialog.
                if (auto* lista = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    lista && lista == F_PesquisaGlobal5) {
                    ++listas;
                    F_PesquisaGlobal5->B_CancelaClick();
                }
            });
            // The counterpart: the requester's button is enabled, so the same key opens its list
            // exactly once.
            QTest::keyClick(form.DBEdit11, Qt::Key_F3);
            QCOMPARE(listas, 1);
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
}

// A connection that breaks while the form is open: the check reports it, nothing crashes,
// and what the user typed stays in the form.
void tst_Checagens::lostConnectionIsReported() {
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            digita(form.DBEdit11, "8");
            // Ends all server processes of that login in this database, the form's connection
            // among them. It therefore has to be sent from a connection with another login, or it
            // would end itself.
            execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = "
                    "'APROVADOR1' AND datname = current_database()");
            // runGuarded gives false for a handler that failed and passes the error to the handler
            // set in abreSessao, which is why exactly one text is in the list.
            QVERIFY(!kolva::ui::runGuarded(form.DBEdit11->onExit));
            QCOMPARE(m_errors.size(), 1);
            QCOMPARE(form.DBEdit11->text(), QString("8"));
            // The typed code has reached the record although its check could not finish.
            QCOMPARE(form.MainTable->fieldByName("CODIGO_FUNCIONARIO").asString(), QString("8"));
            // Emptied so that the comparison after the form closes shows whether cancelling and
            // closing raised anything further.
            m_errors.clear();
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
}

// The test that follows can stand after main because the class above already declares it.
QTEST_MAIN(tst_Checagens)
// A branch (company 3) sees its own account and its head company's (1); the lower account
// number comes first even when the planner hashes the accounts and scans the cost objects.
void tst_Checagens::accountRowsInTheirOrderWhateverTheJoin() {
    // Account 9301 belongs to company 3 and has the same number, 3101, as the head company's
    // account 101, so both match the query below.
    execute("INSERT INTO kolva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "descricao, possui_centro_custo) VALUES (9301, 3, 3101, 'FILIAL', 1)");
    // Links the new account to a cost object; the lowest code serves because any existing one will
    // do.
    execute("INSERT INTO kolva_fis.conta_contabil_objeto_custo VALUES (9301, (SELECT "
            "min(codigo_objeto_custo) FROM kolva_ger.objeto_custo))");
    // Hides the function of the same name above. It uses the Data_Base() connection because SET
    // holds only for the connection that issues it, and the query under test runs there.
    const auto ajusta = [](const char* sql) {
        kolva::db::Query q(&Data_Base());
        q.setSql(QString(sql));
        KOLVA_DB(q.exec());
    };
    // With nested loops and merge joins discouraged, the planner turns to a hash join, which
    // promises no order. The order of the rows must then come from the statement itself.
    ajusta("SET enable_nestloop = off");
    ajusta("SET enable_mergejoin = off");
    // Puts the settings back even when a check returns early. It is declared before the query, so
    // the query is destroyed first.
    const auto volta = qScopeGuard([&] { ajusta("RESET ALL"); });
    kolva::db::Query q(&Data_Base());
    q.setSql(DetalheSolicitacaoStatements::contaContabil());
    q.setParam("codigo_empenho", 3101);
    q.setParam("codigo_empresa", 3);
    KOLVA_DB(q.open());
    QStringList contas;
    for (q.first(); !q.eof(); q.next())
        contas << q.fieldByName("codigo_conta_contabil").asString();
    // Compared in order and not as a set: account 101 has to come before 9301.
    QCOMPARE(contas, (QStringList{"101", "9301"}));
}

#include "tst_checagens.moc"
