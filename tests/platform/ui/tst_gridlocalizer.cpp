/*
 * Checks how the grid's fixed texts are loaded from an INI file with sections [Language0],
 * [Language1] and so on. The tests write small files, load them and read the texts back through
 * GridLocalizer, whose static state is shared by the whole process. Language 1 is the one wanted;
 * language() tells which was really taken, with -1 for the built-in texts.
 */
#include "platform/ui/gridlocalizer.h"
#include "platform/ui/gridview.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolva::ui;

class tst_GridLocalizer : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void loadsLanguageOne_data();
    void loadsLanguageOne();
    void missingFileKeepsBuiltInTexts();
    void unreadableFileIsAnError();
    void filterMenuUsesLoadedTexts();

private:
    [[nodiscard]] QString write(const QByteArray& content);
    QTemporaryDir m_dir;
};

// Loaded texts live in static state, so without this they would leak into the next test.
void tst_GridLocalizer::cleanup() {
    GridLocalizer::reset();
}

// Reuses one path and truncates, so a call replaces the previous file. Returns an empty path if
// the file cannot be opened.
QString tst_GridLocalizer::write(const QByteArray& content) {
    const QString path = m_dir.filePath("traducaodevexpress.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(content);
    return path;
}

void tst_GridLocalizer::loadsLanguageOne_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("filterAll");
    QTest::addColumn<QString>("noData");

    const QByteArray three = "[Language0]\nFilterAll=(All)\nNoData=<No data>\n"
                             "[Language1]\nFilterAll=(Todas as linhas)\n"
                             "[Language2]\nFilterAll=(Todo)\nNoData=<Nada>\n";
    // A key missing from the chosen section falls back to the built-in text, not to another
    // language: NoData stands in sections 0 and 2, but neither is used.
    QTest::newRow("second of three; missing key keeps built-in")
        << three << 1 << "(Todas as linhas)"
        << "<Nenhum registro para exibir>";
    QTest::newRow("one language: lowered to it")
        << QByteArray("[Language0]\nFilterAll=(All)\nNoData=<No data>\n") << 0 << "(All)"
        << "<No data>";
    // Sections count from 0 up to the first missing number, so Language2 is not reached and the
    // choice drops from 1 to 0.
    QTest::newRow("gap ends the list")
        << QByteArray("[Language0]\nFilterAll=(All)\n[Language2]\nFilterAll=(Todo)\n") << 0
        << "(All)"
        << "<Nenhum registro para exibir>";
    // A readable file without languages still loads successfully, with language() at -1.
    QTest::newRow("no language section")
        << QByteArray("[Outros]\nFilterAll=(x)\n") << -1 << "(Todos)"
        << "<Nenhum registro para exibir>";
    QTest::newRow("accents and commas")
        << QByteArray("[Language0]\nName=English\n[Language1]\nFilterAll=(Todos, sem exceção)\n")
        << 1 << "(Todos, sem exceção)"
        << "<Nenhum registro para exibir>";
}

void tst_GridLocalizer::loadsLanguageOne() {
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QFETCH(QString, filterAll);
    QFETCH(QString, noData);

    QVERIFY(GridLocalizer::load(write(content)));
    QCOMPARE(GridLocalizer::language(), language);
    QCOMPARE(GridLocalizer::text(GridText::FilterAll), filterAll);
    QCOMPARE(GridLocalizer::text(GridText::NoData), noData);
}

void tst_GridLocalizer::missingFileKeepsBuiltInTexts() {
    QVERIFY(GridLocalizer::load(write("[Language0]\nFilterAll=(All)\n")));
    GridLocalizer::reset();
    QVERIFY(!GridLocalizer::load(m_dir.filePath("nenhum.ini")));
    QCOMPARE(GridLocalizer::language(), -1);
    QCOMPARE(GridLocalizer::text(GridText::FilterAll), QString("(Todos)"));
}

void tst_GridLocalizer::unreadableFileIsAnError() {
    const QString folder = m_dir.filePath("pasta.ini");
    QVERIFY(QDir().mkpath(folder));
    // A folder exists but cannot be opened as a file, which throws, whereas an absent file makes
    // load() return false.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, GridLocalizer::load(folder));
    QCOMPARE(GridLocalizer::text(GridText::FilterAll), QString("(Todos)"));
}

void tst_GridLocalizer::filterMenuUsesLoadedTexts() {
    QVERIFY(GridLocalizer::load(write("[Language0]\nName=English\n[Language1]\nFilterAll=(Alle)\n"
                                      "FilterMenu=Filter\n")));
    GridView view;
    view.setColumns({GridColumn{.name = "cxA", .fieldName = "A", .caption = "A"}});
    const std::unique_ptr<QMenu> menu(view.createFilterMenu(0, nullptr));
    QCOMPARE(menu->title(), QString("Filter"));
    QCOMPARE(menu->actions().first()->text(), QString("(Alle)"));
}

QTEST_MAIN(tst_GridLocalizer)
#include "tst_gridlocalizer.moc"
