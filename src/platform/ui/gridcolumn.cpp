/*
 * Turns a query's field values into the text a grid cell shows or its editor starts with, and
 * answers the yes/no questions grids ask about a column or value. The functions keep no state and
 * read a row by its number. A field index out of range and a null value both end as empty text, so
 * such a cell stays blank instead of failing.
 */
#include "platform/ui/gridcolumn.h"

#include "platform/db/query.h"
#include "platform/format/formats.h"

namespace kolva::ui {

namespace {

QString defaultText(db::FieldType type, const QVariant& v) {
    switch (type) {
    case db::FieldType::Float:
        return format::floatToStr(v.toDouble());
    case db::FieldType::Date:
        return format::dateToStr(v.toDate());
    case db::FieldType::DateTime:
        return format::dateTimeToStr(v.toDateTime());
    case db::FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// A plain date becomes midnight of that day, so one formatter serves both date types.
QDateTime asDateTime(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

} // namespace

// The column's format wins over the field's; with neither, the type's default form is used. Only
// numbers and dates take a format: a text or Boolean field shows its default form even when one is
// set.
QString cellText(const db::Query& query, int row, int fieldIndex, const QString& format) {
    if (fieldIndex < 0 || fieldIndex >= query.fieldCount())
        return QString();
    const QVariant v = query.valueAt(row, fieldIndex);
    if (v.isNull())
        return QString();
    const db::Field& field = query.field(fieldIndex);
    const QString& fmt = format.isEmpty() ? field.displayFormat : format;
    if (fmt.isEmpty())
        return defaultText(field.type(), v);
    switch (field.type()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return format::formatFloat(fmt, v.toDouble());
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return format::formatDateTime(fmt, asDateTime(v));
    default:
        return defaultText(field.type(), v);
    }
}

QString cellEditText(const db::Query& query, int row, int fieldIndex) {
    if (fieldIndex < 0 || fieldIndex >= query.fieldCount())
        return QString();
    const QVariant v = query.valueAt(row, fieldIndex);
    return v.isNull() ? QString() : defaultText(query.field(fieldIndex).type(), v);
}

// Text is compared first, then both sides as numbers: "1.0" and "1" differ as text but match as
// numbers. Null is never ticked, even if the checked value is empty.
bool isCheckedValue(const QVariant& value, const QString& checkedValue) {
    if (value.isNull())
        return false;
    const QString text = value.toString();
    if (text == checkedValue)
        return true;
    bool valueIsNumber = false;
    bool checkedIsNumber = false;
    const double a = text.toDouble(&valueIsNumber);
    const double b = checkedValue.toDouble(&checkedIsNumber);
    return valueIsNumber && checkedIsNumber && a == b;
}

bool isNumericField(const db::Query& query, int fieldIndex) {
    if (fieldIndex < 0 || fieldIndex >= query.fieldCount())
        return false;
    const db::FieldType type = query.field(fieldIndex).type();
    return type == db::FieldType::Integer || type == db::FieldType::Float;
}

// The shown text is compared, not the value: under a two-decimal format 1.001 and 1.004 look alike
// and pass together.
bool matchesFilter(const ColumnFilter& filter, const QString& text) {
    switch (filter.kind) {
    case ColumnFilter::Kind::Blanks:
        return text.isEmpty();
    case ColumnFilter::Kind::NonBlanks:
        return !text.isEmpty();
    case ColumnFilter::Kind::Value:
        break;
    }
    return text == filter.text;
}

} // namespace kolva::ui
