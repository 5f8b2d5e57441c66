/*
 * Finds the parts of a statement that PostgreSQL reads as opaque (quotes, dollar quotes and
 * comments) and the ":name" parameters outside them. The functions that return spans or parameters
 * rest on scan(), which walks the text once and asks spanEnd() at each position it stops at
 * whether a span begins there. Positions are QString indexes, a span's end lies just past its last
 * character, and nothing is kept between calls.
 */
#include "pglexer.h"

namespace pglexer {

namespace {

bool asciiLetter(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool tagStart(QChar c) {
    return asciiLetter(c) || c == '_' || c.unicode() >= 0x80;
}

bool tagChar(QChar c) {
    return tagStart(c) || (c >= '0' && c <= '9');
}

// Returns the index past the closing quote, stepping over doubled ones: in 'a''b' the pair at 2
// and 3 is skipped and the quote at 5 ends the span at 6. Unclosed text runs to the end and leaves
// closed as the caller set it.
qsizetype quoted(const QString& s, qsizetype i, QChar q, bool backslashes, bool& closed) {
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (backslashes && s.at(j) == '\\') {
            ++j;
            continue;
        }
        if (s.at(j) != q)
            continue;
        if (j + 1 < s.size() && s.at(j + 1) == q) {
            ++j;
            continue;
        }
        closed = true;
        return j + 1;
    }
    return s.size();
}

qsizetype blockComment(const QString& s, qsizetype i, bool& closed) {
    int depth = 0;
    for (qsizetype j = i; j + 1 < s.size(); ++j) {
        if (s.at(j) == '/' && s.at(j + 1) == '*') {
            ++depth;
            ++j;
        } else if (s.at(j) == '*' && s.at(j + 1) == '/') {
            ++j;
            if (--depth == 0) {
                closed = true;
                return j + 1;
            }
        }
    }
    return s.size();
}

// End of the span starting at i, or i when none starts there.
qsizetype spanEnd(const QString& s, qsizetype i, bool afterIdent, bool afterParameter,
                  bool& closed) {
    const QChar c = s.at(i);
    const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
    closed = false;
    if (c == '\'') {
        // Backslashes escape in E'...' alone, and the E must stand by itself: in name'x' it ends
        // an identifier. After a parameter such as :e it belongs to the name.
        const bool escapes = !afterParameter && i > 0 &&
                             (s.at(i - 1) == 'e' || s.at(i - 1) == 'E') &&
                             !(i > 1 && identChar(s.at(i - 2)));
        return quoted(s, i, c, escapes, closed);
    }
    if (c == '"')
        return quoted(s, i, c, false, closed);
    if (c == '-' && next == '-') {
        const qsizetype end = s.indexOf('\n', i);
        closed = end >= 0;
        return end < 0 ? s.size() : end + 1;
    }
    if (c == '/' && next == '*')
        return blockComment(s, i, closed);
    if (c == '$' && !afterIdent) {
        qsizetype j = i + 1;
        // The tag may be empty, as in $$, but cannot start with a digit, so $1$ is no opening
        // mark.
        if (j < s.size() && tagStart(s.at(j)))
            while (j < s.size() && tagChar(s.at(j)))
                ++j;
        if (j < s.size() && s.at(j) == '$') {
            const QString tag = s.mid(i, j - i + 1);
            const qsizetype end = s.indexOf(tag, j + 1);
            closed = end >= 0;
            return end < 0 ? s.size() : end + tag.size();
        }
    }
    return i;
}

bool nameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

bool digit(QChar c) {
    return c >= '0' && c <= '9';
}

struct Scan {
    QList<Span> spans;
    QList<qsizetype> parameters;
};

// One pass: spans, ":name" parameters and the server's own "$n" ones; a "$" right after a
// parameter opens a quote, elsewhere only when no identifier runs into it.
Scan scan(const QString& s) {
    Scan out;
    qsizetype parameterEnd = -1;
    for (qsizetype i = 0; i < s.size();) {
        // The character before parameterEnd belongs to a parameter, not an identifier, so in
        // $1$$x$$ the dollar at 2 opens a quote.
        const bool afterIdent = i > 0 && i != parameterEnd && identChar(s.at(i - 1));
        bool closed = false;
        const qsizetype end = spanEnd(s, i, afterIdent, i == parameterEnd, closed);
        const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
        if (end != i) {
            out.spans.append({i, end, closed});
            i = end;
        } else if (s.at(i) == ':' && next == ':') {
            // A cast: both colons are skipped, or x::int would yield a parameter named int.
            i += 2;
        } else if ((s.at(i) == ':' && nameChar(next)) ||
                   (s.at(i) == '$' && !afterIdent && digit(next))) {
            if (s.at(i) == ':')
                out.parameters.append(i);
            const bool named = s.at(i) == ':';
            ++i;
            while (i < s.size() && (named ? nameChar(s.at(i)) : digit(s.at(i))))
                ++i;
            parameterEnd = i;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

bool identChar(QChar c) {
    return tagChar(c) || c == '$';
}

QList<Span> opaqueSpans(const QString& sql) {
    return scan(sql).spans;
}

QList<qsizetype> parameterPositions(const QString& sql) {
    return scan(sql).parameters;
}

// Leaves the positions out, so statements can be compared after a rewrite has shifted their spans.
QStringList spanTexts(const QString& sql) {
    QStringList texts;
    for (const Span& span : opaqueSpans(sql))
        texts.append(sql.mid(span.begin, span.end - span.begin));
    return texts;
}

} // namespace pglexer
