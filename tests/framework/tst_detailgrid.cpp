/*
 * Puts the record forms TF_DetailGrid5 and TF_DetailGrid2 through storing, viewing, deleting,
 * failing, read-only use and translation. The usual path is that withForm builds one generation,
 * Requisitions opens the caller's query, WhileShown queues a step, and a modal call such as
 * AlteraRegistro runs that step while the form is open. The step has to be queued first, because
 * the modal call returns only after the form has closed; the caller's query and the stored row are
 * checked after that. Message answers are queued before the question they belong to. init installs
 * the scripted services and the recording exception handler that the tests read, and cleanup
 * removes them.
 */
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "librarysession.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/abort.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/language.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtTest>

#include <functional>
#include <optional>
#include <type_traits>

using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::test::LibrarySession;
using kolva::ui::MessageButtons;
using kolva::ui::MessageResult;
namespace ui = kolva::ui;

// Lets MessageResult serve as a column type in the data tables. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(kolva::ui::MessageResult)

namespace {

// Requisitions of a year of their own (2099), read and stored through cached updates and
// an update object, as a caller hands them to a record form.
struct Requisitions {
    Query q{&Data_Base()};
    kolva::db::UpdateSql upd;
    // Starts at 10 to stay clear of the seeded records 1 and 2; the first new record becomes 10,
    // the next 11.
    int nextNumber = 10;

    // Opens the query ready for use and stands on the first record. The onNewRecord handler keeps
    // a pointer to this object, so it must not be copied or moved.
    Requisitions() {
        q.setSql({"SELECT ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,",
                  "       quantidade, marca, previsao_entrega",
                  "  FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = 2099",
                  " ORDER BY numero_solicitacao"});
        // Shared by the update and the delete, so both are limited to the year and number of one
        // record.
        const QString key = " WHERE ano_solicitacao = :OLD_ano_solicitacao"
                            "   AND numero_solicitacao = :OLD_numero_solicitacao";
        // Writes only the three fields the sample form can edit; year, number, company and
        // material stay as they were inserted.
        upd.modifySql = {"UPDATE kolva_mat.solicitacao_compra",
                         "   SET quantidade = :quantidade, marca = :marca,",
                         "       previsao_entrega = :previsao_entrega", key};
        upd.insertSql = {"INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao,",
                         " numero_solicitacao, codigo_empresa, codigo_material, quantidade, marca,",
                         " previsao_entrega)",
                         " VALUES (:ano_solicitacao, :numero_solicitacao, :codigo_empresa,",
                         " :codigo_material, :quantidade, :marca, :previsao_entrega)"};
        upd.deleteSql = {"DELETE FROM kolva_mat.solicitacao_compra", key};
        // Changes wait in the query until they are applied, which is why the tests can ask
        // updatesPending() whether something was left behind.
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        // Fills the fields for which the sample form has no control, so a record typed there can
        // be inserted. The number is used up even when the new record is given up later.
        q.events.onNewRecord = [this](Query& t) {
            t.fieldByName("ano_solicitacao").setValue(2099);
            t.fieldByName("numero_solicitacao").setValue(nextNumber++);
            t.fieldByName("codigo_empresa").setValue(1);
            t.fieldByName("codigo_material").setValue(1001);
        };
        q.open();
        q.first(); // number 1: quantity 5, brand "A"
    }
};

// A record form as a screen builds one: data-aware edits on MainTable, a detail data grid
// using the item menu, and beside them the kinds the read-only mode must leave alone.
template <class Base> struct Sample : Base {
    // Controls are created in the order the tests expect Enter to follow, with quantidade before
    // marca. The data source stays without a data set until FormShow.
    Sample() {
        layout = new QVBoxLayout(this->ClientArea);
        ds = new kolva::db::DataSource(this);
        quantidade = add<ui::DBEdit>("DBEdit_Quantidade");
        quantidade->setDataSource(ds);
        quantidade->setDataField("quantidade");
        marca = add<ui::DBEdit>("DBEdit_Marca");
        marca->setDataSource(ds);
        marca->setDataField("marca");
        previsao = add<ui::DBDateEdit>("DBDateEdit_Previsao");
        previsao->setDataSource(ds);
        previsao->setDataField("previsao_entrega");
        grid = add<ui::DBGrid>("DBGrid_Itens");
        view = add<ui::GridView>("cxGrid_Itens");
        edit = add<ui::Edit>("Edit_Livre");
        extra = add<ui::SpeedButton>("B_Extra");
        toolButton = add<QToolButton>("tb_Simples");
        button = add<ui::Button>("b_Simples");
        menu = new QMenu(this);
        menuItem = menu->addAction("Item");
        // Also a QAction, but of a derived kind: the read-only test expects it to stay enabled
        // while the plain item beside it is disabled.
        widgetItem = new QWidgetAction(menu);
        menu->addAction(widgetItem);
        // The tests expect the focus here each time the show handler has run.
        this->FirstTabField = quantidade;
        // Ties the item menu to this grid; its keys are expected to work here and not in the
        // edits.
        this->AttachPopupMenu2(grid);
    }
    // Connects the edits before the base handler runs. This cannot happen in the constructor,
    // because the form gets its table with each call, for example from AlteraRegistro.
    void FormShow() override {
        ++shows;
        ds->setDataSet(this->MainTable);
        Base::FormShow();
    }
    // The object name identifies the control in the messages of failed checks.
    template <class W> W* add(const QString& name) {
        auto* w = new W(this->ClientArea);
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }

    QVBoxLayout* layout;
    kolva::db::DataSource* ds;
    ui::DBEdit* quantidade;
    ui::DBEdit* marca;
    ui::DBDateEdit* previsao;
    ui::DBGrid* grid;
    ui::GridView* view;
    ui::Edit* edit;
    ui::SpeedButton* extra;
    QToolButton* toolButton;
    ui::Button* button;
    QMenu* menu;
    QAction* menuItem;
    QWidgetAction* widgetItem;
    // Counts runs of the show handler, including the one after B_Novo starts another record. It
    // stays 0 when a call never opens the form.
    int shows = 0;
};

using Form5 = Sample<TF_DetailGrid5>;
using Form2 = Sample<TF_DetailGrid2>;

// The body is compiled for both form types, so calls whose parameters differ need if constexpr. A
// failed check returns from the body only, and the form outlives everything the body declares. Any
// number other than 5 selects generation 2.
template <class F> void withForm(int generation, F&& body) {
    if (generation == 5) {
        Form5 form;
        body(form);
    } else {
        Form2 form;
        body(form);
    }
}

// Expects a plain type. In a generic lambda decltype(form) is a reference, for which this would be
// false, so callers apply std::decay_t first.
template <class Form> constexpr bool isGeneration5 = std::is_base_of_v<TF_DetailGrid5, Form>;

// Runs a step once the form is shown modally, then ends the modal loop if the step left the
// form open, so that a failed check never leaves the test waiting.
class WhileShown final {
public:
    // A zero timer fires once an event loop runs, here the one inside the modal call. The
    // connection keeps a pointer to this object and a reference to the form, so both must stay in
    // place until the step has run.
    WhileShown(QDialog& form, std::function<void()> step) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &form, step] {
            // Set before the step, so ran() is true even if a check inside the step returns early.
            m_ran = true;
            step();
            // Recorded before the form is ended, since afterwards it would no longer be visible.
            // The Cancel rows of closingQuestion count a single question, so this way of ending
            // must not ask another.
            if (form.isVisible()) {
                m_leftOpen = true;
                form.done(QDialog::Rejected);
            }
        });
        m_timer.start(0);
    }
    // False means no event loop reached the timer during this object's life, which the permission
    // tests take as proof that the form was not opened.
    [[nodiscard]] bool ran() const { return m_ran; }
    // True when the step did not close the form; for a store that should succeed, this is the
    // failure the tests look for.
    [[nodiscard]] bool leftOpen() const { return m_leftOpen; }

private:
    // Destroyed with the object, which cancels a step that has not run yet.
    QTimer m_timer;
    bool m_ran = false;
    bool m_leftOpen = false;
};

// Selecting everything makes the first key replace the old text. Real key events are used so that
// the control's own input handling runs, which setText would bypass.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The flag becomes part of the procedure name: "no_update" calls pkg_kolva.set_no_update. The
// value 1 forbids the action and 0 allows it again.
void setRestriction(const QString& flag, int value) {
    Query q(&Data_Base());
    q.setSql("CALL pkg_kolva.set_" + flag + "(:valor)");
    q.setParam("valor", value);
    q.exec();
}

} // namespace

// Tests whose data slot calls generations() run twice, first for 5 and then for 2; the others list
// the generation in their own rows or fix it.
class tst_DetailGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newRecord_data();
    void newRecord();
    void change_data() { generations(); }
    void change();
    void newButtonStoresAndStartsAnother_data() { generations(); }
    void newButtonStoresAndStartsAnother();
    void view_data();
    void view();
    void deleteRecord_data();
    void deleteRecord();
    void failingDelete_data() { generations(); }
    void failingDelete();
    void callersTransactionIsCommitted();
    void permissionsReadEachTime_data();
    void permissionsReadEachTime();
    void permissionStatementFails();
    void readOnlyModeAndItsUndo_data() { generations(); }
    void readOnlyModeAndItsUndo();
    void readOnlyUsesLeaveNoTrace_data() { generations(); }
    void readOnlyUsesLeaveNoTrace();
    void readOnlyWithManyControls();
    void closingQuestion_data();
    void closingQuestion();
    void failingStore_data();
    void failingStore();
    void exitCheck_data();
    void exitCheck();
    void textTheFieldRefusesStopsTheStore_data() { generations(); }
    void textTheFieldRefusesStopsTheStore();
    void dateStillInItsEditor_data();
    void dateStillInItsEditor();
    void generation2StoresThroughTheVirtualTable();
    void translations_data();
    void translations();
    void itemMenuKeys_data() { generations(); }
    void itemMenuKeys();

private:
    void generations();
    QString stored(int number);
    int rowsOf2099();

    std::unique_ptr<LibrarySession> m_session;
    // Not owned here: ui::setServices() takes the object, and the pointer is good only until
    // cleanup replaces it.
    ui::ScriptedServices* m_services = nullptr;
    // The messages of all errors that reached the application's exception handler.
    QStringList m_errors;
    // Filled for database errors only, so it can be shorter than m_errors.
    QStringList m_sqlStates;
};

void tst_DetailGrid::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
    // Two known records without a delivery date: number 1 with 5 and brand A, number 2 with 7 and
    // brand B. The tests count from these two rows.
    KOLVA_DB(m_session->scratch().scalar(
        "INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
        " codigo_empresa, codigo_material, quantidade, marca, codigo_usuario)"
        " VALUES (2099, 1, 1, 1001, 5, 'A', 'APROVADOR1'), (2099, 2, 1, 1001, 7, 'B', "
        "'APROVADOR1')"));
    auto services = std::make_unique<ui::ScriptedServices>();
    // Taken before the move, which leaves the unique_ptr empty.
    m_services = services.get();
    ui::setServices(std::move(services));
    m_errors.clear();
    m_sqlStates.clear();
    ui::Application::instance().setExceptionHandler([this](const std::exception& e) {
        m_errors << QString::fromUtf8(e.what());
        if (auto* d = dynamic_cast<const kolva::db::DatabaseError*>(&e))
            m_sqlStates << d->sqlState();
    });
}

// The handler refers to this object and the language is global, so both are reset here; otherwise
// a translation row would leave its language to the tests that expect Portuguese texts. The
// session goes last.
void tst_DetailGrid::cleanup() {
    ui::Application::instance().setExceptionHandler({});
    ui::setServices(nullptr);
    m_services = nullptr;
    ui::setLanguage(ui::Portuguese);
    m_session.reset();
}

// Called from data slots, so the column and rows it adds belong to the test that is about to run.
void tst_DetailGrid::generations() {
    QTest::addColumn<int>("generation");
    QTest::newRow("generation 5") << 5;
    QTest::newRow("generation 2") << 2;
}

// "quantity/brand" of requisition 2099/number as the database holds it, empty when absent.
QString tst_DetailGrid::stored(int number) {
    // trim_scale turns 5.0000 into 5. Without coalesce a null brand would make the whole text
    // null; with it, a record of 3 without a brand reads "3/".
    return m_session->scratch().scalar(
        QString("select trim_scale(quantidade) || '/' || coalesce(marca, '') from "
                "kolva_mat.solicitacao_compra where ano_solicitacao = 2099 and "
                "numero_solicitacao = %1")
            .arg(number));
}

int tst_DetailGrid::rowsOf2099() {
    return m_session->scratch()
        .scalar("select count(*) from kolva_mat.solicitacao_compra where ano_solicitacao = 2099")
        .toInt();
}

void tst_DetailGrid::newRecord_data() {
    generations();
}

// A new record takes its key from onNewRecord and its quantity and brand from the keyboard.
// Storing must close the form without any message and leave no pending change or open transaction.
void tst_DetailGrid::newRecord() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        WhileShown shown(form, [&] {
            QCOMPARE(form.MainTable->state(), DataSetState::Insert);
            QCOMPARE(form.shows, 1);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The keys below go to quantidade, so this shows that a user could start typing at
            // once.
            QCOMPARE(QApplication::focusWidget(), form.quantidade);
            QTest::keyClicks(form.quantidade, "12");
            QTest::keyClicks(form.marca, "Nova");
            form.B_Grava->click();
        });
        form.NovoRegistro(r.q);
        QVERIFY(shown.ran());
        QVERIFY(!shown.leftOpen());
        QCOMPARE(stored(10), QString("12/Nova"));
        QCOMPARE(r.q.state(), DataSetState::Browse);
        QVERIFY(!r.q.updatesPending());
        // The two seeded records and the new one.
        QCOMPARE(r.q.recordCount(), 3);
        QVERIFY(!Data_Base().inTransaction());
        QVERIFY(m_services->shown().empty());
    });
}

// Only the quantity is typed, so "9/A" also shows that the untouched brand survives the update.
void tst_DetailGrid::change() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        WhileShown shown(form, [&] {
            QCOMPARE(form.MainTable->state(), DataSetState::Edit);
            QCOMPARE(form.quantidade->text(), QString("5"));
            typeInto(form.quantidade, "9");
            form.B_Grava->click();
        });
        form.AlteraRegistro(r.q);
        QVERIFY(!shown.leftOpen());
        QCOMPARE(stored(1), QString("9/A"));
        QCOMPARE(r.q.state(), DataSetState::Browse);
        QVERIFY(!r.q.updatesPending());
    });
}

// B_Novo stores the current record and stays open with the next one. Number 10 is stored with 3
// and no brand; number 11 is given up at the closing question, which leaves three rows.
void tst_DetailGrid::newButtonStoresAndStartsAnother() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        m_services->answer(MessageResult::No); // the second record is given up on closing
        WhileShown shown(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClicks(form.quantidade, "3");
            form.B_Novo->click();
            // Read while the form is still open, so the store belongs to B_Novo and not to
            // closing.
            QCOMPARE(stored(10), QString("3/"));
            QCOMPARE(form.MainTable->state(), DataSetState::Insert);
            QCOMPARE(form.MainTable->fieldByName("numero_solicitacao").asInteger(), 11);
            QCOMPARE(form.shows, 2); // the show handler ran again: focus to the first field
            QCOMPARE(QApplication::focusWidget(), form.quantidade);
            form.B_Sair->click();
        });
        form.NovoRegistro(r.q);
        QVERIFY(!shown.leftOpen());
        QCOMPARE(rowsOf2099(), 3);
        QCOMPARE(r.q.recordCount(), 3);
        QVERIFY(!r.q.updatesPending());
    });
}

void tst_DetailGrid::view_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("novoBefore");
    QTest::addColumn<bool>("novoAfter");
    QTest::newRow("generation 5 gives back an enabled button") << 5 << true << true;
    QTest::newRow("generation 5 gives back a disabled button") << 5 << false << false;
    QTest::newRow("generation 2 enables all four afterwards") << 2 << false << true;
}

// Viewing opens the form in Browse state with storing and new records switched off, then gives the
// controls back. The state set beforehand shows the difference: generation 5 restores it,
// generation 2 simply enables.
void tst_DetailGrid::view() {
    QFETCH(int, generation);
    QFETCH(bool, novoBefore);
    QFETCH(bool, novoAfter);
    KOLVA_DB(setRestriction("no_update", 1)); // a view reads no permissions
    withForm(generation, [&](auto& form) {
        Requisitions r;
        form.B_Novo->setEnabled(novoBefore);
        form.Novo1->setEnabled(novoBefore);
        WhileShown shown(form, [&] {
            QCOMPARE(form.MainTable->state(), DataSetState::Browse);
            QCOMPARE(form.shows, 1);
            // Buttons and menu actions have only QObject in common, so the enabled state is read
            // as a property.
            for (QObject* o :
                 {static_cast<QObject*>(form.B_Grava), static_cast<QObject*>(form.B_Novo),
                  static_cast<QObject*>(form.Grava1), static_cast<QObject*>(form.Novo1)})
                QVERIFY2(!o->property("enabled").toBool(), qPrintable(o->objectName()));
            QVERIFY(form.B_Sair->isEnabled());
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(form.quantidade, Qt::Key_Escape);
        });
        form.ConsultaRegistro(r.q);
        QVERIFY(!shown.leftOpen());
        // The restriction is set in the database but the form never read it, so its own flag stays
        // false.
        QVERIFY(!form.NO_Update);
        QVERIFY(m_services->shown().empty());
        QCOMPARE(form.B_Novo->isEnabled(), novoAfter);
        QCOMPARE(form.Novo1->isEnabled(), novoAfter);
        QVERIFY(form.B_Grava->isEnabled() && form.Grava1->isEnabled());
    });
}

// In the asked rows for generation 5, retorno is the opposite of the answer, so using the wrong
// one would show. In the silent rows retorno decides alone, and only Yes deletes. Generation 2
// takes neither pergunta nor retorno.
void tst_DetailGrid::deleteRecord_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<MessageResult>("retorno");
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("5 asked, Yes") << 5 << true << MessageResult::No << MessageResult::Yes << true
                                  << true;
    QTest::newRow("5 asked, No") << 5 << true << MessageResult::Yes << MessageResult::No << true
                                 << false;
    QTest::newRow("5 silent with Yes")
        << 5 << false << MessageResult::Yes << MessageResult::No << false << true;
    QTest::newRow("5 silent with No")
        << 5 << false << MessageResult::No << MessageResult::No << false << false;
    QTest::newRow("5 silent with Cancel")
        << 5 << false << MessageResult::Cancel << MessageResult::No << false << false;
    QTest::newRow("2 always asks, Yes")
        << 2 << false << MessageResult::No << MessageResult::Yes << true << true;
    QTest::newRow("2 always asks, No")
        << 2 << false << MessageResult::Yes << MessageResult::No << true << false;
}

void tst_DetailGrid::deleteRecord() {
    QFETCH(int, generation);
    QFETCH(bool, pergunta);
    QFETCH(MessageResult, retorno);
    QFETCH(MessageResult, answer);
    QFETCH(bool, asked);
    QFETCH(bool, deleted);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        // An answer is queued only where a question is expected.
        if (asked)
            m_services->answer(answer);
        // The two generations take different parameters, so the call that does not fit must not be
        // compiled.
        if constexpr (isGeneration5<std::decay_t<decltype(form)>>)
            KOLVA_DB(form.ExcluiRegistro(r.q, pergunta, retorno));
        else
            KOLVA_DB(form.ExcluiRegistro(r.q));
        QCOMPARE(int(m_services->shown().size()), asked ? 1 : 0);
        if (asked) {
            const auto& question = m_services->shown().front();
            QCOMPARE(question.text, QString("Deseja excluir registro?"));
            QCOMPARE(question.kind, ui::MessageKind::Confirmation);
            QCOMPARE(question.buttons, MessageButtons::YesNo);
        }
        // An empty text means that the row is gone.
        QCOMPARE(stored(1).isEmpty(), deleted);
        QCOMPARE(r.q.recordCount(), deleted ? 1 : 2);
        QVERIFY(!r.q.updatesPending());
        QVERIFY(!Data_Base().inTransaction());
        // Deleting works on the caller's query without ever showing the form.
        QCOMPARE(form.shows, 0);
    });
}

// The delete statement succeeds but work in the same transaction then fails. The error must reach
// the caller, with both the database and the cached query back where they were.
void tst_DetailGrid::failingDelete() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        // Work that shares the transaction fails after the delete statement ran.
        form.OnCommit = [](bool deleting) {
            // The argument tells the hook that it runs for a delete and not for a store.
            QVERIFY(deleting);
            Query q(&Data_Base());
            q.setSql("select 1/0 from dual");
            q.open();
        };
        m_services->answer(MessageResult::Yes);
        // Stays false both when nothing is thrown and when the error has another state.
        bool failed = false;
        try {
            if constexpr (isGeneration5<std::decay_t<decltype(form)>>)
                form.ExcluiRegistro(r.q, true, MessageResult::No);
            else
                form.ExcluiRegistro(r.q);
        } catch (const kolva::db::DatabaseError& e) {
            // 22012 is division by zero, so the error came from the hook and not from the delete.
            failed = e.sqlState() == "22012";
        }
        QVERIFY(failed);
        QCOMPARE(stored(1), QString("5/A")); // the delete was rolled back
        QVERIFY(!Data_Base().inTransaction());
        QCOMPARE(r.q.recordCount(), 2); // and the cached delete discarded
        QVERIFY(!r.q.updatesPending());
        // The query stands on the restored record again, not on its neighbour.
        QCOMPARE(r.q.fieldByName("numero_solicitacao").asInteger(), 1);
    });
}

// A transaction that the caller has already opened is ended by the delete. Whoever calls this with
// work of their own pending must expect it to be committed too.
void tst_DetailGrid::callersTransactionIsCommitted() {
    Form5 form;
    Requisitions r;
    KOLVA_DB(Data_Base().startTransaction());
    KOLVA_DB(Data_Base().execute("update kolva_mat.solicitacao_compra set marca = 'C' "
                                 "where ano_solicitacao = 2099 and numero_solicitacao = 2"));
    KOLVA_DB(form.ExcluiRegistro(r.q, false, MessageResult::Yes));
    QVERIFY(!Data_Base().inTransaction());
    QVERIFY(stored(1).isEmpty());
    QCOMPARE(stored(2), QString("7/C")); // the caller's own work went with the same commit
}

// Four rows, such as "5 no_insert", each pairing a generation with one restriction.
void tst_DetailGrid::permissionsReadEachTime_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("flag");
    for (int g : {5, 2})
        for (const char* flag : {"no_insert", "no_delete"})
            QTest::addRow("%d %s", g, flag) << g << QString(flag);
}

// Makes the same call twice on one form, first forbidden and then allowed. A form that remembered
// the first answer would fail the second half.
void tst_DetailGrid::permissionsReadEachTime() {
    QFETCH(int, generation);
    QFETCH(QString, flag);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        // For a delete the answer is queued even in the forbidden run, where no question comes up
        // to use it.
        const auto run = [&] {
            if (flag == "no_insert") {
                form.NovoRegistro(r.q);
                return;
            }
            m_services->answer(MessageResult::Yes);
            if constexpr (isGeneration5<std::decay_t<decltype(form)>>)
                form.ExcluiRegistro(r.q, true, MessageResult::No);
            else
                form.ExcluiRegistro(r.q);
        };
        KOLVA_DB(setRestriction(flag, 1));
        {
            // If the form opened in spite of the restriction, this would close it and ran() would
            // give it away.
            WhileShown guard(form, [] {});
            KOLVA_DB(run());
            QVERIFY(!guard.ran());
        }
        QCOMPARE(form.shows, 0);
        QCOMPARE(r.q.state(), DataSetState::Browse);
        QCOMPARE(r.q.recordCount(), 2);
        QCOMPARE(rowsOf2099(), 2);
        QVERIFY(m_services->shown().empty());
        QVERIFY(flag == "no_insert" ? form.NO_Insert : form.NO_Delete);

        KOLVA_DB(setRestriction(flag, 0)); // the host lifts it: the next call reads it again
        // The second run starts without the answer that the forbidden delete left unused.
        m_services->clear();
        // Needed for the insert only, since a delete opens no form. emplace builds the object in
        // place, which matters because its timer connection points at it.
        std::optional<WhileShown> shown;
        if (flag == "no_insert")
            shown.emplace(form, [&] {
                QTest::keyClicks(form.quantidade, "1");
                form.B_Grava->click();
            });
        KOLVA_DB(run());
        QVERIFY(!form.NO_Insert && !form.NO_Delete);
        // From two records, the allowed insert makes three and the allowed delete leaves one.
        QCOMPARE(rowsOf2099(), flag == "no_insert" ? 3 : 1);
    });
}

// Renaming the function makes reading the permission fail. The error goes to the caller before the
// form is shown and before the record enters Edit state.
void tst_DetailGrid::permissionStatementFails() {
    Form5 form;
    Requisitions r;
    KOLVA_DB(m_session->scratch().scalar(
        "ALTER FUNCTION pkg_kolva.get_no_update() RENAME TO get_no_update_old"));
    WhileShown guard(form, [] {});
    QVERIFY_THROWS_EXCEPTION(kolva::db::DatabaseError, form.AlteraRegistro(r.q));
    QVERIFY(!guard.ran());
    QCOMPARE(form.shows, 0);
    QCOMPARE(r.q.state(), DataSetState::Browse);
}

// Without permission to change, the form opens in Edit state but with its storing and item
// controls off. The next use must find everything as it was before, including a button that was
// already disabled.
void tst_DetailGrid::readOnlyModeAndItsUndo() {
    QFETCH(int, generation);
    KOLVA_DB(setRestriction("no_update", 1));
    withForm(generation, [&](auto& form) {
        Requisitions r;
        form.extra->setEnabled(false); // its own state before, to be given back
        // Both are set explicitly, so the state to be given back is known.
        form.grid->setReadOnly(false);
        form.view->setReadOnly(false);
        WhileShown readOnly(form, [&] {
            QCOMPARE(form.MainTable->state(), DataSetState::Edit);
            QCOMPARE(form.shows, 1);
            // Covers the toolbar buttons, a speed button the screen added, the main and item menu
            // entries, and an action from the screen's own menu.
            for (QObject* off :
                 {static_cast<QObject*>(form.B_Novo), static_cast<QObject*>(form.B_Grava),
                  static_cast<QObject*>(form.extra), static_cast<QObject*>(form.Novo1),
                  static_cast<QObject*>(form.Grava1), static_cast<QObject*>(form.N1),
                  static_cast<QObject*>(form.Adiciona1), static_cast<QObject*>(form.Modifica1),
                  static_cast<QObject*>(form.Exclui1), static_cast<QObject*>(form.menuItem)})
                QVERIFY2(!off->property("enabled").toBool(), qPrintable(off->objectName()));
            QVERIFY(form.grid->isReadOnly());
            QVERIFY(form.view->isReadOnly());
            // Exit stays; other kinds, descendants of a kind included, are not touched.
            for (QObject* on :
                 {static_cast<QObject*>(form.B_Sair), static_cast<QObject*>(form.Sair1),
                  static_cast<QObject*>(form.toolButton), static_cast<QObject*>(form.button),
                  static_cast<QObject*>(form.widgetItem), static_cast<QObject*>(form.view),
                  static_cast<QObject*>(form.quantidade), static_cast<QObject*>(form.edit)})
                QVERIFY2(on->property("enabled").toBool(), qPrintable(on->objectName()));
            QVERIFY(!form.quantidade->isReadOnly());
            QVERIFY(QTest::qWaitForWindowActive(&form));
            typeInto(form.quantidade, "99"); // typing is possible, storing is not
            QTest::keyClick(form.quantidade, Qt::Key_Escape);
        });
        form.AlteraRegistro(r.q);
        QVERIFY(!readOnly.leftOpen());
        QVERIFY(m_services->shown().empty()); // no closing question
        QCOMPARE(r.q.state(), DataSetState::Browse);
        // The typed 99 is dropped from the query as well as from the edit.
        QCOMPARE(r.q.fieldByName("quantidade").asString(), QString("5"));
        QVERIFY(!r.q.updatesPending());
        QCOMPARE(stored(1), QString("5/A"));

        // The no_update restriction is still on, but a new record depends on no_insert, so the
        // form opens fully usable.
        WhileShown undone(form, [&] {
            QCOMPARE(form.shows, 2); // the show handler is back
            QVERIFY(form.B_Novo->isEnabled() && form.B_Grava->isEnabled());
            QVERIFY(form.Novo1->isEnabled() && form.Grava1->isEnabled());
            QVERIFY(form.Adiciona1->isEnabled() && form.menuItem->isEnabled());
            // It was disabled before the read-only use and must come back that way, not enabled
            // with the rest.
            QVERIFY(!form.extra->isEnabled());
            QVERIFY(!form.grid->isReadOnly());
            QVERIFY(!form.view->isReadOnly());
            form.B_Sair->click();
        });
        form.NovoRegistro(r.q);
        QVERIFY(undone.ran());
    });
}

// A read-only use, again, then a change by a session that may change data: storing is on.
void tst_DetailGrid::readOnlyUsesLeaveNoTrace() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        form.extra->setEnabled(false);
        KOLVA_DB(setRestriction("no_update", 1));
        // Twice on purpose: if the second use saved the controls as the first had disabled them,
        // they would never come back on.
        for (int i = 0; i < 2; ++i) {
            WhileShown shown(form, [&] { QVERIFY(!form.B_Grava->isEnabled()); });
            form.AlteraRegistro(r.q);
            QVERIFY(shown.ran());
        }
        KOLVA_DB(setRestriction("no_update", 0));
        WhileShown allowed(form, [&] {
            // Two read-only uses and this one.
            QCOMPARE(form.shows, 3);
            QVERIFY(form.B_Grava->isEnabled() && form.B_Novo->isEnabled());
            QVERIFY(form.Grava1->isEnabled() && form.menuItem->isEnabled());
            QVERIFY(!form.extra->isEnabled());
            typeInto(form.quantidade, "4");
            form.B_Grava->click();
        });
        form.AlteraRegistro(r.q);
        QVERIFY(!allowed.leftOpen());
        QCOMPARE(stored(1), QString("4/A"));
    });
}

// Saves and restores the state of several hundred buttons. One of them differs from the rest, so
// restoring a single state for all would be noticed.
void tst_DetailGrid::readOnlyWithManyControls() {
    Form5 form;
    std::vector<ui::SpeedButton*> buttons;
    for (int i = 0; i < 600; ++i)
        buttons.push_back(new ui::SpeedButton(form.ClientArea));
    buttons[599]->setEnabled(false);
    Requisitions r;
    KOLVA_DB(setRestriction("no_update", 1));
    WhileShown readOnly(form, [&] {
        QVERIFY(std::none_of(buttons.begin(), buttons.end(),
                             [](ui::SpeedButton* b) { return b->isEnabled(); }));
    });
    form.AlteraRegistro(r.q);
    QVERIFY(readOnly.ran());
    WhileShown undone(form, [&] {
        // Stops before the last button, which was disabled beforehand and is checked separately.
        QVERIFY(std::all_of(buttons.begin(), buttons.end() - 1,
                            [](ui::SpeedButton* b) { return b->isEnabled(); }));
        QVERIFY(!buttons[599]->isEnabled());
    });
    form.NovoRegistro(r.q);
    QVERIFY(undone.ran());
}

// Record 1 starts as 5/A. Typing 8 gives 8/A after Yes and leaves 5/A after No or Cancel. In the
// unchanged rows the answer is never queued, because typed is empty.
void tst_DetailGrid::closingQuestion_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("stored");
    for (int g : {5, 2}) {
        QTest::addRow("%d Yes stores", g) << g << "8" << MessageResult::Yes << false << "8/A";
        QTest::addRow("%d No discards", g) << g << "8" << MessageResult::No << false << "5/A";
        QTest::addRow("%d Cancel stays", g) << g << "8" << MessageResult::Cancel << true << "5/A";
        QTest::addRow("%d unchanged asks nothing", g)
            << g << "" << MessageResult::Ok << false << "5/A";
    }
}

// Leaves through B_Sair and compares what each answer does to the form, the query and the stored
// row.
void tst_DetailGrid::closingQuestion() {
    QFETCH(int, generation);
    QFETCH(QString, typed);
    QFETCH(MessageResult, answer);
    QFETCH(bool, staysOpen);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        if (!typed.isEmpty())
            m_services->answer(answer);
        WhileShown shown(form, [&] {
            if (!typed.isEmpty())
                typeInto(form.quantidade, typed);
            form.B_Sair->click();
            // Cancel must keep the form open with the record in Edit state and the typed text in
            // place. WhileShown then ends the form.
            if (staysOpen) {
                QVERIFY(form.isVisible());
                QCOMPARE(form.MainTable->state(), DataSetState::Edit);
                QCOMPARE(form.quantidade->text(), typed);
            }
        });
        form.AlteraRegistro(r.q);
        QCOMPARE(shown.leftOpen(), staysOpen);
        QCOMPARE(int(m_services->shown().size()), typed.isEmpty() ? 0 : 1);
        if (!typed.isEmpty()) {
            QCOMPARE(m_services->shown().front().text,
                     QString("Dados alterados. Deseja gravar o registro?"));
            QCOMPARE(m_services->shown().front().buttons, MessageButtons::YesNoCancel);
        }
        QTEST(stored(1), "stored");
        QCOMPARE(r.q.state(), DataSetState::Browse);
        // After Cancel the form was ended by the helper and not by an answer, so nothing is
        // claimed about pending changes.
        if (answer != MessageResult::Cancel)
            QVERIFY(!r.q.updatesPending());
    });
}

// The quantity -1 breaks a check constraint, SQLSTATE 23514, in the update itself. The quantity 8
// is valid, but the shared work then divides by zero, 22012. Its retyped value is 8 again, so the
// retry must store even though the text is the same.
void tst_DetailGrid::failingStore_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("commitFails");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("retyped");
    for (int g : {5, 2}) {
        QTest::addRow("%d check violation", g) << g << "-1" << false << "23514"
                                               << "6";
        QTest::addRow("%d shared work fails after the update", g) << g << "8" << true << "22012"
                                                                  << "8";
    }
}

// A failed store must roll back yet leave the typed value in the open form, so that a second
// attempt can succeed.
void tst_DetailGrid::failingStore() {
    QFETCH(int, generation);
    QFETCH(QString, typed);
    QFETCH(bool, commitFails);
    QFETCH(QString, sqlState);
    QFETCH(QString, retyped);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        // A copy the step can switch off; the hook refers to it and so sees the change.
        bool failCommit = commitFails;
        form.OnCommit = [&failCommit](bool) {
            if (!failCommit)
                return;
            Query q(&Data_Base());
            q.setSql("select 1/0 from dual");
            q.open();
        };
        WhileShown shown(form, [&] {
            typeInto(form.quantidade, typed);
            form.B_Grava->click();
            // The click itself does not throw: the error is routed to the handler, and the step
            // goes on.
            QCOMPARE(m_sqlStates, QStringList{sqlState}); // reached the exception handler
            QVERIFY(form.isVisible());
            QVERIFY(!Data_Base().inTransaction());
            QCOMPARE(stored(1), QString("5/A"));
            QCOMPARE(form.MainTable->state(), DataSetState::Edit);
            // The rollback covers the database only; the record being edited keeps the typed
            // value.
            QCOMPARE(form.MainTable->fieldByName("quantidade").asString(), typed);
            QCOMPARE(form.quantidade->text(), typed);
            // The user corrects the input (or the cause goes away) and stores again.
            failCommit = false;
            typeInto(form.quantidade, retyped);
            form.B_Grava->click();
        });
        form.AlteraRegistro(r.q);
        QVERIFY(!shown.leftOpen());
        // The second attempt gives 6/A in the constraint rows and 8/A in the others.
        QCOMPARE(stored(1), retyped + "/A");
        QVERIFY(!r.q.updatesPending());
    });
}

void tst_DetailGrid::exitCheck_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("checks");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("stored");
    for (int g : {5, 2}) {
        QTest::addRow("%d store, accepted", g) << g << "B_Grava"
                                               << "Boa" << 1 << false << "5/Boa";
        QTest::addRow("%d store, rejected", g) << g << "B_Grava"
                                               << "X" << 1 << true << "5/A";
    }
    // Only generation 5 runs the check before the closing question.
    QTest::newRow("5 close") << 5 << "B_Sair"
                             << "Boa" << 1 << false << "5/A";
    QTest::newRow("2 close") << 2 << "B_Sair"
                             << "Boa" << 0 << false << "5/A";
}

// Counts how often a control's exit check runs when a button is used while that control has the
// focus. A rejected value has to stop the store and bring the focus back.
void tst_DetailGrid::exitCheck() {
    QFETCH(int, generation);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(int, checks);
    QFETCH(bool, staysOpen);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        int ran = 0;
        // Accepts anything but X. For X it shows a warning and then aborts, which ends the action
        // in progress.
        form.marca->onExit = [&] {
            ++ran;
            if (form.marca->text() == "X") {
                ui::services().message(ui::MessageKind::Warning, "Marca inválida");
                ui::abort();
            }
        };
        // Closing with a changed brand asks whether to store; No leaves the row at 5/A.
        if (button == "B_Sair")
            m_services->answer(MessageResult::No);
        WhileShown shown(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.marca->setFocus();
            typeInto(form.marca, typed);
            // click() does not take the focus away, so the check runs only if the form itself
            // starts it. The template keyword is needed because the form's type is a template
            // parameter here.
            form.ToolBar1->template findChild<QToolButton*>(button)->click();
            if (staysOpen) {
                QVERIFY(form.isVisible());
                // Keeps trying for a while, since the focus may return only after further events.
                QTRY_COMPARE(QApplication::focusWidget(), form.marca);
                QVERIFY(form.marca->onExit); // attached again
            }
        });
        form.AlteraRegistro(r.q);
        // An exact count, so a check that ran twice, once for the button and once on closing,
        // would fail too.
        QCOMPARE(ran, checks);
        QCOMPARE(shown.leftOpen(), staysOpen);
        QTEST(stored(1), "stored");
    });
}

// The letters do not fit the numeric field: one error is reported, the edit shows 5 again and the
// form stays open.
void tst_DetailGrid::textTheFieldRefusesStopsTheStore() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        WhileShown shown(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(QApplication::focusWidget(), form.quantidade);
            typeInto(form.quantidade, "abc");
            form.B_Grava->click();
            QCOMPARE(m_errors.size(), 1); // the user was told
            QVERIFY(form.isVisible());
            QCOMPARE(form.quantidade->text(), QString("5"));
        });
        form.AlteraRegistro(r.q);
        // Expected here: the step closes nothing, so the helper ends the form.
        QVERIFY(shown.leftOpen());
        QCOMPARE(stored(1), QString("5/A"));
    });
}

// A date typed into the editor that keeps the focus: storing, a new record and the closing
// question all take it, or refuse a date that is none; nothing is stored without it.
void tst_DetailGrid::dateStillInItsEditor_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // record 1's date afterwards, "-" when none
    QTest::addColumn<int>("errors");
    for (int g : {5, 2}) {
        QTest::addRow("%d store", g) << g << "Ctrl+S"
                                     << "01022099"
                                     << "01/02/2099" << 0;
        QTest::addRow("%d new record", g) << g << "Insert"
                                          << "01022099"
                                          << "01/02/2099" << 0;
        QTest::addRow("%d closing question", g) << g << "Escape"
                                                << "01022099"
                                                << "01/02/2099" << 0;
        QTest::addRow("%d no date, store", g) << g << "Ctrl+S"
                                              << "31022099"
                                              << "-" << 1;
        QTest::addRow("%d no date, closing", g) << g << "Escape"
                                                << "31022099"
                                                << "-" << 1;
    }
}

// Uses the keyboard so that the date editor never loses the focus. The text is therefore still
// unaccepted when the form starts to store or to close.
void tst_DetailGrid::dateStillInItsEditor() {
    QFETCH(int, generation);
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(int, errors);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        // Escape: store, when asked; Insert: the new record is given up on closing.
        m_services->answer(how == "Escape" ? MessageResult::Yes : MessageResult::No);
        WhileShown shown(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.previsao->setFocus();
            typeInto(form.previsao, typed);
            // The row's text is parsed as a key sequence, for example "Ctrl+S" or "Insert".
            QTest::keySequence(form.previsao, QKeySequence(how));
            QCOMPARE(m_errors.size(), errors);
            // With a date that does not exist, such as 31 February, the form must still be open.
            // After Insert a further new record is showing, so it is closed through B_Sair and
            // answered with No.
            if (errors > 0)
                QVERIFY(form.isVisible());
            else if (how == "Insert")
                form.B_Sair->click();
        });
        form.AlteraRegistro(r.q);
        QCOMPARE(shown.leftOpen(), errors > 0);
        // The seeded record has no date, so "-" means that nothing was stored. Typing 01022099 is
        // stored as 1 February 2099.
        QTEST(m_session->scratch().scalar(
                  "select coalesce(to_char(previsao_entrega, 'DD/MM/YYYY'), '-') from "
                  "kolva_mat.solicitacao_compra where ano_solicitacao = 2099 and "
                  "numero_solicitacao = 1"),
              "stored");
    });
}

// Overrides Grava in a derived form and triggers the menu action. The count of 1 shows that the
// action reaches the override, so a screen can extend storing this way.
void tst_DetailGrid::generation2StoresThroughTheVirtualTable() {
    struct Counting : Form2 {
        void Grava() override {
            ++stores;
            Form2::Grava();
        }
        int stores = 0;
    } form;
    Requisitions r;
    WhileShown shown(form, [&] {
        typeInto(form.quantidade, "2");
        form.Grava1->trigger();
    });
    form.AlteraRegistro(r.q);
    QCOMPARE(form.stores, 1);
    QCOMPARE(stored(1), QString("2/A"));
}

void tst_DetailGrid::translations_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions5"); // B_Novo, Sair1, Adiciona1, Exclui1
    QTest::addColumn<QString>("question5");
    QTest::newRow("Portuguese") << int(ui::Portuguese)
                                << QStringList{"&Novo", "&Sair", "&Adiciona", "&Exclui"}
                                << "Deseja excluir registro?";
    QTest::newRow("Spanish") << int(ui::Spanish)
                             << QStringList{"&Nuevo", "&Salir", "&Añade", "&Borra"}
                             << "Desea borrar el registro?";
    QTest::newRow("English") << int(ui::English) << QStringList{"&New", "E&xit", "&Adds", "&Delete"}
                             << "Do you delete record?";
}

// Switches the language with both forms already open, then checks captions, a newly made form and
// the delete questions. Generation 5 translates more than generation 2, and some captions have no
// translation at all.
void tst_DetailGrid::translations() {
    QFETCH(int, language);
    QFETCH(QStringList, captions5);
    QFETCH(QString, question5);
    Form5 form5;
    Form2 form2;
    ui::setLanguage(language); // the open forms follow the switch
    const QStringList shown5{form5.B_Novo->text(), form5.Sair1->text(), form5.Adiciona1->text(),
                             form5.Exclui1->text()};
    QCOMPARE(shown5, captions5);
    QCOMPARE(form5.B_Grava->text(), QString("&Grava")); // Portuguese only
    QCOMPARE(form5.Modifica1->text(), QString("&Modifica"));
    // Generation 2 translates its menu items only.
    QCOMPARE(form2.Novo1->text(), captions5.at(0));
    QCOMPARE(form2.Exclui1->text(), captions5.at(3));
    QCOMPARE(form2.B_Novo->text(), QString("&Novo"));
    QCOMPARE(form2.B_Sair->text(), QString("&Sair"));

    Form5 created; // a form made after the switch starts in the language
    QCOMPARE(created.B_Sair->text(), captions5.at(1));

    Requisitions r;
    // One answer for each delete below; No keeps the record, so both calls can use the same query.
    m_services->answer(MessageResult::No);
    m_services->answer(MessageResult::No);
    KOLVA_DB(form5.ExcluiRegistro(r.q, true, MessageResult::No));
    KOLVA_DB(form2.ExcluiRegistro(r.q));
    // Generation 5 asks in the chosen language, generation 2 in Portuguese whatever is set.
    QCOMPARE(m_services->shownTexts(), (QStringList{question5, "Deseja excluir registro?"}));
    // The languages count from 1, so Portuguese takes entry 0, Spanish 1 and English 2.
    QCOMPARE(TF_DetailGrid5::IDS_1(),
             QStringList({"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                          "Do you save record?"})
                 .at(language - 1));
}

// The same keys mean different things by focus: in the grid they trigger the item menu, in an edit
// they belong to the form.
void tst_DetailGrid::itemMenuKeys() {
    QFETCH(int, generation);
    withForm(generation, [&](auto& form) {
        Requisitions r;
        QMap<QString, int> triggered;
        // Counts by object name, so a key that triggered the wrong item would show up as a missing
        // count.
        for (QAction* item : form.PopupMenu2->actions())
            QObject::connect(item, &QAction::triggered,
                             [&triggered, item] { ++triggered[item->objectName()]; });
        int novo = 0;
        form.B_NovoOnClick = [&novo] { ++novo; }; // the form's own Insert, bound anew
        const bool gen5 = generation == 5;
        WhileShown shown(form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.grid->setFocus();
            QCOMPARE(QApplication::focusWidget(), form.grid);
            QTest::keyClick(form.grid, Qt::Key_Insert);
            // Generation 5 changes an item with plain Enter, generation 2 with Alt+Enter.
            QTest::keyClick(form.grid, Qt::Key_Return, gen5 ? Qt::NoModifier : Qt::AltModifier);
            QTest::keyClick(form.grid, Qt::Key_Delete, Qt::ControlModifier);
            QCOMPARE(triggered.value("Adiciona1"), 1);
            QCOMPARE(triggered.value("Modifica1"), 1);
            QCOMPARE(triggered.value("Exclui1"), 1);
            // Insert in the grid must not reach the form's own Insert as well.
            QCOMPARE(novo, 0);
            form.quantidade->setFocus();
            QTest::keyClick(form.quantidade, Qt::Key_Insert);
            QCOMPARE(novo, 1);
            // Still 1 from the grid: outside it, Insert no longer adds an item.
            QCOMPARE(triggered.value("Adiciona1"), 1);
            QTest::keyClick(form.quantidade, Qt::Key_Return); // Enter moves on
            QCOMPARE(QApplication::focusWidget(), form.marca);
            QCOMPARE(triggered.value("Modifica1"), 1);
            // Nothing was changed, so the form closes without a question and no answer is queued.
            form.B_Sair->click();
        });
        form.AlteraRegistro(r.q);
        QVERIFY(!shown.leftOpen());
    });
}

QTEST_MAIN(tst_DetailGrid)
#include "tst_detailgrid.moc"
