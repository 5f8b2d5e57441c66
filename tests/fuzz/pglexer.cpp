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
qsizetype spanEnd(const QString& s, qsizetype i, bool& closed) {
    const QChar c = s.at(i);
    const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
    const bool afterIdent = i > 0 && identChar(s.at(i - 1));
    closed = false;
    if (c == '\'') {
        const bool escapes = i > 0 && (s.at(i - 1) == 'e' || s.at(i - 1) == 'E') &&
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

} // namespace

bool identChar(QChar c) {
    return tagChar(c) || c == '$';
}

QList<Span> opaqueSpans(const QString& sql) {
    QList<Span> spans;
    for (qsizetype i = 0; i < sql.size();) {
        bool closed = false;
        const qsizetype end = spanEnd(sql, i, closed);
        if (end == i) {
            ++i;
            continue;
        }
        spans.append({i, end, closed});
        i = end;
    }
    return spans;
}

QList<qsizetype> parameterPositions(const QString& sql) {
    QList<qsizetype> found;
    for (qsizetype i = 0; i < sql.size();) {
        bool closed = false;
        const qsizetype end = spanEnd(sql, i, closed);
        if (end != i) {
            i = end;
        } else if (sql.at(i) == ':' && i + 1 < sql.size() && sql.at(i + 1) == ':') {
            i += 2;
        } else if (sql.at(i) == ':' && i + 1 < sql.size() && nameChar(sql.at(i + 1))) {
            found.append(i);
            ++i;
            while (i < sql.size() && nameChar(sql.at(i)))
                ++i;
        } else {
            ++i;
        }
    }
    return found;
}

QStringList spanTexts(const QString& sql) {
    QStringList texts;
    for (const Span& span : opaqueSpans(sql))
        texts.append(sql.mid(span.begin, span.end - span.begin));
    return texts;
}

} // namespace pglexer
