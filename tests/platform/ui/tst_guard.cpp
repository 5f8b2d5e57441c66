/*
 * Checks the guard that runs an action and turns what it throws into a handler call or a message,
 * and the Application singleton that owns objects reachable through global pointers. Before a
 * test, init installs fresh ScriptedServices, which record messages in a list the test can read,
 * and empties the trace. Where a test sets an exception handler, the texts it receives are
 * collected instead. Because the Application instance outlives a single test, cleanup removes the
 * handler and frees what is still owned. The helper classes capture, from inside a constructor or
 * destructor, what the global pointer held at that moment.
 */
#include "platform/db/errors.h"
#include "platform/ui/abort.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

using namespace kolva::ui;

namespace {

// Objects that record, while they are destroyed, the order and what their global
// reference held at that moment.
struct Trace {
    QStringList destroyed;
    // Runs parallel to destroyed: entry i belongs to the object named at entry i.
    QList<bool> refClearedFirst;
};
// Kept outside the objects so it can be read once they are gone. Freeing in cleanup may still
// append to it, so it is emptied in init.
Trace g_trace;

class Tracked final : public QObject {
public:
    // ref must be the same global that is handed to adopt, or the destructor would look at an
    // unrelated pointer.
    Tracked(QString name, Tracked** ref)
        : m_ref(ref) {
        setObjectName(std::move(name));
    }
    // Reads the global while this object is being destroyed; true means its owner had nulled the
    // pointer before deleting.
    ~Tracked() override {
        g_trace.destroyed << objectName();
        g_trace.refClearedFirst << (*m_ref == nullptr);
    }

private:
    // Address of the global rather than its value, since the value changes between construction
    // and destruction.
    Tracked** m_ref;
};

Tracked* g_first = nullptr;
Tracked* g_second = nullptr;
Tracked* g_third = nullptr;

// A form whose constructor reaches itself through its global reference, as designed
// forms' handlers do while the form is being built.
class SelfReaching;
SelfReaching* g_selfReaching = nullptr;
class SelfReaching final : public QWidget {
public:
    explicit SelfReaching(int tag)
        : tag(tag) {
        // createForm has not returned yet, so this is true only if the new object's address was
        // stored before the constructor body ran.
        sawItself = g_selfReaching == this;
    }
    int tag;
    bool sawItself = false;
};

// A form shown modally (as the detail forms are) that something releases meanwhile.
class Modal;
Modal* g_modal = nullptr;
class Modal final : public QDialog {
public:
    // Read after the form is released, to show that the object is still intact then.
    int tag = 7;
};

class Failing;
Failing* g_failing = nullptr;
class Failing final : public QWidget {
public:
    // Throwing here means no Failing object ever exists: C++ destroys the QWidget base and does
    // not run Failing's destructor.
    Failing() { throw std::runtime_error("cannot build"); }
};

class Receiver final : public QObject {
public:
    void fail(bool checked) {
        // Stored before the throw, so the test can tell that the slot ran and received the
        // button's state.
        seen = checked;
        throw std::runtime_error("member slot failed");
    }
    bool seen = false;
};

} // namespace

// Qt Test runs the private slots as tests in declaration order, feeds a test from the slot of the
// same name ending in _data, and calls init and cleanup around each run, so also around each data
// row.
class tst_Guard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void abortIsSilent();
    void failuresReachTheHandler_data();
    void failuresReachTheHandler();
    void withoutHandlerTheDefaultMessageShows_data();
    void withoutHandlerTheDefaultMessageShows();
    void failingHandlerFallsBackToTheDefaultMessage();
    void guardedSlotsKeepFailuresFromTheEventLoop();
    void keyFilterSwallowsWhatItHandlesAndWhatFails();
    void waitCursorIsRestoredOnEveryWayOut();
    void lostConnectionIsToldOncePerAction();
    void errorWhileOneIsShownWaitsForIt();

    void createFormAssignsTheReferenceBeforeTheConstructor();
    void failedConstructionLeavesNoReference();
    void freeAllFreesInOrderClearingReferencesFirst();
    void releaseByNameFreesOnlyThatObject();
    void objectDestroyedElsewhereIsForgotten();
    void formReleasedInItsOwnLoopOutlivesIt();

private:
    // Not owned: the object was handed to setServices in init, and this pointer is just for
    // inspecting it.
    ScriptedServices* m_services = nullptr;
    QStringList m_handled;
};

void tst_Guard::init() {
    auto services = std::make_unique<ScriptedServices>();
    // Must be taken before the move, which leaves the unique_ptr empty.
    m_services = services.get();
    setServices(std::move(services));
    m_handled.clear();
    g_trace = {};
}

void tst_Guard::cleanup() {
    // Handlers capture the test object or a test's local variables by reference, so none may stay
    // installed once the test has ended.
    Application::instance().setExceptionHandler({});
    Application::instance().freeAll();
    // Override cursors form a stack and each restore pops one level, so the loop keeps a failed
    // test from passing a leftover cursor on.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void tst_Guard::abortIsSilent() {
    // A handler is installed so that both ways of telling the user can be seen to stay unused:
    // m_handled and the recorded messages.
    Application::instance().setExceptionHandler(
        [this](const std::exception& e) { m_handled << e.what(); });
    bool after = false;
    QVERIFY(!runGuarded([&] {
        // Qualified because, with the using directive, a plain abort() would clash with the C
        // library's function of that name.
        kolva::ui::abort();
        after = true;
    }));
    QVERIFY(!after);
    QVERIFY(m_handled.isEmpty());
    QVERIFY(m_services->shown().empty());
}

// kind selects what the test throws. In the last row the text is the guard's own wording, since a
// thrown int carries none.
void tst_Guard::failuresReachTheHandler_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("runtime error") << 0 << "Falhou ao gravar";
    QTest::newRow("logic error") << 1 << "Índice fora da faixa";
    QTest::newRow("not an exception") << 2 << "Ocorreu um erro desconhecido.";
}

void tst_Guard::failuresReachTheHandler() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    Application::instance().setExceptionHandler(
        [this](const std::exception& e) { m_handled << QString::fromUtf8(e.what()); });
    QVERIFY(!runGuarded([&] {
        if (kind == 0)
            throw std::runtime_error(text.toStdString());
        if (kind == 1)
            throw std::out_of_range(text.toStdString());
        throw 42;
    }));
    QCOMPARE(m_handled, QStringList{text});
    // Once the handler has taken the error, the default message must not appear as well.
    QVERIFY(m_services->shown().empty());
}

void tst_Guard::withoutHandlerTheDefaultMessageShows_data() {
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("text");
    QTest::newRow("std::exception") << false << "Tabela bloqueada";
    QTest::newRow("anything else") << true << "Ocorreu um erro desconhecido.";
}

// Installs no handler, so the error has to come out as a message through the services.
void tst_Guard::withoutHandlerTheDefaultMessageShows() {
    QFETCH(bool, unknown);
    QFETCH(QString, text);
    runGuarded([&] {
        if (unknown)
            throw "raw";
        throw std::runtime_error(text.toStdString());
    });
    // Checked before front() is called: a failed QCOMPARE returns from the test, so an empty list
    // is never read.
    QCOMPARE(m_services->shown().size(), size_t(1));
    const auto& shown = m_services->shown().front();
    QCOMPARE(shown.kind, MessageKind::Error);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.buttons, MessageButtons::Ok);
}

void tst_Guard::failingHandlerFallsBackToTheDefaultMessage() {
    Application::instance().setExceptionHandler(
        [](const std::exception&) { throw std::runtime_error("handler broke"); });
    runGuarded([] { throw std::runtime_error("first failure"); });
    // The original error is what gets reported; the handler's own failure does not replace it.
    QCOMPARE(m_services->shownTexts(), QStringList{"first failure"});
}

void tst_Guard::guardedSlotsKeepFailuresFromTheEventLoop() {
    Application::instance().setExceptionHandler(
        [this](const std::exception& e) { m_handled << QString::fromUtf8(e.what()); });
    QPushButton button;
    // Makes the first click send clicked(true). With a plain button the argument would be false
    // and neither flag could show that it arrived.
    button.setCheckable(true);
    Receiver receiver;
    bool sawArgument = false;
    // The three connections cover a callable without arguments, one taking the signal's bool, and
    // a member function. Qt calls them in connection order, and a failure in one must not stop the
    // next.
    connectGuarded(&button, &QPushButton::clicked, &button,
                   [] { throw std::runtime_error("no arguments"); });
    connectGuarded(&button, &QPushButton::clicked, &button, [&](bool checked) {
        sawArgument = checked;
        kolva::ui::abort();
    });
    connectGuarded(&button, &QPushButton::clicked, &receiver, &Receiver::fail);

    QTest::mouseClick(&button, Qt::LeftButton);

    QVERIFY(sawArgument);
    QVERIFY(receiver.seen);
    // Two entries for three failing slots, because the second one left through abort, which is
    // silent.
    QCOMPARE(m_handled, (QStringList{"no arguments", "member slot failed"}));
}

void tst_Guard::keyFilterSwallowsWhatItHandlesAndWhatFails() {
    QLineEdit edit;
    // Returning true means the key was handled and must not reach the edit. Typing "axyb": a
    // passes, x throws and is swallowed with a message, y is handled, b passes, leaving "ab".
    KeyFilter::install(&edit, [](QKeyEvent& key) {
        if (key.key() == Qt::Key_X)
            throw std::runtime_error("X não é aceito");
        return key.key() == Qt::Key_Y;
    });
    QTest::keyClicks(&edit, "axyb");
    QCOMPARE(edit.text(), QString("ab"));
    QCOMPARE(m_services->shownTexts(), QStringList{"X não é aceito"});
}

void tst_Guard::waitCursorIsRestoredOnEveryWayOut() {
    runGuarded([] {
        WaitCursor wait;
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("long action failed");
    });
    QVERIFY(!QApplication::overrideCursor());
    runGuarded([] {
        // The cursor comes back through the destructor, so abort has to unwind the stack just as
        // an ordinary exception does.
        WaitCursor wait;
        kolva::ui::abort();
    });
    QVERIFY(!QApplication::overrideCursor());
    {
        // Leaving the inner scope must not take away the wait cursor that the outer one still
        // needs.
        WaitCursor outer;
        { WaitCursor inner; }
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
}

// An action whose dialogs already told the user the connection is gone does not tell him
// again when it fails itself; every new action does tell him.
void tst_Guard::lostConnectionIsToldOncePerAction() {
    Application::instance().setExceptionHandler(
        [this](const std::exception& e) { m_handled << QString::fromUtf8(e.what()); });
    const auto perdida = [](const char* text) { throw kolva::db::ConnectionLost(text, "08006"); };
    // The outer call is the action and the inner ones its dialogs. Both searches and the unrelated
    // error are reported; the action's own loss, "ao recarregar", is not, even with another error
    // in between.
    runGuarded([&] {
        runGuarded([&] { perdida("na pesquisa"); }); // a search in the action's dialog
        runGuarded([&] { perdida("de novo na pesquisa"); });
        runGuarded([] { throw std::runtime_error("outro erro"); });
        perdida("ao recarregar");
    });
    // A new outermost call starts a new action, so the loss is told again: four texts from five
    // failures.
    runGuarded([&] { perdida("na ação seguinte"); });
    QCOMPARE(m_handled,
             (QStringList{"na pesquisa", "de novo na pesquisa", "outro erro", "na ação seguinte"}));
}

// A handler that fails again while the first error's form is up (a list's close-up that
// reloads) must not open the form over itself: the later errors follow, in order, whole.
void tst_Guard::errorWhileOneIsShownWaitsForIt() {
    QStringList seen;
    Application::instance().setExceptionHandler([&](const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        // Shows that an error kept for later still has its own type, not just its text.
        const bool lost = dynamic_cast<const kolva::db::ConnectionLost*>(&e) != nullptr;
        seen << "shows " + text + (lost ? " (lost)" : "");
        QVERIFY(Application::instance().errorOnScreen());
        // Just the first error raises others, so the chain ends. Both inner calls return while
        // this handler is still running, which is why its "closes" comes before the next "shows".
        if (text == "data inválida") {
            runGuarded([] { throw std::runtime_error("de novo a data"); });
            runGuarded([] { throw kolva::db::ConnectionLost("caiu", "08006"); });
        }
        seen << "closes " + text;
    });
    runGuarded([] { throw std::runtime_error("data inválida"); });
    // The waiting errors have been handled by the time the outermost runGuarded returns, so the
    // flag is already down.
    QVERIFY(!Application::instance().errorOnScreen());
    QCOMPARE(seen,
             (QStringList{"shows data inválida", "closes data inválida", "shows de novo a data",
                          "closes de novo a data", "shows caiu (lost)", "closes caiu"}));
}

void tst_Guard::createFormAssignsTheReferenceBeforeTheConstructor() {
    SelfReaching* form = Application::instance().createForm(g_selfReaching, 7);
    QCOMPARE(g_selfReaching, form);
    QVERIFY(form->sawItself);
    QCOMPARE(form->tag, 7);
    QVERIFY(Application::instance().owns(form));
    Application::instance().destroyForm(g_selfReaching);
    QCOMPARE(g_selfReaching, nullptr);
    // form may dangle by now: pass its address on, but do not dereference it.
    QVERIFY(!Application::instance().owns(form));
}

void tst_Guard::failedConstructionLeavesNoReference() {
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Application::instance().createForm(g_failing));
    // The reference is assigned before construction, so a throwing constructor requires it to be
    // set back to null.
    QCOMPARE(g_failing, nullptr);
    QVERIFY(Application::instance().names().isEmpty());
}

void tst_Guard::freeAllFreesInOrderClearingReferencesFirst() {
    auto& app = Application::instance();
    // Adopted as b, a, c so that the order of adoption cannot be mistaken for alphabetical order.
    app.adopt("b", std::make_unique<Tracked>("b", &g_second), &g_second);
    app.adopt("a", std::make_unique<Tracked>("a", &g_first), &g_first);
    app.adopt("c", std::make_unique<Tracked>("c", &g_third), &g_third);
    QCOMPARE(app.names(), (QStringList{"b", "a", "c"}));
    QVERIFY(g_first && g_second && g_third);

    app.freeAll();

    QCOMPARE(g_trace.destroyed, (QStringList{"b", "a", "c"}));
    QCOMPARE(g_trace.refClearedFirst, (QList<bool>{true, true, true}));
    QVERIFY(app.names().isEmpty());
}

void tst_Guard::releaseByNameFreesOnlyThatObject() {
    auto& app = Application::instance();
    app.adopt("a", std::make_unique<Tracked>("a", &g_first), &g_first);
    app.adopt("b", std::make_unique<Tracked>("b", &g_second), &g_second);
    app.release("a");
    QCOMPARE(g_trace.destroyed, QStringList{"a"});
    QCOMPARE(g_trace.refClearedFirst, QList<bool>{true});
    // The second object stays owned and reachable; cleanup frees it later.
    QCOMPARE(app.find("b"), g_second);
    QCOMPARE(app.find("a"), nullptr);
}

void tst_Guard::objectDestroyedElsewhereIsForgotten() {
    auto& app = Application::instance();
    app.adopt("a", std::make_unique<Tracked>("a", &g_first), &g_first);
    g_first->deleteLater();
    // Delivers the pending deferred deletions now, so the object dies without Application having
    // been asked to free it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(g_first, nullptr);
    QVERIFY(app.names().isEmpty());
    app.freeAll(); // must not free it a second time
    QCOMPARE(g_trace.destroyed, QStringList{"a"});
}

// An event that arrives while a form is shown modally (a queued click, a notification) may
// release it: its exec ends, the code after it still finds the form, and the form goes once
// control is back in the loop that released it.
void tst_Guard::formReleasedInItsOwnLoopOutlivesIt() {
    auto& app = Application::instance();
    // A QPointer turns null when its object is destroyed, which lets the test tell a released form
    // from a deleted one.
    QPointer<Modal> form = app.createForm(g_modal);
    // The zero timer cannot fire before an event loop runs, so the release happens inside the exec
    // below.
    QTimer::singleShot(0, [&app] { app.destroyForm(g_modal); });
    form->exec();
    QVERIFY(!form.isNull());
    QCOMPARE(form->tag, 7);
    QVERIFY(!form->isVisible());
    QCOMPARE(g_modal, nullptr);
    QVERIFY(!app.owns(form.data()));
    // Plays the part of the outer loop, where the postponed deletion takes place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.isNull());
}

QTEST_MAIN(tst_Guard)
#include "tst_guard.moc"
