#pragma once

#include "platform/report/pipeline.h"

namespace kolva::db {
class Field;
class Query;
} // namespace kolva::db

namespace kolva::report {

// Prints the rows of a query; fields print their display text (display format applied).
// The query is opened on the first read when it is not open yet; while the report reads it,
// its controls stay still, and afterwards it is back on the row it was on.
class QueryPipeline final : public Pipeline {
public:
    explicit QueryPipeline(db::Query& query)
        : m_query(query) {}

    void beginRead() override;
    void endRead() override;
    void first() override;
    void next() override;
    [[nodiscard]] bool eof() const override;
    [[nodiscard]] QVariant value(const QString& name) const override;
    [[nodiscard]] QString text(const QString& name) const override;

private:
    [[nodiscard]] db::Field& field(const QString& name) const;

    db::Query& m_query;
    int m_savedRow = -1;
};

} // namespace kolva::report
