/*
 * Drives the search dialogs of generations 5, 2 and 1 as a user would and checks the rows,
 * statement text, messages and return values against tables in a scratch database. A modal Open
 * blocks its caller, so a test queues a zero-delay timer first; its callback runs inside the
 * dialog's event loop, operates the controls and copies what it sees into locals that are compared
 * once Open has returned. Setup builds session, tables, scripted services, error handler and
 * dialogs anew for each run, and cleanup takes them down. Two tests need no dialog at all: they
 * check the functions that place the filter and toggle the order on plain text.
 */
#include "librarysession.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup/PesquisaComum.h"
#include "lookup/PesquisaControles.h"
#include "lookup/PesquisasGlobais.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

using kolva::test::LibrarySession;

namespace {

// Text, numbers, dates, accents, a NULL date and values that look like SQL.
const char* const kFixture = R"(
create table kolva.tst_pesquisa (codigo integer, descricao varchar(60), valor numeric(10,2), data date);
insert into kolva.tst_pesquisa values
 (1, 'Caneta azul', 10.50, '2024-03-15'),
 (2, 'CANETA PRETA', 7.25, '2024-03-20'),
 (3, 'Lápis de cor', 3.00, '2023-12-01'),
 (4, 'AÇÃO especial', 100.00, '2024-01-05'),
 (5, 'Papel 100% reciclado', 25.00, NULL),
 (6, 'O''Brien', 1.00, '2024-02-29'),
 (7, '''; DROP TABLE kolva.tst_pesquisa; --', 2.00, '2022-06-30');
grant select on kolva.tst_pesquisa to public;
create table kolva.tst_barra (codigo integer, texto varchar(60));
insert into kolva.tst_barra values
 (1, 'C:\TEMP\'), (2, 'C:\TEMP\ARQUIVO.TXT'), (3, '50\% DESCONTO'), (4, '50% DESCONTO'),
 (5, 'A_B'), (6, 'AXB');
grant select on kolva.tst_barra to public;
)";

// Backslashes, percent signs and underscores, as users type them into paths and codes.
const QString kBarras =
    QStringLiteral("SELECT codigo AS \"Código\", texto AS \"Texto\" FROM kolva.tst_barra");

// The order of the columns matters to the tests: field numbers passed to Open count from 1, so 1
// is the code, 2 the description, 3 the value and 4 the date. The quoted aliases are the very
// texts the column list offers and setSearch looks up.
const QString kStatement =
    QStringLiteral("SELECT codigo AS \"Código\", descricao AS \"Descrição\", valor AS \"Valor\", "
                   "data AS \"Data\" FROM kolva.tst_pesquisa");

// Reads column 0 of each row as a number, so the statement must have the code first. A text column
// there would give zeros, which leaves just the number of rows meaningful.
QList<int> codesOf(const kolva::db::Query& query) {
    QList<int> codes;
    for (int row = 0; row < query.recordCount(); ++row)
        codes << query.valueAt(row, 0).toInt();
    return codes;
}

// Takes the list by value, so the caller's copy keeps its order. Used where the statement has no
// ORDER BY and the server may return the rows in whatever order it likes.
QList<int> sorted(QList<int> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A template because the dialogs are separate classes that share the names of their radio buttons.
// The test for "M" and "m" is case-sensitive, and other text, such as the "I" used in the tables,
// selects the identical mode.
template <class Dialog> void chooseMode(Dialog* d, const QString& mode) {
    if (mode == "M")
        d->RadioMaiuscula->setChecked(true);
    else if (mode == "m")
        d->RadioMinuscula->setChecked(true);
    else
        d->RadioIdentico->setChecked(true);
}

// Fills in the search controls without starting the search, so a caller can choose between button,
// menu item, key or direct call. Column and operator must match the list texts exactly: findText
// gives -1 for an unknown one, and setting that index clears the selection instead of reporting an
// error.
template <class Dialog>
void setSearch(Dialog* d, const QString& column, const QString& op, const QString& mode,
               const QString& text) {
    d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(column));
    d->ComboBox2->setCurrentIndex(d->ComboBox2->findText(op));
    chooseMode(d, mode);
    d->Word_Search->setText(text);
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of its
// _data table, so no test sees rows, dialogs or search text left by another.
class tst_PesquisaGlobal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void creationMakesTheFourLibraryInstances();
    void searchCases_data();
    void searchCases();
    void valueIsBoundNeverSpliced_data();
    void valueIsBoundNeverSpliced();
    void backslashIsAPlainCharacter_data();
    void backslashIsAPlainCharacter();
    void nulInTheSearchBoxIsRefused_data();
    void nulInTheSearchBoxIsRefused();
    void singleRowIsTakenAtOnce();
    void twoRowsStayOpenOnTheFirst();
    void everyWayOutButOkIsNull_data();
    void everyWayOutButOkIsNull();
    void markerLinesAroundTheCallersOrder();
    void filterGoesWhereTheWrappingPutTheMarker_data();
    void filterGoesWhereTheWrappingPutTheMarker();
    void titleClickKeepsTheFilterAndSearchKeepsTheSort();
    void searchTextAndCaseModeCarryOver();
    void serverErrorReachesTheHandlerAndDialogStaysUsable();
    void rowIdIsHiddenAndNotOffered();
    void menuSearchRunsEvenWithTheButtonDisabled();
    void singleStyleHasNoSearch();
    void outOfRangeDefaultsLeaveNoSelection();
    void resultFieldBeyondTheColumnsFailsAfterOk();

    void keysOfTheSearchBoxAndTheGrid();

    void generation2NeverTakesARowByItself();
    void generation2OffersRowIdAndSearchesFromTheLists();

    void generation1SearchesThroughItsParameter();
    void generation1BackslashIsAPlainCharacter_data();
    void generation1BackslashIsAPlainCharacter();
    void generation1TitleClickToggles_data();
    void generation1TitleClickToggles();
    void generation1BadOrderPutsTheOldTextBack();

private:
    // Opens the generation-5 dialog on the fixture and runs act on it once it is shown.
    QVariant open5(const std::function<void(TF_PesquisaGlobal5*)>& act,
                   const QString& sql = kStatement, int defaultField = 2, int defaultOperator = 3,
                   pgStyle style = pgWordSearch, const QString& orderField = {});

    // Owns the connection and the scratch database holding the fixture tables; made first in init
    // and released last in cleanup.
    std::unique_ptr<LibrarySession> m_session;
    // Not owned: init hands the object itself to setServices and keeps this pointer to read which
    // messages were shown.
    kolva::ui::ScriptedServices* m_services = nullptr;
    // Collects from two sources: exceptions that reach the application's handler while a dialog is
    // running, and database errors that open5 catches when Open itself throws.
    QStringList m_errors;
};

void tst_PesquisaGlobal::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    // Splitting at a semicolon followed by a line break, not at the semicolon alone, keeps the row
    // whose text holds "; DROP TABLE" in one piece, as its semicolons are followed by a blank.
    for (const QString& statement : QString(kFixture).split(";\n", Qt::SkipEmptyParts))
        if (!statement.trimmed().isEmpty())
            KOLVA_DB(m_session->scratch().db().execute(statement));
    auto services = std::make_unique<kolva::ui::ScriptedServices>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    m_services = services.get();
    kolva::ui::setServices(std::move(services));
    m_errors.clear();
    kolva::ui::Application::instance().setExceptionHandler(
        [this](const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
    CriaPesquisasGlobais();
}

// Undoes init in reverse: dialogs first, then the handler, which captures this test object, and
// the session last, so the dialogs and their queries are gone before the database they read.
void tst_PesquisaGlobal::cleanup() {
    LiberaPesquisasGlobais();
    // LiberaPesquisasGlobais leaves this one dialog alive, so it is destroyed on its own;
    // otherwise it would still be registered when the next init creates the set again.
    kolva::ui::Application::instance().destroyForm(F_PesquisaGlobal5Report);
    kolva::ui::Application::instance().setExceptionHandler(nullptr);
    m_session.reset();
}

// Returns what Open returns, or a null QVariant when Open throws a DatabaseError, whose text then
// goes into m_errors. The result field is fixed at 1, so for statements with the code first the
// value is the code of the chosen row. The callback may close the dialog itself; one left open is
// rejected so that the modal loop ends.
QVariant tst_PesquisaGlobal::open5(const std::function<void(TF_PesquisaGlobal5*)>& act,
                                   const QString& sql, int defaultField, int defaultOperator,
                                   pgStyle style, const QString& orderField) {
    bool ran = false;
    // A zero timer fires when an event loop next runs, which here is the one inside Open, so the
    // dialog is already the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
        if (!d)
            return;
        ran = true;
        act(d);
        // Asked only while the dialog is still visible, because a reject after the callback
        // pressed OK or after a search took its row would replace the accepted result.
        if (d->isVisible())
            d->reject();
    });
    QVariant result;
    try {
        result = F_PesquisaGlobal5->Open(sql, 1, defaultField, defaultOperator, style, orderField);
    } catch (const kolva::db::DatabaseError& e) {
        m_errors << e.technicalText();
    }
    // This is only a warning, not a failure. The tests notice a callback that never ran by their
    // start values, such as a list holding -1 that no expected list equals.
    if (!ran)
        qWarning("the dialog was not shown");
    return result;
}

// Checks the registry of named forms against the global pointers, through creation, partial
// release and full release. Freeing a form also clears its global pointer, which the null checks
// rely on.
void tst_PesquisaGlobal::creationMakesTheFourLibraryInstances() {
    auto& app = kolva::ui::Application::instance();
    QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    QCOMPARE(app.names(), (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                       "F_PesquisaGlobal5Report"}));
    QCOMPARE(app.find("F_PesquisaGlobal"), F_PesquisaGlobal);
    QCOMPARE(app.find("F_PesquisaGlobal2"), F_PesquisaGlobal2);
    QCOMPARE(app.find("F_PesquisaGlobal5"), F_PesquisaGlobal5);
    QCOMPARE(app.find("F_PesquisaGlobal5Report"), F_PesquisaGlobal5Report);
    QCOMPARE(F_PesquisaGlobal5Report->windowTitle(), QString("Pesquisa "));
    QCOMPARE(F_PesquisaGlobal5->windowTitle(), QString("Pesquisa "));
    QCOMPARE(F_PesquisaGlobal5->ComboBox2->count(), 9);
    QCOMPARE(F_PesquisaGlobal5->ComboBox2->itemText(0), QString("Iniciado"));
    QCOMPARE(F_PesquisaGlobal2->ComboBox2->itemText(0), QString("Contendo"));
    QVERIFY(!F_PesquisaGlobal5->B_Localiza->isEnabled());
    QVERIFY(F_PesquisaGlobal5->RadioMaiuscula->isChecked());
    LiberaPesquisasGlobais();
    QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5);
    QVERIFY(!app.find("F_PesquisaGlobal5"));
    // The multi-select dialog stays for its owner to free.
    QCOMPARE(app.names(), QStringList{"F_PesquisaGlobal5Report"});
    app.freeAll();
    QVERIFY(!F_PesquisaGlobal5Report);
    // Puts the set back so that cleanup finds the same four dialogs as after any other test.
    CriaPesquisasGlobais();
}

// Each row names a column, an operator, a case mode, the text as typed and the codes expected,
// sorted. Capitals and small letters convert both sides; identical compares as typed, and there
// numbers and dates are compared by value rather than as text.
void tst_PesquisaGlobal::searchCases_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("contains, capitals") << "Descrição"
                                        << "Contendo"
                                        << "M"
                                        << "caneta" << QList<int>{1, 2};
    QTest::newRow("contains, small letters") << "Descrição"
                                             << "Contendo"
                                             << "m"
                                             << "CANETA" << QList<int>{1, 2};
    // Without case conversion "Caneta" fits "Caneta azul" but not "CANETA PRETA", so row 2 drops
    // out compared with the two cases above.
    QTest::newRow("contains, identical") << "Descrição"
                                         << "Contendo"
                                         << "I"
                                         << "Caneta" << QList<int>{1};
    // The typed text loses its blanks and tab and becomes "CAN", giving the pattern "CAN%".
    QTest::newRow("starts, capitals, blanks trimmed") << "Descrição"
                                                      << "Iniciado"
                                                      << "M"
                                                      << "  cAN\t" << QList<int>{1, 2};
    QTest::newRow("ends, capitals") << "Descrição"
                                    << "Finalizado"
                                    << "M"
                                    << "eta" << QList<int>{2};
    QTest::newRow("equal, identical") << "Descrição"
                                      << "="
                                      << "I"
                                      << "CANETA PRETA" << QList<int>{2};
    QTest::newRow("different, identical") << "Descrição"
                                          << "<>"
                                          << "I"
                                          << "CANETA PRETA" << QList<int>{1, 3, 4, 5, 6, 7};
    // Only the letters a to z of the typed text are raised, so "ação" becomes "AçãO", while the
    // server raises the whole column to "AÇÃO ESPECIAL"; the two do not meet.
    QTest::newRow("small accent stays small in capitals") << "Descrição"
                                                          << "Contendo"
                                                          << "M"
                                                          << "ação" << QList<int>{};
    QTest::newRow("accent typed as capitals") << "Descrição"
                                              << "Contendo"
                                              << "M"
                                              << "AÇÃO" << QList<int>{4};
    QTest::newRow("number as text, contains") << "Valor"
                                              << "Contendo"
                                              << "M"
                                              << "10.5" << QList<int>{1};
    QTest::newRow("number as text, starts") << "Valor"
                                            << "Iniciado"
                                            << "m"
                                            << "100" << QList<int>{4};
    // Compared as numbers, 100.00 and 25.00 exceed 20. As text "100.00" would sort before "20", so
    // row 4 in the result shows that the comparison is numeric.
    QTest::newRow("number compared as number") << "Valor"
                                               << ">"
                                               << "I"
                                               << "20" << QList<int>{4, 5};
    QTest::newRow("number equal as number") << "Código"
                                            << "="
                                            << "I"
                                            << "7" << QList<int>{7};
    QTest::newRow("number compared as text in capitals") << "Código"
                                                         << "<"
                                                         << "M"
                                                         << "2" << QList<int>{1};
    // The stored 2024-03-15 and 2024-03-20 are searched as "15/03/2024" and "20/03/2024", so a
    // fragment of day, month and year works as the user reads it.
    QTest::newRow("date as dd/mm/yyyy text") << "Data"
                                             << "Contendo"
                                             << "M"
                                             << "/03/2024" << QList<int>{1, 2};
    QTest::newRow("date ends with a year") << "Data"
                                           << "Finalizado"
                                           << "I"
                                           << "2023" << QList<int>{3};
    // Compared as dates, 15 and 20 March and 29 February itself qualify. As text "15/03/2024"
    // would sort before "29/02/2024" and row 1 would be lost.
    QTest::newRow("date compared as date") << "Data"
                                           << ">="
                                           << "I"
                                           << "29/02/2024" << QList<int>{1, 2, 6};
    // An empty search leaves a pattern of wildcards alone, which fits any text, yet LIKE on NULL
    // is not true, so row 5 with its missing date stays out.
    QTest::newRow("contains empty: every non-null") << "Data"
                                                    << "Contendo"
                                                    << "M"
                                                    << "" << QList<int>{1, 2, 3, 4, 6, 7};
    QTest::newRow("equal empty: nothing") << "Descrição"
                                          << "="
                                          << "I"
                                          << "" << QList<int>{};
}

// Runs one table row through the generation 5 dialog. The slot is called directly because a click
// on a disabled button does nothing, and the button is disabled while the search box is empty, as
// in two of the cases.
void tst_PesquisaGlobal::searchCases() {
    QFETCH(QString, column);
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    QList<int> found{-1};
    open5([&](TF_PesquisaGlobal5* d) {
        setSearch(d, column, op, mode, text);
        d->B_LocalizaClick();
        // Has to be read here and not after Open: a single match already accepts the dialog, and
        // Open closes the query before it returns.
        found = sorted(codesOf(d->Query));
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(found, expected);
}

// Typed text that would change the statement if it were pasted into it. Each case has a result
// that only a plain comparison with the data can give.
void tst_PesquisaGlobal::valueIsBoundNeverSpliced_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("single quote") << "o'brien" << QList<int>{6};
    // The percent sign still acts as a wildcard here; row 5 is found alone because no other
    // description contains "100".
    QTest::newRow("percent finds the literal") << "100%" << QList<int>{5};
    // Row 7 stores this very text as its description, so finding it shows that quote, semicolon
    // and dashes all arrived as data.
    QTest::newRow("statement text") << "'; DROP TABLE kolva.tst_pesquisa; --" << QList<int>{7};
    // Pasted between quotes this would make the condition true for each row; as a bound value it
    // is a text that no description contains.
    QTest::newRow("always-true condition") << "x' OR '1'='1" << QList<int>{};
}

void tst_PesquisaGlobal::valueIsBoundNeverSpliced() {
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    QList<int> found{-1};
    QString filterLine;
    open5([&](TF_PesquisaGlobal5* d) {
        setSearch(d, "Descrição", "Contendo", "M", text);
        d->B_LocalizaClick();
        found = sorted(codesOf(d->Query));
        // The wrapped statement is a list of pieces: opening SELECT, the caller's statement as one
        // entry, the closing bracket with its alias, the WHERE marker, and at index 4 the filter.
        filterLine = d->Query.sql().at(4);
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(found, expected);
    // The text names the parameter and never contains the typed value. The empty ESCAPE clause
    // switches off LIKE's escape character, which in PostgreSQL is otherwise the backslash.
    QCOMPARE(filterLine, QString("WHERE Upper(\"Descrição\") LIKE :Valor_Pesquisa ESCAPE ''"));
    // All seven rows are still there, so the DROP TABLE text was not executed.
    QCOMPARE(m_session->scratch().scalar("select count(*) from kolva.tst_pesquisa"), QString("7"));
}

// By default LIKE in PostgreSQL reads a backslash as "take the next character literally", which
// would spoil the wildcard the dialog appends. These cases pin the backslash as an ordinary
// character while percent and underscore keep their wildcard meaning.
void tst_PesquisaGlobal::backslashIsAPlainCharacter_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("ends with a backslash") << "Finalizado"
                                           << "\\" << QList<int>{1};
    // The pattern is "%TEMP\%". Were the backslash an escape, the last percent would have to occur
    // in the data, and neither path would be found.
    QTest::newRow("backslash before the wildcard") << "Contendo"
                                                   << "temp\\" << QList<int>{1, 2};
    // The pattern "50\%%" needs a real backslash after 50, which row 3 has and row 4 has not.
    QTest::newRow("backslash then percent") << "Iniciado"
                                            << "50\\%" << QList<int>{3};
    QTest::newRow("backslash anywhere") << "Contendo"
                                        << "\\%" << QList<int>{1, 2, 3};
    QTest::newRow("underscore is a wildcard") << "Contendo"
                                              << "a_b" << QList<int>{5, 6};
    // The inner percent spans "\% " in row 3 and "% " in row 4, so both fit "50%DESC%".
    QTest::newRow("percent is a wildcard") << "Iniciado"
                                           << "50%desc" << QList<int>{3, 4};
    // Equality uses no pattern, so the trailing backslash is compared as it stands and the longer
    // path in row 2 does not match.
    QTest::newRow("equal compares plainly") << "="
                                            << "C:\\TEMP\\" << QList<int>{1};
}

void tst_PesquisaGlobal::backslashIsAPlainCharacter() {
    QFETCH(QString, op);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    QList<int> found{-1};
    open5(
        [&](TF_PesquisaGlobal5* d) {
            setSearch(d, "Texto", op, "M", text);
            d->Pesquisar1->trigger();
            found = sorted(codesOf(d->Query));
        },
        kBarras + " ORDER BY codigo");
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(found, expected);
}

void tst_PesquisaGlobal::nulInTheSearchBoxIsRefused_data() {
    QTest::addColumn<int>("generation");
    QTest::newRow("generation 5") << 5;
    QTest::newRow("generation 2") << 2;
    QTest::newRow("generation 1") << 1;
}

// A PostgreSQL text value cannot hold a NUL character, so the three dialogs must turn such input
// down before touching their query. The test compares the statement, the rows and the box before
// and after the attempt, and expects a single warning.
void tst_PesquisaGlobal::nulInTheSearchBoxIsRefused() {
    QFETCH(int, generation);
    const QString typed = QString("caneta") + QChar(0) + "xyz";
    QStringList before;
    QStringList after;
    int rows = -1;
    bool stillOpen = false;
    bool boxKept = false;
    // The same steps serve the three dialog classes; the caller passes in the click, since the
    // search button is called B_Localiza in generation 5 and B_Pesquisa in the others.
    const auto act = [&](auto* d, auto search) {
        before = d->Query.sql();
        d->Word_Search->setText(typed);
        search(d);
        after = d->Query.sql();
        // A closed query is recorded as -1, so it cannot be mistaken for an empty list.
        rows = d->Query.isActive() ? d->Query.recordCount() : -1;
        stillOpen = d->isVisible();
        boxKept = d->Word_Search->text() == typed;
        // Ends the modal loop; without it Open would not return, as these calls do not go through
        // open5.
        d->B_Cancela->click();
    };
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<TF_PesquisaGlobal5*>(w))
            act(d, [](auto* d) { d->B_Localiza->click(); });
        else if (auto* d = qobject_cast<TF_PesquisaGlobal2*>(w))
            act(d, [](auto* d) { d->B_Pesquisa->click(); });
        else if (auto* d = qobject_cast<TF_PesquisaGlobal*>(w))
            act(d, [](auto* d) { d->B_Pesquisa->click(); });
    });
    if (generation == 5) {
        KOLVA_DB((void)F_PesquisaGlobal5->Open(kStatement, 1, 2, 3, pgWordSearch));
    } else if (generation == 2) {
        KOLVA_DB((void)F_PesquisaGlobal2->Open(kStatement, 1, 2, 1, pgWordSearch));
    } else {
        // Generation 1 takes no statement in Open. Its query and its settings are filled in
        // beforehand, and the statement itself must contain the :WordSearch parameter.
        F_PesquisaGlobal->Query.setSql(
            "select codigo from kolva.tst_pesquisa where upper(descricao) like :WordSearch");
        F_PesquisaGlobal->WordSearch = true;
        KOLVA_DB((void)F_PesquisaGlobal->Open());
    }
    QCOMPARE(m_services->shownTexts(), QStringList{kolva::lookup::kMensagemNul});
    QCOMPARE(m_services->shown().front().kind, kolva::ui::MessageKind::Warning);
    QVERIFY(m_errors.isEmpty());
    QVERIFY(stillOpen);
    QVERIFY(boxKept);
    QCOMPARE(after, before); // no filter line was set
    QCOMPARE(rows, 7);       // the list as it was
}

// In capitals "lápis" becomes "LáPIS" and misses "LÁPIS DE COR", so no row comes back and the
// dialog stays open. In small letters both sides become "lápis", one row is left, and the dialog
// accepts it without an OK.
void tst_PesquisaGlobal::singleRowIsTakenAtOnce() {
    bool closedBySearch = false;
    const QVariant chosen = open5([&](TF_PesquisaGlobal5* d) {
        setSearch(d, "Descrição", "Contendo", "M", "lápis"); // the accent is no letter a-z
        d->B_LocalizaClick();
        // Inside a callback a failed check returns from the callback only. Qt Test still records
        // the failure, and open5 goes on to close the dialog.
        QCOMPARE(d->Query.recordCount(), 0);
        setSearch(d, "Descrição", "Iniciado", "m", "LáPIS");
        d->B_LocalizaClick();
        closedBySearch = d->result() == QDialog::Accepted;
    });
    QVERIFY(closedBySearch);
    QCOMPARE(chosen, QVariant(3));
    QVERIFY(!F_PesquisaGlobal5->Query.isActive());
}

void tst_PesquisaGlobal::twoRowsStayOpenOnTheFirst() {
    bool stillOpen = false;
    const QVariant chosen = open5([&](TF_PesquisaGlobal5* d) {
        // Sorting by code fixes which of the two matches comes first; the search keeps this order,
        // so the first row must be code 1.
        d->DBGrid1TitleClick("Código");
        setSearch(d, "Descrição", "Contendo", "M", "caneta");
        // Moves off the first row on purpose, so that finding row 0 after the search shows that
        // the search put it there.
        d->Query.last();
        d->B_LocalizaClick();
        stillOpen = d->isVisible();
        QCOMPARE(d->Query.row(), 0);
        d->B_OK->click();
    });
    QVERIFY(stillOpen);
    QCOMPARE(chosen, QVariant(1));
}

void tst_PesquisaGlobal::keysOfTheSearchBoxAndTheGrid() {
    // Escape in the search box is a cancel. Keys go where the focus is, as a user's do.
    QVERIFY(open5([](TF_PesquisaGlobal5* d) {
                d->Word_Search->setFocus();
                QTest::keyClick(d->Word_Search, Qt::Key_Escape);
                QVERIFY(!d->isVisible());
            }).isNull());
    // Enter in the search box searches, F3 searches from anywhere, Enter in the grid takes
    // the row.
    int afterEnter = -1;
    int afterF3 = -1;
    const QVariant chosen = open5([&](TF_PesquisaGlobal5* d) {
        d->DBGrid1TitleClick("Código");
        setSearch(d, "Descrição", "Contendo", "M", "caneta");
        d->Word_Search->setFocus();
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        afterEnter = d->Query.recordCount();
        // In capitals this finds nothing, which is what keeps the dialog open for the next step; a
        // single match would have closed it.
        setSearch(d, "Descrição", "Contendo", "M", "lápis");
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, Qt::Key_F3);
        afterF3 = d->Query.recordCount();
        QVERIFY(d->isVisible());
        // The list is empty after the last search, so it is filled again to give Enter in the grid
        // a row to take. The sort by code makes that row code 1.
        setSearch(d, "Descrição", "Contendo", "M", "caneta");
        d->Word_Search->setFocus();
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(afterEnter, 2);
    QCOMPARE(afterF3, 0);
    QCOMPARE(chosen, QVariant(1));
}

void tst_PesquisaGlobal::everyWayOutButOkIsNull_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("cancel menu item") << "menu";
    QTest::newRow("close box") << "close";
}

void tst_PesquisaGlobal::everyWayOutButOkIsNull() {
    QFETCH(QString, way);
    bool closed = false;
    const QVariant chosen = open5([&](TF_PesquisaGlobal5* d) {
        if (way == "cancel")
            d->B_Cancela->click();
        else if (way == "close")
            d->close();
        else
            d->Cancela1->trigger();
        // Noted before the callback ends, because open5 rejects a dialog that is still open and
        // would hide a button that did nothing.
        closed = !d->isVisible();
    });
    QVERIFY(closed);
    QVERIFY(chosen.isNull());
}

// With an order field given and no search yet, the statement has six entries and no filter after
// the WHERE marker. The field name is trimmed and quoted, so "  Descrição " ends up as ORDER BY
// "Descrição".
void tst_PesquisaGlobal::markerLinesAroundTheCallersOrder() {
    const QString sql = kStatement + "\nORDER BY codigo DESC";
    QStringList opened;
    QList<int> order;
    open5(
        [&](TF_PesquisaGlobal5* d) {
            opened = d->Query.sql();
            order = codesOf(d->Query);
        },
        sql, 2, 3, pgWordSearch, "  Descrição ");
    QCOMPARE(opened, (QStringList{"SELECT * FROM (", sql, ") Pesquisa", "/* Clausula WHERE */",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
    QList<int> expected;
    // The expected order is asked of the server itself, because where capitals, accents and
    // punctuation sort depends on the database's collation.
    const QString byName = m_session->scratch().scalar(
        "select string_agg(codigo::text, ',' order by descricao) from kolva.tst_pesquisa");
    for (const QString& code : byName.split(','))
        expected << code.toInt();
    QCOMPARE(order, expected); // the outer order wins over the caller's own
}

// The caller's own text may contain the marker, in a column alias that also serves as order column
// or in a trailing comment. Neither may attract the filter.
void tst_PesquisaGlobal::filterGoesWhereTheWrappingPutTheMarker_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("ordem");
    const QString marca = "/* Clausula WHERE */";
    QTest::newRow("plain") << "select codigo from t"
                           << "codigo";
    QTest::newRow("marker in the order column") << "select codigo \"x " + marca + "\" from t"
                                                << "x " + marca;
    QTest::newRow("marker in the caller's statement")
        << "select codigo from t -- " + marca << "codigo";
}

// Filtered twice, the statement holds the wrapping's marker once and only the last filter,
// right after it, whatever the caller's text holds.
void tst_PesquisaGlobal::filterGoesWhereTheWrappingPutTheMarker() {
    QFETCH(QString, sql);
    QFETCH(QString, ordem);
    const auto envolvido = kolva::lookup::envolvido(sql, ordem, {"SELECT * FROM (", ") P"});
    const QStringList uma = kolva::lookup::comFiltro(envolvido, "WHERE a = $1");
    const QStringList duas = kolva::lookup::comFiltro(uma, "WHERE b = $1");
    QStringList esperado = envolvido;
    // Searching a string list compares whole entries, so only the entry that is exactly the marker
    // is found, not a longer one containing it. The filter belongs directly after it, and the
    // first filter on column a must be gone.
    esperado.insert(esperado.indexOf(kolva::lookup::kMarcaWhere) + 1, "WHERE b = $1");
    QCOMPARE(duas, esperado);
}

// Filter and sort live in separate places of the statement: a title click must leave the filter
// entry alone, and a new search must replace the filter without losing the order entry.
void tst_PesquisaGlobal::titleClickKeepsTheFilterAndSearchKeepsTheSort() {
    const QString sql = kStatement + " ORDER BY codigo DESC";
    QStringList afterSort;
    QStringList afterSecondSearch;
    QList<int> rows;
    open5(
        [&](TF_PesquisaGlobal5* d) {
            setSearch(d, "Valor", ">", "I", "5");
            d->B_LocalizaClick();
            d->DBGrid1TitleClick("Valor");
            afterSort = d->Query.sql();
            // Values above 5, ascending: 7.25, 10.50, 25.00 and 100.00, which are codes 2, 1, 5
            // and 4.
            QCOMPARE(codesOf(d->Query), (QList<int>{2, 1, 5, 4}));
            setSearch(d, "Valor", "<", "I", "50");
            d->B_LocalizaClick();
            afterSecondSearch = d->Query.sql();
            rows = codesOf(d->Query);
        },
        sql);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const QStringList head{"SELECT * FROM (", sql, ") Pesquisa", "/* Clausula WHERE */"};
    const QStringList sort{"/* Clausula ORDER BY */", "ORDER BY \"Valor\""};
    QCOMPARE(afterSort, head + QStringList{"WHERE \"Valor\" > :Valor_Pesquisa"} + sort);
    QCOMPARE(afterSecondSearch, head + QStringList{"WHERE \"Valor\" < :Valor_Pesquisa"} + sort);
    // Values below 50 in the order chosen earlier: 1.00, 2.00, 3.00, 7.25, 10.50 and 25.00. The
    // caller's descending order by code no longer shows.
    QCOMPARE(rows, (QList<int>{6, 7, 3, 2, 1, 5}));
}

// The same dialog object serves both calls, so the text and case mode left by a cancelled call are
// there on the next one, even with another statement. The search button must then be enabled from
// the start, since the box is not empty.
void tst_PesquisaGlobal::searchTextAndCaseModeCarryOver() {
    open5([](TF_PesquisaGlobal5* d) {
        d->RadioMinuscula->setChecked(true);
        d->Word_Search->setText("caneta");
        d->B_Cancela->click();
    });
    QString text;
    bool smallLetters = false;
    bool searchEnabled = false;
    QList<int> found;
    open5(
        [&](TF_PesquisaGlobal5* d) {
            text = d->Word_Search->text();
            smallLetters = d->RadioMinuscula->isChecked();
            searchEnabled = d->B_Localiza->isEnabled();
            d->B_LocalizaClick();
            found = sorted(codesOf(d->Query));
        },
        "SELECT descricao AS \"Descrição\", codigo FROM kolva.tst_pesquisa", 1, 3);
    QCOMPARE(text, QString("caneta"));
    QVERIFY(smallLetters);
    QVERIFY(searchEnabled);
    // Only the count is compared: this statement has the description first, so codesOf cannot read
    // codes from it.
    QCOMPARE(found.size(), 2);
}

// "abc" cannot be compared with the integer column in identical mode, so the search fails with a
// database error. That error must end in the application's handler and not in the caller, with the
// wait cursor gone and the next search working.
void tst_PesquisaGlobal::serverErrorReachesTheHandlerAndDialogStaysUsable() {
    bool openAfterError = false;
    bool closedAfterError = false;
    QStringList statementAfterError;
    const QVariant chosen = open5([&](TF_PesquisaGlobal5* d) {
        setSearch(d, "Código", "=", "I", "abc");
        d->B_Localiza->click();
        // Reaching this statement already shows that the exception did not come out of click().
        openAfterError = d->isVisible();
        closedAfterError = !d->Query.isActive();
        statementAfterError = d->Query.sql();
        QVERIFY(QApplication::overrideCursor() == nullptr);
        setSearch(d, "Código", "=", "I", "4");
        d->B_Localiza->click();
    });
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains("abc"), qPrintable(m_errors.first()));
    QVERIFY(openAfterError);
    QVERIFY(closedAfterError);
    // The failed filter stays in the text while the query is closed; the following search replaces
    // it, finds the single code 4 and so accepts the dialog.
    QCOMPARE(statementAfterError.at(4), QString("WHERE \"Código\" = :Valor_Pesquisa"));
    QCOMPARE(chosen, QVariant(4));
}

void tst_PesquisaGlobal::rowIdIsHiddenAndNotOffered() {
    QStringList offered;
    QString selected;
    bool hidden = false;
    // ctid is PostgreSQL's physical address of a row, cast to text here and given the alias that
    // the dialog hides.
    const QString sql =
        "SELECT ctid::text AS rowid, codigo AS \"Código\", descricao AS \"Descrição\" "
        "FROM kolva.tst_pesquisa";
    open5(
        [&](TF_PesquisaGlobal5* d) {
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                offered << d->ComboBox1->itemText(i);
            selected = d->ComboBox1->currentText();
            hidden = d->DBGrid1->isColumnHidden(0) && !d->DBGrid1->isColumnHidden(1);
        },
        sql, 3);
    QCOMPARE(offered, (QStringList{"Código", "Descrição"}));
    // Default field 3 means the third column of the statement, after rowid and the code, although
    // the list offers just two entries.
    QCOMPARE(selected, QString("Descrição")); // the default counts the row address
    QVERIFY(hidden);
}

// The empty box disables the button, but the menu item still searches. An empty "contains" search
// keeps the rows that have a date, so row 5 is missing.
void tst_PesquisaGlobal::menuSearchRunsEvenWithTheButtonDisabled() {
    bool disabled = false;
    QList<int> found;
    open5(
        [&](TF_PesquisaGlobal5* d) {
            d->Word_Search->clear();
            disabled = !d->B_Localiza->isEnabled();
            setSearch(d, "Data", "Contendo", "M", "");
            d->Pesquisar1->trigger();
            found = sorted(codesOf(d->Query));
        },
        kStatement, 4, 3);
    QVERIFY(disabled);
    QCOMPARE(found, (QList<int>{1, 2, 3, 4, 6, 7}));
    // Five entries of wrapping plus one filter; no order entry, as no order was asked for. The
    // text can be read after Open because only the query is closed, not its statement.
    QCOMPARE(F_PesquisaGlobal5->Query.sql().size(), 6);
}

// In this style the user can only pick a row: search panel, button and menu item are all switched
// off. The result is the last row by code, 7, taken through the OK menu item.
void tst_PesquisaGlobal::singleStyleHasNoSearch() {
    bool panelHidden = false;
    bool searchOff = false;
    const QVariant chosen = open5(
        [&](TF_PesquisaGlobal5* d) {
            panelHidden = d->Panel1->isHidden() && d->B_Localiza->isHidden();
            searchOff = !d->Pesquisar1->isEnabled() && d->Tag == 0;
            d->Query.last();
            d->OK1->trigger();
        },
        kStatement + " ORDER BY codigo", 2, 3, pgSingle);
    QVERIFY(panelHidden);
    QVERIFY(searchOff);
    QCOMPARE(chosen, QVariant(7));
}

// Defaults count from 1. Field 9 lies beyond the four columns and operator 0 below the first, and
// both must give index -1; the locals start at 0 so that a callback that never ran is noticed.
void tst_PesquisaGlobal::outOfRangeDefaultsLeaveNoSelection() {
    int column = 0;
    int op = 0;
    open5(
        [&](TF_PesquisaGlobal5* d) {
            column = d->ComboBox1->currentIndex();
            op = d->ComboBox2->currentIndex();
        },
        kStatement, 9, 0);
    QCOMPARE(column, -1);
    QCOMPARE(op, -1);
}

// The statement has four columns and field 5 is requested. The number is looked at only when OK
// fetches the value, so the dialog opens normally and the exception leaves Open afterwards. It is
// called without open5, which fixes the field at 1.
void tst_PesquisaGlobal::resultFieldBeyondTheColumnsFailsAfterOk() {
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget()))
            d->B_OK->click();
    });
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             (void)F_PesquisaGlobal5->Open(kStatement, 5, 2, 3, pgWordSearch));
    // The query must be closed on the way out even when fetching the result throws.
    QVERIFY(!F_PesquisaGlobal5->Query.isActive());
    // An unknown column makes the statement itself fail. No timer is queued for this call, so Open
    // must throw before it shows a dialog that nobody would close.
    QVERIFY_THROWS_EXCEPTION(kolva::db::DatabaseError,
                             (void)F_PesquisaGlobal5->Open("SELECT nada FROM kolva.tst_pesquisa", 1,
                                                           1, 1, pgWordSearch));
}

// Unlike generation 5, a search with a single match leaves the dialog open, and the row is taken
// by a double click. Result field 2 makes Open return the description instead of the code.
void tst_PesquisaGlobal::generation2NeverTakesARowByItself() {
    bool stillOpen = false;
    QString firstOperator;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_PesquisaGlobal2*>(QApplication::activeModalWidget());
        QVERIFY(d);
        // Default operator 1 selects the first list entry, which in this generation is "Contendo".
        firstOperator = d->ComboBox2->currentText();
        setSearch(d, "Descrição", "Contendo", "M", "brien");
        d->B_Pesquisa->click();
        stillOpen = d->isVisible();
        QCOMPARE(d->Query.recordCount(), 1);
        d->DBGrid1DblClick();
    });
    QVariant chosen;
    KOLVA_DB(chosen = F_PesquisaGlobal2->Open(kStatement, 2, 1, 1, pgWordSearch));
    QCOMPARE(firstOperator, QString("Contendo"));
    QVERIFY(stillOpen);
    QCOMPARE(chosen, QVariant("O'Brien"));
}

// Generation 2 treats the row address like any other column: it is shown in the grid and offered
// in the list.
void tst_PesquisaGlobal::generation2OffersRowIdAndSearchesFromTheLists() {
    QStringList offered;
    QList<int> found;
    QVariant current;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_PesquisaGlobal2*>(QApplication::activeModalWidget());
        QVERIFY(d);
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            offered << d->ComboBox1->itemText(i);
        QVERIFY(!d->DBGrid1->isColumnHidden(0));
        setSearch(d, "Código", "<=", "I", "2");
        d->Localizar1->trigger();
        for (int row = 0; row < d->Query.recordCount(); ++row)
            found << d->Query.valueAt(row, 1).toInt(); // column 0 is the row address
        found = sorted(found);
        d->Query.last();
        // Query fields count from 0 and Open's result field from 1, so field 1 here and result
        // field 2 below are the same column.
        current = d->Query.field(1).value();
        d->DBGrid1DblClick();
    });
    QVariant chosen;
    KOLVA_DB(chosen = F_PesquisaGlobal2->Open(
                 "SELECT ctid::text AS rowid, codigo AS \"Código\" FROM kolva.tst_pesquisa "
                 "ORDER BY codigo",
                 2, 2, 1, pgWordSearch));
    QCOMPARE(offered, (QStringList{"rowid", "Código"}));
    QCOMPARE(found, (QList<int>{1, 2}));
    QVERIFY(!current.isNull());
    QCOMPARE(chosen, current);
}

// The caller's statement holds the condition and the dialog supplies the value of :WordSearch.
// Text left in the box by earlier use is emptied on opening, unlike generation 5, where it carries
// over.
void tst_PesquisaGlobal::generation1SearchesThroughItsParameter() {
    F_PesquisaGlobal->Query.setSql(
        "select codigo, descricao from kolva.tst_pesquisa where upper(descricao) like :WordSearch");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->Word_Search->setText("left from before");
    int shownRows = 0;
    bool emptied = false;
    QList<int> found;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_PesquisaGlobal*>(QApplication::activeModalWidget());
        QVERIFY(d);
        emptied = d->Word_Search->text().isEmpty() && d->Panel1->isVisibleTo(d);
        shownRows = d->Query.recordCount();
        d->RadioIniciado->setChecked(true);
        // The blanks are trimmed and the text is raised to capitals to suit upper() in the
        // statement, giving "CAN%" with the "starts with" button chosen.
        d->Word_Search->setText(" can ");
        d->B_Pesquisa->click();
        found = sorted(codesOf(d->Query));
        d->Query.first();
        // The statement has no ORDER BY, so code 2 is looked for row by row instead of being
        // expected at a fixed place.
        while (!d->Query.eof() && d->Query.field(0).asInteger() != 2)
            d->Query.next();
        d->B_OK->click();
    });
    QVariant chosen;
    KOLVA_DB(chosen = F_PesquisaGlobal->Open());
    QVERIFY(emptied);
    // All seven rows are listed before anything is searched, so the value bound on opening must
    // fit each description.
    QCOMPARE(shownRows, 7);
    QCOMPARE(found, (QList<int>{1, 2}));
    QCOMPARE(chosen, QVariant("CANETA PRETA"));
    // GetResults counts fields from 1 and still answers for the chosen row after Open has
    // returned, whatever ResultField was set to.
    QCOMPARE(F_PesquisaGlobal->GetResults(1), QVariant(2));
    QCOMPARE(F_PesquisaGlobal->GetResults(2), QVariant("CANETA PRETA"));
}

void tst_PesquisaGlobal::generation1BackslashIsAPlainCharacter_data() {
    // An index into the array of radio buttons in the test: 0 contains, 1 starts with, 2 ends
    // with.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("ends with a backslash") << 2 << "\\" << QList<int>{1};
    QTest::newRow("backslash before the wildcard") << 0 << "temp\\" << QList<int>{1, 2};
    QTest::newRow("backslash then percent") << 1 << "50\\%" << QList<int>{3};
    QTest::newRow("underscore is a wildcard") << 0 << "a_b" << QList<int>{5, 6};
}

// The statement is the caller's and has no ESCAPE clause, so PostgreSQL's default backslash escape
// applies to it and the dialog itself has to keep a typed backslash plain. Unchanged, a pattern
// such as "%\" would end in the escape character, which the server rejects.
void tst_PesquisaGlobal::generation1BackslashIsAPlainCharacter() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    F_PesquisaGlobal->Query.setSql(
        "select codigo, texto from kolva.tst_barra where upper(texto) like :WordSearch");
    F_PesquisaGlobal->WordSearch = true;
    QList<int> found{-1};
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_PesquisaGlobal*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QRadioButton* modes[] = {d->RadioConteudo, d->RadioIniciado, d->RadioFinalizado};
        modes[mode]->setChecked(true);
        d->Word_Search->setText(text);
        d->B_Pesquisa->click();
        found = sorted(codesOf(d->Query));
        d->B_Cancela->click();
    });
    KOLVA_DB((void)F_PesquisaGlobal->Open());
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(found, expected);
}

// The direction is remembered in the statement itself, as a trailing comment after the order
// clause. The expected texts are exact, including the double blanks that remain where a clause was
// cut off and joined on again.
void tst_PesquisaGlobal::generation1TitleClickToggles_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no where, no order") << "select a from t"
                                        << "a"
                                        << "select a from t order by \"a\" ASC /* ORDER ASC */";
    // The WHERE keyword is found in capitals and written back in small letters, with the condition
    // trimmed on both sides.
    QTest::newRow("where kept, trimmed")
        << "select a from t WHERE  a > 1 "
        << "a"
        << "select a from t  where a > 1 order by \"a\" ASC /* ORDER ASC */";
    QTest::newRow("second click descends")
        << "select a from t order by \"a\" ASC /* ORDER ASC */"
        << "a"
        << "select a from t  order by \"a\" DESC /* ORDER DESC */";
    QTest::newRow("descending turns ascending")
        << "select a from t order by \"a\" DESC /* ORDER DESC */"
        << "a"
        << "select a from t  order by \"a\" ASC /* ORDER ASC */";
    // The ascending mark belongs to column a, so a click on b starts ascending again, and the
    // condition with its parameter is kept.
    QTest::newRow("another column ascends")
        << "select a, b from t where a = :x order by \"a\" ASC /* ORDER ASC */"
        << "b"
        << "select a, b from t  where a = :x order by \"b\" ASC /* ORDER ASC */";
    // An order clause on the clicked column without the direction comment is removed and no new
    // one is added.
    QTest::newRow("plain order on the same column is dropped") << "select a from t order by \"a\""
                                                               << "a"
                                                               << "select a from t ";
}

void tst_PesquisaGlobal::generation1TitleClickToggles() {
    QFETCH(QString, sql);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(ordemAlternada(sql, field), expected);
}

// A title click on an unknown column makes the server refuse the new order. The dialog must show
// its message, restore the former statement and list the rows again with the parameter still
// bound.
void tst_PesquisaGlobal::generation1BadOrderPutsTheOldTextBack() {
    const QString sql = "select codigo, descricao from kolva.tst_pesquisa where codigo < :limite";
    F_PesquisaGlobal->Query.setSql(sql);
    F_PesquisaGlobal->Query.setParam("limite", 3);
    F_PesquisaGlobal->WordSearch = false;
    QStringList after;
    QList<int> rows;
    bool sortedOk = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_PesquisaGlobal*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->DBGrid1TitleClick("codigo");
        // A first click on a real column shows that sorting works with a bound parameter, so the
        // failure that follows comes from the column name.
        sortedOk = d->Query.sqlText().endsWith("order by \"codigo\" ASC /* ORDER ASC */");
        d->Query.setSql(sql);
        d->Query.setParam("limite", 3);
        kolva::ui::runGuarded([d] { d->DBGrid1TitleClick("nao_existe"); });
        after = d->Query.sql();
        rows = sorted(codesOf(d->Query));
        d->B_Cancela->click();
    });
    QVariant chosen;
    KOLVA_DB(chosen = F_PesquisaGlobal->Open());
    QVERIFY(sortedOk);
    // The failure appears as this single message and does not also reach the application's error
    // handler.
    QCOMPARE(m_services->shownTexts(), QStringList{"Erro no filtro!"});
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(after, QStringList{sql});
    // Codes below the limit of 3: the restored statement was run again, and with the caller's
    // parameter value.
    QCOMPARE(rows, (QList<int>{1, 2}));
    QVERIFY(chosen.isNull());
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in this source file and not in a header, so its generated moc code has to be included
// below.
QTEST_MAIN(tst_PesquisaGlobal)
#include "tst_pesquisaglobal.moc"
