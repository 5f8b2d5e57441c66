/*
 * Drives the purchase batch form through its real event handlers against a PostgreSQL database and
 * checks what the user sees as well as what ends up stored. Most tests first change the database
 * with execute(), then build a Lotes (the batch query) and a form, and run their checks in a
 * callback that enquantoAberto fires while the form is shown. Changes made by execute() inside
 * that callback play another session, because the form has already read its record by then.
 * Answers to questions have to be queued in sv before the click that asks them. After the form
 * closes, gravado() reads the batch back, so a check on the form and a check on the table confirm
 * each other.
 */
#include "batch/FechamentoLote.h"
#include "batch/U_SolicitacaoCompraLoteDetalhe.h"
#include "decisaoteste.h"
#include "loteteste.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/abort.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/services.h"
#include "servidor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::test::LibrarySession;
using kolva::ui::MessageResult;
namespace ui = kolva::ui;

namespace {

// Builds the SQL that adds the item with the given number to the batch. The result is joined by
// plain concatenation, so each piece has to end with the ";\n" on which execute() splits.
const auto item = kolva::test::itemDoLote;
// Has to stay below item, because constants in one source file are initialised from top to bottom
// and this one calls it.
const QString doisItens = item(1) + item(2);
// Closes batch 900 directly in the table under a user other than APROVADOR1, the one the form's
// own closing stores. The report is just 'x': gravado() only looks at whether it is null, so the
// batch reads "COMPRADOR1/data/pdf".
const QString fechadoPorComprador =
    "UPDATE kolva_mat.solicitacao_lote SET usuario_fechamento = 'COMPRADOR1', "
    "data_fechamento = localtimestamp(0), relatorio_aprovacao = 'x' WHERE id_solicitacao_lote = "
    "900;\n";

// The batch as its only caller would hand it over: the batch record's fields, cached
// updates stored through an update object that writes the closing too.
class Lotes final {
public:
    Lotes() {
        // The joins are LEFT joins so that a batch without stock room or requester still gives a
        // row, with empty names. situacao_fechamento is computed: either closing field alone
        // already makes the batch FECHADA, which the "closed by its user alone" and "closed by its
        // date alone" rows depend on.
        q.setSql({"SELECT l.id_solicitacao_lote, l.codigo_empresa,",
                  "       concat(e.codigo_empresa, ' - ', e.razao_social) AS descricao_empresa,",
                  "       l.data_solicitacao, l.descricao, l.tipo, l.codigo_almoxarifado,",
                  "       a.nome AS descricao_almoxarifado, l.codigo_funcionario,",
                  "       f.nome AS nome_funcionario, l.sequencial_ordem_servico, l.prioridade,",
                  "       l.uso_interno, l.origem, l.usuario_fechamento, l.data_fechamento,",
                  "       CAST(CASE WHEN l.usuario_fechamento IS NULL AND l.data_fechamento IS "
                  "NULL THEN 'ABERTA' ELSE 'FECHADA' END AS varchar(10)) AS situacao_fechamento",
                  "  FROM kolva_mat.solicitacao_lote l",
                  "  LEFT JOIN kolva_fis.empresa e ON e.codigo_empresa = l.codigo_empresa",
                  "  LEFT JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = "
                  "l.codigo_almoxarifado",
                  "  LEFT JOIN kolva_rh.funcionario f ON f.codigo_funcionario = "
                  "l.codigo_funcionario",
                  " WHERE l.id_solicitacao_lote = :id"});
        // Both closing fields are in the SET list, so every store of the header writes them again
        // from the record in memory. A record that still held the batch as open would wipe a
        // closing made elsewhere. relatorio_aprovacao is not in the list, so storing the header
        // leaves the report alone. The OLD_ parameter is the key as it was read, before any edit.
        upd.modifySql = {
            "UPDATE kolva_mat.solicitacao_lote SET data_solicitacao = :data_solicitacao,",
            "  descricao = :descricao, codigo_almoxarifado = :codigo_almoxarifado,",
            "  codigo_funcionario = :codigo_funcionario,",
            "  sequencial_ordem_servico = :sequencial_ordem_servico, prioridade = :prioridade,",
            "  uso_interno = :uso_interno, usuario_fechamento = :usuario_fechamento,",
            "  data_fechamento = :data_fechamento",
            " WHERE id_solicitacao_lote = :OLD_id_solicitacao_lote"};
        // Stores five columns only. Other fields set on a new record, such as origem, stay in
        // memory and do not reach the table through this statement.
        upd.insertSql = {"INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, "
                         "codigo_empresa, data_solicitacao, tipo, descricao)",
                         " VALUES (:id_solicitacao_lote, :codigo_empresa, :data_solicitacao, "
                         ":tipo, :descricao)"};
        // With cached updates a post stays in memory until it is applied through upd, which is
        // what lets enquantoAberto throw pending changes away with cancelUpdates().
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        // Fills a new batch with id 901, the same id enquantoAberto sets as parameter before
        // opening the query for a new batch. lastDecisionOfTheBatch replaces this handler to get
        // another id.
        q.events.onNewRecord = [](Query& t) {
            t.fieldByName("id_solicitacao_lote").setValue(901);
            t.fieldByName("codigo_empresa").setValue(1);
            t.fieldByName("tipo").setValue(1);
            t.fieldByName("origem").setValue("L");
            t.fieldByName("data_solicitacao").setValue(QDateTime::currentDateTime());
        };
    }

    // Closes the query first, so that opening it reads batch 900 from the database again, with
    // whatever execute() has changed since.
    void abre() {
        q.close();
        q.setParam("id", 900);
        q.open();
    }

    Query q{&Data_Base()};
    kolva::db::UpdateSql upd;
};

// Runs body while the form is shown (new batch or the batch 900), then leaves the record as
// it was and closes the form.
void enquantoAberto(TF_SolicitacaoCompraLoteDetalhe& form, Lotes& lotes, bool novo,
                    const std::function<void()>& body) {
    // Shows that the timer fired. Without it, a form call that returned at once would skip the
    // body and the test would pass without having checked anything.
    bool ran = false;
    // NovoRegistro and AlteraRegistro return only once the form is closed, so the body has to be
    // scheduled before they are called. The zero timer fires in the event loop that runs while the
    // form is shown. With the form as context object, the timer is dropped if the form is
    // destroyed first.
    QTimer::singleShot(0, &form, [&] {
        ran = true;
        // A failing QCOMPARE in the body returns from the body only, and an exception leaves this
        // lambda early. The guard closes the form in both cases; otherwise its event loop would go
        // on and the test would hang.
        const auto fecha = qScopeGuard([&] {
            // The body may already have stored or cancelled the record, so cancel() is called only
            // while an edit or insert is under way.
            if (form.MainTable && (form.MainTable->state() == DataSetState::Edit ||
                                   form.MainTable->state() == DataSetState::Insert))
                form.MainTable->cancel();
            // Drops changes that were posted but not yet applied, which cancel() does not reach
            // because it ends only the current edit.
            if (form.MainTable)
                form.MainTable->cancelUpdates();
            form.close();
        });
        body();
    });
    // Opens the query for id 901 and lets the form start the insert. onNewRecord then gives the
    // record that same id.
    if (novo) {
        lotes.q.setParam("id", 901);
        lotes.q.open();
        form.NovoRegistro(lotes.q);
    } else {
        lotes.abre();
        form.AlteraRegistro(lotes.q);
    }
    // A failure here returns from this helper only. The test is marked as failed, but the calling
    // test function goes on to its next line.
    QVERIFY(ran);
}

// Tells whether a handler gave up with ui::Abort. Other exceptions pass through, so an unexpected
// error is not mistaken for a refusal. The handler has to be called directly for this, as a click
// would not hand the exception back to the test.
bool abortou(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ui::Abort&) {
        return true;
    }
    return false;
}

// "object:enabled", "object:readOnly", "object:text" of the form as "0"/"1" or text.
QString propriedade(TF_SolicitacaoCompraLoteDetalhe& form, const QString& chave) {
    // "btnFecharReabrir:text" splits into the object name "btnFecharReabrir" and the property
    // "text". The second part takes everything after the first colon.
    const QString objeto = chave.section(':', 0, 0);
    const QString nome = chave.section(':', 1);
    auto* w = form.findChild<QWidget*>(objeto);
    // An unknown name gives a marker text instead of a crash, so the comparison in confere fails
    // with the missing control's name in its output.
    if (!w)
        return "<no " + objeto + ">";
    if (nome == "enabled")
        return w->isEnabled() ? "1" : "0";
    if (nome == "hidden")
        return w->isHidden() ? "1" : "0";
    // To be asked of line edits only: the widget is used as a QLineEdit without a check.
    if (nome == "readOnly")
        return qobject_cast<QLineEdit*>(w)->isReadOnly() ? "1" : "0";
    // Buttons are tried first; whatever else is asked for its text has to be a QLabel.
    if (nome == "text") {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return qobject_cast<QLabel*>(w)->text();
    }
    return "<no property " + nome + ">";
}

// Compares whole strings, so that a failure names the control and the property. For
// "edtData:enabled=0" the key is "edtData:enabled"; if the control is enabled, the two sides are
// "edtData:enabled=1" and "edtData:enabled=0". The first difference ends the list.
void confere(TF_SolicitacaoCompraLoteDetalhe& form, const QStringList& esperado) {
    for (const QString& e : esperado) {
        const QString chave = e.section('=', 0, 0);
        QCOMPARE(chave + "=" + propriedade(form, chave), e);
    }
}

// Closes every window the batch form opens over itself while it lives, as a user leaving
// it unchanged; notes each one's name and, for a requisition form, the requisition it showed.
class FechaJanelas final {
public:
    // A window opened by a click runs its own event loop, so the test's next line is not reached
    // until that window closes. The timer keeps firing inside that loop and closes it from there.
    // Create the object before the click, and keep it no longer than the form it refers to.
    explicit FechaJanelas(const QWidget& form) {
        QObject::connect(&m_vigia, &QTimer::timeout, [this, &form] {
            QWidget* modal = QApplication::activeModalWidget();
            // The batch form is itself modal while shown, so it has to be left out, or it would be
            // closed under the test.
            if (!modal || modal == &form)
                return;
            nomes << modal->objectName();
            auto* r = qobject_cast<TF_Detalhe_Solicitacao_Compra_Usuario*>(modal);
            if (r && r->MainTable) {
                // A requisition still being inserted was opened to add an item, not to show an
                // existing one, so it is left out of the list. An existing one is noted as
                // year/number, for example "2099/1".
                if (r->MainTable->state() != DataSetState::Insert)
                    requisicoes << r->MainTable->fieldByName("ANO_SOLICITACAO").asString() + "/" +
                                       r->MainTable->fieldByName("NUMERO_SOLICITACAO").asString();
                // Ends the edit or insert before closing, so that the window goes away with
                // nothing changed.
                r->MainTable->cancel();
            }
            modal->close();
        });
        m_vigia.start(20);
    }

    QStringList nomes;
    QStringList requisicoes;

private:
    // Destroying the timer stops the watching, so the scope of the object decides how long windows
    // are closed.
    QTimer m_vigia;
};

} // namespace

// The batch form on PostgreSQL: closing and reopening, the closing's race with another
// session and its report, the header checks and the controls by batch state.
class tst_LoteDetalhe : public QObject, private kolva::test::SessaoDeLotes {
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around every test and every data row. The rows count on that:
    // the same items are inserted, and triggers with the same names created, in one row after
    // another.
    void init();
    void cleanup();
    // A slot whose name ends in _data is not a test of its own. QtTest calls it to fill the rows
    // for the slot of the same name without the ending, which then runs once per row.
    void closeAndReopen_data();
    void closeAndReopen();
    void failingReportIsToldAndCanBeMadeAgain();
    void anotherSessionClosedFirst();
    void reportOnlyForItsClosing();
    void approvalMadeMeanwhileRefusesTheReopening();
    void headerChecks_data();
    void headerChecks();
    void controlsByBatchState_data();
    void controlsByBatchState();
    void showFollowsConfiguration_data();
    void showFollowsConfiguration();
    void oneRequisitionFormAtATime();
    void itemMenuAddsAndDeletesOnlyInAnOpenBatch_data();
    void itemMenuAddsAndDeletesOnlyInAnOpenBatch();
    void closingLosesTheConnection_data();
    void closingLosesTheConnection();
    void itemGridTintsEverySecondShownRow();
    void reopeningChecksAgainAfterTheAnswer_data();
    void reopeningChecksAgainAfterTheAnswer();
    void failedClosingStorePutsTheRecordBack();
    void modifyOpensTheItemByItsKey_data();
    void modifyOpensTheItemByItsKey();
    void firstItemFixesTheType();
    void lastDecisionOfTheBatch_data();
    void lastDecisionOfTheBatch();

private:
    // One statement at a time: those of a fixture end with ";\n".
    void execute(const QString& sql) {
        // Only a semicolon followed by a line break separates statements. The trigger functions in
        // the tests have "; " inside their bodies and therefore go through whole. The empty piece
        // after the last separator is skipped.
        for (const QString& s : sql.split(";\n", Qt::SkipEmptyParts))
            KOLVA_DB(m_session->scratch().db().execute(s));
    }
    QString scalar(const QString& sql) { return m_session->scratch().scalar(sql); }
    // "user/date/report" of batch 900 as stored, "-" for each one empty.
    QString gravado() {
        // Reduces the row to a fixed pattern, so that tests need not know the server's time or the
        // report's contents. A batch closed by COMPRADOR1 without a report gives
        // "COMPRADOR1/data/-", and an open one gives "-/-/-". Any report that is not null counts
        // as "pdf".
        return scalar("SELECT concat(coalesce(usuario_fechamento, '-'), '/', CASE WHEN "
                      "data_fechamento IS NULL THEN '-' ELSE 'data' END, '/', CASE WHEN "
                      "relatorio_aprovacao IS NULL THEN '-' ELSE 'pdf' END) FROM "
                      "kolva_mat.solicitacao_lote WHERE id_solicitacao_lote = 900");
    }
};

void tst_LoteDetalhe::init() {
    abreSessao();
}

void tst_LoteDetalhe::cleanup() {
    fechaSessao();
}

// respostas are the answers queued before the click and mensagens the exact texts shown, in order.
// A row without answers expects the form to refuse before asking anything. esperado is in the form
// of gravado(), and botao is the caption afterwards, which tells whether the form takes the batch
// as open or closed.
void tst_LoteDetalhe::closeAndReopen_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QList<MessageResult>>("respostas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("botao");

    const QString fechar = "Deseja fechar a Solicitação de Compra?";
    const QString reabrir = "Deseja reabrir a Solicitação de Compra?";
    const QString soPendentes = "Só é possível reabrir Solicitações de Compra que estejam na "
                                "situação \"Aguardando Aprovação\".";
    const auto sim = QList<MessageResult>{MessageResult::Yes};
    const auto nao = QList<MessageResult>{MessageResult::No};
    QTest::newRow("no items") << QString() << QList<MessageResult>{}
                              << QStringList{"Náo há itens informados na Solicitação de Compra"}
                              << "-/-/-"
                              << "&Fechar";
    QTest::newRow("closing declined") << doisItens << nao << QStringList{fechar} << "-/-/-"
                                      << "&Fechar";
    QTest::newRow("closing: user, server time and report stored")
        << doisItens << sim << QStringList{fechar} << "APROVADOR1/data/pdf"
        << "&Reabrir";
    // Only item 2 of the two is approved: a single decided item is enough to keep the whole batch
    // closed.
    QTest::newRow("an approved item refuses the reopening")
        << doisItens + fechadoPorComprador +
               "UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S' WHERE numero_solicitacao "
               "= 2;\n"
        << QList<MessageResult>{} << QStringList{soPendentes} << "COMPRADOR1/data/pdf"
        << "&Reabrir";
    // Here aprovado is left as it was and only the date is set, so a check that looked at aprovado
    // alone would let this reopening through.
    QTest::newRow("a pending item with an approval date refuses it")
        << doisItens + fechadoPorComprador +
               "UPDATE kolva_mat.solicitacao_compra SET data_aprovacao = localtimestamp(0) WHERE "
               "numero_solicitacao = 1;\n"
        << QList<MessageResult>{} << QStringList{soPendentes} << "COMPRADOR1/data/pdf"
        << "&Reabrir";
    QTest::newRow("reopening declined")
        << doisItens + fechadoPorComprador << nao << QStringList{reabrir} << "COMPRADOR1/data/pdf"
        << "&Reabrir";
    QTest::newRow("reopening clears the closing and the report")
        << doisItens + fechadoPorComprador << sim << QStringList{reabrir} << "-/-/-"
        << "&Fechar";
    // Half a closing still counts as closed: the button offers to reopen, and the reopening clears
    // whatever is left of it. The next row does the same with the other field.
    QTest::newRow("closed by its user alone")
        << doisItens + fechadoPorComprador +
               "UPDATE kolva_mat.solicitacao_lote SET data_fechamento = NULL;\n"
        << sim << QStringList{reabrir} << "-/-/-"
        << "&Fechar";
    QTest::newRow("closed by its date alone")
        << doisItens + fechadoPorComprador +
               "UPDATE kolva_mat.solicitacao_lote SET usuario_fechamento = NULL;\n"
        << sim << QStringList{reabrir} << "-/-/-"
        << "&Fechar";
}

void tst_LoteDetalhe::closeAndReopen() {
    QFETCH(QString, ajuste);
    QFETCH(QList<MessageResult>, respostas);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, esperado);
    QFETCH(QString, botao);
    if (!ajuste.isEmpty())
        execute(ajuste);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    // Answers go into the queue before the click, because the question is asked and answered while
    // click() is still running.
    enquantoAberto(form, lotes, false, [&] {
        for (MessageResult r : respostas)
            sv->answer(r);
        form.btnFecharReabrir->click();
        QCOMPARE(sv->shownTexts(), mensagens);
        QCOMPARE(form.btnFecharReabrir->text(), botao);
        // Neither a refusal nor a declined question may leave a transaction open, as its locks
        // would hold up other sessions.
        QVERIFY(!Data_Base().inTransaction());
    });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(gravado(), esperado);
    // An answer left in the queue would mean that an expected question was never asked.
    QCOMPARE(sv->pendingAnswers(), 0);
}

// The batch is stored as closed before its report exists: when the report cannot be stored
// the batch stays closed, the user is told so, and the report can be made again.
void tst_LoteDetalhe::failingReportIsToldAndCanBeMadeAgain() {
    execute(doisItens);
    // The trigger fires on both of the form's updates. The closing is stored while the report is
    // still null and passes; the second update, which brings the report, raises the error. That
    // separates a failed report from a failed closing.
    execute("CREATE FUNCTION public.sem_relatorio() RETURNS trigger LANGUAGE plpgsql AS $$ "
            "BEGIN IF NEW.relatorio_aprovacao IS NOT NULL THEN RAISE EXCEPTION 'disco cheio'; "
            "END IF; RETURN NEW; END $$");
    execute("CREATE TRIGGER sem_relatorio BEFORE UPDATE ON kolva_mat.solicitacao_lote FOR EACH "
            "ROW EXECUTE FUNCTION public.sem_relatorio()");
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        sv->answer(MessageResult::Yes);
        form.btnFecharReabrir->click();
        const QStringList textos = sv->shownTexts();
        // The first message is the closing question and the second the failure. The size is
        // checked first because the lines below index the second entry.
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[1].startsWith("A Solicitação de Compra está fechada, mas o relatório de "
                                      "fechamento não foi gravado:") &&
                     textos[1].contains("disco cheio") &&
                     textos[1].contains("\"Gerar Relatório de Fechamento\""),
                 qPrintable(textos[1]));
        // Although the store failed, the form has to show the batch as closed and offer the report
        // button, since the closing itself is in the database.
        QCOMPARE(sv->shown()[1].kind, ui::MessageKind::Error);
        QCOMPARE(form.btnFecharReabrir->text(), QString("&Reabrir"));
        QVERIFY(form.btnGerarRelatorio->isEnabled());
        QCOMPARE(gravado(), QString("APROVADOR1/data/-"));

        // With the trigger gone the same button has to succeed. The messages noted so far are
        // cleared, so that the empty list below speaks for the second attempt only.
        execute("DROP TRIGGER sem_relatorio ON kolva_mat.solicitacao_lote");
        sv->clear();
        form.btnGerarRelatorio->click();
        QCOMPARE(sv->shownTexts(), QStringList());
        QCOMPARE(gravado(), QString("APROVADOR1/data/pdf"));
    });
    QCOMPARE(m_errors, QStringList());
}

// Two sessions close the same batch: the later one is told who closed it and stores
// nothing, neither its closing nor a report.
void tst_LoteDetalhe::anotherSessionClosedFirst() {
    execute(doisItens);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        // Runs after the form has read the batch as open, so the form's record is out of date when
        // the user confirms the closing.
        execute("UPDATE kolva_mat.solicitacao_lote SET usuario_fechamento = 'COMPRADOR1', "
                "data_fechamento = '2099-03-10 09:15:00' WHERE id_solicitacao_lote = 900");
        sv->answer(MessageResult::Yes);
        // Calls the handler itself instead of clicking, so that the Abort which ends the refused
        // closing reaches abortou.
        QVERIFY(abortou([&] { form.btnFecharReabrirClick(); }));
        QCOMPARE(sv->shownTexts(),
                 (QStringList{"Deseja fechar a Solicitação de Compra?",
                              "A Solicitação de Compra já foi fechada por COMPRADOR1 em "
                              "10/03/2099 09:15."}));
        QVERIFY(!Data_Base().inTransaction());
        // The batch as stored now: closed, and a later store keeps that closing.
        QCOMPARE(form.btnFecharReabrir->text(), QString("&Reabrir"));
        // The form has to have taken over the other user's closing. Had it kept its old empty
        // fields, the Grava() below would write them back and reopen the batch.
        QCOMPARE(form.MainTable->fieldByName("usuario_fechamento").asString(),
                 QString("COMPRADOR1"));
        form.Grava();
    });
    // The "-" at the end shows that the refused closing left no report behind.
    QCOMPARE(gravado(), QString("COMPRADOR1/data/-"));
    QCOMPARE(m_errors, QStringList());
}

// Calls FechamentoLote directly, without a form. A report belongs to one closing, identified by
// batch, user and time together. A mismatch is told by a false result and leaves the row as it
// was, so a report made for an earlier closing cannot end up on a later one.
void tst_LoteDetalhe::reportOnlyForItsClosing() {
    execute("UPDATE kolva_mat.solicitacao_lote SET usuario_fechamento = 'COMPRADOR1', "
            "data_fechamento = '2099-03-10 09:15:00' WHERE id_solicitacao_lote = 900");
    const QDateTime fechamento(QDate(2099, 3, 10), QTime(9, 15));
    bool gravou = true;
    KOLVA_DB(gravou = FechamentoLote::gravaRelatorio(900, "APROVADOR1", fechamento, "pdf"));
    QVERIFY(!gravou);
    // The right user but one second off: the time has to match too, since the same user may close
    // a batch again after a reopening.
    KOLVA_DB(gravou =
                 FechamentoLote::gravaRelatorio(900, "COMPRADOR1", fechamento.addSecs(1), "pdf"));
    QVERIFY(!gravou);
    QCOMPARE(gravado(), QString("COMPRADOR1/data/-"));
    KOLVA_DB(gravou = FechamentoLote::gravaRelatorio(900, "COMPRADOR1", fechamento, "pdf"));
    QVERIFY(gravou);
    QCOMPARE(gravado(), QString("COMPRADOR1/data/pdf"));
    // Clearing it is held to the same closing.
    KOLVA_DB(gravou = FechamentoLote::limpaRelatorio(900, "APROVADOR1", fechamento));
    QVERIFY(!gravou);
    QCOMPARE(gravado(), QString("COMPRADOR1/data/pdf"));
    KOLVA_DB(gravou = FechamentoLote::limpaRelatorio(900, "COMPRADOR1", fechamento));
    QVERIFY(gravou);
    QCOMPARE(gravado(), QString("COMPRADOR1/data/-"));
}

// The items are read again before the reopening is allowed: an approver who decided on an
// item while the form was open keeps the batch closed.
void tst_LoteDetalhe::approvalMadeMeanwhileRefusesTheReopening() {
    execute(doisItens + fechadoPorComprador);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        // Approves both items after the form has loaded them as pending. No answer is queued,
        // because the refusal has to come before the question.
        execute("UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', data_aprovacao = "
                "localtimestamp(0), autorizante = 'APROVADOR1' WHERE id_solicitacao_lote = 900");
        form.btnFecharReabrir->click();
        QCOMPARE(sv->shownTexts(),
                 QStringList{"Só é possível reabrir Solicitações de Compra que estejam na "
                             "situação \"Aguardando Aprovação\"."});
    });
    QCOMPARE(gravado(), QString("COMPRADOR1/data/pdf"));
    QCOMPARE(m_errors, QStringList());
}

// campo receives valor, then the control's exit check runs, and campoNome has to hold nome
// afterwards. An empty mensagem means the value is accepted. For a stock room or a requester
// campoNome is the looked-up name; service orders have none here, so the number field itself is
// checked.
void tst_LoteDetalhe::headerChecks_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("campoNome");
    QTest::addColumn<QString>("nome");

    const QString almox = "dbedtAlmoxarifado";
    const QString func = "dbedtSolicitante";
    const QString os = "dbedtOrdemSErvico";
    const QString naoHa = "Almoxarifado não cadastrado!";
    QTest::newRow("stock room empty") << almox << "CODIGO_ALMOXARIFADO" << QVariant() << QString()
                                      << "DESCRICAO_ALMOXARIFADO" << QString();
    // Zero is a real code with a name of its own, so the check must tell it from an empty field.
    // The requester and service order rows with 0 hold the same rule.
    QTest::newRow("stock room 0") << almox << "CODIGO_ALMOXARIFADO" << QVariant(0) << QString()
                                  << "DESCRICAO_ALMOXARIFADO"
                                  << "ALMOXARIFADO CENTRAL";
    QTest::newRow("stock room of the company")
        << almox << "CODIGO_ALMOXARIFADO" << QVariant(2) << QString() << "DESCRICAO_ALMOXARIFADO"
        << "ALMOXARIFADO DA MANUTENÇÃO";
    // Stock room 3 is refused with the same text as the unknown 999, and the name is emptied so
    // that no earlier name stays beside a refused code.
    QTest::newRow("stock room of another company")
        << almox << "CODIGO_ALMOXARIFADO" << QVariant(3) << naoHa << "DESCRICAO_ALMOXARIFADO"
        << QString();
    QTest::newRow("stock room unknown") << almox << "CODIGO_ALMOXARIFADO" << QVariant(999) << naoHa
                                        << "DESCRICAO_ALMOXARIFADO" << QString();
    QTest::newRow("requester empty") << func << "CODIGO_FUNCIONARIO" << QVariant() << QString()
                                     << "NOME_FUNCIONARIO" << QString();
    QTest::newRow("requester 0") << func << "CODIGO_FUNCIONARIO" << QVariant(0) << QString()
                                 << "NOME_FUNCIONARIO"
                                 << "CARLA DIAS SOUZA";
    QTest::newRow("requester known")
        << func << "CODIGO_FUNCIONARIO" << QVariant(5) << QString() << "NOME_FUNCIONARIO"
        << "EDUARDO NUNES PINTO";
    QTest::newRow("requester unknown")
        << func << "CODIGO_FUNCIONARIO" << QVariant(999) << "Funcionário não cadastrado!"
        << "NOME_FUNCIONARIO" << QString();
    QTest::newRow("service order empty") << os << "SEQUENCIAL_ORDEM_SERVICO" << QVariant()
                                         << QString() << "SEQUENCIAL_ORDEM_SERVICO" << QString();
    QTest::newRow("service order 0") << os << "SEQUENCIAL_ORDEM_SERVICO" << QVariant(0) << QString()
                                     << "SEQUENCIAL_ORDEM_SERVICO"
                                     << "0";
    QTest::newRow("closed service order of the company")
        << os << "SEQUENCIAL_ORDEM_SERVICO" << QVariant(3) << QString()
        << "SEQUENCIAL_ORDEM_SERVICO"
        << "3";
    // A refused order number is cleared from the field, whereas order 0 above stays as "0".
    QTest::newRow("service order of another company")
        << os << "SEQUENCIAL_ORDEM_SERVICO" << QVariant(5) << "Ordem Serviço não cadastrada!"
        << "SEQUENCIAL_ORDEM_SERVICO" << QString();
}

void tst_LoteDetalhe::headerChecks() {
    QFETCH(QString, edit);
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, campoNome);
    QFETCH(QString, nome);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        auto* alvo = form.findChild<ui::DBEdit*>(edit);
        // Puts the focus on another control first. Only then does finding it on the checked edit
        // show that the refusal moved it back there.
        form.edtDescricao->setFocus();
        form.MainTable->fieldByName(campo).setValue(valor);
        // Runs the exit handler directly. It has to abort exactly when a message is expected: a
        // refusal without a message, or a message without a refusal, fails one of the checks here.
        QCOMPARE(abortou(alvo->onExit), !mensagem.isEmpty());
        QCOMPARE(sv->shownTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(form.focusWidget() == alvo, !mensagem.isEmpty());
        QCOMPARE(form.MainTable->fieldByName(campoNome).asString(), nome);
    });
    QCOMPARE(m_errors, QStringList());
}

void tst_LoteDetalhe::controlsByBatchState_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QStringList>("esperado");

    // Expands to twelve entries such as "edtDescricao:enabled=0", one for each control that
    // follows the batch state as a group. Controls with rules of their own are added in the rows.
    const auto todos = [](const char* valor) {
        QStringList s;
        for (const char* c :
             {"edtDescricao", "dbedtAlmoxarifado", "dbedtSolicitante", "dbedtOrdemSErvico",
              "dbchkPrioridadeCompra", "dbmmUsoInterno", "btnPesqAlmoxarifado",
              "btnPesquisaSolicitante", "btnPesquisaOrdemServico", "btnAdicionarSolicitacao",
              "btnModificaSolicitacao", "btnExcluiSolicitacao"})
            s << QString(c) + ":enabled=" + valor;
        return s;
    };
    QTest::newRow("closed") << doisItens + fechadoPorComprador << "edit"
                            << todos("0") + QStringList{"edtData:enabled=0",
                                                        "rdgTipoSolicitacao:enabled=0",
                                                        "btnFecharReabrir:text=&Reabrir",
                                                        "btnGerarRelatorio:enabled=1",
                                                        "txtSituacao:text=FECHADA"};
    QTest::newRow("closed by its date alone")
        << doisItens + fechadoPorComprador +
               "UPDATE kolva_mat.solicitacao_lote SET usuario_fechamento = NULL;\n"
        << "edit" << todos("0") + QStringList{"btnFecharReabrir:text=&Reabrir"};
    // An open batch that already has items keeps its date and type locked, while the rest of the
    // header and the item buttons can be used.
    QTest::newRow("open, edited, with items")
        << doisItens << "edit"
        << todos("1") + QStringList{"edtData:enabled=0",
                                    "edtData:readOnly=1",
                                    "rdgTipoSolicitacao:enabled=0",
                                    "btnFecharReabrir:text=&Fechar",
                                    "btnGerarRelatorio:enabled=0",
                                    "txtSituacao:text=ABERTA"};
    // Only here are the date and the type free, as the batch is not stored yet and has no items.
    QTest::newRow("new batch") << QString() << "insert"
                               << todos("1") + QStringList{"edtData:enabled=1",
                                                           "edtData:readOnly=0",
                                                           "rdgTipoSolicitacao:enabled=1",
                                                           "btnFecharReabrir:text=&Fechar"};
    QTest::newRow("open, browsed: left as they were")
        << doisItens << "browse" << todos("0") + QStringList{"rdgTipoSolicitacao:enabled=0"};
}

void tst_LoteDetalhe::controlsByBatchState() {
    QFETCH(QString, ajuste);
    QFETCH(QString, estado);
    QFETCH(QStringList, esperado);
    if (!ajuste.isEmpty())
        execute(ajuste);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, estado == "insert", [&] {
        // Ends the edit, disables the listed controls by hand and asks for an update. In an open
        // batch being edited they would all come back enabled, so finding them still disabled
        // shows that the update leaves them alone while browsing.
        if (estado == "browse") {
            form.MainTable->cancel();
            for (const QString& e : esperado)
                form.findChild<QWidget*>(e.section(':', 0, 0))->setEnabled(false);
            form.AtualizaControles();
        }
        confere(form, esperado);
    });
    QCOMPARE(m_errors, QStringList());
}

// Two settings are checked together: plano decides the caption of the CODIGO_EMPENHO column, and
// baixa decides whether lblBaixadas is shown.
void tst_LoteDetalhe::showFollowsConfiguration_data() {
    QTest::addColumn<int>("plano");
    QTest::addColumn<int>("baixa");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("baixadas");
    QTest::newRow("unified chart, write-off") << 1 << 1 << "Conta Contábil" << true;
    QTest::newRow("commitments, no write-off") << 0 << 0 << "Empenho" << false;
}

void tst_LoteDetalhe::showFollowsConfiguration() {
    QFETCH(int, plano);
    QFETCH(int, baixa);
    QFETCH(QString, titulo);
    QFETCH(bool, baixadas);
    execute(doisItens);
    // The setting has to be stored before the form is shown, because the caption is checked as
    // soon as it appears. setUtilizaBaixa is called before the showing for the same reason.
    execute(QString("UPDATE kolva.config_kolva SET plano_contas_unificado = %1").arg(plano));
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    form.setUtilizaBaixa(baixa);
    enquantoAberto(form, lotes, false, [&] {
        const auto& colunas = form.cxGridSolicitacaoDBTableView1->columns();
        const int c = form.cxGridSolicitacaoDBTableView1->columnIndex("CODIGO_EMPENHO");
        // Guards the index: a missing column would turn into a huge number in the cast to size_t
        // below.
        QVERIFY(c >= 0);
        QCOMPARE(colunas[size_t(c)].caption, titulo);
        QCOMPARE(form.lblBaixadas->isHidden(), !baixadas);
        QCOMPARE(form.Q_SolicitacaoCompra.recordCount(), 2);
    });
    QCOMPARE(m_errors, QStringList());
}

// Each showing makes its own requisition form; the one before goes, and closing the batch
// form releases the last.
void tst_LoteDetalhe::oneRequisitionFormAtATime() {
    // Counts by object name among all top-level widgets, so it also finds a form that the global
    // pointer no longer refers to.
    const auto formularios = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == "F_Detalhe_Solicitacao_Compra_Usuario";
        return n;
    };
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        QVERIFY(F_Detalhe_Solicitacao_Compra_Usuario);
        QCOMPARE(formularios(), 1);
        // A QPointer turns null when its object is destroyed, so it can tell a deleted form from
        // one that was merely hidden or replaced in the global pointer.
        QPointer<QWidget> primeiro = F_Detalhe_Solicitacao_Compra_Usuario;
        // Calls the show handler a second time, as another showing of the form would.
        form.FormShow();
        QVERIFY(!primeiro);
        QVERIFY(F_Detalhe_Solicitacao_Compra_Usuario);
        QCOMPARE(formularios(), 1);
    });
    // The batch form still exists here and is only closed, so the requisition form has to be
    // released by the closing and not by the destructor.
    QCOMPARE(formularios(), 0);
    QVERIFY(!F_Detalhe_Solicitacao_Compra_Usuario);
    QCOMPARE(m_errors, QStringList());
}

// age tells whether the entries may act. In the refused rows the entries have to be disabled and
// triggering them has to open and ask nothing.
void tst_LoteDetalhe::itemMenuAddsAndDeletesOnlyInAnOpenBatch_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<bool>("visualizacao");
    QTest::addColumn<bool>("age");
    QTest::newRow("closed batch") << doisItens + fechadoPorComprador << false << false;
    QTest::newRow("view mode") << doisItens + fechadoPorComprador << true << false;
    QTest::newRow("open batch") << doisItens << false << true;
}

// The menu's "&Adiciona" and "&Exclui" would otherwise add items to a batch under approval,
// or delete them, whatever the buttons say.
void tst_LoteDetalhe::itemMenuAddsAndDeletesOnlyInAnOpenBatch() {
    QFETCH(QString, ajuste);
    QFETCH(bool, visualizacao);
    QFETCH(bool, age);
    execute(ajuste);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    // The mode has to be set before the form is shown.
    if (visualizacao)
        form.setModoOperacao(tmVisualizacao);
    QStringList abertos;
    enquantoAberto(form, lotes, false, [&] {
        // A requisition form that opens is noted and closed.
        // The entries look as their buttons do.
        QCOMPARE(form.Adiciona1->isEnabled(), age);
        QCOMPARE(form.Exclui1->isEnabled(), age);
        {
            // The block ends the watching before the checks. nomes is copied out first, since it
            // goes away with the object.
            FechaJanelas janelas(form);
            form.Adiciona1->trigger();
            // Declines the deletion in the open batch. In the refused rows the question never
            // comes, and the answer simply stays in the queue.
            sv->answer(MessageResult::No);
            form.Exclui1->trigger();
            abertos = janelas.nomes;
        }
        const QStringList perguntas = sv->shownTexts();
        if (age) {
            QCOMPARE(abertos, QStringList{"F_Detalhe_Solicitacao_Compra_Usuario"});
            QCOMPARE(perguntas, QStringList{"Deseja excluir registro?"});
        } else {
            QCOMPARE(abertos, QStringList());
            QCOMPARE(perguntas, QStringList());
        }
    });
    // Two items in every row: in the open batch the adding is cancelled by FechaJanelas and the
    // deletion declined, and in the others nothing happens at all.
    QCOMPARE(scalar("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE "
                    "id_solicitacao_lote = 900"),
             QString("2"));
}

// The closing's write waits on a lock the test holds and the session ends meanwhile: one
// lost-connection error, the form can be closed, and the batch is stored as it was.
void tst_LoteDetalhe::closingLosesTheConnection_data() {
    QTest::addColumn<QString>("quando");   // the store that waits, as a trigger's condition
    QTest::addColumn<QString>("esperado"); // the batch as stored afterwards
    // With the condition "true" the very first update waits, which is the closing. The connection
    // is lost before it is committed, so the batch stays open. The second row's condition lets the
    // closing through and holds only the update that brings the report.
    QTest::newRow("storing the closing") << "true"
                                         << "-/-/-";
    // The closing is stored: a lost connection while the report is stored is told as every
    // lost connection is, once, not as a report that failed.
    QTest::newRow("storing the report") << "NEW.relatorio_aprovacao IS NOT NULL"
                                        << "APROVADOR1/data/-";
}

void tst_LoteDetalhe::closingLosesTheConnection() {
    QFETCH(QString, quando);
    QFETCH(QString, esperado);
    execute(doisItens);
    // A connection apart from the form's. It has to hold the lock, since a session does not wait
    // for an advisory lock it holds itself.
    kolva::test::ConexaoDono dono(m_session->scratch());
    const QString espera = "CREATE FUNCTION public.espera() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN IF " +
                           quando +
                           " THEN PERFORM pg_advisory_xact_lock(4244); END IF; RETURN NEW; END "
                           "$$; CREATE TRIGGER espera BEFORE UPDATE ON kolva_mat.solicitacao_lote "
                           "FOR EACH ROW EXECUTE FUNCTION public.espera()";
    dono.exec(espera.toUtf8().constData());
    // Asks over Data_Base(), the connection the form uses, so the process id is that of the
    // session which will be waiting on the lock.
    Query pid(&Data_Base());
    pid.setSql(QStringList{"SELECT pg_backend_pid() AS pid"});
    KOLVA_DB(pid.open());
    // Taken before the form is opened. The trigger asks for the same key 4244 and so blocks inside
    // the form's update until dono lets go.
    dono.exec("SELECT pg_advisory_lock(4244)");
    // Watches the form's server process for a wait on a lock, which tells that the update has
    // reached the trigger. The function at the end releases the key, so nothing is left waiting on
    // it.
    kolva::test::Vigia vigia(m_session->scratch(), int(pid.fieldByName("pid").asInteger()),
                             "a.wait_event_type = 'Lock'",
                             [&dono] { dono.exec("SELECT pg_advisory_unlock(4244)"); });
    QStringList perdidas;
    // Notes each error as "lost" or by its text. The exact list compared below therefore checks
    // both the kind of the error and that it came only once.
    ui::Application::instance().setExceptionHandler([&perdidas](const std::exception& e) {
        perdidas << (dynamic_cast<const kolva::db::ConnectionLost*>(&e)
                         ? QString("lost")
                         : QString::fromUtf8(e.what()));
    });
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        sv->answer(MessageResult::Yes);
        form.btnFecharReabrir->click();
    });
    QVERIFY(vigia.encerrou());
    QCOMPARE(perdidas, QStringList{"lost"});
    // Only the question was shown: in the second row too, the lost connection must not bring up
    // the message about a report that was not stored.
    QCOMPARE(sv->shownTexts(), QStringList{"Deseja fechar a Solicitação de Compra?"});
    QVERIFY(!form.isVisible());
    QCOMPARE(gravado(), esperado);
}

// Batch 13 of the demo rejected by its approver with a reason, as the approval screen's view
// of it shows it; a new batch has no history, even under the decided batch's id.
void tst_LoteDetalhe::lastDecisionOfTheBatch_data() {
    QTest::addColumn<bool>("novo");
    QTest::newRow("stored batch") << false;
    QTest::newRow("new batch") << true;
}

void tst_LoteDetalhe::lastDecisionOfTheBatch() {
    QFETCH(bool, novo);
    execute("DELETE FROM kolva_mat.substituicao_aprovador");
    KOLVA_DB(kolva::test::decideComo(
        m_session->scratch(), "APROVADOR1", "Aprovador1", "Sem verba para a sala",
        {"UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user,",
         "       data_aprovacao = localtimestamp(0)", " WHERE id_solicitacao_lote = :lote"},
        {{"lote", 13}}));
    // A failed check inside a helper returns only from that helper, so the test has to stop here
    // by itself.
    if (QTest::currentTestFailed())
        return;
    // Reads the time the history recorded, in the format the label uses, instead of assuming the
    // current one, which could fall in the next minute.
    const QString momento = scalar(
        "SELECT to_char(max(momento), 'DD/MM/YYYY HH24:MI') FROM "
        "kolva_mat.historico_decisao_solicitacao WHERE id_solicitacao_lote = 13 AND coluna = "
        "'APROVADO'");
    Lotes lotes;
    // Gives the new batch the id 13, under which a decision is already stored. A form that looked
    // the history up by id alone would show that decision on the new batch.
    lotes.q.events.onNewRecord = [](Query& t) {
        t.fieldByName("id_solicitacao_lote").setValue(13);
        t.fieldByName("codigo_empresa").setValue(1);
        t.fieldByName("tipo").setValue(1);
        t.fieldByName("origem").setValue("L");
        t.fieldByName("data_solicitacao").setValue(QDateTime::currentDateTime());
    };
    lotes.q.setParam("id", 13);
    KOLVA_DB(lotes.q.open());
    TF_SolicitacaoCompraLoteDetalhe form;
    if (!novo)
        form.setModoOperacao(tmVisualizacao);
    // The starting text matches neither expected result, so the test fails if the timer never
    // runs.
    QPair<QString, bool> linha{"<not shown>", false};
    // Does the work of enquantoAberto by hand, because that helper only opens batches 900 and 901.
    // The label has to be read here: isVisible() is false for any control once its window is
    // closed.
    QTimer::singleShot(0, &form, [&] {
        linha = {form.lblUltimaDecisao->text(), form.lblUltimaDecisao->isVisible()};
        if (lotes.q.state() == DataSetState::Insert)
            lotes.q.cancel();
        form.close();
    });
    novo ? form.NovoRegistro(lotes.q) : form.AlteraRegistro(lotes.q);
    if (novo)
        QCOMPARE(linha, qMakePair(QString(), false));
    else
        QCOMPARE(linha, qMakePair("Última decisão: Reprovada por APROVADOR1 em " + momento +
                                      " — Motivo: Sem verba para a sala",
                                  true));
    QCOMPARE(m_errors, QStringList());
}

// The tests below this line are declared in the class above, so they run like the others although
// they are defined after main. The moc include has to stay in this source file, because the
// Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(tst_LoteDetalhe)
#include "tst_lotedetalhe.moc"

// Rows counted as a user counts them: the first white, the second tinted, also when a
// column filter hides rows between them; the focused row keeps the selection's colours.
void tst_LoteDetalhe::itemGridTintsEverySecondShownRow() {
    execute(item(1) + item(2) + item(3) + item(4));
    // Gives three of the four items the same quantity, so that filtering on it hides exactly one
    // row.
    execute("UPDATE kolva_mat.solicitacao_compra SET quantidade = 20 WHERE ano_solicitacao = "
            "2099 AND numero_solicitacao > 1");
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        ui::GridView& grid = *form.cxGridSolicitacaoDBTableView1;
        const auto fundo = [&](int linha) {
            return grid.model()->index(linha, 4).data(Qt::BackgroundRole).value<QColor>();
        };
        const QColor branco(Qt::white), tom(241, 240, 237), selecao(10, 36, 106);
        // Focuses the last row, index 3. By its position it would be tinted, so finding the
        // selection colour there shows that the focus goes first.
        form.Q_SolicitacaoCompra.last();
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(QList<QColor>({fundo(0), fundo(1), fundo(2), fundo(3)}),
                 QList<QColor>({branco, tom, branco, selecao}));
        // Takes the filter text from a cell, since the filter compares with what the grid displays
        // and the number's formatting is the grid's own.
        const QString vinte = grid.model()->index(1, 5).data().toString();
        grid.setColumnFilter("QUANTIDADE", {ui::ColumnFilter::Kind::Value, vinte});
        QCOMPARE(grid.model()->rowCount(), 3);
        // The count starts again at the first visible row. If hidden rows were counted as well,
        // hiding the first would leave the rows tinted, white and selected instead of white,
        // tinted and selected.
        QCOMPARE(QList<QColor>({fundo(0), fundo(1), fundo(2)}),
                 QList<QColor>({branco, tom, selecao}));
        QCOMPARE(grid.font().family(), QString("Verdana"));
        QHeaderView& titulos = *grid.horizontalHeader();
        const QImage titulo = titulos.grab().toImage();
        // Takes one pixel just inside the corner of the fifth column's title to check the header's
        // background as it is really painted.
        QCOMPARE(titulo.pixelColor(titulos.sectionViewportPosition(4) + 3, 3),
                 QColor(222, 222, 188));
    });
}

// What another session does while "Deseja reabrir…?" waits for the answer is seen by the
// reopening, checked again on the locked batch.
void tst_LoteDetalhe::reopeningChecksAgainAfterTheAnswer_data() {
    QTest::addColumn<QString>("entretanto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("esperado");
    // This change leaves the closing as it was and touches only an item, so the second check has
    // to cover the items as well as the batch.
    QTest::newRow("an item approved")
        << "UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', data_aprovacao = "
           "localtimestamp(0), autorizante = 'APROVADOR1' WHERE numero_solicitacao = 2"
        << "Só é possível reabrir Solicitações de Compra que estejam na situação \"Aguardando "
           "Aprovação\"."
        << "COMPRADOR1/data/pdf";
    // The batch is still closed, but by another user at another time, so the answer was given
    // about a closing that no longer exists. The report stays because the other session's update
    // does not touch it.
    QTest::newRow("reopened and closed again")
        << "UPDATE kolva_mat.solicitacao_lote SET usuario_fechamento = 'APROVADOR2', "
           "data_fechamento = '2099-04-01 10:00:00' WHERE id_solicitacao_lote = 900"
        << "A Solicitação de Compra foi reaberta ou fechada de novo por outro usuário."
        << "APROVADOR2/data/pdf";
    // The control case: without a change in between, the same path has to reopen the batch and
    // show only the question.
    QTest::newRow("nothing") << QString() << QString() << "-/-/-";
}

void tst_LoteDetalhe::reopeningChecksAgainAfterTheAnswer() {
    QFETCH(QString, entretanto);
    QFETCH(QString, mensagem);
    QFETCH(QString, esperado);
    execute(doisItens + fechadoPorComprador);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        const QString pergunta = "Deseja reabrir a Solicitação de Compra?";
        // The change runs at the moment the question is on screen, after the first check has
        // passed and before the Yes is taken.
        if (!entretanto.isEmpty())
            sv->whileShown(pergunta, [&] { execute(entretanto); });
        sv->answer(MessageResult::Yes);
        form.btnFecharReabrir->click();
        const QStringList mostradas =
            mensagem.isEmpty() ? QStringList{pergunta} : QStringList{pergunta, mensagem};
        QCOMPARE(sv->shownTexts(), mostradas);
        // The second check locks the batch, so a transaction left open after the refusal would
        // keep that lock.
        QVERIFY(!Data_Base().inTransaction());
        QCOMPARE(form.btnFecharReabrir->text(),
                 QString(mensagem.isEmpty() ? "&Fechar" : "&Reabrir"));
    });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(gravado(), esperado);
}

// A closing the server refuses leaves the batch open, in the form as in the database.
void tst_LoteDetalhe::failedClosingStorePutsTheRecordBack() {
    execute(doisItens);
    // Refuses every update that sets a closing user, so the closing itself fails, unlike the
    // trigger that refuses only the report.
    execute("CREATE FUNCTION public.sem_fechamento() RETURNS trigger LANGUAGE plpgsql AS $$ "
            "BEGIN IF NEW.usuario_fechamento IS NOT NULL THEN RAISE EXCEPTION 'fechamento "
            "recusado'; END IF; RETURN NEW; END $$");
    execute("CREATE TRIGGER sem_fechamento BEFORE UPDATE ON kolva_mat.solicitacao_lote FOR EACH "
            "ROW EXECUTE FUNCTION public.sem_fechamento()");
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, false, [&] {
        sv->answer(MessageResult::Yes);
        form.btnFecharReabrir->click();
        // The server's error has to arrive once. The size is checked before the first entry is
        // read.
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].contains("fechamento recusado"));
        QVERIFY(!Data_Base().inTransaction());
        QCOMPARE(form.btnFecharReabrir->text(), QString("&Fechar"));
        QVERIFY(form.btnAdicionarSolicitacao->isEnabled());
        // The form had put the user and the date into the record before the store. If they stayed
        // there, the next store of the header would try to close the batch again.
        QVERIFY(form.MainTable->fieldByName("usuario_fechamento").isNull());
        QVERIFY(form.MainTable->fieldByName("data_fechamento").isNull());
        QCOMPARE(form.MainTable->fieldByName("situacao_fechamento").asString(), QString("ABERTA"));
    });
    QCOMPARE(gravado(), QString("-/-/-"));
}

// "Modifica" opens the item the user was on, found by its key, after another session's
// change has moved the rows; an item gone is told and opens nothing.
void tst_LoteDetalhe::modifyOpensTheItemByItsKey_data() {
    // abertos lists the requisitions seen in the opened form as year/number. An empty list means
    // that no existing requisition was shown.
    QTest::addColumn<QString>("entretanto");
    QTest::addColumn<QStringList>("abertos");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("changed by another session")
        << "UPDATE kolva_mat.solicitacao_compra SET quantidade = 11 WHERE numero_solicitacao = 1"
        << QStringList{"2099/1"} << QStringList();
    QTest::newRow("deleted by another session")
        << "DELETE FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao = 1" << QStringList()
        << QStringList{"A solicitação não existe mais neste lote: outro usuário a excluiu ou "
                       "moveu."};
}

void tst_LoteDetalhe::modifyOpensTheItemByItsKey() {
    QFETCH(QString, entretanto);
    QFETCH(QStringList, abertos);
    QFETCH(QStringList, mensagens);
    execute(doisItens);
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    QStringList vistos;
    enquantoAberto(form, lotes, false, [&] {
        // Puts the grid on item 1 and only then changes the table, so the loaded rows are out of
        // date when the button is clicked.
        form.Q_SolicitacaoCompra.first();
        execute(entretanto);
        // Has to exist before the click, which does not return while the requisition form is open.
        FechaJanelas janelas(form);
        form.btnModificaSolicitacao->click();
        // Copied out of the callback, because janelas is destroyed when it ends.
        vistos = janelas.requisicoes;
        QCOMPARE(sv->shownTexts(), mensagens);
    });
    QCOMPARE(vistos, abertos);
}

// Once the new batch is stored with its first item, its type can no longer change.
void tst_LoteDetalhe::firstItemFixesTheType() {
    Lotes lotes;
    TF_SolicitacaoCompraLoteDetalhe form;
    enquantoAberto(form, lotes, true, [&] {
        QVERIFY(form.rdgTipoSolicitacao->isEnabled());
        // Gives the new batch a description before the button is clicked, since adding an item
        // makes the form store the batch first.
        form.MainTable->fieldByName("descricao").setValue("LOTE NOVO");
        {
            FechaJanelas janelas(form);
            form.btnAdicionarSolicitacao->click();
        }
        QCOMPARE(m_errors, QStringList());
        // Edit instead of Insert shows that the batch is no longer a new record: the click stored
        // it and the form went on editing it. The type has to be locked from then on, even though
        // FechaJanelas left the requisition form without adding anything.
        QCOMPARE(form.MainTable->state(), DataSetState::Edit);
        QVERIFY(!form.rdgTipoSolicitacao->isEnabled());
    });
}
