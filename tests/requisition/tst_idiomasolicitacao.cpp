/*
 * Opens the requisition form on a stored requisition, once per language row, and compares what it
 * shows with texts or geometry expected for that row. Both tests hand enquantoAberto the form, a
 * check and the call that opens the record; the check collects texts and rectangles into locals,
 * and the main comparisons run after it has returned. The language is changed through a local
 * IdiomaDoTeste object, so where that object is declared decides which steps run in the changed
 * language. The session and the error list come from the private base class.
 */
#include "platform/ui/buttons.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/gridview.h"
#include "platform/ui/language.h"
#include "platform/ui/radiogroup.h"
#include "requisicaoteste.h"
#include "requisition/U_SolicitacoesPendentes.h"

#include "textosdetela.h"

#include <QRadioButton>
#include <QTabWidget>

using kolva::test::Requisicoes;
namespace ui = kolva::ui;

using kolva::test::rotulo;
using kolva::test::titulo;

// The requisition form and the pending-requisitions list in the session's language: the
// form switches while it is open, its checks speak the language of the moment, and a long
// unit of measure is cut instead of running into the delivery caption.
class tst_IdiomaSolicitacao : public QObject, private kolva::test::SessaoDeRequisicoes {
    Q_OBJECT
private slots:
    // Separators are set once for the whole class, while init and cleanup run around every data
    // row, so each language row works in a session of its own.
    void initTestCase() { fixaSeparadores(); }
    void cleanupTestCase() { restauraSeparadores(); }
    void init() { abreSessao(); }
    void cleanup() { fechaSessao(); }
    void formTextsFollowTheLanguage_data();
    void formTextsFollowTheLanguage();
    void longUnitIsCutBeforeTheDeliveryCaption_data();
    void longUnitIsCutBeforeTheDeliveryCaption();
};

// Each list is positional: its thirteen texts must stand in the order in which the test appends
// them to lido. A text added to the test needs an entry at the same place in all three rows.
void tst_IdiomaSolicitacao::formTextsFollowTheLanguage_data() {
    QTest::addColumn<int>("idioma");
    // Window title, captions, tab, radio item, stock title, tooltip, column, menu entry,
    // unified-chart caption, a check's message, then the pending list's title and column.
    QTest::addColumn<QStringList>("esperado");
    // The check's message is one entry made of two adjacent literals. A comma between them would
    // turn it into two entries and shift the list title and the column behind it.
    QTest::newRow("Portuguese") << int(ui::Portuguese)
                                << QStringList{"Detalhe Solicitação de Compra",
                                               "Solicitação",
                                               "Prev. Entrega",
                                               "Anexos",
                                               "Aplicação Direta",
                                               "Solicitações e Compras Pendentes",
                                               "Pesquisar (F3)",
                                               "Nome Arquivo",
                                               "Visualiza Anexo",
                                               "Conta Contábil",
                                               "Código inválido: \"x1\". Informe um número "
                                               "inteiro de até 18 dígitos.",
                                               "Solicitações Pendentes",
                                               "Quantidade"};
    QTest::newRow("Spanish") << int(ui::Spanish)
                             << QStringList{"Detalle de solicitud de compra",
                                            "Solicitud",
                                            "Entrega prev.",
                                            "Adjuntos",
                                            "Aplicación directa",
                                            "Solicitudes y compras pendientes",
                                            "Buscar (F3)",
                                            "Nombre del archivo",
                                            "Ver adjunto",
                                            "Cuenta contable",
                                            "Código no válido: \"x1\". Indique un número entero "
                                            "de hasta 18 dígitos.",
                                            "Solicitudes pendientes",
                                            "Cantidad"};
    QTest::newRow("English") << int(ui::English)
                             << QStringList{"Purchase requisition details",
                                            "Requisition",
                                            "Exp. delivery",
                                            "Attachments",
                                            "Direct use",
                                            "Pending requisitions and purchases",
                                            "Look up (F3)",
                                            "File name",
                                            "View attachment",
                                            "Ledger account",
                                            "Invalid code: \"x1\". Enter a whole number of up "
                                            "to 18 digits.",
                                            "Pending requisitions",
                                            "Quantity"};
}

void tst_IdiomaSolicitacao::formTextsFollowTheLanguage() {
    QFETCH(int, idioma);
    QFETCH(QStringList, esperado);
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    // Collected outside the check because a failing QVERIFY inside a lambda leaves only the
    // lambda. If the check stops at the bad code, lido holds ten entries and the comparison below
    // cannot match.
    QStringList lido;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // Switched while the form is open: what it shows now must follow.
            kolva::test::IdiomaDoTeste trocado(idioma);
            // The tab is looked up through its page widget, so moving tabs around does not break
            // the test. Radio buttons count from zero: button(1) is the second item.
            lido << form.windowTitle() << rotulo(form, "Label2") << rotulo(form, "Label9")
                 << form.PageControl1->tabText(form.PageControl1->indexOf(form.Anexos))
                 << form.AdrockDBRadioGroup1->button(1)->text() << rotulo(form, "ttlPendentes")
                 << form.SpeedButton6->toolTip()
                 << titulo(form.cxGrid5DBTableView1, "cxGrid5DBTableView1NomeArquivo")
                 << form.Visualiza1->text() << form.Label15->text();
            // Emptied first, so that entry 0 afterwards is the message of this one check. If
            // nothing was shown, value(0) yields a default value, and the comparison reports a
            // mismatch.
            sv->clear();
            form.DBEdit1->setText("x1");
            // The exit handler is called directly, without moving the focus. Since "x1" is no
            // whole number, the call has to abort as well as show its message.
            QVERIFY(kolva::test::abortou([&] { form.DBEdit1Exit(); }));
            lido << sv->shownTexts().value(0);
            // Built after the switch, so it covers a form created in the changed language, while
            // the outer form was created before the switch and has to be retranslated.
            TF_SolicitacoesPendentes lista;
            lido << lista.windowTitle()
                 << titulo(lista.cxGrid1DBTableView1, "cxGrid1DBTableView1QUANTIDADE");
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(lido, esperado);
    // trocado ended with the check, so the language must be Portuguese again here, whichever row
    // ran.
    QCOMPARE(ui::language(), int(ui::Portuguese));
    // Back in Portuguese the open form's texts are the system's own again.
    QCOMPARE(form.windowTitle(), QString("Detalhe Solicitação de Compra"));
    QCOMPARE(rotulo(form, "Label9"), QString("Prev. Entrega"));
    QCOMPARE(m_errors, QStringList());
}

// The rows carry the language alone: the unit's description is data and stays the same, while the
// delivery caption beside it differs in each language.
void tst_IdiomaSolicitacao::longUnitIsCutBeforeTheDeliveryCaption_data() {
    QTest::addColumn<int>("idioma");
    QTest::newRow("Portuguese") << int(ui::Portuguese);
    QTest::newRow("Spanish") << int(ui::Spanish);
    QTest::newRow("English") << int(ui::English);
}

void tst_IdiomaSolicitacao::longUnitIsCutBeforeTheDeliveryCaption() {
    QFETCH(int, idioma);
    const QString unidade = "RESMA (500 FOLHAS) PAPEL SULFITE A4 BRANCO 75G/M2";
    // Must run before the requisition and the form are opened, so that they read the long
    // description. The tooltip comparison at the end also relies on the opened requisition using
    // unit RESMA.
    KOLVA_DB(m_session->scratch().db().execute(
        "UPDATE kolva_mat.unidade_medida SET descricao = $1 WHERE codigo_unidade_medida = 'RESMA'",
        {unidade}));
    // Declared at function level and before the form, so the form is built, opened and measured in
    // the row's language, and the switch lasts until the test returns.
    kolva::test::IdiomaDoTeste trocado(idioma);
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    QRect unidadeRect, previsaoRect;
    QString mostrado, dica;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // Lets pending layout and resize events run first; otherwise the positions and the cut
            // text could be read before they are final.
            QApplication::processEvents();
            auto* previsao = form.findChild<QLabel*>("Label9");
            QVERIFY(previsao);
            // Both rectangles are mapped to the form's coordinates, because a widget's own
            // position is relative to its parent and the two labels need not share one.
            unidadeRect = QRect(form.DBTxtQuantidade->mapTo(&form, QPoint(0, 0)),
                                form.DBTxtQuantidade->size());
            previsaoRect = QRect(previsao->mapTo(&form, QPoint(0, 0)), previsao->size());
            // The whole caption shows: it is never the one that gives way.
            QVERIFY(previsao->width() >= previsao->minimumSizeHint().width());
            mostrado = form.DBTxtQuantidade->text();
            dica = form.DBTxtQuantidade->toolTip();
        },
        [&] { form.AlteraRegistro(req.q); });
    // Touching is allowed, sharing a pixel is not: a unit at x 100 that is 80 wide covers 100 to
    // 179 and passes with a caption starting at 180, but fails with one at 179 on the same height.
    QVERIFY2(!unidadeRect.intersects(previsaoRect),
             qPrintable(QString("unit %1,%2 %3 wide; delivery caption at %4")
                            .arg(unidadeRect.x())
                            .arg(unidadeRect.y())
                            .arg(unidadeRect.width())
                            .arg(previsaoRect.x())));
    // The cut must end in the single ellipsis character, not three dots, because chopped(1) below
    // removes exactly one character. What remains has to be the start of the description: "RESMA
    // (500…" leaves "RESMA (500", which passes.
    QVERIFY2(mostrado.endsWith(QChar(0x2026)), qPrintable(mostrado));
    QVERIFY(unidade.startsWith(mostrado.chopped(1)));
    // The tooltip keeps the full description, so cutting the label hides no information from the
    // user.
    QCOMPARE(dica, unidade);
    QCOMPARE(m_errors, QStringList());
}

// Supplies main with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_IdiomaSolicitacao)
#include "tst_idiomasolicitacao.moc"
