/*
 * Drives the batch item code end to end with Qt Test against a real database. Most tests store
 * batch 900 with SQL, then let the requisition form add an item to it. The insert event fills the
 * defaults, the test writes its fields over them, and saving runs the checks from the before-post
 * event. What happened is read from the messages shown, the focused widget, the record and the
 * stored row. The approval-limit and block-status tests skip the form and call their functions
 * directly. Rows carry their setup as SQL text, which the test body must run before it creates the
 * batch or opens a query.
 */
#include "../requisition/requisicaoteste.h"
#include "batch/AlcadasLote.h"
#include "batch/SolicitacaoLoteStatements.h"
#include "batch/ValidacaoItemLote.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"

#include <QGroupBox>

using kolva::db::DataSetState;
using kolva::db::Query;
namespace ui = kolva::ui;

// A batch item's defaults, the checks before it is stored (on the requisition form that
// edits it, stored the way the form stores), the approval-limit rules and the block status,
// on PostgreSQL as the demo approver APROVADOR1.
class tst_ItemLote : public QObject, private kolva::test::SessaoDeRequisicoes {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: a slot ending in _data supplies the rows for the slot it
    // is named after, so the two must be renamed together.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newItemDefaults();
    void refusedItem_data();
    void refusedItem();
    void storedItem_data();
    void storedItem();
    void focusTargetOutOfReach();
    void approvalLimitRules_data();
    void approvalLimitRules();
    void materialBlocked_data();
    void materialBlocked();

private:
    // Setup statements and result checks both go through the session's scratch database, so
    // neither can be used before init() has run.
    void execute(const QString& sql) { KOLVA_DB(m_session->scratch().db().execute(sql)); }
    QString scalar(const QString& sql) { return m_session->scratch().scalar(sql); }
    // Batch 900 of the company: "tipo;almoxarifado;funcionário" (an empty requester is none).
    void criaLote(const QString& lote, const QString& data = "2099-03-10 09:30:00",
                  int empresa = 1);
    // Shows the requisition form on a new item of batch 900, fills the item and stores it
    // as "&Grava" does; body then looks at what happened.
    void gravaItem(const QStringList& campos,
                   const std::function<void(bool aborted, Query& item, QWidget* foco)>& body,
                   bool alcancaAlvos = true);
};

namespace {

// Batch 900's record and its item query as the batch form keeps them: cached updates stored
// through UPD_SolicitacaoCompra, the defaults and the checks on the item query's events, and
// the requisition form as the item's editor.
class Lote final {
public:
    // Opens nothing, it only wires the queries; abre() must follow. The handlers capture this and
    // build the context when the event fires, so they work on the members as they are at that
    // moment.
    Lote() {
        registro.setSql("select * from kolva_mat.solicitacao_lote where id_solicitacao_lote = 900");
        itens.setSql(SolicitacaoLoteStatements::itens());
        upd.modifySql = SolicitacaoLoteStatements::alteraItem();
        upd.insertSql = SolicitacaoLoteStatements::insereItem();
        upd.deleteSql = SolicitacaoLoteStatements::excluiItem();
        itens.setCachedUpdates(true);
        itens.setUpdateObject(&upd);
        funcionario.setSql(SolicitacaoLoteStatements::funcionarioDoUsuario());
        // Fires on append and takes the date from the clock. newItemDefaults() swaps this handler
        // for one with a fixed date, which it must do before appending.
        itens.events.afterInsert = [this](Query&) { PreencheNovoItemLote(contexto()); };
        // Runs before the row is posted, so an abort raised in the checks leaves the item in the
        // insert state with nothing stored. refusedItem() relies on this.
        itens.events.beforePost = [this](Query&) { ChecaItemLoteAntesDeGravar(contexto()); };
        form.vOrigem = "L";
    }
    // criaLote() must have stored batch 900 already. An empty batch record is reported here,
    // before the item query is opened for it.
    void abre() {
        registro.open();
        QVERIFY(!registro.isEmpty());
        // The parameter selects the batch's items, so it has to be set before open().
        itens.setParam("id_solicitacao_lote", 900);
        itens.open();
    }
    ContextoItemLote contexto() { return {itens, registro, form, funcionario}; }

    // Members are destroyed in reverse order: the form is declared last and therefore goes first,
    // while the queries it worked on still exist.
    Query registro{&Data_Base()};
    Query itens{&Data_Base()};
    Query funcionario{&Data_Base()};
    kolva::db::UpdateSql upd;
    TF_Detalhe_Solicitacao_Compra_Usuario form;
};

// "FIELD=value" written into the record as typed text.
void preenche(Query& q, const QStringList& campos) {
    // Entries are written in order, so a later one wins: the base item's CODIGO_MATERIAL=1001
    // followed by a row's CODIGO_MATERIAL=1004 leaves 1004. The text is cut at the first equals
    // sign, and "QUANTIDADE=" writes an empty text.
    for (const QString& c : campos)
        escreveCampo(q, c.section('=', 0, 0), c.section('=', 1));
}

// A stock item that passes the checks once the limit rules are off; rows append just the fields
// they change. It names no account, because the checks fill that in themselves (1101 for this
// material).
const QStringList estoque{"CODIGO_MATERIAL=1001", "QUANTIDADE=5", "PREVISAO_ENTREGA=15/03/2099"};
// The counterpart for direct application (type 2), where the account and the cost object have to
// come with the item.
const QStringList direta{"CODIGO_MATERIAL=1003", "QUANTIDADE=2", "CODIGO_EMPENHO=3102",
                         "CODIGO_OBJETO_CUSTO_ORCAMENTO=10", "PREVISAO_ENTREGA=15/03/2099"};
// Turns the write-off setting off so that later checks can be reached. Material 1006 in stock room
// 1 is refused as not belonging to the room while the setting is on, and for its missing stock
// record once it is off.
const QString semBaixa = "UPDATE kolva.config_kolva SET utiliza_baixa_solicit_compra = 0";
// Has no WHERE, so it turns the limit rules off for each company with a parameter row. Those rules
// are checked first and would otherwise stop rows meant for a later check.
const QString semAlcadas = "UPDATE kolva_mat.parametro_materiais SET ativar_alcadas_compras = 0";

// Lets the demo user request a group, so that a row aimed at a later check does not stop at
// "Material inexistente ou não permitido!".
QString permite(int familia, int grupo) {
    return QString("INSERT INTO kolva_mat.grupo_usuario VALUES (%1, %2, 'APROVADOR1', 0, 1)")
        .arg(familia)
        .arg(grupo);
}

} // namespace

// Rows type dates as 15/03/2099 and compare them as text, so the formats have to be fixed before
// the first test; cleanupTestCase() undoes this for the process.
void tst_ItemLote::initTestCase() {
    fixaSeparadores();
}

void tst_ItemLote::cleanupTestCase() {
    restauraSeparadores();
}

// Qt Test calls this before each data row, not once per test function, so rows do not share a
// session. The _data slots have already run by then, which is why they hold SQL as text and never
// execute it.
void tst_ItemLote::init() {
    abreSessao();
}

// Runs after a failed check as well, so a failing row still closes its session.
void tst_ItemLote::cleanup() {
    fechaSessao();
}

// The text needs both semicolons: "1;1;" splits into three parts with the last one empty, which
// becomes NULL, while "1;1" would leave no third part to read. The id is fixed, so a test can
// create one batch per session.
void tst_ItemLote::criaLote(const QString& lote, const QString& data, int empresa) {
    const QStringList p = lote.split(';');
    // The first arg() fills the company, the second fills the other four in one pass. "2;1;3" thus
    // stores type 2, stock room 1 and requester 3. The priority and the internal-use text are the
    // values newItemDefaults() expects to find copied into the item.
    execute(QString("INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, "
                    "data_solicitacao, tipo, descricao, codigo_almoxarifado, codigo_funcionario, "
                    "prioridade, uso_interno, codigo_usuario) VALUES (900, %1, '%2', %3, 'LOTE DE "
                    "TESTE', %4, %5, '1', 'Entregar no galpão', 'APROVADOR1')")
                .arg(empresa)
                .arg(data, p[0], p[1], p[2].isEmpty() ? "NULL" : p[2]));
}

// The last lambda puts the form on a new item and the one before it works while the form is open.
// The body therefore runs with the form still showing, when the focus and the record's state can
// still be read; the references it gets must not be kept.
void tst_ItemLote::gravaItem(
    const QStringList& campos,
    const std::function<void(bool aborted, Query& item, QWidget* foco)>& body, bool alcancaAlvos) {
    Lote lote;
    lote.abre();
    TF_Detalhe_Solicitacao_Compra_Usuario& form = lote.form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // The insert event has already filled the defaults, so these values overwrite them, as
            // a user's typing would.
            preenche(lote.itens, campos);
            // A batch item's stock room and requester come from the batch and are locked;
            // opened here so that the focus they would take can be seen.
            if (alcancaAlvos)
                for (QWidget* w : std::initializer_list<QWidget*>{form.DBEdit13, form.DBEdit11})
                    w->setEnabled(true);
            // Puts the focus in a known field that the later checks do not pick. A refusal that
            // moves no focus is then recognisable by DBEdit5.
            form.DBEdit5->setFocus();
            // Drops what was shown while the form opened and was filled, so the body sees just the
            // messages of the save.
            sv->clear();
            const bool aborted = kolva::test::abortou([&] { form.Grava(); });
            body(aborted, lote.itens, form.focusWidget());
        },
        [&] { form.NovoRegistro(lote.itens); });
}

// The number from the sequence, the year from the workstation's clock, the date and the
// rest from the batch, the cost object from the user's employee row.
void tst_ItemLote::newItemDefaults() {
    // The batch date lies in 2098 and the clock passed in below is 2 January 2099. A year taken
    // from the batch, or a date taken from the clock, would therefore show up as a wrong value.
    criaLote("1;1;3", "2098-12-30 16:00:00");
    // criaLote() leaves this column out, so it gets a value here to prove that it is copied into
    // the item.
    execute("UPDATE kolva_mat.solicitacao_lote SET sequencial_ordem_servico = 2 WHERE "
            "id_solicitacao_lote = 900");
    Lote lote;
    lote.abre();
    // Has to replace the constructor's handler before append(), because the defaults are filled
    // during that call.
    lote.itens.events.afterInsert = [&lote](Query&) {
        PreencheNovoItemLote(lote.contexto(), QDate(2099, 1, 2));
    };
    KOLVA_DB(lote.itens.append());
    // Read right after the append, when the sequence's last value is the number the new item has
    // just drawn. Another draw in between would break the comparison.
    const QString numero = scalar("SELECT last_value FROM kolva_mat.sq_solicitacao_compra");
    // APROVADO must still be empty at this point: the approval status is set by the checks before
    // storing, not by the defaults.
    const QStringList esperado{"CODIGO_OBJETO_CUSTO_ORCAMENTO=10",
                               "CODIGO_EMPRESA=1",
                               "ID_SOLICITACAO_LOTE=900",
                               "NUMERO_SOLICITACAO=" + numero,
                               "ANO_SOLICITACAO=2099",
                               "CODIGO_USUARIO=APROVADOR1",
                               "FORMA=1",
                               "DATA=30/12/2098 16:00:00",
                               "CODIGO_ALMOXARIFADO=1",
                               "CODIGO_FUNCIONARIO=3",
                               "ORIGEM=L",
                               "PRIORIDADE=1",
                               "SEQUENCIAL_ORDEM_SERVICO=2",
                               "TIPO=1",
                               "USO_INTERNO=Entregar no galpão",
                               "APROVADO="};
    // The field name is put back in front of the value so that a mismatch says which field is
    // wrong.
    for (const QString& e : esperado) {
        const QString campo = e.section('=', 0, 0);
        QCOMPARE(campo + "=" + lote.itens.fieldByName(campo).asString(), e);
    }
    // An item never stored leaves its number unused; the next one draws another.
    lote.itens.cancel();
    KOLVA_DB(lote.itens.append());
    QCOMPARE(lote.itens.fieldByName("NUMERO_SOLICITACAO").asString(),
             QString::number(numero.toLongLong() + 1));
}

// Each row changes one thing about an item that would otherwise be accepted, or that would fail a
// later check. The fields in "mantidos" show how far the checks got: a filled one proves that its
// step ran, an empty APROVADO that the approval step did not.
void tst_ItemLote::refusedItem_data() {
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("lote");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QStringList>("mantidos");

    // Returns the row itself so that the values can be streamed into it; they must follow the
    // order of the columns above.
    const auto linha = [](const char* nome) -> QTestData& { return QTest::newRow(nome); };
    const QStringList nada;
    const QString bloqueado = "E:Não é possível realizar esta operação com um material bloqueado !";
    const QString almoxarifado = "I:Material não pertence ao almoxarifado informado, verifique!";

    // Material 1012 is also a product and is refused for that in a later row, but here the limit
    // rules are on and speak first. The fields are written straight into the record, so family,
    // group and the names quoted by the message are given too. The focus is not moved.
    linha("rules refuse first") << QStringList{} << "1;1;3"
                                << QStringList{"CODIGO_MATERIAL=1012", "CODIGO_FAMILIA=4",
                                               "FAMILIA=PRODUÇÃO", "CODIGO_GRUPO=1",
                                               "GRUPO=PRODUTOS ACABADOS"}
                                << "W:Este item não pode ser incluído na solicitação de compras "
                                   "porque não possui Regras de Alçada de compras tipo \"Estoque\" "
                                   "para a Família: 4 - PRODUÇÃO e o Grupo: 1 - PRODUTOS ACABADOS"
                                << "DBEdit5" << QStringList{"APROVADO=", "CODIGO_UNIDADE_MEDIDA="};
    linha("not in the stock room")
        << QStringList{semAlcadas} << "1;1;3" << QStringList{"CODIGO_MATERIAL=1006"} << almoxarifado
        << "DBEdit13" << nada;
    // Same item as in the next row. With the write-off setting on, the stock room check stops it
    // before its type is looked at.
    linha("direct application for stock, write-off in use")
        << QStringList{semAlcadas} << "1;2;3" << QStringList{"CODIGO_MATERIAL=1007"} << almoxarifado
        << "DBEdit13" << nada;
    linha("direct application for stock")
        << QStringList{semAlcadas, semBaixa} << "1;2;3" << QStringList{"CODIGO_MATERIAL=1007"}
        << "E:Material imcompatível com o tipo de solicitação\rPara o tipo de soliticação:\r1) "
           "ESTOQUE: somente serão aceitos materiais de estoque\r2) APLICAÇÃO DIRETA: Aceita "
           "materiais de estoque e materiais de aplicação direta"
        << "DBEdit13" << nada;
    // 1004 is blocked by its history and 1015 in the next row by its situation alone; both lead to
    // the same refusal. materialBlocked_data() tests the two materials directly.
    linha("blocked by history") << QStringList{semAlcadas} << "1;1;3"
                                << QStringList{"CODIGO_MATERIAL=1004"} << bloqueado << "DBEdit13"
                                << nada;
    linha("blocked by situation") << QStringList{semAlcadas} << "1;1;3"
                                  << QStringList{"CODIGO_MATERIAL=1015"} << bloqueado << "DBEdit13"
                                  << nada;
    linha("group the user may not request")
        << QStringList{semAlcadas, semBaixa} << "1;1;3" << QStringList{"CODIGO_MATERIAL=1008"}
        << "E:Material inexistente ou não permitido!"
        << "DBEdit13" << nada;
    // An empty material gets the same answer as one the user may not request.
    linha("no material") << QStringList{semAlcadas, semBaixa} << "1;1;3"
                         << QStringList{"CODIGO_MATERIAL="}
                         << "E:Material inexistente ou não permitido!"
                         << "DBEdit13" << nada;
    // Without the permission for group 2/3 the item would count as not allowed, and the inactive
    // group would never be reported.
    linha("inactive group") << QStringList{semAlcadas, semBaixa, permite(2, 3)} << "1;1;3"
                            << QStringList{"CODIGO_MATERIAL=1010"}
                            << "E:Não será possível comprar este material, pois o grupo do mesmo "
                               "está desativado! \r(FAMILIA = 2 - MANUTENÇÃO; GRUPO = 3 - "
                               "HIDRÁULICA)"
                            << "DBEdit13" << nada;
    // The material of the first row again: with the rules off and the group permitted, the check
    // for products is reached.
    linha("product") << QStringList{semAlcadas, semBaixa, permite(4, 1)} << "1;1;3"
                     << QStringList{"CODIGO_MATERIAL=1012"}
                     << "E:ATENÇÃO: Informe um material válido, pois este, é um produto !"
                     << "DBEdit13" << nada;
    linha("no default unit") << QStringList{semAlcadas, semBaixa} << "1;1;3"
                             << QStringList{"CODIGO_MATERIAL=1013"}
                             << "E:ATENÇÃO: Este material não possui uma unidade conversão "
                                "default !"
                             << "DBEdit13" << nada;
    // The unit is already filled in and the approval is not, so this check sits between those two
    // steps.
    linha("not released by purchasing")
        << QStringList{semAlcadas, semBaixa, permite(2, 2)} << "1;1;3"
        << QStringList{"CODIGO_MATERIAL=1014"}
        << "E:ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em contato "
           "com o Departamento de Compras."
        << "DBEdit13" << QStringList{"CODIGO_UNIDADE_MEDIDA=PCT", "APROVADO="};
    // Uses the plain stock item with no field changed; the altered identification alone makes it
    // refusable.
    linha("identification not bought")
        << QStringList{semAlcadas,
                       "UPDATE kolva_mat.identificacao SET compra = 0 WHERE codigo_identificacao "
                       "= 1"}
        << "1;1;3" << nada
        << "E:ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
           "compra ! "
        << "DBEdit13" << QStringList{"CODIGO_UNIDADE_MEDIDA=RESMA"};
    // The row cleared is employee 1, while the batch's requester is employee 3. The refusal
    // therefore depends on the current user's cost object and not on the requester's.
    linha("user without cost object")
        << QStringList{semAlcadas,
                       "UPDATE kolva_rh.funcionario SET codigo_objeto_custo = NULL WHERE "
                       "codigo_funcionario = 1"}
        << "2;1;3" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO="}
        << "E:ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"
        << "DBEdit12" << QStringList{"APROVADO=P", "CODIGO_UNIDADE_MEDIDA=UN"};
    // The user's own cost object is 10, the value the defaults fill in, so 20 is foreign to the
    // user.
    linha("cost object not the user's")
        << QStringList{semAlcadas} << "2;1;3" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO=20"}
        << "E:ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo "
           "informado !"
        << "DBEdit12" << QStringList{"APROVADO=P"};
    // Zero, a negative number and an empty quantity must all be refused. The approval status is
    // already P by then, so that step comes before this one.
    for (const char* quantidade : {"0", "-1", ""})
        linha(qPrintable(QString("quantity '%1'").arg(quantidade)))
            << QStringList{semAlcadas} << "1;1;3"
            << QStringList{QString("QUANTIDADE=") + quantidade}
            << "E:A quantidade deve ser maior ZERO !"
            << "DBEdit3" << QStringList{"APROVADO=P"};
    // The refused cost object stays in the field here, unlike in the next two rows, where the
    // account is at fault and the cost object is emptied.
    linha("cost object not allowed for the account")
        << QStringList{semAlcadas} << "2;1;3"
        << QStringList{"CODIGO_EMPENHO=3201", "CODIGO_OBJETO_CUSTO_ORCAMENTO=50"}
        << "E:Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
           "Rateio! "
        << "DBEdit12" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO=50"};
    linha("account not financial")
        << QStringList{semAlcadas} << "2;1;3" << QStringList{"CODIGO_EMPENHO=3401"}
        << "E:Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
           "configurá-la no cadastro de Plano de Contas! "
        << "DBEdit14" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO=", "APROVADO=P"};
    // The check quotes the material and group names from the item, so both are written in. The
    // account stays as typed while the cost object is emptied.
    linha("account's own check")
        << QStringList{semAlcadas} << "2;1;3"
        << QStringList{"CODIGO_EMPENHO=3101", "MATERIAL=TONER IMPRESSORA LASER HP 85A",
                       "GRUPO=INFORMÁTICA"}
        << "W:Conta contábil inválida para o material informado (Material: TONER IMPRESSORA "
           "LASER HP 85A).\rSó serão permitidas o uso das contas contábeis configuradas na aba "
           "\"Consumo\" do cadastro do grupo deste material(Grupo: INFORMÁTICA)."
        << "DBEdit14" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO=", "CODIGO_EMPENHO=3101"};
    // One day before the batch date. The account, cost object, unit and approval are filled by
    // now, so the date is checked after them. Delivery on the batch's own day is accepted, see
    // storedItem_data().
    linha("delivery before the batch date")
        << QStringList{semAlcadas} << "1;1;3" << QStringList{"PREVISAO_ENTREGA=09/03/2099"}
        << "W:A data de solicitação (10/03/2099 09:30:00)\rnão pode ser maior do que "
           "a\rdata prevista para entrega (09/03/2099)."
        << "AdrockDBDateTimeEdit2"
        << QStringList{"CODIGO_EMPENHO=1101", "CODIGO_OBJETO_CUSTO_ORCAMENTO=10", "APROVADO=P",
                       "CODIGO_UNIDADE_MEDIDA=RESMA"};
    linha("no account") << QStringList{semAlcadas} << "2;1;3" << QStringList{"CODIGO_EMPENHO="}
                        << "E:É necessário informar a Conta contábil!"
                        << "DBEdit14" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO="};
    // With the unified chart of accounts turned off, the same empty field is reported as a missing
    // commitment, and the cost object keeps its 10 instead of being emptied.
    linha("no commitment")
        << QStringList{semAlcadas, "UPDATE kolva.config_kolva SET plano_contas_unificado = 0"}
        << "2;1;3" << QStringList{"CODIGO_EMPENHO="} << "E:É necessário informar o Empenho !"
        << "DBEdit14" << QStringList{"CODIGO_OBJETO_CUSTO_ORCAMENTO=10"};
    // The empty third part makes the batch's requester NULL, and the item takes it over from
    // there.
    linha("no requester") << QStringList{semAlcadas} << "1;1;" << nada
                          << "E:Precisa digitar Solicitante !"
                          << "DBEdit11" << QStringList{"CODIGO_EMPENHO=1101"};
    // With the write-off setting off, material 1006 gets past the earlier stock room check and
    // reaches this one with its other fields already filled.
    linha("no stock record")
        << QStringList{semAlcadas, semBaixa} << "1;1;3" << QStringList{"CODIGO_MATERIAL=1006"}
        << "E:ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de "
           "Materiais!"
        << "DBEdit2"
        << QStringList{"APROVADO=P", "CODIGO_UNIDADE_MEDIDA=M", "CODIGO_EMPENHO=1101",
                       "CODIGO_OBJETO_CUSTO_ORCAMENTO=10"};
}

// The first step that fails tells, puts the focus into its field and stops the store:
// nothing is stored, the item stays new, and what earlier steps filled in stays.
void tst_ItemLote::refusedItem() {
    QFETCH(QStringList, preparo);
    QFETCH(QString, lote);
    QFETCH(QStringList, campos);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QStringList, mantidos);
    // Has to come before the form opens, since the checks read these settings and tables during
    // the save.
    for (const QString& sql : preparo)
        execute(sql);
    criaLote(lote);
    // The batch type picks the base item: "2;1;3" starts from direta, "1;1;3" from estoque. The
    // row's fields are appended and so override the base.
    gravaItem((lote.startsWith('2') ? direta : estoque) + campos,
              [&](bool aborted, Query& item, QWidget* focado) {
                  QVERIFY(aborted);
                  // Compares the whole list, so a second message after the first refusal fails the
                  // row too.
                  QCOMPARE(kolva::test::mostradas(*sv), QStringList{mensagem});
                  QCOMPARE(focado ? focado->objectName() : QString(), foco);
                  QCOMPARE(int(item.state()), int(DataSetState::Insert));
                  QCOMPARE(scalar("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE "
                                  "id_solicitacao_lote = 900"),
                           QString("0"));
                  // An entry such as "APROVADO=" asks for an empty field, not for an unchecked
                  // one.
                  for (const QString& m : mantidos) {
                      const QString campo = m.section('=', 0, 0);
                      QCOMPARE(campo + "=" + item.fieldByName(campo).asString(), m);
                  }
              });
    QCOMPARE(m_errors, QStringList());
}

void tst_ItemLote::storedItem_data() {
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("lote");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QStringList>("esperado"); // "SQL expression on the stored row=text"

    // The starting time is not known while rows are built, so {t0} stands in for it and
    // storedItem() fills it in. The comparison yields a boolean, which reads as "true" in text
    // form.
    const QString entre = "data_aprovacao BETWEEN '{t0}' AND localtimestamp(0)=true";
    // The delivery date has no time of day and the batch was made at 09:30, so this passes just
    // because days are compared. An item still waiting for approval must have no approver and no
    // approval date.
    QTest::newRow("needs approval, delivery on the batch's day")
        << QStringList{semAlcadas} << "1;1;3" << 1 << QStringList{"PREVISAO_ENTREGA=10/03/2099"}
        << QStringList{"aprovado=P",
                       "autorizante=", "data_aprovacao=", "previsao_entrega=2099-03-10",
                       "codigo_unidade_medida=RESMA"};
    // When no approval is needed, the item is stored as approved by the current user, with the
    // time of the save.
    QTest::newRow("no approval needed")
        << QStringList{semAlcadas} << "1;1;3" << 1 << QStringList{"CODIGO_MATERIAL=1002"}
        << QStringList{"aprovado=S", "autorizante=APROVADOR1", entre, "codigo_unidade_medida=CX"};
    // Account 3301 and cost object 50 are typed in on purpose: for a stock item both are replaced,
    // here by 1101 and 20.
    QTest::newRow("stock item: group's account and stock room's cost object")
        << QStringList{semAlcadas} << "1;2;3" << 1
        << QStringList{"CODIGO_MATERIAL=1006", "CODIGO_EMPENHO=3301",
                       "CODIGO_OBJETO_CUSTO_ORCAMENTO=50"}
        << QStringList{"codigo_empenho=1101", "codigo_objeto_custo_orcamento=20",
                       "codigo_objeto_custo=20"};
    // The group's own account is set to 3101 as a decoy; the stored 1101 shows that it was not
    // used for this company. Cost object 40 goes with stock room 4.
    QTest::newRow("stock item of a branch: the head company's group account")
        << QStringList{"UPDATE kolva.config_kolva SET utiliza_grupo_contas = 1",
                       "UPDATE kolva_mat.grupo SET conta_contabil = 3101 WHERE codigo_familia = 1 "
                       "AND codigo_grupo = 1"}
        << "1;4;3" << 3 << QStringList{}
        << QStringList{"codigo_empenho=1101", "codigo_objeto_custo_orcamento=40",
                       "codigo_empresa=3"};
    // No setup, so the limit rules stay on. A direct item keeps the account and the cost object it
    // was given.
    QTest::newRow("direct application within the rules")
        << QStringList{} << "2;1;3" << 1 << QStringList{}
        << QStringList{"tipo=2",
                       "codigo_empenho=3102",
                       "codigo_objeto_custo_orcamento=10",
                       "aprovado=P",
                       "origem=L",
                       "forma=1",
                       "id_solicitacao_lote=900"};
}

void tst_ItemLote::storedItem() {
    QFETCH(QStringList, preparo);
    QFETCH(QString, lote);
    QFETCH(int, empresa);
    QFETCH(QStringList, campos);
    QFETCH(QStringList, esperado);
    for (const QString& sql : preparo)
        execute(sql);
    criaLote(lote, "2099-03-10 09:30:00", empresa);
    // Taken from the database before the save, so that the approval time can be checked between
    // this moment and the time of the query.
    const QString t0 = scalar("SELECT localtimestamp(0)");
    gravaItem((lote.startsWith('2') ? direta : estoque) + campos,
              [&](bool aborted, Query&, QWidget*) {
                  // The messages are compared before the abort flag so that an unexpected refusal
                  // shows its text in the test output.
                  QCOMPARE(kolva::test::mostradas(*sv), QStringList());
                  QVERIFY(!aborted);
              });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(scalar("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote "
                    "= 900"),
             QString("1"));
    // Loops over copies because the placeholder is replaced inside the text.
    for (QString e : esperado) {
        e.replace("{t0}", t0);
        // Cuts at the last equals sign, so that an expression may itself contain one;
        // "autorizante=" gives the expression autorizante and an empty expected value.
        const QString expressao = e.section('=', 0, -2);
        // NULL is turned into an empty text, so "data_aprovacao=" matches a column that was never
        // filled.
        const QString valor = scalar("SELECT coalesce((" + expressao +
                                     ")::text, '') FROM kolva_mat.solicitacao_compra WHERE "
                                     "id_solicitacao_lote = 900");
        QCOMPARE(expressao + "=" + valor, e);
    }
}

// In a real batch item the stock room is locked: the refusal still tells and stops the
// store, and the focus stays where it was.
void tst_ItemLote::focusTargetOutOfReach() {
    execute(semAlcadas);
    criaLote("1;1;3");
    gravaItem(
        estoque + QStringList{"CODIGO_MATERIAL=1004"},
        [&](bool aborted, Query& item, QWidget* focado) {
            QVERIFY(aborted);
            QCOMPARE(kolva::test::mostradas(*sv),
                     QStringList{"E:Não é possível realizar esta operação com um material "
                                 "bloqueado !"});
            QCOMPARE(int(item.state()), int(DataSetState::Insert));
            // The same item as "blocked by history", which expects DBEdit13. That field is left
            // disabled here, so the focus remains in DBEdit5.
            QCOMPARE(focado ? focado->objectName() : QString(), QString("DBEdit5"));
        },
        false);
    QCOMPARE(m_errors, QStringList());
}

void tst_ItemLote::approvalLimitRules_data() {
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("referencia"); // "tipo;material;objeto de custo", or none
    QTest::addColumn<QString>("item");       // "empresa;tipo;família;grupo;objeto de custo"
    QTest::addColumn<QString>("mensagem");   // empty: accepted

    // These texts are compared character by character, including the two spaces after "Estoque".
    // The "W:" prefix is added by the test, not here.
    const QString mistura = "Não é permitido misturar itens de \"Aplicação Direta\" e \"Estoque\"  "
                            "no mesma solicitação de compras";
    const QString inicio = "Este item não pode ser incluído na solicitação de compras porque ";
    const QString diverge = " diverge da regra dos ítens já incluídos!";
    const auto linha = [](const char* nome) -> QTestData& { return QTest::newRow(nome); };

    // The switch: off, empty or missing, nothing is checked, not even the type.
    linha("switched off") << QStringList{semAlcadas} << "1;1001;"
                          << "1;2;4;1;30"
                          << "";
    // The item used in these three rows would fail twice if the rules ran: it mixes types, and
    // cost object 30 has no rule.
    linha("switch empty") << QStringList{"UPDATE kolva_mat.parametro_materiais SET "
                                         "ativar_alcadas_compras = NULL"}
                          << "1;1001;"
                          << "1;2;4;1;30"
                          << "";
    linha("no switch for the company") << QStringList{} << "1;1001;"
                                       << "4;2;4;1;30"
                                       << "";

    // The first item: only a rule must exist.
    linha("first item, group with a rule") << QStringList{} << ""
                                           << "1;1;2;2;"
                                           << "";
    linha("first item, group without a rule")
        << QStringList{} << ""
        << "1;1;4;1;"
        << inicio + "não possui Regras de Alçada de compras tipo \"Estoque\" para a Família: 4 - "
                    "PRODUÇÃO e o Grupo: 1 - PRODUTOS ACABADOS";
    // For direct application the rule is looked up by cost object; the item's family and group
    // play no part in this refusal.
    linha("first item, cost object without a rule")
        << QStringList{} << ""
        << "1;2;1;2;30"
        << inicio + "não possui Regras de Alçada de compras tipo \"Aplicação Direta\" para o "
                    "\rObjeto de Custo: 30 - COMERCIAL SÃO PAULO";
    // Value ranges without direct levels count as a rule.
    linha("first item, cost object with value ranges only") << QStringList{} << ""
                                                            << "1;2;1;2;20"
                                                            << "";
    // Without a cost object the message keeps its dash with nothing on either side.
    linha("no cost object")
        << QStringList{} << ""
        << "1;2;1;2;"
        << inicio + "não possui Regras de Alçada de compras tipo \"Aplicação Direta\" para o "
                    "\rObjeto de Custo:  - ";

    // Types are not mixed; the mix is told before any rule is read.
    linha("direct item in a stock batch") << QStringList{} << "1;1001;"
                                          << "1;2;1;2;30" << mistura;
    linha("stock item in a direct batch") << QStringList{} << "2;1007;10"
                                          << "1;1;4;1;" << mistura;

    // Family and group: the item's rule may add nothing to the stored item's.
    linha("same group") << QStringList{} << "1;1001;"
                        << "1;1;1;1;"
                        << "";
    // What counts is the levels, not the group: 1/1 and 1/2 have the same ones and may share a
    // batch.
    linha("identical levels of another group") << QStringList{} << "1;1001;"
                                               << "1;1;1;2;"
                                               << "";
    linha("other levels")
        << QStringList{} << "1;1001;"
        << "1;1;2;2;"
        << inicio + "a Regra de Alçada para a Família 2 - MANUTENÇÃO e Grupo 2 - MECÂNICA" +
               diverge;
    // Gives group 1/2 a second set of levels that group 1/1 does not have, which the next two rows
    // use in opposite directions.
    const QString segundaRegra = "INSERT INTO kolva_ger.alcada_wf_grupo (id_alcada_wf, "
                                 "codigo_familia, codigo_grupo, alcada_valor, nivel_1) VALUES (1, "
                                 "1, 2, 0, 'DIRETORIA')";
    // The stored item has the two sets and the new one brings just one of them, so nothing is
    // added. The next row swaps the roles: the new item brings the extra set and is refused.
    linha("fewer level sets") << QStringList{segundaRegra} << "1;1003;"
                              << "1;1;1;1;"
                              << "";
    linha("more level sets")
        << QStringList{segundaRegra} << "1;1001;"
        << "1;1;1;2;"
        << inicio + "a Regra de Alçada para a Família 1 - ESCRITÓRIO e Grupo 2 - INFORMÁTICA" +
               diverge;
    // Direct levels and value ranges are not interchangeable in either direction; the reverse case
    // below adds "(POR VALOR)" to the message.
    linha("direct levels against value ranges")
        << QStringList{} << "1;1006;"
        << "1;1;1;1;"
        << inicio + "a Regra de Alçada para a Família 1 - ESCRITÓRIO e Grupo 1 - PAPELARIA" +
               diverge;
    linha("value ranges against direct levels")
        << QStringList{} << "1;1001;"
        << "1;1;2;1;"
        << inicio +
               "a Regra de Alçada (POR VALOR) para a Família 2 - MANUTENÇÃO e Grupo 1 - "
               "ELÉTRICA" +
               diverge;
    linha("same value ranges") << QStringList{} << "1;1006;"
                               << "1;1;2;1;"
                               << "";

    // Cost objects, the same way.
    linha("same cost object") << QStringList{} << "2;1007;50"
                              << "1;2;2;1;50"
                              << "";
    linha("cost object with more levels")
        << QStringList{} << "2;1007;10"
        << "1;2;2;1;50"
        << inicio + "a Regra de Alçada para o Objeto de Custo 50 - PROJETOS DE MELHORIA" + diverge;
    // Stored 60 and new 20 is accepted, while stored 20 and new 60 in the next row is refused: the
    // comparison is one-sided here as well.
    linha("cost object with fewer value ranges") << QStringList{} << "2;1007;60"
                                                 << "1;2;2;1;20"
                                                 << "";
    linha("cost object with more value ranges")
        << QStringList{} << "2;1007;20"
        << "1;2;2;1;60"
        << inicio + "a Regra de Alçada (POR VALOR) para o Objeto de Custo 60 - PRODUÇÃO - PRENSAS" +
               diverge;
    // A stored item without a cost object has no rule to compare with, so whatever levels the new
    // item brings count as extra.
    linha("stored item without cost object")
        << QStringList{} << "2;1007;"
        << "1;2;2;1;10"
        << inicio + "a Regra de Alçada para o Objeto de Custo 10 - ADMINISTRAÇÃO" + diverge;
}

void tst_ItemLote::approvalLimitRules() {
    QFETCH(QStringList, preparo);
    QFETCH(QString, referencia);
    QFETCH(QString, item);
    QFETCH(QString, mensagem);
    for (const QString& sql : preparo)
        execute(sql);
    // Five parts, the last of which may be empty: "1;1;2;2;" is company 1, type 1, family 2, group
    // 2 and no cost object. The batch is created for the same company.
    const QStringList i = item.split(';');
    criaLote("1;1;3", "2099-03-10 09:30:00", i[0].toInt());
    // No reference means that the new item is the first of its batch.
    if (!referencia.isEmpty()) {
        const QStringList r = referencia.split(';');
        // Inserted directly, so that none of the item checks can refuse the reference. It carries
        // no family or group of its own; those follow from its material.
        execute(QString("INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                        "numero_solicitacao, codigo_empresa, origem, tipo, codigo_material, "
                        "quantidade, codigo_almoxarifado, codigo_objeto_custo_orcamento, "
                        "aprovado, id_solicitacao_lote) VALUES (2099, 9001, %1, 'L', %2, %3, 1, "
                        "1, %4, 'P', 900)")
                    .arg(i[0], r[0], r[1], r[2].isEmpty() ? "NULL" : r[2]));
    }
    // A bare query without the events that Lote attaches: append() fills no defaults, so the
    // fields the rules need are written by hand below. It is opened after the insert so that the
    // reference item can be among its rows.
    Query itens(&Data_Base());
    itens.setSql(SolicitacaoLoteStatements::itens());
    itens.setParam("id_solicitacao_lote", 900);
    KOLVA_DB(itens.open());
    itens.append();
    // The names come from the database rather than from the row, since the expected messages quote
    // them next to the codes.
    preenche(
        itens,
        {"CODIGO_EMPRESA=" + i[0], "ID_SOLICITACAO_LOTE=900", "TIPO=" + i[1],
         "CODIGO_FAMILIA=" + i[2], "CODIGO_GRUPO=" + i[3], "CODIGO_OBJETO_CUSTO_ORCAMENTO=" + i[4],
         "FAMILIA=" + scalar("SELECT nome FROM kolva_mat.familia WHERE codigo_familia = " + i[2]),
         "GRUPO=" + scalar("SELECT nome FROM kolva_mat.grupo WHERE codigo_familia = " + i[2] +
                           " AND codigo_grupo = " + i[3]),
         "DESC_OBJETO_CUSTO_ORCAMENTO=" +
             (i[4].isEmpty() ? QString()
                             : scalar("SELECT descricao FROM kolva_ger.objeto_custo WHERE "
                                      "codigo_objeto_custo = " +
                                      i[4]))});
    bool aborted = false;
    KOLVA_DB(aborted = kolva::test::abortou([&] { ChecaAlcadasLote(itens); }));
    QCOMPARE(kolva::test::mostradas(*sv),
             mensagem.isEmpty() ? QStringList() : QStringList{"W:" + mensagem});
    // A message and an abort must go together: showing the text without stopping, or stopping
    // silently, fails the row.
    QCOMPARE(aborted, !mensagem.isEmpty());
}

void tst_ItemLote::materialBlocked_data() {
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<double>("material");
    QTest::addColumn<bool>("bloqueado");

    QTest::newRow("latest history entry blocks") << QStringList{} << 1004.0 << true;
    // The reverse of 1015 below: the situation says blocked, but a history entry exists and takes
    // precedence.
    QTest::newRow("latest history entry releases a blocked situation")
        << QStringList{} << 1005.0 << false;
    QTest::newRow("no history: blocked situation") << QStringList{} << 1015.0 << true;
    QTest::newRow("no history: active situation") << QStringList{} << 1001.0 << false;
    // The entry added last decides, whatever date it carries.
    QTest::newRow("latest entry with an older date")
        << QStringList{"INSERT INTO kolva_mat.historico_bloqueio_material (codigo_material, tipo, "
                       "data) VALUES (1004, 'D', localtimestamp(0) - interval '400 days')"}
        << 1004.0 << false;
    // A code that does not exist counts as not blocked and must not raise an error.
    QTest::newRow("unknown material") << QStringList{} << 999999.0 << false;
    // The code must not be cut to a whole number: 1004 is blocked, so rounding down would give
    // true.
    QTest::newRow("no whole number") << QStringList{} << 1004.5 << false;
    // 1e20 is larger than a 64-bit integer can hold, so it has to be answered without converting
    // it to one.
    QTest::newRow("beyond any code") << QStringList{} << 1e20 << false;
}

void tst_ItemLote::materialBlocked() {
    QFETCH(QStringList, preparo);
    QFETCH(double, material);
    QFETCH(bool, bloqueado);
    for (const QString& sql : preparo)
        execute(sql);
    // Starts as the opposite of the expected answer, so the comparison fails if the call never
    // delivers a result.
    bool resultado = !bloqueado;
    KOLVA_DB(resultado = MaterialBloqueadoLote(material));
    QCOMPARE(resultado, bloqueado);
}

// Supplies main() with an application object, which the form's widgets need. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_ItemLote)
#include "tst_itemlote.moc"
