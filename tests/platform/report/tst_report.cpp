/*
 * Lays out reports from in-memory records and checks where each band lands, then prints some of
 * them to PDF and reads the files back. Report::layout() turns bands and records into pages of
 * positioned items, and the layout tests work on those items, measured in millimetres. Fixture
 * supplies a report with known band heights, so page counts and positions can be worked out by
 * hand. The printing tests write into temporary folders and count the page objects in the file.
 */
#include "platform/format/formats.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/textmetrics.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolva::report;

namespace {

// A4 with 10 mm margins: 277 mm between them, 20 + 7 of headers and 10 of footer on every
// page, so 240 mm for records (210 on the first page, below the 30 mm title).
struct Fixture {
    // Declared before the report, which is given its address, so the records are destroyed after
    // it.
    RecordPipeline records;
    Report report;

    explicit Fixture(int rows, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
        // grupo rises every three records through integer division: records 1 to 3 get 0, 4 to 6
        // get 1 and 7 gets 2.
        for (int i = 1; i <= rows; ++i)
            records.append({{"numero", i}, {"grupo", (i - 1) / 3}, {"texto", QString()}});
        report.setPipeline(&records);
        report.setOrientation(orientation);
        report.setMargins({10, 10, 10, 10});
        report.pageHeader().setHeight(20);
        report.pageHeader().addText({0, 0, 190, 8}, "Cabeçalho");
        report.title().setHeight(30);
        report.title().addText({0, 0, 190, 10}, "Título");
        report.columnHeader().setHeight(7);
        report.columnHeader().addText({0, 0, 30, 6}, "Número");
        report.detail().setHeight(10);
        report.detail().addField({0, 0, 30, 6}, "numero");
        report.summary().setHeight(15);
        report.summary().addText({0, 0, 60, 6}, "Resumo");
        report.pageFooter().setHeight(10);
        report.pageFooter().addSystem({150, 2, 40, 6}, SystemVariable::PageOfPages);
    }
};

// The pointers refer into page.items, so the page must outlive the result and its items must stay
// unchanged meanwhile.
std::vector<const PageItem*> itemsOf(const Page& page, BandKind band) {
    std::vector<const PageItem*> out;
    for (const PageItem& item : page.items) {
        if (item.band == band)
            out.push_back(&item);
    }
    return out;
}

QStringList textsOf(const Page& page, BandKind band) {
    QStringList out;
    for (const PageItem* item : itemsOf(page, band))
        out << item->text;
    return out;
}

// Counts page objects by searching the raw file. The lookahead rejects a following letter, so the
// page tree's /Type /Pages is not counted. Latin-1 maps each byte to one character, so binary
// streams cannot upset the decoding. Empty input, which readFile returns on failure, gives 0.
int pdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}

// The first page's paper in points, rounded: "0 0 595 842".
QString mediaBoxOf(const QByteArray& pdf) {
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]"));
    QStringList points;
    const QString numbers = box.match(QString::fromLatin1(pdf)).captured(1);
    for (const QString& n : numbers.split(' ', Qt::SkipEmptyParts))
        points << QString::number(qRound(n.toDouble()));
    return points.join(' ');
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_Report : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageBreaks_data();
    void pageBreaks();
    void bandsOnTheirPages();
    void memoStretchesItsBand();
    void stretchedBandMovesWholeToNextPage();
    void memoTallerThanAPageGoesOn();
    void groupsBreakOnKeyChange();
    void fieldsAndSystemTexts();
    void fileName_data();
    void fileName();
    void pdfHasOnePagePerLaidOutPage_data();
    void pdfHasOnePagePerLaidOutPage();
    void printerGetsEveryPage();
    void printFallsBackToPdfWithoutPrinter();
    void unwritablePdfIsAClearError();
};

void tst_Report::initTestCase() {
    kolva::format::settings().decimalSeparator = ',';
    kolva::format::settings().thousandSeparator = '.';
}

void tst_Report::pageBreaks_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("pages");

    QTest::newRow("no records") << 0 << false << 1;
    // 19 records take 190 mm and the summary 15, so 205 of the 210 are used. One record more would
    // need 215 and send the summary to page 2.
    QTest::newRow("summary fits after 19") << 19 << false << 1;
    QTest::newRow("first page full, summary moves") << 21 << false << 2;
    QTest::newRow("record 22 starts page 2") << 22 << false << 2;
    // Page 1 takes 21 records and leaves 22 for page 2: 220 mm plus 15 of summary is 235 of 240.
    QTest::newRow("two pages and summary") << 43 << false << 2;
    // 24 records fill the 240 mm of page 2 exactly, so the summary alone opens page 3.
    QTest::newRow("second page full") << 45 << false << 3;
    // Landscape: 190 mm between the margins, 123 below the title, 153 on later pages.
    QTest::newRow("landscape first page full") << 12 << true << 2;
    // 12 records go on page 1 and 15 on page 2, using 150 of its 153 mm, so the summary needs a
    // third page.
    QTest::newRow("landscape 15 a page") << 27 << true << 3;
    // 13 records and the summary take 145 of the 153 mm on page 2.
    QTest::newRow("landscape summary fits") << 25 << true << 2;
}

void tst_Report::pageBreaks() {
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(int, pages);

    Fixture f(rows, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const Layout layout = f.report.layout();
    QCOMPARE(layout.pageCount(), pages);

    // Every record printed once, in order, never into the footer's space.
    QStringList printed;
    const double footerTop = layout.body.bottom() - 10;
    for (const Page& page : layout.pages) {
        for (const PageItem* item : itemsOf(page, BandKind::Detail)) {
            printed << item->text;
            // The field is shorter than its band, so the band's bottom is tested instead: the
            // field sits at y 0, which makes its top the band's top, and the band is 10 mm high.
            // The 1e-9 absorbs floating-point error, because record 21 ends exactly on the limit
            // in portrait.
            QVERIFY2(item->rect.top() + 10 <= footerTop + 1e-9, qPrintable(item->text));
        }
    }
    QStringList expected;
    for (int i = 1; i <= rows; ++i)
        expected << QString::number(i);
    QCOMPARE(printed, expected);
}

void tst_Report::bandsOnTheirPages() {
    // 21 records go on page 1, 24 on page 2 and 5 on page 3, where the summary also fits.
    Fixture f(50);
    const Layout layout = f.report.layout();
    QCOMPARE(layout.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Page& page = layout.pages[size_t(i)];
        QCOMPARE(textsOf(page, BandKind::PageHeader), QStringList{"Cabeçalho"});
        QCOMPARE(textsOf(page, BandKind::ColumnHeader), QStringList{"Número"});
        QCOMPARE(textsOf(page, BandKind::Title).size(), i == 0 ? 1 : 0);
        QCOMPARE(textsOf(page, BandKind::Summary).size(), i == 2 ? 1 : 0);
        // Even page 1 names the total, so the footer texts depend on a page count known only once
        // all records are placed.
        QCOMPARE(textsOf(page, BandKind::PageFooter),
                 QStringList{QString("Página %1 de 3").arg(i + 1)});
        // The footer sits at the bottom margin whatever the page holds.
        QCOMPARE(itemsOf(page, BandKind::PageFooter).front()->rect.top(), 297.0 - 10 - 10 + 2);
    }
    // Page header at the top margin, the title under it, the column header under the title.
    const Page& first = layout.pages.front();
    // The bands stack from the margin: 10, then 30 after the 20 mm page header, then 60 after the
    // 30 mm title. Page 2 has no title, so its column header is already at 30.
    QCOMPARE(itemsOf(first, BandKind::PageHeader).front()->rect.top(), 10.0);
    QCOMPARE(itemsOf(first, BandKind::Title).front()->rect.top(), 30.0);
    QCOMPARE(itemsOf(first, BandKind::ColumnHeader).front()->rect.top(), 60.0);
    QCOMPARE(itemsOf(layout.pages[1], BandKind::ColumnHeader).front()->rect.top(), 30.0);
    // The summary follows the last record.
    const Page& last = layout.pages.back();
    QCOMPARE(itemsOf(last, BandKind::Summary).front()->rect.top(),
             itemsOf(last, BandKind::Detail).back()->rect.top() + 10);
}

void tst_Report::memoStretchesItsBand() {
    const QString longText =
        QString("Lançamento sem conta contábil de contrapartida. ").repeated(12);
    RecordPipeline records({{{"numero", 1}, {"texto", "curto"}},
                            {{"numero", 2}, {"texto", longText}},
                            {{"numero", 3}, {"texto", "curto"}}});
    Report report;
    report.setPipeline(&records);
    report.detail().setHeight(10);
    report.detail().addField({0, 1, 20, 5}, "numero");
    report.detail().addMemo({100, 1, 60, 5}, "texto");
    // stretchWithBand makes the frame's height follow the band, while shiftWithBand moves the line
    // down by the growth and leaves its height at 0.
    report.detail().addBox({0, 0, 190, 10}).stretchWithBand = true;
    report.detail().addLine({0, 10}, {190, 10}).shiftWithBand = true;

    const Layout layout = report.layout();
    QCOMPARE(layout.pageCount(), 1);
    // Items come record by record in the order the elements were added, four to a record: number,
    // memo, box, line. So items[5] is the second record's memo, items[6] its box and items[7] its
    // line.
    const auto items = itemsOf(layout.pages.front(), BandKind::Detail);
    QCOMPARE(items.size(), size_t(12));
    // Each record's frame starts at its band's top.
    const double top1 = items[2]->rect.top();
    const double top2 = items[6]->rect.top();
    const double top3 = items[10]->rect.top();
    // A short memo keeps the band's own height.
    QCOMPARE(top2 - top1, 10.0);
    QCOMPARE(items[2]->rect.height(), 10.0);
    QCOMPARE(items[3]->rect.top(), top1 + 10);

    // Measured with the item's own style and the memo's 60 mm width, so the expected height
    // follows whatever font the machine supplies.
    const double needed = textHeight(items[5]->style, 60, longText);
    QVERIFY2(needed > 20, "the text should wrap over several lines");
    QCOMPARE(items[5]->text, longText);
    QCOMPARE(items[5]->rect.height(), needed);
    // The band grows by what the memo needs beyond its own 5 mm: a need of 40 mm would make it 10
    // + 40 - 5 = 45 mm high.
    QCOMPARE(top3 - top2, 10 + needed - 5);
    // The frame grows with the band, the rule under it moves to the band's new bottom.
    QCOMPARE(items[6]->rect.height(), 10 + needed - 5);
    QCOMPARE(items[7]->rect.top(), top3);
    QCOMPARE(items[7]->rect.height(), 0.0);
}

void tst_Report::stretchedBandMovesWholeToNextPage() {
    // 21 short records fill the first page but for 0 mm; record 20 gets a memo that makes its
    // band taller than what is left, so it starts page 2 and nothing of it stays on page 1.
    Fixture f(0);
    // The report already holds the address of these records, so they can be added up to the call
    // of layout(). Records 1 to 19 use 190 of the 210 mm, which leaves 20 for record 20.
    for (int i = 1; i <= 21; ++i)
        f.records.append({{"numero", i}, {"texto", i == 20 ? QString("x ").repeated(300) : ""}});
    f.report.detail().addMemo({40, 0, 100, 6}, "texto");
    const Layout layout = f.report.layout();

    QCOMPARE(layout.pageCount(), 2);
    const auto second = itemsOf(layout.pages[1], BandKind::Detail);
    QCOMPARE(second.front()->text, QString("20"));
    QCOMPARE(second.front()->rect.top(), 10.0 + 20 + 7);
    // Each record gives two items, its number and its memo, even when the memo is empty.
    QCOMPARE(textsOf(layout.pages[0], BandKind::Detail).size(), 19 * 2);
}

// A band taller than a whole page fits nowhere in one piece, so its memo is split between lines
// and goes on over the following pages, inside the same footer limit.
void tst_Report::memoTallerThanAPageGoesOn() {
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QString("Linha %1 da descrição do erro").arg(i);
    Fixture f(0);
    f.records.append({{"numero", 1}, {"texto", "curto"}});
    f.records.append({{"numero", 2}, {"texto", lines.join('\n')}});
    f.records.append({{"numero", 3}, {"texto", "curto"}});
    // Even without extra line spacing, 150 lines at 10 pt take 1500 points, some 529 mm, more than
    // the 210 and 240 mm of the first two pages together.
    f.report.detail().addMemo({40, 0, 100, 6}, "texto").style.pointSize = 10;
    f.report.detail().addBox({0, 0, 190, 10}).stretchWithBand = true;
    const Layout layout = f.report.layout();
    QVERIFY2(layout.pageCount() >= 3, "150 lines of 10 pt take more than two pages");

    // Every line printed once, in order, and nothing of the memo in the footer's space.
    QStringList printed;
    const double footerTop = layout.body.bottom() - 10;
    for (const Page& page : layout.pages) {
        for (const PageItem* item : itemsOf(page, BandKind::Detail)) {
            QVERIFY(item->rect.bottom() <= footerTop + 1e-9);
            // The kind check leaves out the stretched box. Splitting each page's piece at its
            // newlines and joining the lists gives back the original lines only if none was lost,
            // repeated or cut in two at a page break.
            if (item->kind == PageItem::Kind::Text && item->text.startsWith("Linha"))
                printed += item->text.split('\n');
        }
    }
    QCOMPARE(printed, lines);
    // Each page after the first carries the headers, and the record after the memo follows it.
    QCOMPARE(textsOf(layout.pages.back(), BandKind::PageHeader), QStringList{"Cabeçalho"});
    QVERIFY(textsOf(layout.pages.back(), BandKind::Detail).contains("3"));
}

void tst_Report::groupsBreakOnKeyChange() {
    Fixture f(7); // groups of three: 1-3, 4-6, 7
    Group& group = f.report.addGroup("grupo");
    group.header.setHeight(6);
    group.header.addField({0, 0, 40, 5}, "numero").text = "De ";
    group.footer.setHeight(6);
    // The change of key shows only at record 4, yet the footer must print the group's last record:
    // Até 3, not Até 4.
    group.footer.addField({0, 0, 40, 5}, "numero").text = "Até ";

    const Layout layout = f.report.layout();
    QStringList sequence;
    // The first page holds everything: seven records of 10 mm and three pairs of 6 mm group bands
    // take 106 of its 210 mm.
    for (const PageItem& item : layout.pages.front().items) {
        if (item.band == BandKind::GroupHeader || item.band == BandKind::Detail ||
            item.band == BandKind::GroupFooter)
            sequence << item.text;
    }
    QCOMPARE(sequence, QStringList({"De 1", "1", "2", "3", "Até 3", "De 4", "4", "5", "6", "Até 6",
                                    "De 7", "7", "Até 7"}));
}

void tst_Report::fieldsAndSystemTexts() {
    RecordPipeline records({{{"valor", 1234.5}, {"dia", QDate(2026, 3, 7)}, {"tipo", 2}},
                            {{"valor", -0.5}, {"dia", QDate()}, {"tipo", 1}}});
    Report report;
    report.setPipeline(&records);
    report.setPrintTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    bool stockTicked = true;
    QString typeSeenBeforePrint;
    // Called with the first record current, so tipo is 2 and stockTicked turns false. The checkbox
    // reads its function after this, which is why it ends unticked although stockTicked starts
    // true. Asking for TIPO also shows that record lookup ignores case.
    report.beforePrint = [&] {
        typeSeenBeforePrint = records.value("TIPO").toString();
        stockTicked = records.value("tipo").toInt() == 1;
    };
    report.pageHeader().setHeight(10);
    report.pageHeader().addCheckBox({0, 0, 3, 3}, [&] { return stockTicked; });
    report.pageHeader().addSystem({10, 0, 50, 5}, SystemVariable::PrintDateTime, "Emissão: ");
    report.pageHeader().addSystem({60, 0, 50, 5}, SystemVariable::PrintDate);
    report.pageHeader().addSystem({110, 0, 20, 5}, SystemVariable::PageNumber, "Pag.: ");
    report.detail().setHeight(6);
    // 1234.5 uses the first section and gives 1.234,50. -0.5 uses the second, which writes its own
    // minus, and the 0 before the point keeps the leading digit: -0,50.
    report.detail().addField({0, 0, 30, 5}, "valor").displayFormat = "#,0.00;-#,0.00";
    report.detail().addField({30, 0, 30, 5}, "dia");
    report.detail().addValue({60, 0, 30, 5}, [&] { return records.value("tipo").toString(); });

    const Layout layout = report.layout();
    const Page& page = layout.pages.front();
    QCOMPARE(typeSeenBeforePrint, QString("2"));
    QCOMPARE(itemsOf(page, BandKind::PageHeader).front()->checked, false);
    // The checkbox has no text but is still an item of the band, hence the leading empty string.
    QCOMPARE(textsOf(page, BandKind::PageHeader),
             QStringList({"", "Emissão: 07/03/2026 14:05", "07/03/2026", "Pag.: 1"}));
    QCOMPARE(textsOf(page, BandKind::Detail),
             QStringList({"1.234,50", "07/03/2026", "2", "-0,50", "", "1"}));
}

void tst_Report::fileName_data() {
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << "Inconsistências"
                           << "Inconsistências.pdf";
    QTest::newRow("folder parts dropped") << "../../etc/passwd"
                                          << "passwd.pdf";
    QTest::newRow("windows folders dropped") << "C:\\tmp\\lote 12"
                                             << "lote 12.pdf";
    // The slash cuts first and leaves 2026?, then the question mark becomes an underscore.
    QTest::newRow("reserved characters") << "lote 1/2026?"
                                         << "2026_.pdf";
    QTest::newRow("already pdf") << "fechamento.PDF"
                                 << "fechamento.PDF";
    QTest::newRow("empty") << ""
                           << "relatorio.pdf";
    // The last part is .., which names a folder and no file, so the default name is used as for an
    // empty one.
    QTest::newRow("only dots") << "a/.."
                               << "relatorio.pdf";
}

void tst_Report::fileName() {
    QFETCH(QString, documentName);
    QFETCH(QString, fileName);
    Report report;
    report.setDocumentName(documentName);
    QCOMPARE(report.fileName(), fileName);
}

void tst_Report::pdfHasOnePagePerLaidOutPage_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("mediaBox");

    QTest::newRow("A4, three pages") << 50 << QPageSize::A4 << false << "0 0 595 842";
    QTest::newRow("A4 landscape") << 30 << QPageSize::A4 << true << "0 0 842 595";
    QTest::newRow("letter, one page") << 5 << QPageSize::Letter << false << "0 0 612 792";
}

void tst_Report::pdfHasOnePagePerLaidOutPage() {
    QFETCH(int, rows);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    QFETCH(QString, mediaBox);

    Fixture f(rows, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    f.report.setPageSize(QPageSize(paper));
    f.report.detail().addBox({40, 1, 20, 4}, QColor(233, 233, 233));
    f.report.detail().addLine({0, 9}, {190, 9});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    f.report.title().addImage({150, 0, 40, 20}, logo);
    // The expected count comes from the report's own layout, so this test only ties the file to
    // the layout; pageBreaks checks the counts themselves.
    const int expectedPages = f.report.layout().pageCount();

    QTemporaryDir dir;
    const QString path = dir.filePath("saida.pdf");
    f.report.printToPdf(path);
    const QByteArray pdf = readFile(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pdfPageCount(pdf), expectedPages);
    QCOMPARE(mediaBoxOf(pdf), mediaBox);
}

void tst_Report::printerGetsEveryPage() {
    Fixture f(50);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impressora.pdf"));
    f.report.printToPrinter(printer);
    QCOMPARE(pdfPageCount(readFile(printer.outputFileName())), 3);
}

void tst_Report::printFallsBackToPdfWithoutPrinter() {
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer is configured here");
    Fixture f(3);
    f.report.setDocumentName("Relação Inconsistências");
    QTemporaryDir dir;
    // The folder is not created here, so print() has to make it before writing.
    const QString folder = dir.filePath("relatorios");
    const QString path = f.report.print(folder);
    QCOMPARE(path, QDir(folder).filePath("Relação Inconsistências.pdf"));
    QCOMPARE(pdfPageCount(readFile(path)), 1);
}

void tst_Report::unwritablePdfIsAClearError() {
    Fixture f(3);
    QTemporaryDir dir;
    // This plain file takes the name that the path below uses as a folder, so the write fails
    // whatever rights the user running the test has.
    QFile blocker(dir.filePath("arquivo"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("arquivo/saida.pdf"); // a file stands where a folder should
    try {
        f.report.printToPdf(path);
        QFAIL("writing under a file should fail");
    } catch (const ReportError& e) {
        QCOMPARE(e.message(), QString("Não foi possível imprimir o relatório em %1.").arg(path));
    }
}

// Measuring text and using QPrinter need a GUI application object, which the guiless main would
// not create.
QTEST_MAIN(tst_Report)
#include "tst_report.moc"
