/*
 * Runs reports whose records come from a database query through QueryPipeline. For each test init
 * builds a scratch database with three rows and a fresh Query; the test wraps the query in a
 * pipeline, hands that to a Report and reads the resulting Layout. Besides the printed texts, the
 * tests check that a layout leaves the query on its old row and its controls enabled, even when
 * the layout fails.
 */
#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/report/querypipeline.h"
#include "platform/report/report.h"
#include "testdb.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kolva::report;
using kolva::db::Query;
using kolva::test::ScratchDatabase;

namespace {

// Goes page by page in item order, so with the four columns of addColumns record r, counted from
// 0, starts at index 4 * r. Null fields stay in the list as empty strings.
QStringList detailTexts(const Layout& layout) {
    QStringList out;
    for (const Page& page : layout.pages) {
        for (const PageItem& item : page.items) {
            if (item.band == BandKind::Detail)
                out << item.text;
        }
    }
    return out;
}

} // namespace

class tst_QueryPipeline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printsTheQueryRows();
    void leavesTheQueryWhereItWas();
    void emptyQueryPrintsNoDetail();
    void unknownFieldIsAnError();

private:
    void addColumns(Report& report);

    std::unique_ptr<ScratchDatabase> m_scratch;
    std::unique_ptr<Query> m_query;
};

void tst_QueryPipeline::initTestCase() {
    kolva::format::settings().decimalSeparator = ',';
    kolva::format::settings().thousandSeparator = '.';
}

void tst_QueryPipeline::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    KOLVA_DB(m_scratch->db().execute(
        "create table inconsistencia (id integer primary key, data date, valor numeric(15,2), "
        "descricao varchar(4000))"));
    KOLVA_DB(m_scratch->db().execute(
        "insert into inconsistencia values (1, '2026-03-07', 1234.5, 'Conta inexistente'), "
        "(2, '2026-03-08', null, null), (3, '2026-03-09', -2, 'Centro de custo inativo')"));
    m_query = std::make_unique<Query>(&m_scratch->db());
    m_query->setSql("select id, data, valor, descricao from inconsistencia where id >= :menor "
                    "order by id");
    m_query->setParam("menor", 1);
}

void tst_QueryPipeline::cleanup() {
    // The query was built on a pointer to the scratch database's connection, so it has to go
    // first.
    m_query.reset();
    m_scratch.reset();
}

// Some names differ in case from the select list (ID, Valor), so these layouts also rely on field
// lookup ignoring case.
void tst_QueryPipeline::addColumns(Report& report) {
    report.detail().setHeight(6);
    report.detail().addField({0, 0, 10, 5}, "ID");
    report.detail().addField({10, 0, 20, 5}, "data");
    report.detail().addField({30, 0, 20, 5}, "Valor");
    report.detail().addMemo({50, 0, 100, 5}, "descricao");
}

void tst_QueryPipeline::printsTheQueryRows() {
    // Opened by the report itself; fields print their display text.
    QueryPipeline pipeline(*m_query);
    Report report;
    report.setPipeline(&pipeline);
    addColumns(report);
    Layout layout;
    KOLVA_DB(layout = report.layout());
    QCOMPARE(detailTexts(layout),
             QStringList({"1", "07/03/2026", "1234,5", "Conta inexistente", //
                          "2", "08/03/2026", "", "",                        //
                          "3", "09/03/2026", "-2", "Centro de custo inativo"}));

    // The format is set on the query's own field and the next layout picks it up: 1234.5 goes from
    // 1234,5 to 1.234,50. Index 2 is valor in the first record.
    m_query->fieldByName("valor").displayFormat = "###,##0.00";
    KOLVA_DB(layout = report.layout());
    QCOMPARE(detailTexts(layout).at(2), QString("1.234,50"));
}

void tst_QueryPipeline::leavesTheQueryWhereItWas() {
    KOLVA_DB(m_query->open());
    // Rows count from 0, so this is the record with id 2. The spies are made after the move so
    // that it is not counted.
    m_query->setRow(1);
    QSignalSpy scrolled(m_query.get(), &Query::scrolled);
    QSignalSpy changed(m_query.get(), &Query::dataSetChanged);
    QueryPipeline pipeline(*m_query);
    Report report;
    report.setPipeline(&pipeline);
    addColumns(report);
    int firstId = 0;
    // Called with the report already on its first record, so it sees id 1 although the query was
    // left at id 2.
    report.beforePrint = [&] { firstId = int(m_query->fieldByName("id").asInteger()); };

    KOLVA_DB((void)report.layout());
    QCOMPARE(firstId, 1);
    QCOMPARE(m_query->row(), 1);
    QCOMPARE(m_query->fieldByName("id").asInteger(), 2);
    // Screens on the query did not follow every row, and got one refresh at the end.
    QCOMPARE(scrolled.count(), 0);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_query->controlsDisabled());
}

void tst_QueryPipeline::emptyQueryPrintsNoDetail() {
    // No id reaches 100, so the query yields no rows; the layout still has one page, whose single
    // item is the summary text.
    m_query->setParam("menor", 100);
    QueryPipeline pipeline(*m_query);
    Report report;
    report.setPipeline(&pipeline);
    addColumns(report);
    report.summary().setHeight(6);
    report.summary().addText({0, 0, 50, 5}, "Total: 0");
    Layout layout;
    KOLVA_DB(layout = report.layout());
    QCOMPARE(layout.pageCount(), 1);
    QCOMPARE(detailTexts(layout), QStringList());
    QCOMPARE(layout.pages.front().items.size(), size_t(1));
}

void tst_QueryPipeline::unknownFieldIsAnError() {
    KOLVA_DB(m_query->open());
    QueryPipeline pipeline(*m_query);
    Report report;
    report.setPipeline(&pipeline);
    report.detail().setHeight(6);
    report.detail().addField({0, 0, 10, 5}, "codigo_empresa");
    // The pipeline is still alive when the controls are checked below, so the failing layout
    // itself must release the query, not the pipeline's destructor.
    try {
        (void)report.layout();
        QFAIL("a field the query lacks should stop the report");
    } catch (const ReportError& e) {
        QCOMPARE(e.message(),
                 QString("O relatório usa o campo codigo_empresa, que os dados não têm."));
    }
    // The failed run still gave the query back to its screens.
    QVERIFY(!m_query->controlsDisabled());
}

QTEST_MAIN(tst_QueryPipeline)
#include "tst_querypipeline.moc"
