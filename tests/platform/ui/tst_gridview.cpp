/*
 * Checks the main grid view over a query with five rows: formatted cells, the cursor shared by
 * view and query, check boxes, column filters, footer totals, painter and event hooks, and column
 * widths. init() gives each test a fresh table, an open query with cached updates and a shown view
 * with nine columns, while number separators and the exception handler are set once for the whole
 * run. View rows and query rows both count from 0 and are equal until a filter hides some; cell()
 * and centre() take view rows, valueAt() and setRow() take query rows.
 */
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/format/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/gridview.h"
#include "testdb.h"

#include <QHeaderView>
#include <QMenu>
#include <QtTest>

using namespace kolva::db;
using namespace kolva::ui;
using kolva::test::ScratchDatabase;

class tst_GridView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsValuesWithFormats_data();
    void showsValuesWithFormats();
    void focusedRowFollowsTheCursorBothWays();
    void checkBoxPostsIntoTheCachedRow_data();
    void checkBoxPostsIntoTheCachedRow();
    void markingThroughAColumnFilterReachesOnlyShownRows();
    void footerFollowsEditsAndFilters();
    void cellPainterColoursReachTheView();
    void failingPainterIsReportedOnce();
    void hooksRunGuarded();
    void columnsOpenAtTheirBestFit();
    void newCaptionWidensItsColumn();

private:
    [[nodiscard]] QModelIndex cell(int viewRow, const QString& column) const;
    [[nodiscard]] QPoint centre(int viewRow, const QString& column) const;
    [[nodiscard]] QAction* menuAction(QMenu& menu, const QString& text) const;

    std::unique_ptr<ScratchDatabase> m_scratch;
    UpdateSql m_noStatements; // edits stay in the query's cache
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<GridView> m_view;
    // Filled by the exception handler set in initTestCase(); init() empties it before each test.
    QStringList m_errors;
};

// Formats and the exception handler belong to the process, not to a view, so setting them once is
// enough. With these separators 1234.5 reads 1234,5. The handler collects messages, which is how
// the tests see an error thrown inside a hook.
void tst_GridView::initTestCase() {
    kolva::format::settings().decimalSeparator = ',';
    kolva::format::settings().thousandSeparator = '.';
    Application::instance().setExceptionHandler(
        [this](const std::exception& e) { m_errors.append(QString::fromUtf8(e.what())); });
}

void tst_GridView::init() {
    m_errors.clear();
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    Database& db = m_scratch->db();
    KOLVA_DB(db.execute("create table fila (id integer primary key, empresa integer, "
                        "descricao varchar(40), valor numeric(15,2), dia date, "
                        "selecao integer, ativo char(1))"));
    // Query row n holds id n + 1. Company 1 has rows 0 and 1, company 2 rows 2 and 4, company 3
    // row 3, and the values add up to 3344.75. Row 1 has the one null description and row 2 the
    // one null date.
    KOLVA_DB(db.execute("insert into fila values "
                        "(1, 1, 'Parafuso', 1234.5, '2026-01-31', 0, 'N'), "
                        "(2, 1, null, 10, '2026-02-01', 0, 'N'), "
                        "(3, 2, 'Porca', 0.25, null, 0, 'S'), "
                        "(4, 3, 'Arruela', 100, '2026-03-15', 0, 'N'), "
                        "(5, 2, 'Broca', 2000, '2026-04-01', 0, 'N')"));
    m_query = std::make_unique<Query>(&db);
    m_query->setSql("select id, empresa, descricao, valor, dia, selecao, ativo from fila "
                    "order by id");
    // With cached updates post() keeps a change in memory, and the update object is given no SQL
    // to send. The table itself stays as inserted, which the check box test relies on.
    m_query->setCachedUpdates(true);
    m_query->setUpdateObject(&m_noStatements);
    KOLVA_DB(m_query->open());
    m_source = std::make_unique<DataSource>();
    m_source->setDataSet(m_query.get());

    m_view = std::make_unique<GridView>();
    // Field names are in upper case here and in lower case in the query, so matching must ignore
    // case. Three columns show ID, so the tests look columns up by their own name, not by field.
    m_view->setColumns({
        GridColumn{.name = "cxSelecao",
                   .fieldName = "SELECAO",
                   .width = 24,
                   .alignment = Qt::AlignCenter,
                   .checkBox = true,
                   .immediatePost = true},
        GridColumn{
            .name = "cxID", .fieldName = "ID", .caption = "Código", .summary = SummaryKind::Count},
        GridColumn{.name = "cxEMPRESA", .fieldName = "EMPRESA", .caption = "Empresa"},
        GridColumn{.name = "cxDESCRICAO", .fieldName = "DESCRICAO", .caption = "Descrição"},
        GridColumn{.name = "cxVALOR",
                   .fieldName = "VALOR",
                   .caption = "Valor",
                   .summary = SummaryKind::Sum,
                   .summaryFormat = "Total ###,##0.00"},
        GridColumn{
            .name = "cxDIA", .fieldName = "DIA", .caption = "Dia", .displayFormat = "dd/mm/yyyy"},
        GridColumn{.name = "cxATIVO",
                   .fieldName = "ATIVO",
                   .checkBox = true,
                   .checkedValue = "S",
                   .uncheckedValue = "N",
                   .immediatePost = true},
        GridColumn{.name = "cxOCULTA", .fieldName = "ID", .visible = false},
        // A width given narrower than its title.
        GridColumn{
            .name = "cxESTREITA", .fieldName = "ID", .caption = "Usuário Aprovação", .width = 20},
    });
    m_view->setDataSource(m_source.get());
    m_view->resize(900, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_GridView::cleanup() {
    m_view.reset();
    m_source.reset();
    m_query.reset();
    m_scratch.reset();
}

QModelIndex tst_GridView::cell(int viewRow, const QString& column) const {
    return m_view->model()->index(viewRow, m_view->columnIndex(column));
}

// The point is in viewport coordinates, so events that use it must go to viewport(), not to the
// view. The row has to be one that the current filter shows.
QPoint tst_GridView::centre(int viewRow, const QString& column) const {
    return m_view->visualRect(cell(viewRow, column)).center();
}

// Returns nullptr when no entry has exactly this text; tests use that to check that a value is
// absent from a filter menu.
QAction* tst_GridView::menuAction(QMenu& menu, const QString& text) const {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void tst_GridView::showsValuesWithFormats_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("fieldFormat");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("alignment");

    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    // Without a format a number keeps its own decimals and gets no thousands separator: 1234.5
    // becomes 1234,5. With ###,##0.00 on the field it becomes 1.234,50. Numbers align right, text
    // and dates left, and null shows as an empty cell.
    QTest::newRow("number, default form") << 0 << "cxVALOR"
                                          << ""
                                          << "1234,5" << right;
    QTest::newRow("number, field's format") << 0 << "cxVALOR"
                                            << "###,##0.00"
                                            << "1.234,50" << right;
    QTest::newRow("integer") << 4 << "cxID"
                             << ""
                             << "5" << right;
    QTest::newRow("text") << 2 << "cxDESCRICAO"
                          << ""
                          << "Porca" << left;
    QTest::newRow("null text") << 1 << "cxDESCRICAO"
                               << ""
                               << "" << left;
    QTest::newRow("date, column's format") << 3 << "cxDIA"
                                           << ""
                                           << "15/03/2026" << left;
    QTest::newRow("null date") << 2 << "cxDIA"
                               << ""
                               << "" << left;
}

void tst_GridView::showsValuesWithFormats() {
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, fieldFormat);
    QFETCH(QString, expected);
    QFETCH(int, alignment);

    m_query->fieldByName("VALOR").displayFormat = fieldFormat;
    const QModelIndex index = cell(row, column);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), expected);
    QCOMPARE(index.data(Qt::TextAlignmentRole).toInt(), alignment);
    // The query's cursor did not move to read the row.
    QCOMPARE(m_query->row(), 0);
    QCOMPARE(m_view->model()->rowCount(), 5);
    QVERIFY(m_view->isColumnHidden(m_view->columnIndex("cxOCULTA")));
    QCOMPARE(m_view->columnWidth(m_view->columnIndex("cxSelecao")), 24);
}

void tst_GridView::focusedRowFollowsTheCursorBothWays() {
    QCOMPARE(m_view->currentIndex().row(), 0);
    m_query->setRow(3);
    QCOMPARE(m_view->currentIndex().row(), 3);

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre(1, "cxDESCRICAO"));
    QCOMPARE(m_query->row(), 1);

    QTest::keyClick(m_view.get(), Qt::Key_Down);
    QCOMPARE(m_query->row(), 2);

    // Under a filter, view rows and query rows differ.
    m_view->setColumnFilter("cxEMPRESA", ColumnFilter{ColumnFilter::Kind::Value, "2"});
    QCOMPARE(m_view->currentIndex().row(), 0); // query row 2 is the first shown
    // The filter shows query rows 2 and 4 as view rows 0 and 1, so setRow(4) focuses view row 1,
    // and the click on view row 0 sets the query to row 2.
    m_query->setRow(4);
    QCOMPARE(m_view->currentIndex().row(), 1);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre(0, "cxDESCRICAO"));
    QCOMPARE(m_query->row(), 2);
    // A row the filter hides leaves the view without a focused row.
    m_query->setRow(0);
    QVERIFY(!m_view->currentIndex().isValid());
}

void tst_GridView::checkBoxPostsIntoTheCachedRow_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("checked");
    QTest::addColumn<QVariant>("unchecked");
    QTest::addColumn<QString>("stored");

    QTest::newRow("1/0 integer") << "cxSelecao"
                                 << "selecao" << QVariant(qlonglong(1)) << QVariant(qlonglong(0))
                                 << "0";
    QTest::newRow("S/N text") << "cxATIVO"
                              << "ativo" << QVariant("S") << QVariant("N") << "N";
}

void tst_GridView::checkBoxPostsIntoTheCachedRow() {
    QFETCH(QString, column);
    QFETCH(QString, field);
    QFETCH(QVariant, checked);
    QFETCH(QVariant, unchecked);
    QFETCH(QString, stored);

    const int f = m_query->fieldByName(field).index();
    QCOMPARE(cell(1, column).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // One click on a row other than the current one does three things: it moves the cursor to row
    // 1, toggles the value and, because of immediatePost, posts it, so the query is back in
    // Browse.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre(1, column));
    QCOMPARE(m_query->row(), 1);
    QCOMPARE(m_query->state(), DataSetState::Browse);
    QCOMPARE(m_query->valueAt(1, f), checked);
    QCOMPARE(cell(1, column).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(m_query->updatesPending());
    // Reading the table directly still gives the old value: the change waits in the cache, as
    // updatesPending() says.
    QCOMPARE(m_scratch->scalar("select " + field + " from fila where id = 2"), stored);

    // Space toggles the focused cell back.
    m_view->setCurrentIndex(cell(1, column));
    QTest::keyClick(m_view.get(), Qt::Key_Space);
    QCOMPARE(m_query->valueAt(1, f), unchecked);
    QVERIFY(m_errors.isEmpty());

    m_view->setReadOnly(true);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre(2, column));
    // In read-only mode the click must leave row 2 as it was inserted: 'S' for ativo and 0 for
    // selecao.
    QCOMPARE(m_query->valueAt(2, f).toString(), field == "ativo" ? "S" : "0");
}

void tst_GridView::markingThroughAColumnFilterReachesOnlyShownRows() {
    const int empresa = m_view->columnIndex("cxEMPRESA");
    // The menu is made without a parent, so the caller owns it. Triggering an action applies the
    // filter without the menu being opened.
    const std::unique_ptr<QMenu> menu(m_view->createFilterMenu(empresa, nullptr));
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    QCOMPARE(texts, (QStringList{"(Todos)", "1", "2", "3"}));
    menuAction(*menu, "2")->trigger();
    // visibleRows() gives query rows, not view rows.
    QCOMPARE(m_view->visibleRows(), (std::vector<int>{2, 4}));

    const int selecao = m_query->fieldByName("SELECAO").index();
    // The marking walk of the approval screen, on a filter over the mark itself as well.
    m_view->forEachVisibleRow([&](int row) {
        m_query->setRow(row);
        m_query->edit();
        m_query->fieldByName("SELECAO").setValue("1");
        m_query->post();
    });
    // The whole query is checked, so a mark set on a hidden row would be noticed too.
    for (int row = 0; row < m_query->recordCount(); ++row)
        QCOMPARE(m_query->valueAt(row, selecao).toInt(), row == 2 || row == 4 ? 1 : 0);

    // Values come only from the rows the other filters let through: no blank description
    // among company 2's rows.
    const int descricao = m_view->columnIndex("cxDESCRICAO");
    const std::unique_ptr<QMenu> texts2(m_view->createFilterMenu(descricao, nullptr));
    QVERIFY(!menuAction(*texts2, "(Vazios)"));
    QVERIFY(menuAction(*texts2, "Broca"));
    QVERIFY(!menuAction(*texts2, "Parafuso"));

    const std::unique_ptr<QMenu> again(m_view->createFilterMenu(empresa, nullptr));
    QVERIFY(menuAction(*again, "2")->isChecked());
    menuAction(*again, "(Todos)")->trigger();
    QCOMPARE(m_view->visibleRowCount(), 5);
    QVERIFY(!m_view->isFiltered());

    const std::unique_ptr<QMenu> blanks(m_view->createFilterMenu(descricao, nullptr));
    menuAction(*blanks, "(Vazios)")->trigger();
    QCOMPARE(m_view->visibleRows(), std::vector<int>{1});
    m_view->clearFilters();
    QCOMPARE(m_view->visibleRowCount(), 5);
}

void tst_GridView::footerFollowsEditsAndFilters() {
    QVERIFY(m_view->footer()->isVisible());
    QCOMPARE(m_view->footerText("cxVALOR"), QString("Total 3.344,75"));
    QCOMPARE(m_view->footerText("cxID"), QString("5"));
    QCOMPARE(m_view->footerText("cxDESCRICAO"), QString());

    m_query->setRow(1);
    m_query->edit();
    m_query->fieldByName("VALOR").setValue(1000.5);
    // 3344.75 - 10 + 1000.5 = 4335.25: the total takes row 1's unposted value in place of the
    // stored 10, and posting it must not change the sum again.
    QCOMPARE(m_view->footerText("cxVALOR"), QString("Total 4.335,25")); // the edit buffer counts
    m_query->post();
    QCOMPARE(m_view->footerText("cxVALOR"), QString("Total 4.335,25"));

    m_view->setColumnFilter("cxEMPRESA", ColumnFilter{ColumnFilter::Kind::Value, "1"});
    // Company 1 has rows 0 and 1: 1234.5 + 1000.5 = 2235, and the count drops to 2.
    QCOMPARE(m_view->footerText("cxVALOR"), QString("Total 2.235,00"));
    QCOMPARE(m_view->footerText("cxID"), QString("2"));

    // The band sits between the rows and the bottom of the view.
    const QRect band = m_view->footer()->geometry();
    QVERIFY(band.height() > 0);
    // QRect::bottom() is the last pixel row inside the rectangle, so + 1 means the band starts
    // directly below the viewport, with no gap or overlap.
    QCOMPARE(band.top(), m_view->viewport()->geometry().bottom() + 1);
}

void tst_GridView::cellPainterColoursReachTheView() {
    const QColor red(255, 0, 0);
    const QColor purple(128, 0, 128);
    int empresaField = m_query->fieldByName("EMPRESA").index();
    m_view->setCellPainter([&](const CellInfo& cell, CellColors& colors) {
        // The row is read with valueAt() so that painting does not move the cursor. The focused
        // row is left out, and colours not set here stay the view's own: white, or dark blue with
        // white text for the focused row.
        if (!cell.focused && m_query->valueAt(cell.queryRow, empresaField).toInt() == 3) {
            colors.background = red;
            colors.text = purple;
        }
    });
    QCOMPARE(cell(3, "cxDESCRICAO").data(Qt::BackgroundRole).value<QColor>(), red);
    QCOMPARE(cell(3, "cxDESCRICAO").data(Qt::ForegroundRole).value<QColor>(), purple);
    QCOMPARE(cell(1, "cxDESCRICAO").data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(cell(0, "cxDESCRICAO").data(Qt::BackgroundRole).value<QColor>(), QColor(10, 36, 106));
    QCOMPARE(cell(0, "cxDESCRICAO").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));

    // Reads two pixels in from the cell's corner, away from the text, to check what was really
    // painted and not just what the model returns.
    const auto pixel = [&](int row) {
        const QImage image = m_view->viewport()->grab().toImage();
        return QColor(
            image.pixel(m_view->visualRect(cell(row, "cxDESCRICAO")).topLeft() + QPoint(2, 2)));
    };
    QCOMPARE(pixel(3), red);
    QCOMPARE(pixel(0), QColor(10, 36, 106));
    // Moving the cursor repaints both rows: the hook now sees row 3 focused.
    m_query->setRow(3);
    // Row 3 loses its red to the focus colour, and row 0 falls back to white because its company
    // is 1.
    QCOMPARE(pixel(3), QColor(10, 36, 106));
    QCOMPARE(pixel(0), QColor(Qt::white));
}

void tst_GridView::failingPainterIsReportedOnce() {
    m_view->setCellPainter(
        [](const CellInfo&, CellColors&) { throw std::runtime_error("cor inválida"); });
    m_view->viewport()->repaint();
    m_view->viewport()->repaint();
    // Both repaints call the failing painter, yet a single message is expected. QTRY_COMPARE keeps
    // processing events while it waits, so a report delivered after the painting is accepted too.
    QTRY_COMPARE(m_errors, QStringList{"cor inválida"});
    QCOMPARE(cell(1, "cxDESCRICAO").data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

void tst_GridView::hooksRunGuarded() {
    m_view->setReadOnly(true); // a double click would open an editor otherwise
    int opened = -1;
    // The handler must find the query already on the clicked row, 2, and its exception must end in
    // the application's handler rather than pass through Qt's event code.
    m_view->setDoubleClickHandler([&] {
        opened = m_query->row();
        throw std::runtime_error("detalhe indisponível");
    });
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, centre(2, "cxDESCRICAO"));
    QCOMPARE(opened, 2);
    QCOMPARE(m_errors, QStringList{"detalhe indisponível"});

    QPoint asked;
    m_view->setContextMenuHandler([&](const QPoint& global) { asked = global; });
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre(1, "cxDESCRICAO"),
                            m_view->viewport()->mapToGlobal(centre(1, "cxDESCRICAO")));
    QApplication::sendEvent(m_view->viewport(), &event);
    QCOMPARE(asked, m_view->viewport()->mapToGlobal(centre(1, "cxDESCRICAO")));
}

void tst_GridView::columnsOpenAtTheirBestFit() {
    QHeaderView* header = m_view->horizontalHeader();
    const auto width = [&](const char* column) {
        return m_view->columnWidth(m_view->columnIndex(column));
    };
    const auto titleFits = [&](const char* column) {
        return width(column) >= header->sectionSizeHint(m_view->columnIndex(column));
    };
    const auto valuesFit = [&](const char* column) {
        for (int row = 0; row < m_view->model()->rowCount(); ++row) {
            const QString text = cell(row, column).data().toString();
            // Equal width counts as not fitting, so the column must be strictly wider than its
            // longest value.
            if (m_view->fontMetrics().horizontalAdvance(text) >= width(column))
                return false;
        }
        return true;
    };
    for (const char* column : {"cxID", "cxEMPRESA", "cxDESCRICAO", "cxVALOR", "cxDIA"}) {
        QVERIFY2(titleFits(column), column);
        QVERIFY2(valuesFit(column), column);
    }
    // A given width narrower than the title opens as wide as the title.
    QVERIFY(titleFits("cxESTREITA"));
    // Short values: the title's width. A given width stays; a hidden column stays hidden.
    QCOMPARE(width("cxEMPRESA"), header->sectionSizeHint(m_view->columnIndex("cxEMPRESA")));
    QCOMPARE(width("cxSelecao"), 24);
    QVERIFY(m_view->isColumnHidden(m_view->columnIndex("cxOCULTA")));

    // Reloaded with longer values: the columns follow them, but a width the user set wins.
    header->resizeSection(m_view->columnIndex("cxVALOR"), 33);
    // Written straight to the table, past the query, so the view gets it only once the query is
    // closed and opened again.
    KOLVA_DB(
        m_scratch->db().execute("update fila set descricao = 'Parafuso sextavado inox M8 x 40 mm', "
                                "valor = 123456789.25 where id = 1"));
    m_query->close();
    KOLVA_DB(m_query->open());
    QVERIFY(valuesFit("cxDESCRICAO"));
    QCOMPARE(width("cxVALOR"), 33);
    QCOMPARE(width("cxSelecao"), 24);
}

// Another language's title is shown whole at once; an unknown column changes nothing.
void tst_GridView::newCaptionWidensItsColumn() {
    const int column = m_view->columnIndex("cxEMPRESA");
    const int before = m_view->columnWidth(column);
    m_view->setColumnCaption("cxEMPRESA", "Empresa a que pertence a solicitação");
    m_view->setColumnCaption("cxNAOHA", "Nada");
    QCOMPARE(m_view->model()->headerData(column, Qt::Horizontal).toString(),
             QString("Empresa a que pertence a solicitação"));
    QVERIFY(m_view->columnWidth(column) > before);
    // Company numbers have one digit, so the title alone sets the width and the column fits it
    // exactly.
    QCOMPARE(m_view->columnWidth(column), m_view->horizontalHeader()->sectionSizeHint(column));
}

QTEST_MAIN(tst_GridView)
#include "tst_gridview.moc"
