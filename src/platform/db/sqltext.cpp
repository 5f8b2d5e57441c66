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

// Index just past a literal, identifier or comment that starts at i, or i when none does.
qsizetype skipOpaque(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == '\'' || c == '"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s.at(j) == c) {
                if (j + 1 < n && s.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == '-' && next == '-') {
        const qsizetype end = s.indexOf('\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == '/' && next == '*') {
        const qsizetype end = s.indexOf("*/", i + 2);
        return end < 0 ? n : end + 2;
    }
    if (c == '$' && (i == 0 || !isIdentifierChar(s.at(i - 1)))) {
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

} // namespace

ParsedSql parseSql(const QString& sql) {
    ParsedSql out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipOpaque(sql, i);
        if (skipped != i) {
            out.text += sql.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == ':' && i + 1 < n && sql.at(i + 1) == ':') {
            out.text += "::";
            i += 2;
            continue;
        }
        if (c == ':' && i + 1 < n && isNameChar(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            qsizetype index = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k) {
                if (out.names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            out.text += '$' + QString::number(index + 1);
            i = j;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

} // namespace kolva::db
