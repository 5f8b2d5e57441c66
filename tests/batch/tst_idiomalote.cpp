/*
 * Runs the batch form and its closing report once per interface language and compares the texts
 * they produce with fixed lists. The form test opens batch 900 through AlteraRegistro, and a timer
 * queued beforehand switches the language, reads the texts and closes the form while that call is
 * still running. The report test adds one item, builds the pages under the chosen language and
 * searches the first page. Both take their language and expected texts from data rows, and both
 * rely on the session that init opens and cleanup takes down.
 */
#include "batch/RelatorioFechamentoLote.h"
#include "batch/U_SolicitacaoCompraLoteDetalhe.h"
#include "loteteste.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/gridview.h"
#include "platform/ui/language.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/services.h"
#include "textosdetela.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>

using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::test::LibrarySession;
namespace ui = kolva::ui;

using kolva::test::rotulo;
using kolva::test::titulo;

// The batch form and its closing report in the session's language: the form switches while
// it is open, its messages and the report speak the language of the moment.
class tst_IdiomaLote : public QObject, private kolva::test::SessaoDeLotes {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formTextsFollowTheLanguage_data();
    void formTextsFollowTheLanguage();
    void closingReportCaptions_data();
    void closingReportCaptions();
};

void tst_IdiomaLote::init() {
    // Qt Test calls init and cleanup around each data row, not once per test function, so an item
    // inserted or a state left by one language can't reach the next.
    abreSessao();
}

void tst_IdiomaLote::cleanup() {
    // The exception handler captures this test object and the scripted services are reached
    // through a raw pointer, so both are unset before the session is released.
    fechaSessao();
}

void tst_IdiomaLote::formTextsFollowTheLanguage_data() {
    // The column type must match what is streamed and fetched, hence the int() casts on the
    // language constants in the rows.
    QTest::addColumn<int>("idioma");
    // Window title, tool buttons, captions, group title, radio item, check box, item button
    // tooltip, grid titles (the account one as the chart names it), legend, then the message
    // of closing a batch without items.
    QTest::addColumn<QStringList>("esperado");
    // The 14 texts are matched by position with what the timer callback appends to lido: 13 read
    // from widgets, then the message. The comparison is exact, so trailing spaces and the & of the
    // shortcut count. A new text needs the same position here, in the other two rows and in lido.
    QTest::newRow("Portuguese") << int(ui::Portuguese)
                                << QStringList{"Detalhe Solicitação de Compra ",
                                               "&Fechar",
                                               "Gerar Relatório de Fechamento",
                                               "Descrição",
                                               "Usuário: ",
                                               "Situação",
                                               "Aplicação Direta",
                                               "Prioridade Compra",
                                               "Adicionar Solicitação",
                                               "N° Solicitação",
                                               "Conta Contábil",
                                               "Aguardando Aprovação",
                                               "Baixadas",
                                               "Náo há itens informados na Solicitação de Compra"};
    QTest::newRow("Spanish") << int(ui::Spanish)
                             << QStringList{"Detalle de solicitud de compra",
                                            "&Cerrar",
                                            "Generar informe de cierre",
                                            "Descripción",
                                            "Usuario: ",
                                            "Situación",
                                            "Aplicación directa",
                                            "Compra prioritaria",
                                            "Agregar solicitud",
                                            "N° de solicitud",
                                            "Cuenta contable",
                                            "Esperando aprobación",
                                            "Dadas de baja",
                                            "No hay ítems en la solicitud de compra"};
    QTest::newRow("English") << int(ui::English)
                             << QStringList{"Purchase requisition details",
                                            "&Close",
                                            "Create closing report",
                                            "Description",
                                            "User: ",
                                            "Status",
                                            "Direct use",
                                            "Priority purchase",
                                            "Add requisition",
                                            "Requisition no.",
                                            "Ledger account",
                                            "Awaiting approval",
                                            "Written off",
                                            "The purchase requisition has no items"};
}

void tst_IdiomaLote::formTextsFollowTheLanguage() {
    QFETCH(int, idioma);
    QFETCH(QStringList, esperado);
    Query lotes(&Data_Base());
    // The form edits the dataset it is handed, so the test supplies the batch row itself.
    // Descriptions and names come as typed NULLs instead of joins, and situacao_fechamento is the
    // constant ABERTA rather than a stored state.
    lotes.setSql(
        {"SELECT l.id_solicitacao_lote, l.codigo_empresa, l.data_solicitacao, l.descricao,",
         "       l.tipo, l.codigo_almoxarifado, NULL::varchar AS descricao_almoxarifado,",
         "       NULL::varchar AS descricao_empresa, l.codigo_funcionario,",
         "       NULL::varchar AS nome_funcionario, l.sequencial_ordem_servico, l.prioridade,",
         "       l.uso_interno, l.origem, l.usuario_fechamento, l.data_fechamento,",
         "       CAST('ABERTA' AS varchar(10)) AS situacao_fechamento",
         "  FROM kolva_mat.solicitacao_lote l WHERE l.id_solicitacao_lote = 900"});
    kolva::db::UpdateSql upd;
    // OLD_ marks the key value as it was read, so the row is found by its original id. Only
    // descricao would be written back.
    upd.modifySql = {"UPDATE kolva_mat.solicitacao_lote SET descricao = :descricao",
                     " WHERE id_solicitacao_lote = :OLD_id_solicitacao_lote"};
    // Edits stay in memory until applied, which lets the callback discard them with cancelUpdates.
    lotes.setCachedUpdates(true);
    lotes.setUpdateObject(&upd);
    KOLVA_DB(lotes.open());
    TF_SolicitacaoCompraLoteDetalhe form;
    form.setUtilizaBaixa(1);
    QStringList lido;
    bool mostrado = false;
    // Queued before AlteraRegistro because that call doesn't return until the form closes; the
    // zero timer fires once its event loop runs. The captured locals outlive the callback for the
    // same reason.
    QTimer::singleShot(0, &form, [&] {
        mostrado = true;
        // Closing sits in a scope guard so that an exception while reading texts still ends
        // AlteraRegistro instead of leaving the test waiting. A pending edit is cancelled first,
        // then the cached updates, and only then is the form closed.
        const auto fecha = qScopeGuard([&] {
            if (form.MainTable && (form.MainTable->state() == DataSetState::Edit ||
                                   form.MainTable->state() == DataSetState::Insert))
                form.MainTable->cancel();
            if (form.MainTable)
                form.MainTable->cancelUpdates();
            form.close();
        });
        // Switched while the form is open: what it shows now must follow.
        kolva::test::IdiomaDoTeste trocado(idioma);
        lido << form.windowTitle() << form.btnFecharReabrir->text()
             << form.btnGerarRelatorio->text() << rotulo(form, "lblDescricao")
             << rotulo(form, "lblUsuarioFechamento") << form.gbSituacao->title()
             << form.rdgTipoSolicitacao->button(1)->text() << form.dbchkPrioridadeCompra->text()
             << form.btnAdicionarSolicitacao->toolTip()
             << titulo(form.cxGridSolicitacaoDBTableView1, "NUMERO_SOLICITACAO")
             << titulo(form.cxGridSolicitacaoDBTableView1, "CODIGO_EMPENHO")
             << rotulo(form, "lblAguardandoAprovacao") << form.lblBaixadas->text();
        // Drops messages shown earlier, so that index 0 is the one caused by the click. With no
        // message, value(0) gives an empty string and the comparison fails without an index error.
        sv->clear();
        // This test inserts no item, so batch 900 is empty and closing it produces the last
        // expected text.
        form.btnFecharReabrir->click();
        lido << sv->shownTexts().value(0);
    });
    form.AlteraRegistro(lotes);
    // Fails if AlteraRegistro returned without the callback having run. The checks stand out here
    // because a failing QVERIFY or QCOMPARE only returns from the function it is in, which inside
    // the lambda would not stop the test.
    QVERIFY(mostrado);
    QCOMPARE(lido, esperado);
    QCOMPARE(ui::language(), int(ui::Portuguese));
    // Back in Portuguese the form's texts are the system's own again.
    QCOMPARE(form.btnFecharReabrir->text(), QString("&Fechar"));
    QCOMPARE(rotulo(form, "lblAguardandoAprovacao"), QString("Aguardando Aprovação"));
    // Exceptions caught by the application's handler don't reach the test by themselves; they show
    // up only in this list.
    QCOMPARE(m_errors, QStringList());
}

void tst_IdiomaLote::closingReportCaptions_data() {
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("esperado");
    // Unlike the form's rows, order doesn't matter here. The last entry joins a translated label
    // to the user code stored in loteBase, which stays the same in all three languages.
    QTest::newRow("Portuguese") << int(ui::Portuguese)
                                << QStringList{"Solicitação de Compra", "Tipo Solicitação",
                                               "Custo Médio", "Mês Anterior",
                                               "Usuário: APROVADOR1"};
    QTest::newRow("Spanish") << int(ui::Spanish)
                             << QStringList{"Solicitud de compra", "Tipo de solicitud",
                                            "Costo medio", "Mes anterior", "Usuario: APROVADOR1"};
    QTest::newRow("English") << int(ui::English)
                             << QStringList{"Purchase requisition", "Requisition type",
                                            "Average cost", "Last month", "User: APROVADOR1"};
}

void tst_IdiomaLote::closingReportCaptions() {
    QFETCH(int, idioma);
    QFETCH(QStringList, esperado);
    // Gives batch 900 one pending item, 2099/1 with quantity 10, before the report reads it.
    KOLVA_DB(m_session->scratch().db().execute(kolva::test::itemDoLote(1)));
    // Must come before Paginas, since the captions are fixed when the pages are built. It stays in
    // force until the function ends.
    kolva::test::IdiomaDoTeste trocado(idioma);
    kolva::report::Layout paginas;
    KOLVA_DB(paginas = RelatorioFechamentoLote::Paginas(900));
    // Also protects the access to pages[0] below.
    QVERIFY(paginas.pageCount() > 0);
    QStringList textos;
    for (const auto& item : paginas.pages[0].items)
        textos << item.text;
    // contains compares whole item texts, so a caption that is merely part of a longer text
    // doesn't count. On failure the message lists what the page held.
    for (const QString& e : esperado)
        QVERIFY2(textos.contains(e), qPrintable(e + " not in: " + textos.join(" | ")));
}

QTEST_MAIN(tst_IdiomaLote)
#include "tst_idiomalote.moc"
