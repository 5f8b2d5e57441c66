// The named-parameter scanner: ":name" becomes "$n" exactly where the server reads code, and
// nothing else of the statement changes.
#include "fuzzcheck.h"
#include "pglexer.h"
#include "platform/db/sqltext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using kolva::db::ParsedSql;
using kolva::db::parseSql;

namespace {

bool nameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

void checkNames(const ParsedSql& parsed) {
    for (qsizetype k = 0; k < parsed.names.size(); ++k) {
        const QString& name = parsed.names.at(k);
        FUZZ_CHECK(!name.isEmpty(), "empty name");
        for (QChar c : name)
            FUZZ_CHECK(nameChar(c), name);
        for (qsizetype m = 0; m < k; ++m)
            FUZZ_CHECK(parsed.names.at(m).compare(name, Qt::CaseInsensitive) != 0, name);
    }
}

// Walks the statement and its rewritten text side by side: they differ only where ":name"
// became "$n" (with a blank kept between it and an adjacent identifier), n naming the same
// name in any letter case, new names numbered in order.
struct Placeholder {
    qsizetype in;  // the ":" in the statement
    qsizetype out; // the "$" in the rewritten text
    qsizetype end; // just past its digits
};

QList<Placeholder> placeholders(const QString& sql, const ParsedSql& parsed) {
    const QString& out = parsed.text;
    QList<Placeholder> at;
    qsizetype used = 0;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < sql.size()) {
        if (j < out.size() && sql.at(i) == out.at(j)) {
            ++i;
            ++j;
            continue;
        }
        FUZZ_CHECK(sql.at(i) == ':', "text changed at " + QString::number(i) + ": " + out);
        if (j < out.size() && out.at(j) == ' ')
            ++j;
        FUZZ_CHECK(j < out.size() && out.at(j) == '$', out);
        qsizetype k = ++j;
        while (k < out.size() && out.at(k).isDigit())
            ++k;
        bool ok = false;
        const qsizetype n = out.mid(j, k - j).toLongLong(&ok);
        FUZZ_CHECK(ok && n >= 1 && n <= used + 1 && n <= parsed.names.size(), out);
        used = std::max(used, n);
        qsizetype e = i + 1;
        while (e < sql.size() && nameChar(sql.at(e)))
            ++e;
        const QString name = sql.mid(i + 1, e - i - 1);
        FUZZ_CHECK(name.compare(parsed.names.at(n - 1), Qt::CaseInsensitive) == 0, name);
        at.append({i, j - 1, k});
        i = e;
        j = k;
        if (j < out.size() && out.at(j) == ' ' && (i >= sql.size() || sql.at(i) != ' '))
            ++j;
    }
    FUZZ_CHECK(j == out.size(), "text added at the end: " + out);
    FUZZ_CHECK(used == parsed.names.size(), "a name without a placeholder");
    return at;
}

// Each "$n" is a parameter token for the server, not part of an identifier or a quote.
void checkTokens(const QString& out, const QList<Placeholder>& at) {
    const auto spans = pglexer::opaqueSpans(out);
    for (const Placeholder& p : at) {
        for (const pglexer::Span& span : spans)
            FUZZ_CHECK(p.out < span.begin || p.out >= span.end, "inside a quote: " + out);
        FUZZ_CHECK(p.out == 0 || !pglexer::identChar(out.at(p.out - 1)), "glued before: " + out);
        FUZZ_CHECK(p.end == out.size() || out.at(p.end) == '$' ||
                       !pglexer::identChar(out.at(p.end)),
                   "glued after: " + out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParsedSql parsed = parseSql(sql);
    checkNames(parsed);
    const QList<Placeholder> at = placeholders(sql, parsed);
    QList<qsizetype> starts;
    for (const Placeholder& p : at)
        starts.append(p.in);
    FUZZ_CHECK(starts == pglexer::parameterPositions(sql), "parameters differ from the server's "
                                                           "reading: " +
                                                               parsed.text);
    checkTokens(parsed.text, at);
    FUZZ_CHECK(pglexer::spanTexts(parsed.text) == pglexer::spanTexts(sql),
               "literals or comments changed: " + parsed.text);
    const ParsedSql again = parseSql(parsed.text);
    FUZZ_CHECK(again.names.isEmpty() && again.text == parsed.text, parsed.text);
    return 0;
}
