#include "platform/db/sqltext.h"

namespace kolva::db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// The server's reading: any non-ASCII character counts as a letter in a name.
bool isTagStart(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c.unicode() >= 0x80;
}

bool isTagChar(QChar c) {
    return isTagStart(c) || (c >= '0' && c <= '9');
}

// A "$" after one of these continues an identifier instead of opening a quote.
bool isIdentifierChar(QChar c) {
    return isTagChar(c) || c == '$';
}

// Block comments nest, as the server reads them.
qsizetype commentEnd(const QString& s, qsizetype i) {
    int depth = 0;
    for (qsizetype j = i; j + 1 < s.size(); ++j) {
        if (s.at(j) == '/' && s.at(j + 1) == '*') {
            ++depth;
            ++j;
        } else if (s.at(j) == '*' && s.at(j + 1) == '/') {
            ++j;
            if (--depth == 0)
                return j + 1;
        }
    }
    return s.size();
}

// E'...': backslashes escape, the quote too.
bool escapeString(const QString& s, qsizetype quote) {
    return quote > 0 && (s.at(quote - 1) == 'E' || s.at(quote - 1) == 'e') &&
           (quote == 1 || !isIdentifierChar(s.at(quote - 2)));
}

qsizetype quotedEnd(const QString& s, qsizetype i, bool backslashes) {
    const QChar quote = s.at(i);
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (backslashes && s.at(j) == '\\') {
            ++j;
        } else if (s.at(j) == quote) {
            if (j + 1 < s.size() && s.at(j + 1) == quote)
                ++j;
            else
                return j + 1;
        }
    }
    return s.size();
}

// Index just past a literal, identifier or comment that starts at i, or i when none does.
qsizetype skipOpaque(const QString& s, qsizetype i, bool afterIdentifier, bool afterParameter) {
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == '\'' || c == '"')
        return quotedEnd(s, i, c == '\'' && !afterParameter && escapeString(s, i));
    if (c == '-' && next == '-') {
        const qsizetype end = s.indexOf('\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == '/' && next == '*')
        return commentEnd(s, i);
    if (c == '$' && !afterIdentifier) {
        qsizetype j = i + 1;
        if (j < n && isTagStart(s.at(j)))
            while (j < n && isTagChar(s.at(j)))
                ++j;
        if (j < n && s.at(j) == '$') {
            const QString tag = s.mid(i, j - i + 1);
            const qsizetype end = s.indexOf(tag, j + 1);
            return end < 0 ? n : end + tag.size();
        }
    }
    return i;
}

bool isAsciiDigit(QChar c) {
    return c >= '0' && c <= '9';
}

qsizetype nameEnd(const QString& sql, qsizetype i) {
    while (i < sql.size() && isNameChar(sql.at(i)))
        ++i;
    return i;
}

qsizetype digitsEnd(const QString& sql, qsizetype i) {
    while (i < sql.size() && isAsciiDigit(sql.at(i)))
        ++i;
    return i;
}

qsizetype placeholderIndex(ParsedSql& out, const QString& name) {
    for (qsizetype k = 0; k < out.names.size(); ++k)
        if (out.names.at(k).compare(name, Qt::CaseInsensitive) == 0)
            return k;
    out.names.append(name);
    return out.names.size() - 1;
}

} // namespace

ParsedSql parseSql(const QString& sql) {
    ParsedSql out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Just past the last parameter: a "$" there opens a quote, as after "$1" for the server.
    qsizetype parameterEnd = -1;
    while (i < n) {
        const bool afterIdentifier = i > 0 && i != parameterEnd && isIdentifierChar(sql.at(i - 1));
        // An "E" ending a parameter's name makes no E'...' string of the quote after it.
        const qsizetype skipped = skipOpaque(sql, i, afterIdentifier, i == parameterEnd);
        const QChar c = sql.at(i);
        qsizetype j = i + 1;
        if (skipped != i) {
            j = skipped;
        } else if (c == ':' && j < n && sql.at(j) == ':') {
            ++j;
        } else if (c == '$' && !afterIdentifier && j < n && isAsciiDigit(sql.at(j))) {
            j = parameterEnd = digitsEnd(sql, j);
        } else if (c == ':' && j < n && isNameChar(sql.at(j))) {
            j = parameterEnd = nameEnd(sql, j);
            const qsizetype index = placeholderIndex(out, sql.mid(i + 1, j - i - 1));
            // A placeholder touching an identifier would be read as part of it.
            if (!out.text.isEmpty() && isIdentifierChar(out.text.back()))
                out.text += ' ';
            out.text += '$' + QString::number(index + 1);
            if (j < n && sql.at(j) != '$' && isIdentifierChar(sql.at(j)))
                out.text += ' ';
            i = j;
            continue;
        }
        out.text += QStringView(sql).mid(i, j - i);
        i = j;
    }
    return out;
}

} // namespace kolva::db
