/*
 * Sends synthetic keys and clicks to the base form classes and checks where the focus, the text
 * and the closing path end up. The Sample template puts the same four controls on either
 * generation of single form, so one test body can compare both by swapping the base, while the
 * consult form and the filter dialog are used directly. Keys go to a control or to the window,
 * pass the form's key handling, and the result is read from the focus widget and the control's
 * text. Every test runs between init and cleanup, which hold one library session open around it.
 * The focus tests wait for an active window first, because Qt reports no focus widget without one.
 */
#include "framework/C_Consult_Form5.h"
#include "framework/C_Filter.h"
#include "framework/C_Form.h"
#include "librarysession.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "session/U_Rotinas.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using kolva::test::LibrarySession;

namespace {

// A single form of either generation with an edit, a memo, a data grid and a last edit.
template <class Base> struct Sample : Base {
    // Qt's default tab order follows creation order, and the Enter tests expect the focus to walk
    // from first to memo to grid. Create the controls in another order and those expectations
    // change.
    Sample() {
        auto* layout = new QVBoxLayout(this->ClientArea);
        first = new kolva::ui::Edit(this->ClientArea);
        memo = new kolva::ui::Memo(this->ClientArea);
        grid = new kolva::ui::DBGrid(this->ClientArea);
        last = new kolva::ui::Edit(this->ClientArea);
        // The casts give the braced list a single element type; four different pointer types would
        // not deduce.
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(grid), static_cast<QWidget*>(last)})
            layout->addWidget(w);
    }
    // Counts before handing on to the base, so a test can tell that closing went through this
    // virtual handler and not around it.
    void B_SairClick() override {
        ++exits;
        Base::B_SairClick();
    }
    kolva::ui::Edit* first;
    kolva::ui::Memo* memo;
    kolva::ui::DBGrid* grid;
    kolva::ui::Edit* last;
    int exits = 0;
};

// A form whose key handler fails on one key.
struct Refusing : Sample<TF_Single_Form5> {
    // Throws before the base handler sees the key. Key_X stands for the key itself, so a
    // lower-case x raises it too; other keys take the normal path.
    bool FormKeyPress(QKeyEvent& key) override {
        if (key.key() == Qt::Key_X)
            throw std::runtime_error("X recusado");
        return Sample::FormKeyPress(key);
    }
};

// The host application's own filter: it takes Enter for itself, whichever window has it.
struct HostEnterFilter : QObject {
    // The type is tested first, so the cast to QKeyEvent is reached for key presses only.
    // Returning true ends the delivery of Return; the keypad's Key_Enter is a different code and
    // passes on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return)
            return false;
        ++taken;
        return true;
    }
    int taken = 0;
};

} // namespace

// Qt Test runs the private slots as tests, apart from init and cleanup; a slot ending in _data
// supplies the rows for the slot of the same name.
class tst_BaseForms : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enterKey_data();
    void enterKey();
    void enterInTheGridWrapsColumns();
    void keysGoToTheFocusedControlsForm();
    void hostFiltersSeeKeysBeforeTheForm();
    void failingKeyHandlerStopsTheKey();
    void constructionRunsNoEventLoop();
    void escapeClosesThroughTheExitButton_data();
    void escapeClosesThroughTheExitButton();
    void titleClickMarkers_data();
    void titleClickMarkers();
    void titleClickSortsTheQuery();
    void locateLeavesNoFocus();
    void filterDialogEnter();
    void enableControls();
    void disabledToolbarButtonLooksDisabled();

private:
    // Held by pointer so that init can start a new session and cleanup can end it at a fixed
    // moment.
    std::unique_ptr<LibrarySession> m_session;
};

// Runs before every test and again before every data row, so each row starts with a session of its
// own.
void tst_BaseForms::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
}

// Also runs after a failed check has returned early from the test, which ends the session before
// the next one is made.
void tst_BaseForms::cleanup() {
    m_session.reset();
}

// The two generations differ in the memo rows: generation 1 moves the focus to the grid and leaves
// the text empty, generation 5 keeps the focus and inserts a line break.
void tst_BaseForms::enterKey_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("memoText");
    QTest::newRow("gen1 edit moves on") << 1 << "first"
                                        << "memo"
                                        << "";
    QTest::newRow("gen1 memo loses Enter") << 1 << "memo"
                                           << "grid"
                                           << "";
    QTest::newRow("gen5 edit moves on") << 5 << "first"
                                        << "memo"
                                        << "";
    QTest::newRow("gen5 memo keeps Enter") << 5 << "memo"
                                           << "memo"
                                           << "\n";
}

void tst_BaseForms::enterKey() {
    QFETCH(int, generation);
    QFETCH(QString, start);
    // Held as a plain QWidget so that the rest of the test is shared. The control pointers are
    // taken while the concrete Sample type is still known.
    std::unique_ptr<QWidget> form;
    QWidget* first = nullptr;
    QWidget* memo = nullptr;
    QWidget* grid = nullptr;
    if (generation == 1) {
        auto* f = new Sample<TF_Single_Form>;
        form.reset(f);
        first = f->first, memo = f->memo, grid = f->grid;
    } else {
        auto* f = new Sample<TF_Single_Form5>;
        form.reset(f);
        first = f->first, memo = f->memo, grid = f->grid;
    }
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* from = start == "first" ? first : memo;
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    // Turns the word in the row into a control. An unknown word would give a null pointer, which
    // matches only when nothing has the focus.
    const QMap<QString, QWidget*> names{{"first", first}, {"memo", memo}, {"grid", grid}};
    QFETCH(QString, focusAfter);
    QCOMPARE(QApplication::focusWidget(), names.value(focusAfter));
    QTEST(static_cast<QPlainTextEdit*>(memo)->toPlainText(), "memoText");
}

// Enter inside the grid walks the columns and leaves both the row and the control alone. The query
// must return at least two records, because the test stands on row 1; a jump back to row 0 would
// then show.
void tst_BaseForms::enterInTheGridWrapsColumns() {
    Sample<TF_Single_Form> form;
    kolva::db::Query q(&Data_Base());
    q.setSql("select codigo_empresa, razao_social, logotipo from kolva_fis.empresa order by 1");
    kolva::db::DataSource ds;
    ds.setDataSet(&q);
    form.grid->setDataSource(&ds);
    KOLVA_DB(q.open());
    q.setRow(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.grid->setFocus();
    // Three columns have the indexes 0 to 2. From 1 the first Enter gives 2 and the second wraps
    // to 0.
    form.grid->setSelectedIndex(1);
    QTest::keyClick(form.grid, Qt::Key_Return);
    QCOMPARE(form.grid->selectedIndex(), 2);
    QTest::keyClick(form.grid, Qt::Key_Return);
    QCOMPARE(form.grid->selectedIndex(), 0); // wrapped, the row stays
    QCOMPARE(q.row(), 1);
    QCOMPARE(QApplication::focusWidget(), form.grid);
}

void tst_BaseForms::keysGoToTheFocusedControlsForm() {
    // Keys typed through the window reach the focused control, as on a desktop.
    Sample<TF_Single_Form> form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.last->setFocus();
    // Sent to the window, not to a widget, so Qt itself picks the receiver from the focus.
    QTest::keyClick(form.windowHandle(), Qt::Key_X);
    QCOMPARE(form.last->text(), QString("x"));
    // With no control focused the key comes to the form itself: Enter still moves on, to
    // the first control.
    form.last->clearFocus();
    // Confirms the starting point for the next key: the window is active but no control would
    // receive it.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.first);
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.memo);
}

void tst_BaseForms::hostFiltersSeeKeysBeforeTheForm() {
    HostEnterFilter host;
    qApp->installEventFilter(&host);
    // Built after the host's filter is installed. Qt runs the newest filter on an object first, so
    // a form that filtered the application would get Return before the host, and taken would stay
    // 0.
    Sample<TF_Single_Form> form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    qApp->removeEventFilter(&host);
    // The form watches its own window only: the host's application filter had the key first.
    QCOMPARE(host.taken, 1);
    QCOMPARE(QApplication::focusWidget(), form.first);
}

// Of the keys a, x and b, the x throws in the form's handler. The error reaches the application's
// exception handler once, the edit never gets that letter, and typing goes on, which gives "ab".
void tst_BaseForms::failingKeyHandlerStopsTheKey() {
    QStringList shown;
    auto& app = kolva::ui::Application::instance();
    const auto previous = app.exceptionHandler();
    app.setExceptionHandler([&](const std::exception& e) { shown << e.what(); });
    Refusing form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.first->setFocus();
    QTest::keyClicks(form.first, "axb");
    // Put back before the checks: they return on failure, and the temporary handler refers to the
    // local list.
    app.setExceptionHandler(previous);
    QCOMPARE(form.first->text(), QString("ab"));
    QCOMPARE(shown, QStringList{"X recusado"});
}

void tst_BaseForms::constructionRunsNoEventLoop() {
    // A handler already queued must not run into a form that is still being built.
    bool ran = false;
    // A queued call runs only when events are processed, so it detects a constructor that spins
    // the event loop.
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    {
        TF_Single_Form form;
        TF_Single_Form5 form5;
        TF_Consult_Form5 consult;
        QVERIFY(!ran);
    }
    // Processes events until the call has run. That proves it was really waiting, and that it is
    // done before the local flag it refers to goes away.
    QTRY_VERIFY(ran);
}

void tst_BaseForms::escapeClosesThroughTheExitButton_data() {
    QTest::addColumn<int>("generation");
    QTest::newRow("generation 1") << 1;
    QTest::newRow("generation 5") << 5;
}

void tst_BaseForms::escapeClosesThroughTheExitButton() {
    QFETCH(int, generation);
    // Generic because the two Sample types share no base that declares last and exits. A failed
    // check inside returns from the lambda only.
    auto check = [](auto& form) {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.last->setFocus();
        QTest::keyClick(form.last, Qt::Key_Escape);
        QCOMPARE(form.exits, 1); // the derived exit handler ran: same path as the button
        QVERIFY(!form.isVisible());
    };
    if (generation == 1) {
        Sample<TF_Single_Form> form;
        // No language is set here, yet the captions differ by generation: Spanish for 1,
        // Portuguese for 5.
        QCOMPARE(form.Sair1->text(), QString("&Salir"));
        check(form);
    } else {
        Sample<TF_Single_Form5> form;
        QCOMPARE(form.Sair1->text(), QString("&Sair"));
        check(form);
    }
}

// Each row pairs a statement with the result of one title click. Missing markers are appended,
// whatever followed the ORDER BY marker is replaced, and a marker in the first line is left as
// text, so a full set is still added after it.
void tst_BaseForms::titleClickMarkers_data() {
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("expected");
    const QStringList select{"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL", "FROM KOLVA_FIS.EMPRESA"};
    QTest::newRow("no markers") << select
                                << (select + QStringList{"/* Clausula WHERE */",
                                                         "/* Clausula ORDER BY */",
                                                         "ORDER BY \"razao_social\""});
    QTest::newRow("designed tail replaced")
        << (select + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY 1"})
        << (select + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                 "ORDER BY \"razao_social\""});
    QTest::newRow("marker on the first line is not one")
        << QStringList{"/* Clausula ORDER BY */ SELECT 1 AS razao_social"}
        << QStringList{"/* Clausula ORDER BY */ SELECT 1 AS razao_social", "/* Clausula WHERE */",
                       "/* Clausula ORDER BY */", "ORDER BY \"razao_social\""};
}

// Clicks on razao_social, then codigo_empresa, then razao_social again must give the same list as
// the first click, so clauses may not pile up.
void tst_BaseForms::titleClickMarkers() {
    QFETCH(QStringList, sql);
    QFETCH(QStringList, expected);
    QStringList once = sortedByTitle(sql, "razao_social");
    QCOMPARE(once, expected);
    // However often titles are clicked, one WHERE marker and one ORDER BY remain.
    QStringList again = sortedByTitle(sortedByTitle(once, "codigo_empresa"), "razao_social");
    QCOMPARE(again, expected);
    // The column name is quoted as an identifier, so a quote inside it is doubled: a"b becomes
    // "a""b".
    QCOMPARE(sortedByTitle({"SELECT 1"}, "a\"b").last(), QString("ORDER BY \"a\"\"b\""));
}

// The query is open when the title is clicked and must be open again afterwards, with its rows in
// the new order.
void tst_BaseForms::titleClickSortsTheQuery() {
    TF_Consult_Form5 form;
    auto* grid = new kolva::ui::DBGrid(form.ClientArea);
    kolva::db::Query q(&Data_Base());
    q.setSql({"SELECT codigo_empresa, razao_social", "FROM kolva_fis.empresa"});
    kolva::db::DataSource ds;
    ds.setDataSet(&q);
    grid->setDataSource(&ds);
    KOLVA_DB(q.open());
    KOLVA_DB(form.CliqueTitulo(grid, "razao_social"));
    QVERIFY(q.isActive());
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.fieldByName("razao_social").asString();
    // The expected order compares UTF-8 bytes, so this check relies on the database sorting the
    // names by bytes and not by a language's rules.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    // With fewer than two names any order would pass.
    QVERIFY(names.size() > 1);
    QCOMPARE(names, sorted);
}

void tst_BaseForms::locateLeavesNoFocus() {
    TF_Consult_Form5 form;
    auto* edit = new kolva::ui::Edit(form.ClientArea);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    // A programmatic click does not move the focus by itself, so the loss of focus checked next
    // comes from what the button does.
    form.B_Localiza->click();
    QVERIFY(!edit->hasFocus());
    QVERIFY(!form.b_grafico->isVisible());
    QVERIFY(form.b_detalhe->isVisible());
}

// Enter moves on from an edit but stays in a memo and adds a line there, as in generation 5 of the
// single form.
void tst_BaseForms::filterDialogEnter() {
    TFilter dialog;
    auto* layout = new QVBoxLayout(dialog.ClientArea);
    // Made without a parent; adding them to the layout of ClientArea gives them one, which also
    // takes over their deletion.
    auto* a = new kolva::ui::Edit;
    auto* memo = new kolva::ui::Memo;
    layout->addWidget(a);
    layout->addWidget(memo);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText(), QString("\n"));
    dialog.B_OK->click();
    QVERIFY(!dialog.isVisible());
}

// The effect depends on the kind of control: edits turn read-only but stay enabled, buttons, check
// boxes and memos are disabled, and labels are left alone.
void tst_BaseForms::enableControls() {
    QWidget panel;
    // An extra level of nesting, so the test also shows that the call reaches controls that are
    // not direct children of the panel.
    auto* inner = new QWidget(&panel);
    auto* edit = new kolva::ui::Edit(inner);
    auto* dbEdit = new kolva::ui::DBEdit(inner);
    auto* button = new kolva::ui::Button("OK", &panel);
    auto* check = new kolva::ui::CheckBox(&panel);
    auto* memo = new kolva::ui::Memo(&panel);
    auto* label = new QLabel("Rótulo", &panel);
    HabilitaControles(&panel, false);
    QVERIFY(edit->isReadOnly() && edit->isEnabled());
    QVERIFY(dbEdit->isReadOnly() && dbEdit->isEnabled());
    QVERIFY(!button->isEnabled());
    QVERIFY(!check->isEnabled());
    QVERIFY(!memo->isEnabled());
    QVERIFY(label->isEnabled());
    HabilitaControles(&panel, true);
    QVERIFY(!edit->isReadOnly() && !dbEdit->isReadOnly());
    QVERIFY(button->isEnabled() && check->isEnabled() && memo->isEnabled());
}

namespace {

// Pixels of the toolbar's navy text in a picture of the widget.
int pixelsNavy(QWidget* w) {
    const QImage picture = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The condition adds 0 or 1. Red 0, green 0, blue 128 counts; a grey of 128 in all
            // three does not, because its red is not below 60.
            n += c.blue() > 90 && c.red() < 60 && c.green() < 60;
        }
    return n;
}

} // namespace

// A disabled toolbar button is drawn as disabled, not in the enabled buttons' navy.
void tst_BaseForms::disabledToolbarButtonLooksDisabled() {
    Sample<TF_Single_Form5> form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The enabled button must show navy first, otherwise the zero below would prove nothing.
    QVERIFY(pixelsNavy(form.B_Sair) > 0);
    form.B_Sair->setEnabled(false);
    QCOMPARE(pixelsNavy(form.B_Sair), 0);
}

QTEST_MAIN(tst_BaseForms)
#include "tst_baseforms.moc"
