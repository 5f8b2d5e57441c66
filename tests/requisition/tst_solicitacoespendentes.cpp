/*
 * Loads the same set of requisitions into a new session before every data row, lets the list form
 * query them and compares the rows and the footer total as formatted text. listsOpenQuantities
 * first stores the write-off setting, then calls atualiza_Grid, and only then reads the form's
 * query through linhas. The expected texts depend on the separators set in initTestCase, which
 * stay in force until cleanupTestCase puts the saved ones back. The last test looks at a form that
 * has loaded nothing.
 */
#include "librarysession.h"
#include "platform/format/formats.h"
#include "platform/ui/buttons.h"
#include "platform/ui/gridview.h"
#include "requisition/U_SolicitacoesPendentes.h"

#include <QtTest>

using kolva::test::LibrarySession;

// The pending-requisitions list on PostgreSQL: which requisitions it lists with which open
// quantity, with and without write-off in use, and the total at its foot.
class tst_SolicitacoesPendentes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void listsOpenQuantities_data();
    void listsOpenQuantities();
    void showsOnlyExitAndTheFiveColumns();

private:
    // Lives from init to cleanup. The forms are locals of the test functions, so they are
    // destroyed before the session they query.
    std::unique_ptr<LibrarySession> m_session;
    // The settings found at the start, kept because the test changes them in place for the whole
    // process.
    kolva::format::Settings m_saved;
};

namespace {

// Material 9001 has stock records in two stock rooms, 9002 none. Quantities are powers of
// two, so a total tells which requisitions it took. Base date of the cases: 15/06/2026.
const QStringList fixture{
    R"(INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_unidade_medida, codigo_almoxarifado)
VALUES (9001, 'MATERIAL COM ESTOQUE', 1, 1, 1, 'UN', 1),
       (9002, 'MATERIAL SEM ESTOQUE', 1, 1, 1, 'UN', 1))",
    R"(INSERT INTO kolva_mat.estoque (codigo_material, codigo_almoxarifado) VALUES (9001, 1), (9001, 2))",
    R"(INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data)
VALUES (2026, 99001, 1, '2026-06-01'))",
    R"(INSERT INTO kolva_mat.ordem_compra_item (id_item_compra, ano_ordem_compra, numero_ordem_compra,
                                         codigo_material, quantidade, valor_unitario)
VALUES (99001, 2026, 99001, 9001, 5, 10))",
    R"(INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,
                                          codigo_material, quantidade, codigo_almoxarifado, aprovado,
                                          data_baixa, id_item_compra, ano_processo, numero_processo)
VALUES (2026, 90001, 1, '2026-06-01 09:00', 9001,    1, 1, 'P', NULL,         NULL,  NULL, NULL),
       (2026, 90002, 1, '2026-06-02 09:00', 9001,    2, 1, 'S', '2026-06-12', NULL,  NULL, NULL),
       (2026, 90003, 1, '2026-06-03 09:00', 9001,    4, 1, 'P', '2026-06-20', NULL,  NULL, NULL),
       (2026, 90004, 1, '2026-06-16 09:00', 9001,    8, 1, 'P', NULL,         NULL,  NULL, NULL),
       (2026, 90005, 1, '2026-06-04 09:00', 9001,   16, 1, 'N', NULL,         NULL,  NULL, NULL),
       (2026, 90006, 1, '2026-06-05 09:00', 9001,   32, 1, 'S', NULL,         99001, NULL, NULL),
       (2026, 90007, 1, '2026-06-06 09:00', 9001,   64, 1, 'S', NULL,         NULL,  2026, 99001),
       (2026, 90008, 1, '2026-06-07 09:00', 9001,  128, 2, 'P', NULL,         NULL,  NULL, NULL),
       (2026, 90009, 2, '2026-06-08 09:00', 9001, 2048, 3, 'P', NULL,         NULL,  NULL, NULL),
       (2026, 90010, 1, '2026-06-15 18:00', 9001,  512, 1, 'P', NULL,         NULL,  NULL, NULL),
       (2026, 90011, 1, '2026-06-09 09:00', 9002, 1024, 1, 'P', NULL,         NULL,  NULL, NULL))"};

// "number=quantity" of every listed row, in the list's order.
QString linhas(kolva::db::Query& q) {
    // Starts from first(), so the query's current position does not matter, and leaves it at the
    // end. The quantity is taken as display text, which puts its format under test too. An empty
    // result gives an empty string.
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName("numero_solicitacao").asString() + "=" +
                   q.fieldByName("quantidade").displayText();
    return out.join(' ');
}

} // namespace

void tst_SolicitacoesPendentes::initTestCase() {
    // The copy has to be taken before the two assignments. Expected texts such as "2.048,00" need
    // the comma for decimals and the point for thousands.
    m_saved = kolva::format::settings();
    kolva::format::settings().decimalSeparator = ',';
    kolva::format::settings().thousandSeparator = '.';
}

void tst_SolicitacoesPendentes::cleanupTestCase() {
    kolva::format::settings() = m_saved;
}

void tst_SolicitacoesPendentes::init() {
    // A new session per row keeps the write-off setting and the fixture of one case from reaching
    // the next.
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    // The order of the list matters: later statements refer to codes that earlier ones insert, as
    // requisition 90006 does to purchase item 99001.
    for (const QString& statement : fixture)
        KOLVA_DB(m_session->scratch().db().execute(statement));
}

void tst_SolicitacoesPendentes::cleanup() {
    m_session.reset();
}

// A company or stock room of 0 means any, and a numero of 0 means that no stored requisition is
// being entered. Expected rows are in list order, and totals carry a leading space. In the first
// case 90002, written off on 12/06, counts 0, and 90003, written off only on 20/06, still counts
// 4, so the total is 1 + 0 + 4 + 64 + 512 = 581.
void tst_SolicitacoesPendentes::listsOpenQuantities_data() {
    QTest::addColumn<int>("baixa");
    QTest::addColumn<double>("material");
    QTest::addColumn<double>("empresa");
    QTest::addColumn<double>("almoxarifado");
    QTest::addColumn<double>("numero");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("total");

    // With write-off: written off by the base date counts 0, later still open; a purchase
    // process and the requisition being entered do not matter; a later date, a rejection
    // and a purchase item keep a requisition out.
    QTest::newRow("write-off") << 1 << 9001.0 << 1.0 << 1.0 << 90010.0
                               << "90001=1,00 90002=0,00 90003=4,00 90007=64,00 90010=512,00"
                               << " 581,00";
    // Dropping the stock room adds 90008 from room 2: 581 + 128 = 709.
    QTest::newRow("write-off, any stock room")
        << 1 << 9001.0 << 1.0 << 0.0 << 90010.0
        << "90001=1,00 90002=0,00 90003=4,00 90007=64,00 90008=128,00 90010=512,00"
        << " 709,00";
    // Dropping the company as well adds 90009 of company 2: 709 + 2048 = 2757. It is listed after
    // 90010 despite its earlier date and lower number.
    QTest::newRow("write-off, any company and stock room")
        << 1 << 9001.0 << 0.0 << 0.0 << 90010.0
        << "90001=1,00 90002=0,00 90003=4,00 90007=64,00 90008=128,00 90010=512,00 "
           "90009=2.048,00"
        << " 2.757,00";
    // Requisition 90011 asks for 1024 of this material, yet it must not appear here, and the
    // footer must show a zero rather than stay blank.
    QTest::newRow("write-off, material without stock record")
        << 1 << 9002.0 << 1.0 << 1.0 << 0.0 << ""
        << " 0,00";
    // Without write-off: the whole quantity, unless the process is a purchase order or it
    // is the requisition being entered.
    QTest::newRow("no write-off") << 0 << 9001.0 << 1.0 << 1.0 << 90010.0
                                  << "90001=1,00 90002=2,00 90003=4,00"
                                  << " 7,00";
    // With no requisition being entered, 90010 is no longer left out: 7 + 512 = 519. 90007 stays
    // out, because its process 2026/99001 is the purchase order in the fixture.
    QTest::newRow("no write-off, new requisition")
        << 0 << 9001.0 << 1.0 << 1.0 << 0.0 << "90001=1,00 90002=2,00 90003=4,00 90010=512,00"
        << " 519,00";
    // The same material as in the write-off case above, but here its missing stock record does not
    // keep 90011 out.
    QTest::newRow("no write-off, material without stock record")
        << 0 << 9002.0 << 1.0 << 1.0 << 0.0 << "90011=1.024,00"
        << " 1.024,00";
}

void tst_SolicitacoesPendentes::listsOpenQuantities() {
    QFETCH(int, baixa);
    QFETCH(double, material);
    QFETCH(double, empresa);
    QFETCH(double, almoxarifado);
    QFETCH(double, numero);
    QFETCH(QString, esperado);
    QFETCH(QString, total);
    // Stored before the form queries anything, so that atualiza_Grid works under the row's
    // setting.
    KOLVA_DB(m_session->scratch().db().execute(
        "UPDATE kolva.config_kolva SET utiliza_baixa_solicit_compra = $1", {baixa}));

    TF_SolicitacoesPendentes form;
    // Earlier in the day than requisition 90010: the base date is the whole day.
    KOLVA_DB(form.atualiza_Grid(material, empresa, almoxarifado,
                                QDateTime(QDate(2026, 6, 15), QTime(10, 30)), 2026, numero));
    // One string comparison covers which rows appear, their order and their quantities; a surplus
    // row fails it as well.
    QCOMPARE(linhas(form.Q_SolicitacoesPendentes), esperado);
    QCOMPARE(form.cxGrid1DBTableView1->footerText("cxGrid1DBTableView1QUANTIDADE"), total);
}

void tst_SolicitacoesPendentes::showsOnlyExitAndTheFiveColumns() {
    // atualiza_Grid is not called, so the buttons and columns checked here come from the form's
    // construction alone.
    TF_SolicitacoesPendentes form;
    QCOMPARE(form.windowTitle(), QString("Solicitações Pendentes"));
    QStringList shown;
    // The form is never shown, so isVisible would be false for every button. isVisibleTo asks
    // whether the button would appear once the form does, which leaves out only those hidden on
    // purpose.
    for (auto* b : form.ToolBar1->findChildren<kolva::ui::SpeedButton*>())
        if (b->isVisibleTo(&form))
            shown << b->objectName();
    QCOMPARE(shown, QStringList{"B_Sair"});
    QStringList captions;
    for (const auto& c : form.cxGrid1DBTableView1->columns())
        captions << c.caption;
    // The parentheses around the list keep the preprocessor from splitting it at its commas into
    // extra macro arguments. The comparison also fixes the column order.
    QCOMPARE(captions, (QStringList{"Empresa", "Data", "Ano", "Número", "Quantidade"}));
    QVERIFY(form.cxGrid1DBTableView1->isReadOnly());
}

QTEST_MAIN(tst_SolicitacoesPendentes)
#include "tst_solicitacoespendentes.moc"
