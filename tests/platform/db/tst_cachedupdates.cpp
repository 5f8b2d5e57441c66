/*
 * Checks how a query holds edits in memory and stores them through the statements of an update
 * object. The usual path is edit and post, then applyUpdates to write the changes, then
 * commitUpdates to accept them as the new starting point; cancelUpdates drops them instead. Each
 * test gets a scratch database with three rows. names() reads the table directly, so the tests can
 * compare what is stored with what the query still holds.
 */
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "testdb.h"

#include <QtTest>

using namespace kolva::db;
using kolva::test::ScratchDatabase;

// Edits held beside the fetched rows and stored through an update object.
class tst_CachedUpdates : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertModifyDeleteAreStored();
    void oldValuesFindTheRowEvenWhenItsKeyChanged();
    void failedApplyKeepsTheCacheAndWritesNothing();
    void applyJoinsTheCallersTransaction();
    void cancelUpdatesRestoresEveryRow();
    void commitMakesCurrentValuesTheOldOnes();
    void changeByAnotherSessionIsReported();
    void withoutCachingPostStoresAtOnce();

private:
    QStringList names();
    void openItems(Query& q);

    std::unique_ptr<ScratchDatabase> m_scratch;
    // Queries keep a pointer to it, so it is a member and outlives the local Query of each test.
    UpdateSql m_update;
    Database& db() { return m_scratch->db(); }
};

void tst_CachedUpdates::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    KOLVA_DB(db().execute("create table item (id integer primary key, nome varchar(40) not null)"));
    KOLVA_DB(db().execute("insert into item values (1, 'um'), (2, 'dois'), (3, 'tres')"));
    // :id and :nome take the current values, while :OLD_ID takes the value as fetched. The prefix
    // works in either case, as the delete statement shows.
    m_update.modifySql = {"update item set id = :id, nome = :nome", "where id = :OLD_ID"};
    m_update.insertSql = {"insert into item (id, nome) values (:id, :nome)"};
    m_update.deleteSql = {"delete from item where id = :old_id"};
}

void tst_CachedUpdates::cleanup() {
    m_scratch.reset();
}

// Sorts by the number and not by the joined text, so "10:dez" comes after "3:tres".
QStringList tst_CachedUpdates::names() {
    QStringList out;
    const Result r = db().execute("select id || ':' || nome from item order by id");
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.stringAt(i, 0);
    return out;
}

// Caching and the update object are set before opening. The last test does without this helper
// because it wants caching off.
void tst_CachedUpdates::openItems(Query& q) {
    q.setSql("select id, nome from item order by id");
    q.setCachedUpdates(true);
    q.setUpdateObject(&m_update);
    KOLVA_DB(q.open());
}

void tst_CachedUpdates::insertModifyDeleteAreStored() {
    Query q(&db());
    openItems(q);
    q.setRow(1);
    q.edit();
    q.fieldByName("nome").setValue("DOIS");
    q.post();
    q.first();
    q.deleteRecord();
    q.append();
    q.fieldByName("id").setValue(4);
    q.fieldByName("nome").setValue("quatro");
    q.post();
    QCOMPARE(names(), QStringList({"1:um", "2:dois", "3:tres"})); // nothing stored yet
    QVERIFY(q.updatesPending());
    KOLVA_DB(q.applyUpdates());
    q.commitUpdates();
    QVERIFY(!q.updatesPending());
    QCOMPARE(names(), QStringList({"2:DOIS", "3:tres", "4:quatro"}));
    // Called outside a transaction, applyUpdates leaves none open behind it.
    QVERIFY(!db().inTransaction());
}

void tst_CachedUpdates::oldValuesFindTheRowEvenWhenItsKeyChanged() {
    Query q(&db());
    openItems(q);
    q.edit();
    q.fieldByName("id").setValue(10);
    q.post();
    q.edit(); // a second edit of the same row still finds it by its fetched key
    q.fieldByName("nome").setValue("dez");
    q.post();
    // Two posts later the old value is still the fetched 1, so the update runs with :id = 10 and
    // :OLD_ID = 1.
    QCOMPARE(q.fieldByName("id").oldValue().toInt(), 1);
    KOLVA_DB(q.applyUpdates());
    q.commitUpdates();
    QCOMPARE(names(), QStringList({"2:dois", "3:tres", "10:dez"}));
}

// The insert of 5 succeeds, then changing 1 to 2 hits the existing key. The whole apply is rolled
// back but the edits stay cached, so correcting the key to 6 and applying again stores both
// changes.
void tst_CachedUpdates::failedApplyKeepsTheCacheAndWritesNothing() {
    Query q(&db());
    openItems(q);
    q.append();
    q.fieldByName("id").setValue(5);
    q.fieldByName("nome").setValue("cinco");
    q.post();
    q.first();
    q.edit();
    q.fieldByName("id").setValue(2); // duplicate key: the second statement fails
    q.post();

    QVERIFY_THROWS_EXCEPTION(UniqueViolation, q.applyUpdates());
    QVERIFY(!db().inTransaction());
    QCOMPARE(names(), QStringList({"1:um", "2:dois", "3:tres"})); // the insert was undone too
    QVERIFY(q.updatesPending());

    q.locate("nome", {"um"});
    q.edit();
    q.fieldByName("id").setValue(6);
    q.post();
    KOLVA_DB(q.applyUpdates());
    q.commitUpdates();
    QCOMPARE(names(), QStringList({"2:dois", "3:tres", "5:cinco", "6:um"}));
}

// Inside the caller's transaction applyUpdates neither commits nor rolls back. The rollback undoes
// the table, yet the edits are still pending because commitUpdates was not called, and the second
// apply stores them.
void tst_CachedUpdates::applyJoinsTheCallersTransaction() {
    Query q(&db());
    openItems(q);
    q.edit();
    q.fieldByName("nome").setValue("UM");
    q.post();
    KOLVA_DB(db().startTransaction());
    KOLVA_DB(q.applyUpdates());
    QVERIFY(db().inTransaction());
    KOLVA_DB(db().rollback());
    QCOMPARE(names(), QStringList({"1:um", "2:dois", "3:tres"}));
    QVERIFY(q.updatesPending()); // not committed: can be applied again
    KOLVA_DB(q.applyUpdates());
    QCOMPARE(names(), QStringList({"1:UM", "2:dois", "3:tres"}));
}

void tst_CachedUpdates::cancelUpdatesRestoresEveryRow() {
    Query q(&db());
    openItems(q);
    q.setRow(1);
    q.deleteRecord();
    q.first();
    q.edit();
    q.fieldByName("nome").setValue("mudado");
    q.post();
    q.insert();
    q.fieldByName("id").setValue(7);
    q.fieldByName("nome").setValue("sete");
    q.post();
    q.last();
    q.deleteRecord();
    // Three rows, less "dois", plus "sete", less the last one.
    QCOMPARE(q.recordCount(), 2);

    q.cancelUpdates();
    QVERIFY(!q.updatesPending());
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.fieldByName("nome").asString();
    QCOMPARE(rows, QStringList({"um", "dois", "tres"}));
}

void tst_CachedUpdates::commitMakesCurrentValuesTheOldOnes() {
    Query q(&db());
    openItems(q);
    q.edit();
    q.fieldByName("id").setValue(11);
    q.post();
    KOLVA_DB(q.applyUpdates());
    q.commitUpdates();
    // After the commit the old key is 11, so the next update looks for id 11. With the old value
    // still at 1 it would match no row.
    QCOMPARE(q.fieldByName("id").oldValue().toInt(), 11);
    q.edit();
    q.fieldByName("nome").setValue("onze");
    q.post();
    KOLVA_DB(q.applyUpdates());
    q.commitUpdates();
    QCOMPARE(names(), QStringList({"2:dois", "3:tres", "11:onze"}));
    q.cancelUpdates(); // nothing left to undo
    QCOMPARE(q.fieldByName("nome").asString(), QString("onze"));
}

// The row is deleted behind the query's back, so its update matches nothing. That has to raise an
// error and keep the edit pending, not pass as stored.
void tst_CachedUpdates::changeByAnotherSessionIsReported() {
    Query q(&db());
    openItems(q);
    KOLVA_DB(db().execute("delete from item where id = 1"));
    q.edit();
    q.fieldByName("nome").setValue("perdido");
    q.post();
    try {
        q.applyUpdates();
        // Reached only when applyUpdates did not throw; QFAIL ends the test here.
        QFAIL("no error");
    } catch (const DatabaseError& e) {
        QVERIFY(e.message().contains("outro usuário"));
    }
    QVERIFY(q.updatesPending());
}

void tst_CachedUpdates::withoutCachingPostStoresAtOnce() {
    Query q(&db());
    q.setSql("select id, nome from item order by id");
    q.setUpdateObject(&m_update);
    KOLVA_DB(q.open());
    q.edit();
    q.fieldByName("nome").setValue("UM");
    KOLVA_DB(q.post());
    QCOMPARE(names().first(), QString("1:UM"));
    q.edit();
    q.fieldByName("nome").clear(); // not null in the table
    QVERIFY_THROWS_EXCEPTION(IntegrityError, q.post());
    // A refused post stays in edit mode, so the value can still be corrected or cancelled.
    // Cancelling goes back to "UM", the last stored value, and not to the fetched "um".
    QCOMPARE(q.state(), DataSetState::Edit);
    q.cancel();
    QCOMPARE(q.fieldByName("nome").asString(), QString("UM"));
    q.deleteRecord();
    QCOMPARE(names(), QStringList({"2:dois", "3:tres"}));
    QVERIFY(!q.updatesPending());
}

// Runs without a GUI, as no widgets are involved.
QTEST_GUILESS_MAIN(tst_CachedUpdates)
#include "tst_cachedupdates.moc"
