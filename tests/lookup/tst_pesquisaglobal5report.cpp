/*
 * Drives the modal search dialog through its real widgets against the demo database and checks
 * what it hands back. init builds a session, scripted services, an error collector and the dialog
 * form, and cleanup takes them down. The tests open the dialog through abre, which passes the
 * parameters, runs a step inside the modal loop and returns the result of Open. The step copies
 * what it sees into locals, and most checks follow once Open has returned, because by then the
 * dialog has closed its query and reset its parameters. The search text is different: it stays in
 * the form from one Open to the next, and two tests depend on that.
 */
#include "librarysession.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "lookup/PesquisaComum.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using kolva::test::LibrarySession;
using Dialog = TF_PesquisaGlobal5Report;
using Result = std::optional<QStringList>;

namespace {

// Stock rooms of the demo data: 5 is the only inactive one.
const QString kSalas =
    QStringLiteral("SELECT codigo_almoxarifado AS \"Código\", nome AS \"Nome\", ativo "
                   "FROM kolva_mat.almoxarifado ORDER BY codigo_almoxarifado");
// The constant first column feeds the tick boxes of multi-select mode. ResultField does not count
// it: 1 gives "Código" and 2 gives "Nome".
const QString kSalasMarcaveis =
    QStringLiteral("SELECT 0 AS sel, codigo_almoxarifado AS \"Código\", nome AS \"Nome\", ativo "
                   "FROM kolva_mat.almoxarifado ORDER BY codigo_almoxarifado");
// Has no ativo column, so it serves the cases that need a search without the flag.
const QString kEmpresas = QStringLiteral("SELECT codigo_empresa AS \"Código\", razao_social AS "
                                         "\"Razão Social\" FROM kolva_fis.empresa ORDER BY 1");
const QString kSemSituacao =
    QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

// Lists the codes in row order, so a comparison also checks the sorting. It reads by row number
// through a const reference and leaves the current row where it is. A closed query gives an empty
// list.
QList<int> codigos(const kolva::db::Query& q) {
    QList<int> codes;
    if (!q.isActive())
        return codes;
    // Looked up by caption, so the same helper works for statements with and without the leading
    // sel column.
    const int column = q.fieldByName("Código").index();
    for (int row = 0; row < q.recordCount(); ++row)
        codes << q.valueAt(row, column).toInt();
    return codes;
}

// Zero-based row of a code in the current result, or -1 when the search does not list it. With the
// rows 1, 2, 3, 4, 6 code 6 is row 4, but once the inactive room is listed too, row 4 is code 5.
// Look the row up again after each search.
int linhaDe(const kolva::db::Query& q, int codigo) {
    return int(codigos(q).indexOf(codigo));
}

// Captions of the grid columns the user sees, in order.
QStringList titulos(const kolva::ui::GridView* grid) {
    QStringList t;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            t << grid->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

QStringList itens(const QComboBox* box) {
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t;
}

// True when the parameters hold their initial values. The tests expect this right after creation
// and again after Open, whichever way the dialog ended, so that one caller's settings do not reach
// the next.
bool limpos(const TParametrosPesquisa& p) {
    return p.Sql.isEmpty() && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3 &&
           p.nomeCampoAtivo.isEmpty() && p.Style == pgWordSearch && !p.utilizaMultiplasSelecao &&
           !p.EscondeCheckAtivoInativo;
}

// Ticks the box in column 0 through the grid model, without moving the mouse or the current row.
// The code must be listed, otherwise linhaDe gives -1.
void marca(Dialog* d, int codigo) {
    d->cxGrid1DBTableView1->gridModel()->setChecked(linhaDe(d->Query, codigo), 0, true);
}

} // namespace

// QtTest runs init before and cleanup after each test function and each of its data rows, so no
// dialog, search text or error list passes from one row to another.
class tst_PesquisaGlobal5Report : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void singleSelectReturnsTheWholeRow();
    void activeAndInactiveRows_data();
    void activeAndInactiveRows();
    void searchFilters_data();
    void searchFilters();
    void multiSelectReturnsTheTickedKeys_data();
    void multiSelectReturnsTheTickedKeys();
    void oneRowLeftFromTheLastSearchClosesAtOnce();
    void doubleClickTicksAndConfirms_data();
    void doubleClickTicksAndConfirms();
    void keysOfTheSearchBoxAndTheGrid();
    void everyWayOutButOkGivesNoneAndResets_data();
    void everyWayOutButOkGivesNoneAndResets();
    void preparationFailuresGiveNone_data();
    void preparationFailuresGiveNone();
    void missingFlagColumnReachesTheHandler();
    void flagColumnNotLastHidesTheLastDataColumn();
    void hiddenCheckBoxesStillFilter();
    void cellColours();

private:
    // Opens the dialog with the parameters and runs act once it shows; the dialog is
    // cancelled afterwards if act left it open. *shown tells whether it showed at all.
    Result abre(const TParametrosPesquisa& p, const std::function<void(Dialog*)>& act,
                bool* shown = nullptr);

    // Created first and released last, so that the form and its query do not outlive the session.
    std::unique_ptr<LibrarySession> m_session;
    // Not owned: setServices takes the object over in init, and this pointer stays behind to read
    // the recorded messages.
    kolva::ui::ScriptedServices* m_services = nullptr;
    // Texts of the exceptions that reached the application's handler. Without this list, an error
    // raised inside an event handler would not show up in a test.
    QStringList m_errors;
};

void tst_PesquisaGlobal5Report::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    auto services = std::make_unique<kolva::ui::ScriptedServices>();
    // Taken before the move, because the unique_ptr is null afterwards.
    m_services = services.get();
    kolva::ui::setServices(std::move(services));
    m_errors.clear();
    auto& app = kolva::ui::Application::instance();
    app.setExceptionHandler(
        [this](const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
    // Comes last, when the session, the services and the handler are in place. It fills the global
    // form pointer that the tests use.
    app.createNamed("F_PesquisaGlobal5Report", F_PesquisaGlobal5Report);
}

// Undoes init in reverse order: the form goes while its session still exists, and the handler is
// removed because it captures this object.
void tst_PesquisaGlobal5Report::cleanup() {
    auto& app = kolva::ui::Application::instance();
    app.destroyForm(F_PesquisaGlobal5Report);
    app.setExceptionHandler(nullptr);
    m_session.reset();
}

// Open blocks until the dialog closes, so the work has to be queued beforehand. The zero timer
// fires once the dialog's own event loop runs, and act is then called with the dialog on screen.
// The references captured by the step stay valid because this function does not return before Open
// does.
Result tst_PesquisaGlobal5Report::abre(const TParametrosPesquisa& p,
                                       const std::function<void(Dialog*)>& act, bool* shown) {
    bool ran = false;
    // Owned by this call: a dialog that closes before it shows leaves no step behind.
    QTimer step;
    step.setSingleShot(true);
    connect(&step, &QTimer::timeout, [&] {
        // Asks for the modal widget that is really active. If there is none, act is skipped and
        // ran stays false.
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        ran = true;
        act(d);
        // Open would not return while the dialog is up, so it is cancelled here. The test comes
        // first because act may have closed it already.
        if (d->isVisible())
            d->reject();
    });
    step.start(0);
    // The parameters go in anew before each Open, as the dialog resets them on its way out.
    F_PesquisaGlobal5Report->parametrosPesquisa = p;
    const Result result = F_PesquisaGlobal5Report->Open();
    if (shown)
        *shown = ran;
    return result;
}

// Confirms a row with Return in the grid and expects the whole row back, including the ativo value
// that neither the grid nor the column box displays.
void tst_PesquisaGlobal5Report::singleSelectReturnsTheWholeRow() {
    QVERIFY(limpos(F_PesquisaGlobal5Report->parametrosPesquisa)); // as created
    QStringList offered;
    QString column;
    QString op;
    QStringList titles;
    QList<int> rows;
    bool panels = false;
    const Result chosen = abre({.Sql = kSalas}, [&](Dialog* d) {
        offered = itens(d->ComboBox1);
        column = d->ComboBox1->currentText();
        op = d->ComboBox2->currentText();
        titles = titulos(d->cxGrid1DBTableView1);
        rows = codigos(d->Query);
        // isHidden reports a widget's own state and not that of its parent, so the panel and the
        // box inside it are checked separately.
        panels = !d->pnlAtivo->isHidden() && !d->chkAtivos->isHidden() &&
                 d->chkAtivos->isChecked() && !d->chkInativos->isChecked() &&
                 d->pnlMultiplasSelecao->isHidden();
        // Code 3 is row 2 among the five active rows. The current row of the query is the one that
        // Return confirms.
        d->Query.setRow(linhaDe(d->Query, 3));
        d->cxGrid1DBTableView1->setFocus(); // keys go where the focus is
        QTest::keyClick(d->cxGrid1DBTableView1, Qt::Key_Return);
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(offered, (QStringList{"Código", "Nome"}));
    QCOMPARE(column, QString("Nome"));
    QCOMPARE(op, QString("Contendo"));
    QCOMPARE(titles, (QStringList{"Código", "Nome"}));
    QCOMPARE(rows, (QList<int>{1, 2, 3, 4, 6})); // the first search keeps the active rows
    QVERIFY(panels);
    QCOMPARE(chosen, (QStringList{"3", "DEPÓSITO SÃO PAULO", "1"}));
    QVERIFY(limpos(F_PesquisaGlobal5Report->parametrosPesquisa));
    // The query is closed by the time Open returns, which is why the step has to collect the rows
    // itself.
    QVERIFY(!F_PesquisaGlobal5Report->Query.isActive());
}

// The clicks run from left to right and their order counts. "IA" first ticks "Inativos", giving
// both, then unticks "Ativos", which leaves code 5 alone. "AI" would pass through the state with
// neither box ticked and bring up the message. An empty Result means that abre had to cancel the
// dialog.
void tst_PesquisaGlobal5Report::activeAndInactiveRows_data() {
    QTest::addColumn<QString>("clicks"); // A: "Ativos", I: "Inativos"
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Result>("chosen");
    QTest::newRow("actives when shown")
        << "" << QList<int>{1, 2, 3, 4, 6} << QStringList{} << Result{};
    QTest::newRow("both") << "I" << QList<int>{1, 2, 3, 4, 5, 6} << QStringList{} << Result{};
    QTest::newRow("inactives only: one row, taken at once")
        << "IA" << QList<int>{5} << QStringList{}
        << Result{{"5", "ALMOXARIFADO ANTIGO (DESATIVADO)", "0"}};
    QTest::newRow("neither: the list stays")
        << "A" << QList<int>{1, 2, 3, 4, 6} << QStringList{kSemSituacao} << Result{};
}

void tst_PesquisaGlobal5Report::activeAndInactiveRows() {
    QFETCH(QString, clicks);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, messages);
    QFETCH(Result, chosen);
    QList<int> found;
    const Result result = abre({.Sql = kSalas}, [&](Dialog* d) {
        for (const QChar c : clicks)
            (c == 'A' ? d->chkAtivos : d->chkInativos)->click();
        // Still readable in the "IA" row, where the single hit has already closed the dialog: the
        // query stays open until Open returns.
        found = codigos(d->Query);
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(found, rows);
    QCOMPARE(m_services->shownTexts(), messages);
    // front() on an empty list is undefined, hence the guard.
    if (!messages.isEmpty())
        QCOMPARE(m_services->shown().front().kind, kolva::ui::MessageKind::Information);
    QCOMPARE(result, chosen);
}

// In the mode column M is RadioMaiuscula, m is RadioMinuscula and anything else is RadioIdentico.
// The room names are in capitals, so "almox" finds them in mode M and misses them in mode I. Code
// 3 is "DEPÓSITO SÃO PAULO" and drops out of the "almox" searches, while code 5 appears only when
// inactives is true.
void tst_PesquisaGlobal5Report::searchFilters_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inactives");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("contains, capitals, actives") << "Nome"
                                                 << "Contendo"
                                                 << "M"
                                                 << "almox" << false << QList<int>{1, 2, 4, 6};
    QTest::newRow("contains, capitals, both") << "Nome"
                                              << "Contendo"
                                              << "M"
                                              << "almox" << true << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("starts, small letters") << "Nome"
                                           << "Iniciado"
                                           << "m"
                                           << "ALMOXARIFADO " << true << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("identical misses the case") << "Nome"
                                               << "Contendo"
                                               << "I"
                                               << "almox" << true << QList<int>{};
    QTest::newRow("number compared as number") << "Código"
                                               << ">"
                                               << "I"
                                               << "3" << false << QList<int>{4, 6};
    // The pattern ends in the backslash itself. ESCAPE '' takes away its special meaning in LIKE,
    // so it is looked for as a plain character and no name ends with it.
    QTest::newRow("backslash is plain") << "Nome"
                                        << "Finalizado"
                                        << "M"
                                        << "\\" << true << QList<int>{};
    // The text is bound to :Valor_Pesquisa, so its quotes remain part of the value. Pasted into
    // the statement, it would change the condition and bring rows back.
    QTest::newRow("always-true text is a value") << "Nome"
                                                 << "Contendo"
                                                 << "M"
                                                 << "x' OR '1'='1" << true << QList<int>{};
}

void tst_PesquisaGlobal5Report::searchFilters() {
    QFETCH(QString, column);
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(bool, inactives);
    QFETCH(QList<int>, rows);
    // Starts with a code that no row expects. If the step did not run, the rows that expect an
    // empty list would fail too, instead of passing by accident.
    QList<int> found{-1};
    QStringList statement;
    abre({.Sql = kSalas}, [&](Dialog* d) {
        d->chkInativos->setChecked(inactives);
        d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(column));
        // The operator is found by its visible caption, so the data rows must spell it as the box
        // does.
        d->ComboBox2->setCurrentIndex(d->ComboBox2->findText(op));
        (mode == "M"   ? d->RadioMaiuscula
         : mode == "m" ? d->RadioMinuscula
                       : d->RadioIdentico)
            ->setChecked(true);
        d->Word_Search->setText(text);
        d->B_Localiza->click();
        found = codigos(d->Query);
        statement = d->Query.sql();
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(found, rows);
    // The caller's statement goes unchanged into a subquery named T, and the conditions are added
    // outside it. The checks go by line position, so an added line in the built statement shifts
    // the indexes below.
    QCOMPARE(statement.mid(0, 4),
             (QStringList{"SELECT T.*  FROM (", kSalas, ") T ", "/* Clausula WHERE */"}));
    QVERIFY(statement.at(4).endsWith(":Valor_Pesquisa ESCAPE ''") ||
            statement.at(4).endsWith(" " + op + " :Valor_Pesquisa"));
    QCOMPARE(statement.at(5), QString("/* Clausula ORDER BY */"));
    // With both boxes ticked there is nothing to filter by flag, but the line stays as an empty
    // string.
    QCOMPARE(statement.at(6), inactives ? QString() : QString(" AND \"ativo\" = 1 "));
    // Counts the table itself, apart from the dialog's query, to show that the searched text
    // changed no data.
    QCOMPARE(m_session->scratch().scalar("select count(*) from kolva_mat.almoxarifado"),
             QString("6"));
}

// Code 5 is missing from the lists because multi-select also starts with the active rows. "3V"
// ticks 3 and inverts, which leaves 1, 2, 4 and 6. "SD" confirms with nothing ticked and gives an
// empty list, which is not the same as no result.
void tst_PesquisaGlobal5Report::multiSelectReturnsTheTickedKeys_data() {
    QTest::addColumn<QString>("steps"); // digits tick a row by its code; S, D, V the buttons
    QTest::addColumn<int>("resultField");
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("two boxes") << "24" << 1 << QStringList{"2", "4"};
    QTest::newRow("select all") << "S" << 1 << QStringList{"1", "2", "3", "4", "6"};
    QTest::newRow("select all, then none") << "SD" << 1 << QStringList{};
    QTest::newRow("one, then invert") << "3V" << 1 << QStringList{"1", "2", "4", "6"};
    QTest::newRow("another result column") << "1" << 2 << QStringList{"ALMOXARIFADO CENTRAL"};
}

void tst_PesquisaGlobal5Report::multiSelectReturnsTheTickedKeys() {
    QFETCH(QString, steps);
    QFETCH(int, resultField);
    QFETCH(QStringList, chosen);
    QStringList offered;
    QStringList titles;
    bool selectionShown = false;
    int currentAfter = -1;
    const Result result =
        abre({.Sql = kSalasMarcaveis, .ResultField = resultField, .utilizaMultiplasSelecao = true},
             [&](Dialog* d) {
                 offered = itens(d->ComboBox1);
                 titles = titulos(d->cxGrid1DBTableView1);
                 selectionShown = !d->pnlMultiplasSelecao->isHidden();
                 // Code 2 is row 1. Starting away from row 0 lets the check on currentAfter tell a
                 // restored row from a reset to the top.
                 d->Query.setRow(linhaDe(d->Query, 2));
                 for (const QChar c : steps) {
                     if (c == 'S')
                         d->b_SelecionarTodos->click();
                     else if (c == 'D')
                         d->b_DesmarcarTodos->click();
                     else if (c == 'V')
                         d->b_InverterSelecao->click();
                     else
                         marca(d, c.digitValue());
                 }
                 currentAfter = d->Query.row();
                 d->B_OK->click();
             });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(offered, (QStringList{"Código", "Nome"}));
    // The tick column is visible with an empty caption but is not offered as a column to search
    // in.
    QCOMPARE(titles, (QStringList{"", "Código", "Nome"}));
    QVERIFY(selectionShown);
    if (!steps.front().isDigit())
        QCOMPARE(currentAfter, 1); // the buttons come back to the row they left
    // Wrapped in an optional, so that a cancelled dialog does not pass for an empty choice.
    QCOMPARE(result, std::optional(chosen));
}

// The first Open leaves "paulo" in the search box. The second starts by searching with it, finds
// just "DEPÓSITO SÃO PAULO" and returns that row before the dialog appears, so the queued step
// does not run.
void tst_PesquisaGlobal5Report::oneRowLeftFromTheLastSearchClosesAtOnce() {
    abre({.Sql = kEmpresas}, [](Dialog* d) {
        d->Word_Search->setText("paulo");
        d->B_Cancela->click();
    });
    QCOMPARE(F_PesquisaGlobal5Report->Word_Search->text(), QString("paulo"));
    // Starts as true, so the false expected below has to come from abre.
    bool shown = true;
    const Result result = abre(
        {.Sql = kSalasMarcaveis, .ResultField = 1, .utilizaMultiplasSelecao = true}, [](Dialog*) {},
        &shown);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QVERIFY(!shown);
    // One row in multi-select mode: the whole row, selection column first.
    QCOMPARE(result, (Result{{"0", "3", "DEPÓSITO SÃO PAULO", "1"}}));
    QVERIFY(limpos(F_PesquisaGlobal5Report->parametrosPesquisa));
}

// In multi-select mode a double click adds its row to those already ticked and confirms them
// together: 1 was ticked and 4 is clicked. In single mode it returns the clicked row in full.
void tst_PesquisaGlobal5Report::doubleClickTicksAndConfirms_data() {
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("multi-select") << true << QStringList{"1", "4"};
    QTest::newRow("single") << false << QStringList{"4", "ALMOXARIFADO RECIFE", "1"};
}

void tst_PesquisaGlobal5Report::doubleClickTicksAndConfirms() {
    QFETCH(bool, multi);
    QFETCH(QStringList, chosen);
    const Result result =
        abre({.Sql = multi ? kSalasMarcaveis : kSalas, .utilizaMultiplasSelecao = multi},
             [&](Dialog* d) {
                 if (multi)
                     marca(d, 1);
                 kolva::ui::GridView* grid = d->cxGrid1DBTableView1;
                 const QModelIndex cell = grid->model()->index(linhaDe(d->Query, 4), 2);
                 // Item views receive their mouse events on the viewport, and visualRect gives its
                 // position in viewport coordinates.
                 QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                    grid->visualRect(cell).center());
             });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(result, std::optional(chosen));
}

// Enter in the search box searches and moves the focus to the grid: with both boxes ticked,
// "almox" finds 5 of the 6 rooms. F3 in the grid searches as well, and "recife" leaves one row,
// which closes the dialog with that row as its result.
void tst_PesquisaGlobal5Report::keysOfTheSearchBoxAndTheGrid() {
    int afterEnter = -1;
    int afterF3 = -1;
    bool gridFocused = false;
    bool stillOpen = false;
    const Result result = abre({.Sql = kSalas, .DefaultField = 2}, [&](Dialog* d) {
        d->chkInativos->click();
        d->Word_Search->setText("almox");
        d->Word_Search->setFocus(); // keys go where the focus is
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        afterEnter = d->Query.recordCount();
        gridFocused = d->focusWidget() == d->cxGrid1DBTableView1;
        d->Word_Search->setText("recife");
        d->RadioMinuscula->setChecked(true);
        d->cxGrid1DBTableView1->setFocus(); // keys go where the focus is
        QTest::keyClick(d->cxGrid1DBTableView1, Qt::Key_F3);
        afterF3 = d->Query.recordCount();
        stillOpen = d->isVisible(); // one row found: the search closed the dialog
    });
    QCOMPARE(afterEnter, 5);
    QVERIFY(gridFocused);
    QCOMPARE(afterF3, 1);
    QVERIFY(!stillOpen);
    QCOMPARE(result, (Result{{"4", "ALMOXARIFADO RECIFE", "1"}}));
    // Escape cancels from any control.
    F_PesquisaGlobal5Report->Word_Search->clear();
    // The search text had to be cleared first. With "recife" still in the box this Open would find
    // a single row and close before Escape could be sent.
    const Result cancelled = abre({.Sql = kSalas}, [](Dialog* d) {
        d->Word_Search->setText("almox");
        d->Word_Search->setFocus(); // keys go where the focus is
        QTest::keyClick(d->Word_Search, Qt::Key_Escape);
    });
    QVERIFY(!cancelled);
}

void tst_PesquisaGlobal5Report::everyWayOutButOkGivesNoneAndResets_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("cancel menu item") << "menu";
    QTest::newRow("Escape in the grid") << "escape";
    QTest::newRow("close box") << "close";
}

void tst_PesquisaGlobal5Report::everyWayOutButOkGivesNoneAndResets() {
    QFETCH(QString, way);
    bool closed = false;
    // The fields set here differ from what limpos expects, so the check after Open notices if one
    // of them is not reset.
    const TParametrosPesquisa p{.Sql = kSalasMarcaveis,
                                .ResultField = 2,
                                .DefaultField = 1,
                                .DefaultOperator = 4,
                                .nomeCampoAtivo = "ATIVO",
                                .utilizaMultiplasSelecao = true,
                                .EscondeCheckAtivoInativo = true};
    const Result result = abre(p, [&](Dialog* d) {
        // Ticks the rows first, so that there is a choice to throw away.
        d->b_SelecionarTodos->click();
        if (way == "cancel")
            d->B_Cancela->click();
        else if (way == "menu")
            d->Cancela1->trigger();
        else if (way == "escape") {
            d->cxGrid1DBTableView1->setFocus(); // keys go where the focus is
            QTest::keyClick(d->cxGrid1DBTableView1, Qt::Key_Escape);
        } else
            d->close();
        // Read inside the step, before abre rejects a dialog that is still open and hides that
        // this way out did not work.
        closed = !d->isVisible();
    });
    QVERIFY(closed);
    QVERIFY(!result);
    QVERIFY(limpos(F_PesquisaGlobal5Report->parametrosPesquisa));
}

void tst_PesquisaGlobal5Report::preparationFailuresGiveNone_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("resultField");
    QTest::newRow("invalid statement") << "SELECT nada FROM kolva_fis.empresa" << false << 1;
    // Eleven data columns in either mode, as the multi-select statement has sel in front of them.
    QTest::newRow("more columns than the grid, single")
        << "SELECT 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k" << false << 1;
    QTest::newRow("more columns than the grid, multi")
        << "SELECT 0 sel, 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k" << true << 1;
    // The statement itself is valid, but it has two columns and the result is asked from column 5.
    QTest::newRow("result column beyond the row")
        << "SELECT 0 AS sel, codigo_empresa FROM kolva_fis.empresa" << true << 5;
}

// These failures are quiet: no message, nothing for the exception handler, just no result. The
// parameters are still reset and the query closed. The test does not ask whether the dialog
// showed; if it does, the step ticks the rows and confirms, so the result column is needed.
void tst_PesquisaGlobal5Report::preparationFailuresGiveNone() {
    QFETCH(QString, sql);
    QFETCH(bool, multi);
    QFETCH(int, resultField);
    const Result result = abre({.Sql = sql,
                                .ResultField = resultField,
                                .DefaultField = 1,
                                .utilizaMultiplasSelecao = multi},
                               [](Dialog* d) {
                                   d->b_SelecionarTodos->click();
                                   d->B_OK->click();
                               });
    QVERIFY(!result);
    QVERIFY(m_services->shown().empty());
    QVERIFY(m_errors.isEmpty());
    QVERIFY(limpos(F_PesquisaGlobal5Report->parametrosPesquisa));
    QVERIFY(!F_PesquisaGlobal5Report->Query.isActive());
}

// The first search filters by a column the statement does not return, so it fails and the dialog
// opens with an empty grid. Ticking "Inativos" as well removes the filter line, and the next
// search lists the six rooms.
void tst_PesquisaGlobal5Report::missingFlagColumnReachesTheHandler() {
    // INATIVO inside a condition still asks for a flag column named ATIVO.
    const QString sql = "SELECT codigo_almoxarifado AS \"Código\", nome AS \"Nome\" FROM "
                        "kolva_mat.almoxarifado WHERE 'INATIVO' <> nome";
    bool shown = false;
    bool flagRow = false;
    bool emptyGrid = false;
    QList<int> afterBoth;
    const Result result = abre(
        {.Sql = sql},
        [&](Dialog* d) {
            flagRow = !d->pnlAtivo->isHidden();
            emptyGrid = !d->Query.isActive();
            // A failed search must not leave a wait cursor behind. QVERIFY returns from the lambda
            // alone, so abre still closes the dialog if this fails.
            QVERIFY(QApplication::overrideCursor() == nullptr);
            d->chkInativos->click();
            afterBoth = codigos(d->Query); // no flag line now: the search succeeds
        },
        &shown);
    QVERIFY(shown);
    QVERIFY(flagRow);
    QVERIFY(emptyGrid);
    // One error, from the first search; the second adds none.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains("ATIVO"), qPrintable(m_errors.first()));
    QCOMPARE(afterBoth, (QList<int>{1, 2, 3, 4, 5, 6}));
    QVERIFY(!result);
}

// The column box leaves out ativo wherever it stands, while the grid hides its last column, here
// "Nome". In kSalas ativo comes last, so the hidden column is the flag itself.
void tst_PesquisaGlobal5Report::flagColumnNotLastHidesTheLastDataColumn() {
    QStringList titles;
    QStringList offered;
    abre({.Sql = "SELECT ativo, codigo_almoxarifado AS \"Código\", nome AS \"Nome\" FROM "
                 "kolva_mat.almoxarifado"},
         [&](Dialog* d) {
             titles = titulos(d->cxGrid1DBTableView1);
             offered = itens(d->ComboBox1);
         });
    QCOMPARE(offered, (QStringList{"Código", "Nome"}));
    QCOMPARE(titles, (QStringList{"ativo", "Código"}));
}

// The option hides the two boxes but not their panel, and the filter goes on working as first set:
// code 5 stays out.
void tst_PesquisaGlobal5Report::hiddenCheckBoxesStillFilter() {
    bool boxesHidden = false;
    QList<int> rows;
    abre({.Sql = kSalas, .EscondeCheckAtivoInativo = true}, [&](Dialog* d) {
        boxesHidden =
            !d->pnlAtivo->isHidden() && d->chkAtivos->isHidden() && d->chkInativos->isHidden();
        rows = codigos(d->Query);
    });
    QVERIFY(boxesHidden);
    QCOMPARE(rows, (QList<int>{1, 2, 3, 4, 6}));
}

// The current row has its own colours, so it is kept away from the other rows that are read: it is
// on code 1 while 2 and 5 are read, and on row 0 while row 1 is read.
void tst_PesquisaGlobal5Report::cellColours() {
    using kolva::ui::CellColors;
    CellColors focused;
    CellColors active;
    CellColors inactive;
    CellColors noFlag;
    abre({.Sql = kSalas}, [&](Dialog* d) {
        // Lists code 5 as well; without it linhaDe would give -1 for the inactive room.
        d->chkInativos->click();
        const kolva::ui::GridModel* model = d->cxGrid1DBTableView1->gridModel();
        d->Query.setRow(linhaDe(d->Query, 1));
        focused = model->cellColors(linhaDe(d->Query, 1), 1);
        active = model->cellColors(linhaDe(d->Query, 2), 2);
        inactive = model->cellColors(linhaDe(d->Query, 5), 1);
    });
    abre({.Sql = kEmpresas}, [&](Dialog* d) {
        d->Query.setRow(0);
        noFlag = d->cxGrid1DBTableView1->gridModel()->cellColors(1, 1);
    });
    QCOMPARE(focused.text, QColor(Qt::white));
    QCOMPARE(focused.background, QColor(10, 36, 106));
    QCOMPARE(active.text, QColor(Qt::black));
    QCOMPARE(inactive.text, QColor(Qt::red));
    QCOMPARE(noFlag.text, QColor(Qt::black));
}

// Creates the QApplication that the widgets need.
QTEST_MAIN(tst_PesquisaGlobal5Report)
#include "tst_pesquisaglobal5report.moc"
