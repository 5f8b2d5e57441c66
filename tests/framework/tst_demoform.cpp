/*
 * Builds a requisition screen in code and checks it from query to footer. The query feeds a data
 * source, the data source feeds the grid, and simulated clicks on the check box column travel back
 * into the query's cached rows. The footer texts are then compared with a sum read from the table
 * and with the query's own record count. A picture of the finished form is saved for a person to
 * look at.
 */
#include "framework/C_Form.h"
#include "librarysession.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/ui/gridview.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

using kolva::test::LibrarySession;

// A small business screen built only from the platform: a form, a grid over a real query,
// a marked column and a footer sum.
class tst_DemoForm : public QObject {
    Q_OBJECT
private slots:
    void gridWithMarksAndFooter();
};

void tst_DemoForm::gridWithMarksAndFooter() {
    // Must exist before the queries on Data_Base() and outlive them, so it is declared first.
    LibrarySession session;
    auto& fs = kolva::format::settings();
    // These settings are global, so the footers and the expected strings below are formatted with
    // the same separators.
    fs.decimalSeparator = ',';
    fs.thousandSeparator = '.';

    TF_Single_Form5 form;
    form.setWindowTitle("Solicitações de Compra");
    form.resize(820, 420);
    kolva::db::Query q(&Data_Base());
    q.setSql({"SELECT '0' AS marcado, s.numero_solicitacao, s.data, s.material,",
              "       s.quantidade, s.unidade_medida, s.aprovado",
              "  FROM kolva_mat.v_solicitacao_compra_usuario s",
              " WHERE s.codigo_empresa = :empresa", " ORDER BY s.numero_solicitacao"});
    q.setParam("empresa", 1);
    // The marcado column is a literal in the SELECT with no table column behind it, so a tick can
    // live only in the cached rows.
    q.setCachedUpdates(true);
    kolva::db::DataSource ds;
    ds.setDataSet(&q);
    auto* grid = new kolva::ui::GridView(form.ClientArea);
    grid->setObjectName("cxGrid1");
    (new QVBoxLayout(form.ClientArea))->addWidget(grid);
    grid->setDataSource(&ds);
    grid->setColumns({
        {.name = "Marcado",
         .fieldName = "marcado",
         .caption = "",
         .width = 28,
         .checkBox = true,
         .immediatePost = true},
        {.name = "Numero",
         .fieldName = "numero_solicitacao",
         .caption = "Número",
         .width = 70,
         .centredHeader = true,
         .summary = kolva::ui::SummaryKind::Count,
         .summaryFormat = "Total:,0"},
        {.name = "Data",
         .fieldName = "data",
         .caption = "Data",
         .width = 90,
         .centredHeader = true,
         .displayFormat = "dd/mm/yyyy"},
        {.name = "Material", .fieldName = "material", .caption = "Material", .width = 300},
        {.name = "Quantidade",
         .fieldName = "quantidade",
         .caption = "Quantidade",
         .width = 100,
         .centredHeader = true,
         .displayFormat = "###,##0.00",
         .summary = kolva::ui::SummaryKind::Sum,
         .summaryFormat = "###,##0.00"},
        {.name = "Unidade", .fieldName = "unidade_medida", .caption = "Unidade", .width = 90},
        {.name = "Aprovado", .fieldName = "aprovado", .caption = "Sit.", .width = 40},
    });
    // Index 6 is aprovado, counted from marcado at 0 in the SELECT; reordering that list means
    // changing this number. The focused cell keeps its own colours.
    grid->setCellPainter([&q](const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
        if (!cell.focused && q.valueAt(cell.queryRow, 6).toString() == "N")
            colors.text = Qt::red;
    });
    KOLVA_DB(q.open());
    // Two rows get ticked and a third must stay unticked, so at least three are needed.
    QVERIFY(q.recordCount() > 2);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Mark the first two rows through the grid, as a user clicks the check boxes.
    for (int row : {0, 1}) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Waits longer than the double-click interval, so the next click counts as a new single
        // click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    QCOMPARE(q.valueAt(0, 0).toString(), QString("1"));
    QCOMPARE(q.valueAt(1, 0).toString(), QString("1"));
    QCOMPARE(q.valueAt(2, 0).toString(), QString("0"));

    // Read from the base table while the grid reads a view, so the view has to cover the same rows
    // for company 1.
    const double sum = session.scratch()
                           .scalar("select sum(quantidade) from kolva_mat.solicitacao_compra "
                                   "where codigo_empresa = 1")
                           .toDouble();
    QCOMPARE(grid->footerText("Quantidade"), kolva::format::formatFloat("###,##0.00", sum));
    QCOMPARE(grid->footerText("Numero"), kolva::format::formatFloat("Total:,0", q.recordCount()));

    // Lies beside the test program and has a fixed name, so each run replaces the picture.
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("demoform.png");
    QVERIFY(form.grab().save(shot));
    qInfo("screenshot: %s", qPrintable(shot));
}

QTEST_MAIN(tst_DemoForm)
#include "tst_demoform.moc"
