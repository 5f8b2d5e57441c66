/*
 * Feeds parseSql a table of SQL strings and compares what comes back. Each row holds the input,
 * the text expected with :name placeholders turned into $1, $2 and so on, and the list of names,
 * where the entry at index n-1 belongs to $n. Many rows put a colon inside a literal, comment,
 * cast or quoted body, where it must not start a parameter.
 */
#include "platform/db/sqltext.h"

#include <QtTest>

using kolva::db::parseSql;

class tst_SqlText : public QObject {
    Q_OBJECT
private slots:
    void parameters_data();
    void parameters();
};

void tst_SqlText::parameters_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    // Names match whatever their case, so :Emp and :EMP share $1 and the first spelling is kept;
    // :other is the next new name and gets $2.
    QTest::newRow("repeated, mixed case")
        << "select * from t where a = :Emp or b = :EMP and c = :other"
        << "select * from t where a = $1 or b = $1 and c = $2" << QStringList{"Emp", "other"};
    QTest::newRow("numeric name") << "select x from t where k = :1"
                                  << "select x from t where k = $1" << QStringList{"1"};
    QTest::newRow("string literal")
        << "select ':a', 'it''s :b' from t where c = :c"
        << "select ':a', 'it''s :b' from t where c = $1" << QStringList{"c"};
    QTest::newRow("quoted identifier")
        << "select \"x:y\" \"Data\" from t where z = :z"
        << "select \"x:y\" \"Data\" from t where z = $1" << QStringList{"z"};
    QTest::newRow("comments") << "select /*PRG# 1475*/ a -- :no\nfrom t /* :nor */ where b=:yes"
                              << "select /*PRG# 1475*/ a -- :no\nfrom t /* :nor */ where b=$1"
                              << QStringList{"yes"};
    QTest::newRow("casts") << "select :v::numeric, x::text from t"
                           << "select $1::numeric, x::text from t" << QStringList{"v"};
    QTest::newRow("dollar quoted") << "do $body$ begin perform :x; end $body$"
                                   << "do $body$ begin perform :x; end $body$" << QStringList{};
    QTest::newRow("dollar tag with digits") << "do $b1$ :x $b1$; select :y"
                                            << "do $b1$ :x $b1$; select $1" << QStringList{"y"};
    QTest::newRow("dollar inside an identifier") << "select a$$b$$, :y"
                                                 << "select a$$b$$, $1" << QStringList{"y"};
    // A space goes in where a placeholder touches an identifier character, so x:a gives x $1 and
    // not x$1. The euro sign counts as such a character and also ends the name b.
    QTest::newRow("placeholder touching identifiers")
        << "select x:a, €:b€ from t"
        << "select x $1, € $2 € from t" << QStringList{"a", "b"};
    QTest::newRow("quote right after a parameter")
        << "select :a$$ :b $$, :c"
        << "select $1$$ :b $$, $2" << QStringList{"a", "c"};
    QTest::newRow("nested comment") << "select /* a /* :b */ :c */ :d"
                                    << "select /* a /* :b */ :c */ $1" << QStringList{"d"};
    // After E or e a backslash escapes the next character, so the quote in it\'s stays inside the
    // literal. In xe the e belongs to a longer identifier, so '\' is a plain literal that ends at
    // its second quote and :c is found.
    QTest::newRow("escape string")
        << "select E'it\\'s :a', e'\\\\', :b, xe'\\', :c"
        << "select E'it\\'s :a', e'\\\\', $1, xe'\\', $2" << QStringList{"b", "c"};
    // E is the parameter's name here and no string prefix, so the backslash does not escape the
    // quote.
    QTest::newRow("parameter named E before a quote")
        << "select :E'\\', :b"
        << "select $1'\\', $2" << QStringList{"E", "b"};
    QTest::newRow("unterminated literal") << "select ':a"
                                          << "select ':a" << QStringList{};
    QTest::newRow("lone colon") << "select a : b"
                                << "select a : b" << QStringList{};
}

void tst_SqlText::parameters() {
    QFETCH(QString, sql);
    const auto parsed = parseSql(sql);
    QTEST(parsed.text, "text");
    QTEST(parsed.names, "names");
}

QTEST_GUILESS_MAIN(tst_SqlText)
#include "tst_sqltext.moc"
