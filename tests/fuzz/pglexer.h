#pragma once

#include <QList>
#include <QString>

// An independent reading of statement text by PostgreSQL's lexical rules (standard conforming
// strings on), used as the oracle the parameter scanner is compared against.
namespace pglexer {

// A string literal, quoted identifier, comment or dollar-quoted body: [begin, end).
struct Span {
    qsizetype begin;
    qsizetype end;
    bool closed;
};

// A character that continues an identifier for the server (so a "$" after it is no quote).
[[nodiscard]] bool identChar(QChar c);
// Read with ":name" and "$n" as parameters: a "$" right after one may open a quote.
[[nodiscard]] QList<Span> opaqueSpans(const QString& sql);
// Positions of ":name" parameters outside the spans, "::" read as a cast.
[[nodiscard]] QList<qsizetype> parameterPositions(const QString& sql);
// The spans' texts in order.
[[nodiscard]] QStringList spanTexts(const QString& sql);

} // namespace pglexer
