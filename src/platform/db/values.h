#pragma once

#include <QByteArray>
#include <QDate>
#include <QVariant>

#include <vector>

namespace kolva::db {

enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Time, Blob };

[[nodiscard]] FieldType fieldTypeOf(unsigned oid);
// The server's text form of a value into the variant of the field's type.
[[nodiscard]] QVariant decodeValue(FieldType type, const char* text, int length);
[[nodiscard]] QByteArray decodeBytea(const char* text, int length);
// The dates that stand for the server's 'infinity' (future) and '-infinity'; they travel back
// to the server as those words.
[[nodiscard]] QDate infiniteDate(bool future);

// Parameter values in the form libpq's exec functions take. Null variants and empty texts
// travel as SQL NULL (the ERP stores an empty text as null); byte arrays as binary bytea.
class BoundValues {
public:
    explicit BoundValues(const QVariantList& values);

    [[nodiscard]] int count() const { return int(m_data.size()); }
    [[nodiscard]] const unsigned* types() const { return m_types.data(); }
    [[nodiscard]] const char* const* values() const { return m_pointers.data(); }
    [[nodiscard]] const int* lengths() const { return m_lengths.data(); }
    [[nodiscard]] const int* formats() const { return m_formats.data(); }

private:
    std::vector<QByteArray> m_data;
    std::vector<const char*> m_pointers;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
    std::vector<unsigned> m_types;
};

} // namespace kolva::db
