/*
 * Tests Query from binding parameters to decoding, navigating, editing and displaying the rows
 * that come back, against a table of three rows rebuilt before each test. Values are sent to the
 * server and read back, so both directions of the conversion are covered. Editing tests turn on
 * cached updates and look at the states, events and pending changes without storing them. The last
 * tests look at the server's own view of prepared statements to see when a plan is kept, and at
 * the details carried by server errors.
 */
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/format/formats.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kolva::db;
using kolva::test::ScratchDatabase;

class tst_Query : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void everyDateTextDecodesAndTravelsBack_data();
    void everyDateTextDecodesAndTravelsBack();
    void repeatedParameterTakesOneValue();
    void unboundParameterIsAnError();
    void navigationAndLocate();
    void statesAndEvents();
    void beforePostThatThrowsKeepsTheEdit();
    void fieldSettingsSurviveReopen();
    void displayText_data();
    void displayText();
    void typedTextIsChecked();
    void blobFilesRoundTrip();
    void execReportsRowsAffected();
    void preparedStatementRunsAgain_data();
    void preparedStatementRunsAgain();
    void planKeptWhileResultsAreSmall();
    void serverErrorCarriesTextAndState();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
    // Statements run here share the session used by the queries, which matters for session
    // settings and for pg_prepared_statements.
    Database& db() { return m_scratch->db(); }
};

void tst_Query::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
    KOLVA_DB(db().execute("create table item (id integer primary key, nome varchar(40), "
                          "valor numeric(15,2), dia date, momento timestamp(0), dados bytea, "
                          "ativo boolean)"));
    // The rows are chosen for their edges: row 2 has nulls and a zero, row 3 has a midnight
    // timestamp, empty bytes and a null boolean. Its 1234567.891 is rounded by numeric(15,2) to
    // 1234567.89.
    KOLVA_DB(db().execute("insert into item values (1, 'Parafuso', 10.5, '2026-01-31', "
                          "'2026-01-31 08:30:00', '\\x0001ff', true), (2, 'porca', 0, null, "
                          "null, null, false), (3, 'Arruela', 1234567.891, '2026-02-01', "
                          "'2026-02-01 00:00:00', '', null)"));
}

void tst_Query::cleanup() {
    m_scratch.reset();
}

void tst_Query::roundTrip_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("text") << "nome" << QVariant("Ação 'quoted'") << QVariant("Ação 'quoted'");
    // Empty text is stored as null, while the empty byte array further down stays a value of its
    // own.
    QTest::newRow("empty text is null") << "nome" << QVariant(QString("")) << QVariant();
    QTest::newRow("null") << "valor" << QVariant() << QVariant();
    QTest::newRow("number") << "valor" << QVariant(0.1) << QVariant(0.1);
    QTest::newRow("negative number") << "valor" << QVariant(-98765.43) << QVariant(-98765.43);
    QTest::newRow("integer as text") << "id" << QVariant("42") << QVariant(qlonglong(42));
    // A double without a fraction must be accepted by an integer column, whatever notation its
    // text form would use.
    QTest::newRow("whole double into an integer")
        << "id" << QVariant(1.0e6) << QVariant(qlonglong(1000000));
    QTest::newRow("date") << "dia" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
    QTest::newRow("timestamp") << "momento"
                               << QVariant(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58)))
                               << QVariant(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58)));
    // The length is given because the bytes start with a zero, where a length taken from the
    // literal would stop. The five bytes are 0, a, 0xff, a backslash and x; the last two look like
    // the start of PostgreSQL's hex form for bytea and must not be taken for it.
    QTest::newRow("bytes with zeros") << "dados" << QVariant(QByteArray("\0a\xff\\x", 5))
                                      << QVariant(QByteArray("\0a\xff\\x", 5));
    QTest::newRow("empty bytes") << "dados" << QVariant(QByteArray("")) << QVariant(QByteArray(""));
    QTest::newRow("boolean") << "ativo" << QVariant(false) << QVariant(false);
}

void tst_Query::roundTrip() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    Query write(&db());
    write.setSql(QString("insert into item (id, %1) values (100, :v)").arg(column));
    // The general statement would name id twice, so this column gets one of its own.
    if (column == "id")
        write.setSql("insert into item (id) values (:v)");
    write.setParam("v", value);
    KOLVA_DB(write.exec());

    Query read(&db());
    read.setSql(QString("select %1 from item where id = :id").arg(column));
    // For the id column the written value is itself the key, so the same variant is bound again to
    // find the row. The other columns use the fixed key 100.
    read.setParam("id", column == "id" ? value : QVariant(100));
    KOLVA_DB(read.open());
    QCOMPARE(read.recordCount(), 1);
    // Nullness is compared first and on its own; for a null no particular content of the variant
    // is required.
    QCOMPARE(read.field(0).isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(read.field(0).value(), expected);
}

void tst_Query::everyDateTextDecodesAndTravelsBack_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    // Infinity has no counterpart in QDate, so infiniteDate() supplies the dates that stand for
    // the two ends.
    const QDate future = infiniteDate(true), past = infiniteDate(false);
    QTest::newRow("date") << "date"
                          << "2026-12-15" << QVariant(QDate(2026, 12, 15));
    QTest::newRow("date infinity") << "date"
                                   << "infinity" << QVariant(future);
    QTest::newRow("date -infinity") << "date"
                                    << "-infinity" << QVariant(past);
    // 44 BC is year -44 in QDate, which has no year zero.
    QTest::newRow("date BC") << "date"
                             << "0044-03-15 BC" << QVariant(QDate(-44, 3, 15));
    QTest::newRow("date five-digit year") << "date"
                                          << "12345-06-07" << QVariant(QDate(12345, 6, 7));
    // The fraction .25 is a quarter of a second, hence 250 milliseconds.
    QTest::newRow("timestamp") << "timestamp"
                               << "2026-12-15 10:20:30.25"
                               << QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30, 250)));
    QTest::newRow("timestamp infinity") << "timestamp"
                                        << "infinity" << QVariant(QDateTime(future, QTime(0, 0)));
    QTest::newRow("timestamp -infinity") << "timestamp"
                                         << "-infinity" << QVariant(QDateTime(past, QTime(0, 0)));
    QTest::newRow("timestamp BC") << "timestamp"
                                  << "0044-03-15 12:00:01 BC"
                                  << QVariant(QDateTime(QDate(-44, 3, 15), QTime(12, 0, 1)));
    QTest::newRow("timestamptz") << "timestamptz"
                                 << "2026-12-15 10:20:30.5"
                                 << QVariant(
                                        QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30, 500)));
}

// The server's text is only as long as the value ('infinity' has eight letters); the value must
// come back to the server unchanged.
void tst_Query::everyDateTextDecodesAndTravelsBack() {
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    // A timestamptz is read and written in the session's time zone. Fixing it keeps the expected
    // clock time the same wherever the test runs.
    KOLVA_DB(db().execute("set timezone = 'UTC'"));
    Query read(&db());
    read.setSql(QString("select cast(:t as %1) as v").arg(type));
    read.setParam("t", text);
    KOLVA_DB(read.open());
    QCOMPARE(read.field(0).value(), expected);

    Query back(&db());
    // The server makes the comparison in the type itself, so a value changed on the way back shows
    // up even if its text would look alike.
    back.setSql(QString("select cast(:v as %1) = cast(:t as %1) as same").arg(type));
    back.setParam("v", read.field(0).value());
    back.setParam("t", text);
    KOLVA_DB(back.open());
    QVERIFY(back.fieldByName("same").value().toBool());
}

void tst_Query::repeatedParameterTakesOneValue() {
    Query q(&db());
    // The lines form one statement. Names are matched without regard to case, so :Chave and :CHAVE
    // are one parameter, and ':chave' inside quotes is plain text. With 3 bound, both sides of the
    // "or" pick row 3, so the count is 1.
    q.setSql({"select count(*) as n from item", "where id = :Chave or (id + 1) = :CHAVE + 1",
              "  and nome <> ':chave'"});
    QCOMPARE(q.params().count(), 1);
    q.setParam("chave", 3);
    KOLVA_DB(q.open());
    QCOMPARE(q.fieldByName("N").asInteger(), 1);
}

void tst_Query::unboundParameterIsAnError() {
    Query q(&db());
    q.setSql("select * from item where id = :id");
    // A parameter that was never given a value stops the open before the query becomes active,
    // instead of being sent as null.
    QVERIFY_THROWS_EXCEPTION(UsageError, q.open());
    QVERIFY(!q.isActive());
    q.paramByName("id").clear(); // an explicit null is a value
    KOLVA_DB(q.open());
    // Comparing with null is never true in SQL, so no row matches. An empty result is at its
    // beginning and its end at once.
    QCOMPARE(q.recordCount(), 0);
    QVERIFY(q.eof() && q.bof());
}

void tst_Query::navigationAndLocate() {
    Query q(&db());
    q.setSql("select id, nome, valor from item order by id");
    KOLVA_DB(q.open());
    QCOMPARE(q.recordCount(), 3);
    QVERIFY(q.bof());
    int seen = 0;
    // The step past the last row sets eof but leaves the position on that row, index 2. That is
    // why prior() then lands on index 1, the row with id 2.
    for (q.first(); !q.eof(); q.next())
        ++seen;
    QCOMPARE(seen, 3);
    QCOMPARE(q.row(), 2);
    q.prior();
    QCOMPARE(q.fieldByName("ID").asInteger(), 2);

    QVERIFY(q.locate("nome", {"PORCA"}, {.caseInsensitive = true}));
    QCOMPARE(q.fieldByName("id").asInteger(), 2);
    // Without the option the comparison is exact, so PORCA does not match the stored porca.
    QVERIFY(!q.locate("nome", {"PORCA"}));
    // With partialKey the beginning of the value is enough: Arr finds Arruela.
    QVERIFY(q.locate("nome", {"Arr"}, {.partialKey = true}));
    QCOMPARE(q.row(), 2);
    // Field names are separated by semicolons and paired with the values in order; a row has to
    // match both.
    QVERIFY(q.locate("id;valor", {1, 10.5}));
    QCOMPARE(q.row(), 0);
    // A failed search returns false and leaves the position where the last successful one put it.
    QVERIFY(!q.locate("id;valor", {1, 10.6}));
    QCOMPARE(q.row(), 0);
}

// Walks one query through its states while the handlers write to a log; the order of that log is
// part of what callers rely on.
void tst_Query::statesAndEvents() {
    Query q(&db());
    q.setObjectName("Q_Item");
    q.setSql("select id, nome from item order by id");
    q.setCachedUpdates(true);
    QStringList log;
    q.events.afterOpen = [&](Query&) { log << "afterOpen"; };
    // Runs while the new record is being set up, so it can fill in defaults. The value set here is
    // already present when beforePost logs it.
    q.events.onNewRecord = [&](Query& d) {
        log << "onNewRecord";
        d.fieldByName("nome").setValue("novo");
    };
    q.events.afterInsert = [&](Query&) { log << "afterInsert"; };
    q.events.beforePost = [&](Query& d) {
        log << "beforePost:" + d.fieldByName("nome").asString();
    };
    q.events.afterPost = [&](Query&) { log << "afterPost"; };
    q.events.afterDelete = [&](Query&) { log << "afterDelete"; };
    q.events.afterCancel = [&](Query&) { log << "afterCancel"; };

    QCOMPARE(q.state(), DataSetState::Inactive);
    // Editing needs an open query, and changing a field needs a record in edit or insert state.
    // Both are refused as usage errors.
    QVERIFY_THROWS_EXCEPTION(UsageError, q.edit());
    KOLVA_DB(q.open());
    QCOMPARE(q.state(), DataSetState::Browse);
    QVERIFY_THROWS_EXCEPTION(UsageError, q.fieldByName("nome").setValue("x"));

    q.edit();
    QCOMPARE(q.state(), DataSetState::Edit);
    q.fieldByName("nome").setValue("Parafuso sextavado");
    // The old value stays available during the edit, and cancel() goes back to it.
    QCOMPARE(q.fieldByName("nome").oldValue().toString(), QString("Parafuso"));
    q.cancel();
    QCOMPARE(q.fieldByName("nome").asString(), QString("Parafuso"));

    q.append();
    QCOMPARE(q.state(), DataSetState::Insert);
    // The new record counts as soon as it is appended, before it is posted.
    QCOMPARE(q.recordCount(), 4);
    QVERIFY(q.fieldByName("id").isNull());
    q.fieldByName("id").setValue(9);
    q.post();
    QCOMPARE(q.state(), DataSetState::Browse);
    QCOMPARE(q.updateStatus(), UpdateStatus::Inserted);
    // The position is still on the record just posted, so this removes that one and the count
    // returns to 3.
    q.deleteRecord();
    QCOMPARE(q.recordCount(), 3);

    // The cancelled edit leaves only afterCancel. The insert then gives onNewRecord before
    // afterInsert, and the post its pair around the change.
    QCOMPARE(log, QStringList({"afterOpen", "afterCancel", "onNewRecord", "afterInsert",
                               "beforePost:novo", "afterPost", "afterDelete"}));
    QVERIFY(!q.updatesPending()); // inserted and deleted again: nothing to store
}

void tst_Query::beforePostThatThrowsKeepsTheEdit() {
    Query q(&db());
    q.setSql("select id, nome from item order by id");
    q.setCachedUpdates(true);
    q.events.beforePost = [](Query& d) {
        if (d.fieldByName("nome").isNull())
            throw std::runtime_error("Informe o nome");
    };
    KOLVA_DB(q.open());
    q.edit();
    q.fieldByName("nome").clear();
    // The handler's exception comes out of post() with its own type. The record stays in edit
    // state, so the user can correct the field and post again.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, q.post());
    QCOMPARE(q.state(), DataSetState::Edit);
    // A refused post must not leave a change waiting to be stored.
    QVERIFY(!q.updatesPending());
    q.fieldByName("nome").setValue("ok");
    q.post();
    QVERIFY(q.updatesPending());
}

void tst_Query::fieldSettingsSurviveReopen() {
    Query q(&db());
    q.setSql("select id, valor from item order by id");
    KOLVA_DB(q.open());
    // Settings made on a field belong to its name and not to one result, and the name is matched
    // without regard to case. They must still be there after the query is closed and opened again.
    q.fieldByName("VALOR").displayFormat = "#,##0.00";
    q.fieldByName("valor").displayLabel = "Valor";
    q.close();
    KOLVA_DB(q.open());
    QCOMPARE(q.fieldByName("valor").displayFormat, QString("#,##0.00"));
    QCOMPARE(q.fieldByName("valor").displayLabel, QString("Valor"));
    // The numeric(15,2) column is presented as a floating-point field.
    QCOMPARE(q.fieldByName("valor").type(), FieldType::Float);
}

void tst_Query::displayText_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // The mask is written with a comma for thousands and a point for decimals, whatever the
    // settings are. The output uses the configured separators, here the other way round.
    QTest::newRow("money") << 3 << "valor"
                           << "###,##0.00"
                           << "1.234.567,89";
    QTest::newRow("zero money") << 2 << "valor"
                                << "###,##0.00"
                                << "0,00";
    QTest::newRow("plain number") << 1 << "valor"
                                  << ""
                                  << "10,5";
    QTest::newRow("date default") << 1 << "dia"
                                  << ""
                                  << "31/01/2026";
    QTest::newRow("timestamp default") << 1 << "momento"
                                       << ""
                                       << "31/01/2026 08:30:00";
    // With no format given, a timestamp at midnight shows the date alone; row 1 at 08:30 shows its
    // time as well.
    QTest::newRow("midnight timestamp") << 3 << "momento"
                                        << ""
                                        << "01/02/2026";
    QTest::newRow("timestamp formatted") << 1 << "momento"
                                         << "dd/mm/yyyy hh:nn"
                                         << "31/01/2026 08:30";
    QTest::newRow("null") << 2 << "dia"
                          << "dd/mm/yyyy"
                          << "";
}

void tst_Query::displayText() {
    QFETCH(int, id);
    QFETCH(QString, column);
    QFETCH(QString, format);
    // The settings are shared by the whole process, so a copy is kept to put back afterwards.
    auto& fs = kolva::format::settings();
    const auto saved = fs;
    fs.decimalSeparator = ',';
    fs.thousandSeparator = '.';
    Query q(&db());
    q.setSql(QString("select %1 from item where id = :id").arg(column));
    q.setParam("id", id);
    KOLVA_DB(q.open());
    q.field(0).displayFormat = format;
    const QString text = q.field(0).displayText();
    // Restored before the comparison, because a failing QTEST returns at once and would leave the
    // changed separators to the following tests.
    fs = saved;
    QTEST(text, "expected");
}

void tst_Query::typedTextIsChecked() {
    auto& fs = kolva::format::settings();
    const auto saved = fs;
    fs.decimalSeparator = ',';
    fs.thousandSeparator = '.';
    Query q(&db());
    q.setSql("select valor, dia from item where id = 1");
    q.setCachedUpdates(true);
    KOLVA_DB(q.open());
    q.edit();
    // The point is dropped as a thousands separator and the comma read as the decimal one, giving
    // 1234.5.
    q.fieldByName("valor").setAsString("1.234,5");
    QCOMPARE(q.fieldByName("valor").asFloat(), 1234.5);
    q.fieldByName("dia").setAsString("29/02/2024");
    QCOMPARE(q.fieldByName("dia").asDate(), QDate(2024, 2, 29));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, q.fieldByName("valor").setAsString("dez"));
    // February has no 31st, so the text is rejected and not moved on to a date in March.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, q.fieldByName("dia").setAsString("31/02/2024"));
    // The rejected text must leave the earlier value in place.
    QCOMPARE(q.fieldByName("valor").asFloat(), 1234.5);
    fs = saved;
}

void tst_Query::blobFilesRoundTrip() {
    QTemporaryDir dir;
    QByteArray content;
    // The cast keeps the low eight bits, and since 7 and 256 share no factor the pattern passes
    // through each of the 256 byte values, zero included. At 70000 bytes the content is also
    // longer than 64 KiB.
    for (int i = 0; i < 70000; ++i)
        content.append(char(i * 7));
    QFile in(dir.filePath("anexo.bin"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(content);
    // Closing writes out what is still buffered; the parameter reads the file by name further
    // down.
    in.close();

    Query write(&db());
    write.setSql("update item set dados = :dados where id = 2");
    write.paramByName("dados").loadFromFile(in.fileName());
    KOLVA_DB(write.exec());

    Query read(&db());
    read.setSql("select dados from item where id = 2");
    KOLVA_DB(read.open());
    QVERIFY(read.field(0).isBlob());
    read.field(0).saveToFile(dir.filePath("copia.bin"));
    QFile out(dir.filePath("copia.bin"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), content);
    // A file that cannot be read raises an error, so nothing is bound as if it were empty.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             write.paramByName("dados").loadFromFile(dir.filePath("missing")));
}

void tst_Query::execReportsRowsAffected() {
    Query q(&db());
    q.setSql("update item set valor = valor + 1 where id <> :id");
    q.setParam("id", 1);
    KOLVA_DB(q.exec());
    // Three rows less the one with id 1.
    QCOMPARE(q.rowsAffected(), 2);
}

void tst_Query::preparedStatementRunsAgain_data() {
    QTest::addColumn<bool>("planEachOpen");
    QTest::newRow("plan kept by the server") << false;
    // Nothing stays on the server, so no plan made without the values can take over.
    QTest::newRow("planned at each open") << true;
}

void tst_Query::preparedStatementRunsAgain() {
    QFETCH(bool, planEachOpen);
    // The view lists only the statements of the session that asks, so the count has to go through
    // the same connection as the query.
    const auto naSessao = [this] {
        return db().execute("select count(*) from pg_prepared_statements").stringAt(0, 0).toInt();
    };
    // Later counts are compared with this one, as the session may already hold prepared
    // statements.
    const int antes = naSessao();
    Query q(&db());
    q.setSql("select nome from item where id = :id");
    q.setPlanEachOpen(planEachOpen);
    KOLVA_DB(q.prepare());
    // When planning at each open, prepare() is accepted but leaves nothing prepared.
    QCOMPARE(q.isPrepared(), !planEachOpen);
    // By default PostgreSQL plans the first five runs for their values and may then turn to a
    // generic plan, so seven opens go past that point. Alternating the ids shows that each open
    // uses its newly bound value.
    for (int id : {1, 3, 1, 3, 1, 3, 1}) {
        q.close();
        q.setParam("id", id);
        KOLVA_DB(q.open());
        QCOMPARE(q.field(0).asString(), QString(id == 1 ? "Parafuso" : "Arruela"));
    }
    QCOMPARE(naSessao(), antes + (planEachOpen ? 0 : 1));
    q.unprepare();
    QVERIFY(!q.isPrepared());
    QCOMPARE(naSessao(), antes);
}

// Small results reuse a plan made without the values (no planning at each open); a result
// that reaches the limit has the next open planned for its values again. The rows are those
// of the statement either way, and the session's plan setting is left as it was.
void tst_Query::planKeptWhileResultsAreSmall() {
    // Gives two numbers as text: how many runs used a generic plan, and how many matching
    // statements the session holds. "2/1" means one statement run twice on its generic plan.
    const auto planos = [this] {
        return db()
            .execute("select coalesce(sum(generic_plans), 0) || '/' || count(*) from "
                     "pg_prepared_statements where statement like '%from item where id <=%'")
            .stringAt(0, 0);
    };
    Query q(&db());
    q.setSql("select nome from item where id <= :ate order by id");
    q.setPlanEachOpen(true);
    q.setKeepPlanBelow(2);
    QStringList vistos;
    // The bound value is also the number of rows returned: 1 is below the limit of 2, and 3 is
    // over it. Repeating each value shows what the previous size does to the next open.
    for (int ate : {1, 1, 3, 3}) {
        q.close();
        q.setParam("ate", ate);
        KOLVA_DB(q.open());
        QCOMPARE(q.recordCount(), ate);
        vistos << planos();
    }
    // First: planned for its values; second and third: the kept plan (the third finds 3
    // rows on it); fourth: planned for its values again, nothing kept.
    QCOMPARE(vistos, (QStringList{"0/0", "1/1", "2/1", "0/0"}));
    QCOMPARE(db().execute("show plan_cache_mode").stringAt(0, 0), QString("auto"));
}

void tst_Query::serverErrorCarriesTextAndState() {
    Query q(&db());
    // Row 1 already exists from init(), so the primary key rejects the insert. PostgreSQL names
    // that constraint item_pkey by default.
    q.setSql("insert into item (id, nome) values (1, 'repetido')");
    try {
        q.exec();
        QFAIL("no error");
    } catch (const UniqueViolation& e) {
        QCOMPARE(e.sqlState(), QString("23505"));
        QVERIFY2(e.message().contains("item_pkey"), qPrintable(e.message()));
        QVERIFY(e.statement().contains("repetido"));
    }
    // The same query is used again after its failure, which must not stand in the way of a new
    // statement.
    q.setSql("select * from tabela_que_nao_existe");
    try {
        q.open();
        QFAIL("no error");
    } catch (const DatabaseError& e) {
        // 42P01 is the code for an undefined table. It has no type of its own here and is caught
        // as the general DatabaseError.
        QCOMPARE(e.sqlState(), QString("42P01"));
        QVERIFY(e.message().contains("tabela_que_nao_existe"));
    }
    QVERIFY(!q.isActive());
}

QTEST_GUILESS_MAIN(tst_Query)
#include "tst_query.moc"
