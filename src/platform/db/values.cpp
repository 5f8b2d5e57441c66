/*
 * Converts values between the server's text form and Qt types, in both directions. For reading,
 * fieldTypeOf() maps a column's type OID to a field type, and decodeValue() parses the text by
 * that type. For writing, BoundValues turns a list of variants into the parallel arrays of a
 * parameterised call. Dates pass through DateTimeText on the way in and dateText() on the way out,
 * and both use infiniteDate(), so an infinite date survives the round trip.
 */
#include "platform/db/values.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace kolva::db {

namespace {

// Type OIDs of pg_type that the layer tells apart.
enum : unsigned {
    OidBool = 16,
    OidBytea = 17,
    OidChar = 18,
    OidInt8 = 20,
    OidInt2 = 21,
    OidInt4 = 23,
    OidText = 25,
    OidOid = 26,
    OidFloat4 = 700,
    OidFloat8 = 701,
    OidBpchar = 1042,
    OidVarchar = 1043,
    OidDate = 1082,
    OidTime = 1083,
    OidTimestamp = 1114,
    OidTimestamptz = 1184,
    OidNumeric = 1700,
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the server's ISO text of a date or timestamp within its length: "[Y]YYYY-MM-DD"
// [" HH:MM:SS[.ffffff]"] [zone "+HH[:MM[:SS]]"] [" BC"], or "infinity" / "-infinity".
// The zone is dropped: the module works in local times.
class DateTimeText {
public:
    DateTimeText(const char* text, int length)
        : m_text(text, length) {}

    [[nodiscard]] QDateTime read() {
        if (m_text == "infinity")
            return QDateTime(infiniteDate(true), QTime(0, 0));
        if (m_text == "-infinity")
            return QDateTime(infiniteDate(false), QTime(0, 0));
        // The declarators run left to right, each moving m_pos on. A missing separator or short
        // number gives -1, which makes the date invalid and the result a null QDateTime.
        const int year = number(0), month = expect('-') ? number(2) : -1,
                  day = expect('-') ? number(2) : -1;
        QTime time(0, 0);
        // The space may introduce a time or "BC", so the colon two characters on decides:
        // "10:30:00" has one there, "BC" does not. The space is consumed either way.
        if (expect(' ') && m_pos + 2 < m_text.size() && m_text[m_pos + 2] == ':')
            time = readTime();
        skipZone();
        const bool bc = m_text.sliced(qMin(m_pos, m_text.size())).trimmed() == "BC";
        // Qt counts 1 BC as year -1; the server writes it as "0001 BC".
        const QDate date(bc ? -year : year, month, day);
        return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    }

private:
    QTime readTime() {
        const int h = number(2), m = expect(':') ? number(2) : -1,
                  sec = expect(':') ? number(2) : -1;
        int ms = 0;
        if (expect('.')) {
            const qsizetype from = m_pos;
            const int frac = number(0);
            const qsizetype digits = m_pos - from;
            // Scales the fraction to milliseconds: ".5" gives 5 * 100 = 500, ".25" gives 25 * 10 =
            // 250, and ".123456" keeps its first three digits, 123.
            ms = digits >= 3 ? int(m_text.sliced(from, 3).toByteArray().toInt())
                             : frac * (digits == 1 ? 100 : 10);
        }
        return QTime(h, m, sec, ms);
    }
    void skipZone() {
        if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
            ++m_pos;
            while (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || m_text[m_pos] == ':'))
                ++m_pos;
        }
    }
    bool expect(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Reads digits (exactly `width` of them, or all that follow when width is 0).
    int number(int width) {
        qint64 value = 0;
        qsizetype n = 0;
        // The value limit stops after at most nine significant digits, so the result fits an int.
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]) && (width == 0 || n < width) &&
               value < 100000000) {
            value = value * 10 + (m_text[m_pos++] - '0');
            ++n;
        }
        return n == 0 || (width && n != width) ? -1 : int(value);
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    QByteArrayView m_text;
    // Moves only forward, so one object serves for one read().
    qsizetype m_pos = 0;
};

// The date back in the server's ISO text, the forms read() takes included.
QByteArray dateText(const QDate& date) {
    if (date == infiniteDate(true))
        return "infinity";
    if (date == infiniteDate(false))
        return "-infinity";
    // Year -44 comes out as "0044-03-15 BC", the form read() turns back into -44.
    const int year = date.year();
    return QString::asprintf("%04d-%02d-%02d%s", qAbs(year), date.month(), date.day(),
                             year < 0 ? " BC" : "")
        .toLatin1();
}

// Whole numbers as integers, so integer columns take them ("1e+06" they would refuse).
QByteArray numberText(double value) {
    // Below this limit a double holds each whole number exactly and the cast to qint64 cannot
    // overflow. 1000000.0 becomes "1000000", while 0.1 takes the shortest text that reads back as
    // the same double.
    if (std::trunc(value) == value && std::abs(value) < 9.0e15)
        return QByteArray::number(qint64(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray timestampText(const QDateTime& value) {
    const QByteArray date = dateText(value.date());
    // Matches both signs of infinity, which take no time after them.
    if (date.endsWith("infinity"))
        return date;
    const QByteArray time = value.time().toString("HH:mm:ss.zzz").toLatin1();
    // The era has to follow the time, so it is cut off and put back: "0044-03-15 BC" becomes
    // "0044-03-15 10:00:00.000 BC".
    return date.endsWith(" BC") ? date.chopped(3) + ' ' + time + " BC" : date + ' ' + time;
}

} // namespace

QDate infiniteDate(bool future) {
    // Just outside the server's own date range, so no real date is ever taken for one.
    return future ? QDate(5874898, 1, 1) : QDate(-4714, 1, 1);
}

FieldType fieldTypeOf(unsigned oid) {
    switch (oid) {
    case OidBool:
        return FieldType::Boolean;
    case OidBytea:
        return FieldType::Blob;
    case OidInt2:
    case OidInt4:
    case OidInt8:
    case OidOid:
        return FieldType::Integer;
    case OidFloat4:
    case OidFloat8:
    case OidNumeric:
        return FieldType::Float;
    case OidDate:
        return FieldType::Date;
    case OidTime:
        return FieldType::Time;
    case OidTimestamp:
    case OidTimestamptz:
        return FieldType::DateTime;
    case OidChar:
    case OidText:
    case OidBpchar:
    case OidVarchar:
        return FieldType::String;
    // Types not listed above are kept as the text the server sent.
    default:
        return FieldType::String;
    }
}

QByteArray decodeBytea(const char* text, int length) {
    // Hex format: two digits make one byte, so "\x4f4b" has length 6 and gives 2 bytes. Escape
    // format cannot start this way, as a backslash there is followed by another one or by an octal
    // digit.
    if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
        QByteArray out;
        out.resize((length - 2) / 2);
        for (int i = 2, o = 0; i + 1 < length; i += 2, ++o)
            out[o] = char(hexDigit(text[i]) * 16 + hexDigit(text[i + 1]));
        return out;
    }
    // Escape format (bytea_output = escape): octal escapes and doubled backslashes.
    QByteArray out;
    for (int i = 0; i < length; ++i) {
        // Tested before the octal case, which would otherwise take the second backslash for a
        // digit.
        if (text[i] == '\\' && i + 1 < length && text[i + 1] == '\\') {
            out.append('\\');
            ++i;
        } else if (text[i] == '\\' && i + 3 < length) {
            // Three octal digits make a byte: "\101" is 1 * 64 + 0 * 8 + 1 = 65.
            out.append(
                char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')));
            i += 3;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

// Sees only text and length, so it cannot tell NULL from an empty value; the caller has to test
// for NULL first.
QVariant decodeValue(FieldType type, const char* text, int length) {
    switch (type) {
    case FieldType::Integer:
        return QByteArray::fromRawData(text, length).toLongLong();
    case FieldType::Float: {
        bool ok = false;
        const double v = QByteArray::fromRawData(text, length).toDouble(&ok);
        // Text that does not parse as a double is kept as a string, so a Float column can yield a
        // QString.
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(text, length));
    }
    case FieldType::Boolean:
        return length > 0 && text[0] == 't';
    case FieldType::Date:
        return DateTimeText(text, length).read().date();
    case FieldType::DateTime:
        return DateTimeText(text, length).read();
    case FieldType::Time:
        // The first eight characters are the whole seconds; "08:15:30.25" reads as 08:15:30.
        return QTime::fromString(QString::fromLatin1(text, qMin(length, 8)), "HH:mm:ss");
    case FieldType::Blob:
        return decodeBytea(text, length);
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return QString::fromUtf8(text, length);
}

// Entry i of each array describes parameter i. The defaults mean SQL NULL (null pointer), text
// format (0) and a type left for the server to infer (0). The pointers lead into m_data, so they
// must not outlive this object.
BoundValues::BoundValues(const QVariantList& values) {
    const auto n = size_t(values.size());
    m_data.resize(n);
    m_pointers.assign(n, nullptr);
    m_lengths.assign(n, 0);
    m_formats.assign(n, 0);
    m_types.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = values.at(qsizetype(i));
        if (v.isNull())
            continue;
        QByteArray data;
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            data = v.toByteArray();
            // Binary format sends the bytes unescaped, with the length marking their end. An empty
            // array is still bound as a zero-length value, unlike empty text below.
            m_formats[i] = 1;
            m_types[i] = OidBytea;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // The type stays 0, so the same text can serve an integer, numeric or floating column.
            data = numberText(v.toDouble());
            break;
        case QMetaType::Bool:
            // The server reads "1" and "0" for boolean columns as well as for integer ones.
            data = v.toBool() ? "1" : "0";
            break;
        case QMetaType::QDate:
            data = dateText(v.toDate());
            m_types[i] = OidDate;
            break;
        case QMetaType::QDateTime:
            data = timestampText(v.toDateTime());
            m_types[i] = OidTimestamp;
            break;
        case QMetaType::QTime:
            data = v.toTime().toString("HH:mm:ss").toLatin1();
            m_types[i] = OidTime;
            break;
        default:
            data = v.toString().toUtf8();
            if (data.isEmpty())
                continue; // empty text is NULL, as the ERP has always stored it
        }
        // Stored first, so that the pointer and length are taken from the copy that stays alive.
        m_data[i] = data;
        m_pointers[i] = m_data[i].constData();
        m_lengths[i] = int(m_data[i].size());
    }
}

} // namespace kolva::db
