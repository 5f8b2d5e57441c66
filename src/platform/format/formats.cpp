/*
 * Turns numbers and dates into text, and text back into dates, by patterns in the ERP's notation.
 * A number pattern is split into sections, and the section that suits the value is parsed into a
 * NumberPattern and applied to the value without its sign. A date pattern is translated by
 * qtDateFormat into Qt's notation and handed to the C locale. Separators and default date formats
 * are read from the shared settings() at the time of the call, so a change there shows in later
 * results.
 */
#include "platform/format/formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace kolva::format {

Settings& settings() {
    static Settings s = [] {
        Settings init;
        const QLocale locale = QLocale::system();
        init.decimalSeparator = locale.decimalPoint().at(0);
        init.thousandSeparator =
            locale.groupSeparator().isEmpty() ? QChar(' ') : locale.groupSeparator().at(0);
        // Grouping must differ from the decimal mark, or 1,234 could be read two ways: a decimal
        // ',' gets '.' for thousands, and another decimal mark gets ','.
        if (init.thousandSeparator == init.decimalSeparator)
            init.thousandSeparator = init.decimalSeparator == ',' ? '.' : ',';
        return init;
    }();
    return s;
}

namespace {

// Splits a number format into its sections at ';' outside quotes.
QStringList sections(const QString& format) {
    // One section exists from the start, so formatFloat can take parts.at(0) whatever the format
    // holds.
    QStringList out{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.append(QString());
            continue;
        }
        // The quote marks stay in the section, because parsePattern needs them to tell literal
        // text from placeholders.
        out.last().append(c);
    }
    return out;
}

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool grouping = false;
};

// Reads one section from left to right: literals before the digits go to the prefix, those after
// them to the suffix. "###,##0.00" gives minInt 1, minDec 2, maxDec 2 and grouping; a '#' before
// the point adds nothing to minInt.
NumberPattern parsePattern(const QString& section) {
    NumberPattern p;
    bool inNumber = false;
    bool afterPoint = false;
    bool numberDone = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || numberDone ? p.suffix : p.prefix).append(c);
            continue;
        }
        const bool placeholder = c == '0' || c == '#';
        if (c == '\'' || c == '"') {
            quote = c;
            // Quoted text after a digit ends the number, so a later '0' or '#' is a plain suffix
            // character.
            numberDone = numberDone || inNumber;
            inNumber = false;
        } else if (placeholder && !numberDone) {
            inNumber = true;
            if (afterPoint) {
                ++p.maxDec;
                // A '0' makes the decimals up to its place mandatory: "0.0#" gives minDec 1 and
                // maxDec 2.
                if (c == '0')
                    p.minDec = p.maxDec;
            } else if (c == '0') {
                ++p.minInt;
            }
        } else if (c == '.' && !numberDone) {
            inNumber = true;
            afterPoint = true;
        } else if (c == ',' && !afterPoint && !numberDone) {
            p.grouping = true;
        } else {
            numberDone = numberDone || inNumber;
            inNumber = false;
            (numberDone ? p.suffix : p.prefix).append(c);
        }
    }
    return p;
}

QString groupDigits(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the right: with 7 digits the separator falls before indexes 1 and 4, as in
        // 1.234.567. The text must be bare digits, since a sign would be counted as one.
        if (i > 0 && (n - i) % 3 == 0)
            out.append(settings().thousandSeparator);
        out.append(digits.at(i));
    }
    return out;
}

// The magnitude must not be negative. With "###,##0.00", 1234.5 becomes "1234.50", is split at the
// point, and comes out as 1.234,50 when the separators are '.' and ','.
QString applyPattern(const NumberPattern& p, double magnitude) {
    QString fixed = QString::number(magnitude, 'f', p.maxDec);
    QString intPart = fixed.section('.', 0, 0);
    QString decPart = p.maxDec > 0 ? fixed.section('.', 1, 1) : QString();
    while (decPart.size() > p.minDec && decPart.endsWith('0'))
        decPart.chop(1);
    // Without a '0' before the point a zero whole part disappears, so "#.##" shows 0.5 as the
    // decimal mark and 5. This must come before the padding and grouping below.
    if (intPart == "0" && p.minInt == 0)
        intPart.clear();
    while (intPart.size() < p.minInt)
        intPart.prepend('0');
    if (p.grouping)
        intPart = groupDigits(intPart);
    QString number = intPart;
    if (!decPart.isEmpty())
        number += settings().decimalSeparator + decPart;
    return p.prefix + number + p.suffix;
}

} // namespace

QString formatFloat(const QString& format, double value) {
    if (format.isEmpty())
        return floatToStr(value);
    const QStringList parts = sections(format);
    const NumberPattern positive = parsePattern(parts.at(0));
    // A value that would show as zero counts as zero, so -0.004 with two decimals (limit 0.005)
    // prints no minus sign and can take the third section.
    const double rounded = std::abs(value) < 0.5 * std::pow(10.0, -positive.maxDec) ? 0.0 : value;
    if (rounded == 0.0 && parts.size() > 2 && !parts.at(2).isEmpty())
        return applyPattern(parsePattern(parts.at(2)), 0.0);
    // The negative section receives the magnitude and no added sign; a minus or brackets must be
    // in its own literals. An empty section falls through to the first one with a "-" in front.
    if (rounded < 0 && parts.size() > 1 && !parts.at(1).isEmpty())
        return applyPattern(parsePattern(parts.at(1)), -rounded);
    const QString text = applyPattern(positive, std::abs(rounded));
    return rounded < 0 ? QStringLiteral("-") + text : text;
}

QString qtDateFormat(const QString& format) {
    // The ERP's notation: "mm" after an hour means minutes, "nn" is always minutes.
    QString out;
    bool lastWasHour = false;
    int i = 0;
    const int n = int(format.size());
    // Length of the run of the same letter from i, in either case. It is at least 1, which keeps
    // the loop moving.
    auto run = [&](QChar c) {
        int j = i;
        while (j < n && format.at(j).toLower() == c)
            ++j;
        return j - i;
    };
    while (i < n) {
        const QChar c = format.at(i).toLower();
        if (c == '\'' || c == '"') {
            const int end = int(format.indexOf(format.at(i), i + 1));
            // An unclosed quote reaches to the end of the format.
            const int stop = end < 0 ? n : end;
            out += '\'' + format.mid(i + 1, stop - i - 1) + '\'';
            i = stop + 1;
            continue;
        }
        const int len = run(c);
        if (c == 'y') {
            out += len <= 2 ? "yy" : "yyyy";
        } else if (c == 'm') {
            // The hour flag survives the separator between, so "dd/mm/yyyy hh:mm" becomes
            // "dd/MM/yyyy HH:mm".
            if (lastWasHour && len <= 2)
                out += len == 1 ? "m" : "mm";
            else
                out += QString(len, 'M');
            lastWasHour = false;
        } else if (c == 'n') {
            out += len == 1 ? "m" : "mm";
        } else if (c == 'd') {
            out += QString(qMin(len, 4), 'd');
        } else if (c == 'h') {
            out += len == 1 ? "H" : "HH";
            lastWasHour = true;
        } else if (c == 's') {
            out += len == 1 ? "s" : "ss";
        } else if (c == 'z') {
            out += "zzz";
        } else if (c.isLetter()) {
            // Other letters are quoted, or Qt could read them as its own codes, such as an AM/PM
            // mark.
            out += '\'' + format.mid(i, len) + '\'';
        } else {
            out += format.mid(i, len);
        }
        i += len;
    }
    return out;
}

QString formatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid())
        return QString();
    return QLocale::c().toString(value, qtDateFormat(format));
}

QString floatToStr(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Very large or small values come back with an exponent; they are written again with 15
    // decimals and stripped of trailing zeros, so 1e-7 becomes 0.0000001.
    if (text.contains('e'))
        text = QString::number(value, 'f', 15).remove(QRegularExpression("\\.?0+$"));
    return text.replace('.', settings().decimalSeparator);
}

QString dateToStr(const QDate& value) {
    return formatDateTime(settings().shortDateFormat, QDateTime(value, QTime(0, 0)));
}

QString dateTimeToStr(const QDateTime& value) {
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return dateToStr(value.date());
    return formatDateTime(settings().shortDateFormat + ' ' + settings().longTimeFormat, value);
}

QDate strToDate(const QString& text) {
    const QString format = qtDateFormat(settings().shortDateFormat);
    QDate date = QLocale::c().toDate(text.trimmed(), format);
    if (!date.isValid()) {
        // A two-digit year typed where four are expected, the way users do.
        QString shortYear = format;
        shortYear.replace("yyyy", "yy");
        date = QLocale::c().toDate(text.trimmed(), shortYear);
        // Qt puts two-digit years in the 1900s. Years before 1950 move on a century: 24 becomes
        // 2024, while 75 stays 1975.
        if (date.isValid() && date.year() < 1950)
            date = date.addYears(100);
    }
    if (!date.isValid())
        throw std::invalid_argument(("'" + text + "' is not a valid date").toStdString());
    return date;
}

} // namespace kolva::format
