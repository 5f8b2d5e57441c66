/*
 * Checks number and date formatting, and date reading, under fixed separators and a fixed short
 * date pattern. Those values live in the shared settings(), so init saves and overrides them
 * before each row and cleanup puts them back. In a number pattern the comma asks for grouping and
 * the point marks the decimals; the characters printed come from the settings.
 */
#include "platform/format/formats.h"

#include <QtTest>

using namespace kolva::format;

class tst_Formats : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void readDates_data();
    void readDates();

private:
    Settings m_saved;
};

void tst_Formats::init() {
    m_saved = settings();
    settings().decimalSeparator = ',';
    settings().thousandSeparator = '.';
    settings().shortDateFormat = "dd/mm/yyyy";
}

void tst_Formats::cleanup() {
    settings() = m_saved;
}

void tst_Formats::numbers_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << "###,##0.00" << 0.0 << "0,00";
    QTest::newRow("grouping") << "###,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("negative") << "###,##0.00" << -1234.5 << "-1.234,50";
    // 2.675 has no exact binary form and is stored just below the half; the extra 0.000001 puts
    // the value clearly above it.
    QTest::newRow("rounds half up") << "0.00" << 2.675001 << "2,68";
    QTest::newRow("optional decimals") << "#,##0.####" << 3.5 << "3,5";
    QTest::newRow("no integer digit") << "#.##" << 0.5 << ",5";
    QTest::newRow("literal text") << "R$ #,##0.00" << 10.0 << "R$ 10,00";
    QTest::newRow("quoted suffix") << "0 'un'" << 7.0 << "7 un";
    // Values below zero use the second section, which brings its own marks, so no minus sign is
    // added.
    QTest::newRow("negative section") << "0.00;(0.00)" << -3.0 << "(3,00)";
    QTest::newRow("zero section") << "0.00;-0.00;'zero'" << 0.0 << "zero";
    // -0.001 rounds to zero at two decimals, and a zero result carries no minus sign.
    QTest::newRow("tiny negative is zero") << "0.00" << -0.001 << "0,00";
    QTest::newRow("no format") << "" << 10.25 << "10,25";
    QTest::newRow("count caption") << "Total:,0" << 12345.0 << "Total:12.345";
}

void tst_Formats::numbers() {
    QFETCH(QString, format);
    QFETCH(double, value);
    QTEST(formatFloat(format, value), "expected");
}

void tst_Formats::dates_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime t(QDate(2026, 3, 7), QTime(14, 5, 9));
    QTest::newRow("short date") << "dd/mm/yyyy" << t << "07/03/2026";
    // mm is the month after dd but the minutes after hh, so one pattern gives 03 and then 05.
    QTest::newRow("minutes after hours") << "dd/mm/yyyy hh:mm" << t << "07/03/2026 14:05";
    QTest::newRow("nn minutes") << "hh:nn:ss" << t << "14:05:09";
    QTest::newRow("short year") << "d/m/yy" << t << "7/3/26";
    QTest::newRow("null") << "dd/mm/yyyy" << QDateTime() << "";
}

void tst_Formats::dates() {
    QFETCH(QString, format);
    QFETCH(QDateTime, value);
    QTEST(formatDateTime(format, value), "expected");
}

void tst_Formats::readDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("full") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("two-digit year") << "01/12/26" << QDate(2026, 12, 1);
    QTest::newRow("not a date") << "31/02/2024" << QDate();
    QTest::newRow("month first is wrong") << "12/31/2026" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void tst_Formats::readDates() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // An invalid QDate in the expected column marks text that strToDate must refuse by throwing,
    // so there is nothing to compare afterwards.
    if (!expected.isValid()) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)strToDate(text));
        return;
    }
    QCOMPARE(strToDate(text), expected);
    // Writing gives four year digits whatever was read: 01/12/26 comes back as 01/12/2026. Qt's
    // own pattern needs MM here, since mm means minutes to it.
    QCOMPARE(dateToStr(expected), QLocale::c().toString(expected, "dd/MM/yyyy"));
}

QTEST_GUILESS_MAIN(tst_Formats)
#include "tst_formats.moc"
