/*
 * Checks the data-bound form controls against a real table of three rows: what they show as the
 * query moves or closes, and what reaches the field when a user types, clicks or picks. init()
 * builds a fresh chain of scratch database, open query and data source for each test, and
 * cleanup() takes it apart again from the window down. A test binds its control to that chain,
 * drives it with simulated input or by moving the query, then compares control, field and query
 * state. Where focus matters, place() first puts the control in an active window. Messages meant
 * for the user are recorded by a scripted services object, where tests read them back.
 */
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/services.h"
#include "testdb.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace kolva::ui;
using kolva::db::DataSetState;
using kolva::db::DataSource;
using kolva::db::Query;
using kolva::test::ScratchDatabase;

class tst_DBWidgets : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsFollowTheCurrentRecord_data();
    void controlsFollowTheCurrentRecord();
    void disabledControlsWaitForTheLastEnabling_data();
    void disabledControlsWaitForTheLastEnabling();
    void typingPutsTheQueryInEditAndWritesTheField();
    void withoutAutoEditTypingIsRefused();
    void textTheFieldCannotTakeIsReportedAndUndone();
    void checkBoxWritesItsValues();
    void dateEdit_data();
    void dateEdit();
    void radioGroupAndLookupWriteTheChosenValue();
    void memoKeepsItsLimit();
    void upperCaseAndExitHandler();

private:
    // A window with the control, shown and active, so focus moves as for a user.
    QWidget* place(QWidget* control);

    std::unique_ptr<ScratchDatabase> m_scratch;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<QWidget> m_window;
    // Not owned: setServices() takes the object over in init(), and this pointer is kept to read
    // the messages it recorded. Do not use it once cleanup() has replaced the services.
    ScriptedServices* m_services = nullptr;
};

// Runs before each test function and again for each data row, so a test may close the query, edit
// a record or switch autoEdit off without affecting the next. The query is left open on the first
// record, id 1.
void tst_DBWidgets::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    KOLVA_DB(m_scratch->db().execute(
        "create table item (id integer primary key, nome varchar(10), valor numeric(15,2), "
        "dia date, ativo varchar(1), tipo integer, obs text)"));
    // Nulls are spread over the records: dia is null in record 2, and ativo, tipo and obs are null
    // in record 3. Ordered by id, next() from the start reaches Porca and last() reaches Arruela.
    KOLVA_DB(m_scratch->db().execute(
        "insert into item values (1, 'Parafuso', 10.5, '2026-01-31', '1', 1, 'primeira'), "
        "(2, 'Porca', 2, null, '0', 2, 'segunda'), (3, 'Arruela', 0, '2026-02-01', null, "
        "null, null)"));
    m_query = std::make_unique<Query>(&m_scratch->db());
    m_query->setSql("select * from item order by id");
    KOLVA_DB(m_query->open());
    m_source = std::make_unique<DataSource>();
    m_source->setDataSet(m_query.get());
    auto services = std::make_unique<ScriptedServices>();
    m_services = services.get();
    setServices(std::move(services));
}

// Tears down in reverse order of use: the window deletes the bound controls while the source they
// point at still exists, then the source goes before the query, and the query before its database.
void tst_DBWidgets::cleanup() {
    m_window.reset();
    m_source.reset();
    m_query.reset();
    m_scratch.reset();
    setServices(nullptr);
}

// Puts the control in a new window above a plain Edit and returns that Edit, which tests focus to
// make the control lose the focus. The layout makes the window the control's parent, so callers
// pass a control made with new and must not delete it. A second call in one test would destroy the
// first window and the control in it.
QWidget* tst_DBWidgets::place(QWidget* control) {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->addWidget(control);
    auto* other = new Edit(m_window.get());
    other->setObjectName("other");
    layout->addWidget(other);
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("window not active");
    return other;
}

void tst_DBWidgets::controlsFollowTheCurrentRecord_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("edit") << "edit"
                          << "nome" << QStringList{"Parafuso", "Porca", "Arruela"};
    QTest::newRow("edit of a number") << "edit"
                                      << "valor" << QStringList{"10.5", "2", "0"};
    QTest::newRow("label") << "label"
                           << "nome" << QStringList{"Parafuso", "Porca", "Arruela"};
    QTest::newRow("memo") << "memo"
                          << "obs" << QStringList{"primeira", "segunda", ""};
    // Record 2 has no date; the control then reads back as its two separators with no digits
    // around them.
    QTest::newRow("date") << "date"
                          << "dia" << QStringList{"31/01/2026", "//", "01/02/2026"};
    QTest::newRow("check box") << "check"
                               << "ativo" << QStringList{"1", "0", "0"};
    // Compared here is the index of the chosen button, not the field's value: tipo 1 is index 0,
    // tipo 2 is index 1, and null chooses no button, -1.
    QTest::newRow("radio group") << "radio"
                                 << "tipo" << QStringList{"0", "1", "-1"};
}

void tst_DBWidgets::controlsFollowTheCurrentRecord() {
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QStringList, shown);
    // Each kind bound the same way; the text it shows read back the same way.
    std::unique_ptr<QWidget> control;
    // Keeps the typed pointer, as QWidget alone offers no way to read the content back. The
    // pointer stays valid because control owns the same object until the end of the test.
    std::function<QString()> text;
    if (kind == "edit") {
        auto* c = new DBEdit;
        c->setDataSource(m_source.get());
        c->setDataField(field);
        text = [c] { return c->text(); };
        control.reset(c);
    } else if (kind == "label") {
        auto* c = new DBLabel;
        c->setDataSource(m_source.get());
        c->setDataField(field);
        text = [c] { return c->text(); };
        control.reset(c);
    } else if (kind == "memo") {
        auto* c = new DBMemo;
        c->setDataSource(m_source.get());
        c->setDataField(field);
        text = [c] { return c->toPlainText(); };
        control.reset(c);
    } else if (kind == "date") {
        auto* c = new DBDateEdit;
        c->setDataSource(m_source.get());
        c->setDataField(field);
        text = [c] { return c->text(); };
        control.reset(c);
    } else if (kind == "check") {
        auto* c = new DBCheckBox;
        c->setDataSource(m_source.get());
        c->setDataField(field);
        text = [c] { return QString(c->isChecked() ? "1" : "0"); };
        control.reset(c);
    } else {
        auto* c = new DBRadioGroup;
        c->setItems({"Estoque", "Aplicação Direta"});
        c->setValues({"1", "2"});
        c->setDataSource(m_source.get());
        c->setDataField(field);
        text = [c] { return QString::number(c->itemIndex()); };
        control.reset(c);
    }
    QCOMPARE(text(), shown.at(0));
    m_query->next();
    QCOMPARE(text(), shown.at(1));
    m_query->last();
    QCOMPARE(text(), shown.at(2));
    m_query->close();
    QCOMPARE(text(), kind == "date"    ? QString("//")
                     : kind == "radio" ? "-1"
                     : kind == "check" ? "0"
                                       : "");
}

void tst_DBWidgets::disabledControlsWaitForTheLastEnabling_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("resyncs");
    QTest::newRow("nothing") << ""
                             << "Parafuso"
                             << "primeira" << 0;
    QTest::newRow("fields written") << "write"
                                    << "Prego"
                                    << "outra" << 1;
    // Cancel puts the old values back, yet one resync is still expected: what counts is that
    // something happened while disabled, not whether the final values differ.
    QTest::newRow("written, then cancelled") << "cancel"
                                             << "Parafuso"
                                             << "primeira" << 1;
    QTest::newRow("the next record") << "next"
                                     << "Porca"
                                     << "segunda" << 1;
    QTest::newRow("the query closed") << "close"
                                      << ""
                                      << "" << 1;
}

void tst_DBWidgets::disabledControlsWaitForTheLastEnabling() {
    QFETCH(QString, change);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    QFETCH(int, resyncs);
    DBEdit edit;
    edit.setDataSource(m_source.get());
    edit.setDataField("nome");
    DBLabel label;
    label.setDataSource(m_source.get());
    label.setDataField("nome");
    DBMemo memo;
    memo.setDataSource(m_source.get());
    memo.setDataField("obs");
    QSignalSpy resynced(m_source.get(), &DataSource::dataSetChanged);
    // Disabling nests, so two calls need two enableControls() calls. After the first of those the
    // controls must still show the old record, even if the query has moved or closed meanwhile.
    m_source->disableControls();
    m_source->disableControls();
    if (change == "write" || change == "cancel") {
        m_query->edit();
        m_query->fieldByName("nome").setValue("Prego");
        m_query->fieldByName("obs").setValue("outra");
        if (change == "cancel")
            m_query->cancel();
    } else if (change == "next") {
        m_query->next();
    } else if (change == "close") {
        m_query->close();
    }
    m_source->enableControls();
    QVERIFY(m_source->controlsDisabled());
    QCOMPARE(edit.text(), QString("Parafuso"));
    QCOMPARE(label.text(), QString("Parafuso"));
    QCOMPARE(memo.toPlainText(), QString("primeira"));
    QCOMPARE(resynced.count(), 0);
    m_source->enableControls();
    QVERIFY(!m_source->controlsDisabled());
    QCOMPARE(resynced.count(), resyncs);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(label.text(), shown);
    QCOMPARE(memo.toPlainText(), note);
    // Enabled again, every change reaches them at once.
    if (m_query->isActive()) {
        m_query->last();
        QCOMPARE(edit.text(), QString("Arruela"));
    }
}

void tst_DBWidgets::typingPutsTheQueryInEditAndWritesTheField() {
    auto* edit = new DBEdit;
    edit->setDataSource(m_source.get());
    edit->setDataField("nome");
    auto* label = new DBLabel(edit);
    label->setDataSource(m_source.get());
    label->setDataField("nome");
    place(edit);
    edit->setFocus();
    edit->end(false);

    // Parafuso has 8 characters and the column is varchar(10), so these two keys fill it exactly.
    // The test sets no limit itself; the maxLength() of 10 checked below comes from the field.
    QTest::keyClicks(edit, "s!");

    QCOMPARE(m_query->state(), DataSetState::Edit);
    QCOMPARE(m_query->fieldByName("nome").asString(), QString("Parafusos!"));
    QCOMPARE(edit->text(), QString("Parafusos!"));
    QCOMPARE(label->text(), QString("Parafusos!"));
    QCOMPARE(edit->maxLength(), 10);
    m_query->cancel();
    QCOMPARE(edit->text(), QString("Parafuso"));
}

// autoEdit decides whether typing may start an edit by itself. With it off, a key pressed in
// Browse state changes neither the state nor the text, while after an explicit edit() the same key
// is accepted.
void tst_DBWidgets::withoutAutoEditTypingIsRefused() {
    m_source->autoEdit = false;
    auto* edit = new DBEdit;
    edit->setDataSource(m_source.get());
    edit->setDataField("nome");
    place(edit);
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    QCOMPARE(m_query->state(), DataSetState::Browse);
    QCOMPARE(edit->text(), QString("Parafuso"));

    m_query->edit();
    QTest::keyClicks(edit, "x");
    QCOMPARE(m_query->fieldByName("nome").asString(), QString("Parafusox"));
}

// Invalid text is handled in two stages. During typing, text that converts is written to the field
// and text that does not is left waiting; when the focus leaves, the waiting text is reported,
// replaced by the field's value, and the focus comes back.
void tst_DBWidgets::textTheFieldCannotTakeIsReportedAndUndone() {
    auto* edit = new DBEdit;
    edit->setDataSource(m_source.get());
    edit->setDataField("valor");
    QWidget* other = place(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "7a");
    QVERIFY(m_services->shown().empty()); // half-typed text is not an error yet
    QCOMPARE(m_query->fieldByName("valor").asFloat(), 7.0);

    other->setFocus();
    QCoreApplication::processEvents();

    QCOMPARE(m_services->shownTexts(), QStringList{"'7a' não é um valor numérico válido"});
    // The text returns to the last value written, 7, not to the 10.5 the record began with.
    QCOMPARE(edit->text(), QString("7"));
    QCOMPARE(m_query->fieldByName("valor").asFloat(), 7.0);
    QVERIFY(edit->hasFocus());
}

void tst_DBWidgets::checkBoxWritesItsValues() {
    auto* box = new DBCheckBox("Prioridade Compra?");
    box->setDataSource(m_source.get());
    box->setDataField("ativo");
    place(box);
    m_query->last(); // a null shows unchecked
    QVERIFY(!box->isChecked());
    // A click toggles what is shown, so null counts as unchecked and becomes checked. The value
    // written is the string "1", the default for checked when the test has set no other.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_query->state(), DataSetState::Edit);
    QCOMPARE(m_query->fieldByName("ativo").value(), QVariant("1"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_query->fieldByName("ativo").value(), QVariant("0"));

    // The new values apply from the next click: the box is unchecked after "0", so that click
    // checks it and writes "S".
    box->setValueChecked("S");
    box->setValueUnchecked("N");
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_query->fieldByName("ativo").value(), QVariant("S"));
}

void tst_DBWidgets::dateEdit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("message");
    // Only digits are typed: the separators belong to the control, so 15032026 fills in
    // 15/03/2026.
    QTest::newRow("date") << "15032026" << QVariant(QDate(2026, 3, 15)) << "";
    QTest::newRow("blank is null") << "" << QVariant() << "";
    QTest::newRow("no such day") << "31022026" << QVariant(QDate(2026, 1, 31))
                                 << "'31/02/2026' não é uma data válida.";
    QTest::newRow("half typed") << "1203" << QVariant(QDate(2026, 1, 31))
                                << "'12/03/____' não é uma data válida.";
}

void tst_DBWidgets::dateEdit() {
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);
    auto* date = new DBDateEdit;
    date->setDataSource(m_source.get());
    date->setDataField("dia");
    QWidget* other = place(date);
    date->setFocus();
    date->selectAll();
    // Empties the control before typing. In the blank case this is the whole edit, so it alone
    // must put the query in Edit and store null.
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClicks(date, typed);
    other->setFocus();
    QCoreApplication::processEvents();

    QCOMPARE(m_query->state(), DataSetState::Edit);
    QCOMPARE(m_query->fieldByName("dia").value(), stored);
    QCOMPARE(m_services->shownTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The focus stays on the control just when the entry was refused. date() agrees with the field
    // either way: the old date after a refusal, an invalid QDate for null.
    QCOMPARE(date->hasFocus(), !message.isEmpty());
    QCOMPARE(date->date(), stored.toDate());
}

void tst_DBWidgets::radioGroupAndLookupWriteTheChosenValue() {
    auto* radio = new DBRadioGroup("Tipo Solicitação");
    radio->setColumns(2);
    radio->setItems({"Estoque", "Aplicação Direta"});
    radio->setValues({"1", "2"});
    radio->setDataSource(m_source.get());
    radio->setDataField("tipo");

    Query list(&m_scratch->db());
    // Sorted by name the list is Arruela (3), Parafuso (1), Porca (2), so list rows and keys
    // differ and mixing them up would show.
    list.setSql("select id, nome from item order by nome");
    KOLVA_DB(list.open());
    DataSource listSource;
    listSource.setDataSet(&list);
    auto* combo = new DBLookupComboBox(radio);
    combo->setListSource(&listSource);
    combo->setKeyField("id");
    combo->setListField("nome");
    combo->setDataSource(m_source.get());
    combo->setDataField("tipo");
    place(radio);

    QCOMPARE(combo->currentText(), QString("Parafuso")); // tipo 1 is the item with id 1
    QTest::mouseClick(radio->button(1), Qt::LeftButton);
    QCOMPARE(m_query->fieldByName("tipo").asInteger(), 2);
    QCOMPARE(combo->currentText(), QString("Porca"));

    // New captions for the same items (a language change) keep the choice and the buttons'
    // states.
    radio->button(0)->setEnabled(false);
    radio->setItems({"Stock", "Direct use"});
    QCOMPARE(radio->items(), (QStringList{"Stock", "Direct use"}));
    QCOMPARE(radio->itemIndex(), 1);
    QVERIFY(!radio->button(0)->isEnabled());

    QCOMPARE(combo->itemText(0), QString("Arruela"));
    emit combo->activated(0); // as when the user picks the first row of the list
    // List row 0 is Arruela, and what is written is its key, 3. None of the radio values is 3, so
    // the group ends with no button chosen.
    QCOMPARE(m_query->fieldByName("tipo").asInteger(), 3);
    QCOMPARE(radio->itemIndex(), -1);
    QCOMPARE(list.row(), 0); // the list query was read without moving it
}

void tst_DBWidgets::memoKeepsItsLimit() {
    auto* memo = new DBMemo;
    memo->setMaxLength(10);
    memo->setDataSource(m_source.get());
    memo->setDataField("obs");
    place(memo);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // primeira has 8 characters, which leaves room for two: "ab" goes in and "cdef" is dropped, in
    // the memo and in the field alike.
    QTest::keyClicks(memo, "abcdef");
    QCOMPARE(memo->toPlainText(), QString("primeiraab"));
    QCOMPARE(m_query->fieldByName("obs").asString(), QString("primeiraab"));
}

// onExit can keep the focus from leaving by calling abort(), which brings the focus back without
// any message. The refuse flag turns that off so that the second attempt goes through.
void tst_DBWidgets::upperCaseAndExitHandler() {
    auto* edit = new Edit;
    edit->setCharCase(CharCase::Upper);
    int exits = 0;
    bool refuse = true;
    edit->onExit = [&] {
        ++exits;
        if (refuse)
            kolva::ui::abort();
    };
    QWidget* other = place(edit);
    edit->setFocus();
    QTest::keyClicks(edit, "nf-e");
    QCOMPARE(edit->text(), QString("NF-E"));

    other->setFocus();
    QCoreApplication::processEvents();
    // Exactly one call: bringing the focus back must not fire onExit again.
    QCOMPARE(exits, 1);
    QVERIFY(edit->hasFocus());
    QVERIFY(m_services->shown().empty());

    refuse = false;
    other->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(exits, 2);
    QVERIFY(other->hasFocus());
}

QTEST_MAIN(tst_DBWidgets)
#include "tst_dbwidgets.moc"
