/*
 * Gives typed access to one column of a query's current record and converts between stored values,
 * typed text and display text. A Field keeps no column value itself: reads and writes go to the
 * query with the column index set by bind(), so one object follows the cursor and later
 * reopenings. Assignments pass through coerceValue(), which turns text into the column's type, and
 * the query then takes the value only in edit or insert mode. Reading for display goes the
 * opposite way, through textOf() or the display format.
 */
#include "platform/db/field.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/format/formats.h"

#include <QFile>

#include <stdexcept>

namespace kolva::db {

namespace {

[[noreturn]] void notA(const QString& text, const char* what) {
    throw std::invalid_argument(
        QStringLiteral("'%1' não é %2 válido").arg(text, QString::fromUtf8(what)).toStdString());
}

double parseNumber(const QString& text) {
    // Typed numbers use the session's separators; thousands separators are optional.
    QString t = text.trimmed();
    // The thousands separator must go before the decimal separator becomes a point. With '.' for
    // thousands and ',' for decimals, "1.234,5" becomes "1234,5" and then 1234.5; in the reverse
    // order the new point would be removed too, giving 12345.
    t.remove(format::settings().thousandSeparator);
    t.replace(format::settings().decimalSeparator, '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        notA(text, "um valor numérico");
    return v;
}

} // namespace

QVariant coerceValue(FieldType type, const QVariant& value) {
    if (value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    // Empty text means no value for every type, strings included. Text made only of blanks is not
    // empty: a String column keeps it, while a numeric one rejects it because trimming leaves
    // nothing to parse.
    if (isText && value.toString().isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Unknown:
        return value.toString();
    case FieldType::Integer: {
        if (isText) {
            bool ok = false;
            const qlonglong v = value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                notA(value.toString(), "um valor inteiro");
            return v;
        }
        return value.toLongLong();
    }
    case FieldType::Float:
        return isText ? parseNumber(value.toString()) : value.toDouble();
    case FieldType::Boolean:
        if (isText)
            return value.toString() == "1" ||
                   value.toString().compare("true", Qt::CaseInsensitive) == 0 ||
                   value.toString().compare("S", Qt::CaseInsensitive) == 0;
        return value.toBool();
    case FieldType::Date:
        if (isText)
            return format::strToDate(value.toString());
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        return value.toDate();
    case FieldType::DateTime:
        if (isText)
            return QDateTime(format::strToDate(value.toString()), QTime(0, 0));
        // A bare date becomes midnight of that day, the same rule asDateTime() applies when
        // reading.
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        return value.toDateTime();
    case FieldType::Time:
        return value.toTime();
    case FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

Field::Field(Query& query, QString name)
    : m_query(query)
    , m_name(std::move(name)) {}

// Query::bindFields() calls this on each open. Before the first call m_index is -1, for which the
// query returns null.
void Field::bind(FieldType type, int index, int size) {
    m_type = type;
    m_index = index;
    m_size = size;
}

QVariant Field::value() const {
    return m_query.currentValue(m_index);
}

QVariant Field::oldValue() const {
    return m_query.currentOldValue(m_index);
}

void Field::setValue(const QVariant& value) {
    if (readOnly)
        throw UsageError(QStringLiteral("Field '%1' cannot be modified").arg(m_name));
    // Conversion comes first, so a value that cannot be converted throws and leaves the edit
    // buffer as it was.
    m_query.setCurrentValue(m_index, coerceValue(m_type, value));
}

bool Field::isModified() const {
    return m_query.currentModified(m_index);
}

QString Field::textOf(const QVariant& v) const {
    if (v.isNull())
        return QString();
    switch (m_type) {
    case FieldType::Float:
        return format::floatToStr(v.toDouble());
    case FieldType::Date:
        return format::dateToStr(v.toDate());
    case FieldType::DateTime:
        return format::dateTimeToStr(v.toDateTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString() == "1" || v.toString().compare("S", Qt::CaseInsensitive) == 0;
    return v.toBool();
}

QDate Field::asDate() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

void Field::setAsString(const QString& text) {
    setValue(text);
}

QString Field::displayText() const {
    const QVariant v = value();
    if (v.isNull() || displayFormat.isEmpty())
        return asString();
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::Float:
        return format::formatFloat(displayFormat, v.toDouble());
    case FieldType::Date:
    case FieldType::DateTime:
        // Plain dates are widened by asDateTime(), so one formatter serves both types and a date
        // shows 00:00 if the format asks for a time.
        return format::formatDateTime(displayFormat, asDateTime());
    default:
        return asString();
    }
}

QString Field::editText() const {
    return asString();
}

void Field::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo %1").arg(path).toStdString());
    // The bytes are converted like any other value: a Blob column keeps them unchanged, a String
    // column decodes them to text.
    setValue(file.readAll());
}

void Field::saveToFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
    const QByteArray data = asBytes();
    // Writing fewer bytes than the value holds counts as failure. A null value writes zero bytes
    // and leaves an empty file.
    if (file.write(data) != data.size())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
}

} // namespace kolva::db
