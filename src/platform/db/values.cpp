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

QDateTime parseTimestamp(const QString& text) {
    // ISO output: "2026-12-15 10:20:30[.ffffff][+tz]"; the zone is dropped (local times).
    QString t = text.left(19);
    QDateTime v = QDateTime::fromString(t, "yyyy-MM-dd HH:mm:ss");
    if (!v.isValid())
        v = QDateTime(QDate::fromString(text.left(10), "yyyy-MM-dd"), QTime(0, 0));
    const qsizetype dot = text.indexOf('.', 19);
    if (v.isValid() && dot == 19) {
        qsizetype end = dot + 1;
        while (end < text.size() && text.at(end).isDigit())
            ++end;
        const QString frac = (text.mid(dot + 1, end - dot - 1) + "000").left(3);
        v = v.addMSecs(frac.toInt());
    }
    return v;
}

// Whole numbers as integers, so integer columns take them ("1e+06" they would refuse).
QByteArray numberText(double value)
{
    if (std::trunc(value) == value && std::abs(value) < 9.0e15)
        return QByteArray::number(qint64(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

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
    default:
        return FieldType::String;
    }
}

QByteArray decodeBytea(const char* text, int length) {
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
        if (text[i] == '\\' && i + 1 < length && text[i + 1] == '\\') {
            out.append('\\');
            ++i;
        } else if (text[i] == '\\' && i + 3 < length) {
            out.append(
                char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')));
            i += 3;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

QVariant decodeValue(FieldType type, const char* text, int length) {
    switch (type) {
    case FieldType::Integer:
        return QByteArray::fromRawData(text, length).toLongLong();
    case FieldType::Float: {
        bool ok = false;
        const double v = QByteArray::fromRawData(text, length).toDouble(&ok);
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(text, length));
    }
    case FieldType::Boolean:
        return length > 0 && text[0] == 't';
    case FieldType::Date:
        return QDate::fromString(QString::fromLatin1(text, 10), "yyyy-MM-dd");
    case FieldType::DateTime:
        return parseTimestamp(QString::fromLatin1(text, length));
    case FieldType::Time:
        return QTime::fromString(QString::fromLatin1(text, qMin(length, 8)), "HH:mm:ss");
    case FieldType::Blob:
        return decodeBytea(text, length);
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return QString::fromUtf8(text, length);
}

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
            m_formats[i] = 1;
            m_types[i] = OidBytea;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            data = numberText(v.toDouble());
            break;
        case QMetaType::Bool:
            data = v.toBool() ? "1" : "0";
            break;
        case QMetaType::QDate:
            data = v.toDate().toString("yyyy-MM-dd").toLatin1();
            m_types[i] = OidDate;
            break;
        case QMetaType::QDateTime:
            data = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz").toLatin1();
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
        m_data[i] = data;
        m_pointers[i] = m_data[i].constData();
        m_lengths[i] = int(m_data[i].size());
    }
}

} // namespace kolva::db
