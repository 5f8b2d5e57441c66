/*
 * Wraps a libpq result in shared ownership and reads it by row and column. The two counts and
 * affectedRows() give 0 when no result is held, while the other accessors pass the pointer
 * straight on.
 */
#include "platform/db/result.h"

#include <libpq-fe.h>

namespace kolva::db {

Result::Result(pg_result* result)
    : m_result(result, [](pg_result* r) { PQclear(r); }) {}

int Result::rowCount() const {
    return m_result ? PQntuples(m_result.get()) : 0;
}
int Result::columnCount() const {
    return m_result ? PQnfields(m_result.get()) : 0;
}
QString Result::columnName(int column) const {
    return QString::fromUtf8(PQfname(m_result.get(), column));
}
unsigned Result::columnType(int column) const {
    return PQftype(m_result.get(), column);
}
int Result::columnModifier(int column) const {
    return PQfmod(m_result.get(), column);
}
bool Result::isNullAt(int row, int column) const {
    return PQgetisnull(m_result.get(), row, column) != 0;
}
// The pointer leads into the result's own memory, so it holds only while some copy of this object
// lives.
const char* Result::textAt(int row, int column) const {
    return PQgetvalue(m_result.get(), row, column);
}
int Result::lengthAt(int row, int column) const {
    return PQgetlength(m_result.get(), row, column);
}
// A NULL yields an empty string here; isNullAt() tells the two apart.
QString Result::stringAt(int row, int column) const {
    return QString::fromUtf8(textAt(row, column), lengthAt(row, column));
}
int Result::affectedRows() const {
    return m_result ? QByteArray(PQcmdTuples(m_result.get())).toInt() : 0;
}

} // namespace kolva::db
