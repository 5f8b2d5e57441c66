#pragma once

#include <QString>

#include <memory>

struct pg_result;

namespace kolva::db {

// Owner of one libpq result; copies share it, the last one frees it.
class Result {
public:
    Result() = default;
    explicit Result(pg_result* result);

    [[nodiscard]] bool isNull() const { return !m_result; }
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int columnCount() const;
    [[nodiscard]] QString columnName(int column) const;
    [[nodiscard]] unsigned columnType(int column) const;
    [[nodiscard]] int columnModifier(int column) const;
    [[nodiscard]] bool isNullAt(int row, int column) const;
    [[nodiscard]] const char* textAt(int row, int column) const;
    [[nodiscard]] int lengthAt(int row, int column) const;
    [[nodiscard]] QString stringAt(int row, int column) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    [[nodiscard]] int affectedRows() const;
    [[nodiscard]] pg_result* get() const { return m_result.get(); }

private:
    std::shared_ptr<pg_result> m_result;
};

} // namespace kolva::db
