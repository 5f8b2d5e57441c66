#pragma once

#include "platform/db/values.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace kolva::db {

class Query;

// One column of a query, read and written on the query's current record. Its settings
// (label, format, visibility) survive reopening the query.
class Field final {
public:
    Field(Query& query, QString name);

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] FieldType type() const { return m_type; }
    [[nodiscard]] int index() const { return m_index; }
    // Declared length of a text column, 0 when unlimited.
    [[nodiscard]] int size() const { return m_size; }
    [[nodiscard]] bool isBlob() const { return m_type == FieldType::Blob; }
    [[nodiscard]] Query& dataSet() const { return m_query; }

    [[nodiscard]] QVariant value() const;
    // The value as fetched from the database (null for a record inserted here).
    [[nodiscard]] QVariant oldValue() const;
    [[nodiscard]] bool isNull() const { return value().isNull(); }
    // Converted to the field's type; an empty text is stored as null.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    // Whether this field was assigned in the current edit.
    [[nodiscard]] bool isModified() const;

    [[nodiscard]] QString asString() const { return textOf(value()); }
    // Any value of this field in the form asString gives.
    [[nodiscard]] QString textOf(const QVariant& value) const;
    [[nodiscard]] qlonglong asInteger() const { return value().toLongLong(); }
    [[nodiscard]] double asFloat() const { return value().toDouble(); }
    [[nodiscard]] bool asBoolean() const;
    [[nodiscard]] QDate asDate() const;
    [[nodiscard]] QDateTime asDateTime() const;
    [[nodiscard]] QByteArray asBytes() const { return value().toByteArray(); }
    // Text typed by the user, read with the session's separators and date format.
    void setAsString(const QString& text);

    // The text a grid or label shows: the display format applied, or the default form.
    [[nodiscard]] QString displayText() const;
    // The text an edit box shows: no thousands separators, no display format.
    [[nodiscard]] QString editText() const;

    void loadFromFile(const QString& path);
    void saveToFile(const QString& path) const;

    QString displayLabel;
    QString displayFormat;
    QString editMask;
    int displayWidth = 0;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    std::function<void(Field&)> onChange;

private:
    friend class Query;
    void bind(FieldType type, int index, int size);

    Query& m_query;
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    int m_index = -1;
    int m_size = 0;
};

// The variant of a field's type for a value of any type; throws std::invalid_argument
// with a message for the user when the value cannot be one.
[[nodiscard]] QVariant coerceValue(FieldType type, const QVariant& value);

} // namespace kolva::db
