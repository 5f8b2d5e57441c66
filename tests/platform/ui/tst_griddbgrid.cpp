/*
 * Checks the read-only grid that takes its columns from the query itself. init() binds a shown
 * DBGrid to a query that is still closed and then opens it, so the columns come from that opening;
 * the tests then look at columns, title clicks and the cursor shared with the query. A hidden
 * column keeps its index: the row id is column 0, so Código is 1 and Descrição is 2.
 */
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/gridview.h"
#include "testdb.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace kolva::db;
using namespace kolva::ui;
using kolva::test::ScratchDatabase;

class tst_GridDBGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsAreTheFieldsWithRowIdHidden();
    void titleClickNamesTheField();
    void selectedIndexSkipsHiddenColumns();
    void readOnlyAndOwnKind();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DBGrid> m_grid;
};

void tst_GridDBGrid::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    KOLVA_DB(m_scratch->db().execute("create table almox (codigo integer, nome varchar(30))"));
    KOLVA_DB(m_scratch->db().execute(
        "insert into almox values (10, 'Central'), (20, 'Oficina'), (30, 'Obra')"));
    m_query = std::make_unique<Query>(&m_scratch->db());
    // ctid is PostgreSQL's physical row address; cast to text it gives an extra first column to
    // hide.
    m_query->setSql(QStringList{"SELECT * FROM (",
                                "select ctid::text as \"ROWID\", codigo as \"Código\", "
                                "nome as \"Descrição\" from almox",
                                ") t", "/* Clausula WHERE */", "/* Clausula ORDER BY */"});
    m_source = std::make_unique<DataSource>();
    m_source->setDataSet(m_query.get());
    m_grid = std::make_unique<DBGrid>();
    // Given in lower case while the column is ROWID, so names must match without regard to case.
    // It is set once and has to hold for later openings too.
    m_grid->setHiddenFields({"rowid"});
    m_grid->setDataSource(m_source.get());
    m_grid->resize(400, 200);
    m_grid->show();
    KOLVA_DB(m_query->open());
}

void tst_GridDBGrid::cleanup() {
    m_grid.reset();
    m_source.reset();
    m_query.reset();
    m_scratch.reset();
}

void tst_GridDBGrid::columnsAreTheFieldsWithRowIdHidden() {
    QCOMPARE(m_grid->columnCount(), 3);
    QCOMPARE(m_grid->fieldNameAt(1), QString("Código"));
    QCOMPARE(m_grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Descrição"));
    QVERIFY(m_grid->isColumnHidden(0));
    QCOMPARE(m_grid->model()->index(1, 2).data().toString(), QString("Oficina"));

    // Reopening on another statement rebuilds the columns and hides ROWID again.
    m_query->close();
    m_query->setSql(QStringList{"select nome, ctid::text as rowid from almox order by nome"});
    KOLVA_DB(m_query->open());
    QCOMPARE(m_grid->columnCount(), 2);
    QVERIFY(!m_grid->isColumnHidden(0));
    QVERIFY(m_grid->isColumnHidden(1));
    QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QString("Central"));
    m_query->setRow(2);
    QCOMPARE(m_grid->currentIndex().row(), 2);
}

void tst_GridDBGrid::titleClickNamesTheField() {
    QSignalSpy spy(m_grid.get(), &DBGrid::titleClicked);
    QHeaderView* header = m_grid->horizontalHeader();
    // Five pixels into section 2, in the coordinates of the header's viewport, where the click is
    // sent.
    const QPoint title(header->sectionViewportPosition(2) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("Descrição"));
}

void tst_GridDBGrid::selectedIndexSkipsHiddenColumns() {
    // Column 0 is the hidden row id, so asking for it lands on the next visible column, 1.
    m_grid->setSelectedIndex(0);
    QCOMPARE(m_grid->selectedIndex(), 1);
    m_grid->setSelectedIndex(2);
    QCOMPARE(m_grid->selectedIndex(), 2);
    m_query->setRow(1);
    QCOMPARE(m_grid->currentIndex().row(), 1);
    QCOMPARE(m_grid->selectedIndex(), 2); // moving the row keeps the column
    QTest::keyClick(m_grid.get(), Qt::Key_Up);
    QCOMPARE(m_query->row(), 0);
}

void tst_GridDBGrid::readOnlyAndOwnKind() {
    QVERIFY(!(m_grid->model()->flags(m_grid->model()->index(0, 2)) & Qt::ItemIsEditable));
    QWidget* asWidget = m_grid.get();
    // DBGrid and GridView must be told apart by qobject_cast in both directions. The cast and
    // className() read the meta-object, which a class gets from its own Q_OBJECT; without it the
    // grid would pass for its base class.
    QVERIFY(qobject_cast<DBGrid*>(asWidget));
    QVERIFY(!qobject_cast<GridView*>(asWidget));
    GridView view;
    QVERIFY(!qobject_cast<DBGrid*>(static_cast<QWidget*>(&view)));
    QCOMPARE(QString(asWidget->metaObject()->className()), QString("kolva::ui::DBGrid"));
}

QTEST_MAIN(tst_GridDBGrid)
#include "tst_griddbgrid.moc"
