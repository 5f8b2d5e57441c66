#pragma once

#include <QString>
#include <QStringList>

namespace kolva::db {

// A statement with its ":name" parameters turned into libpq's "$n" placeholders.
struct ParsedSql {
    QString text;
    // Distinct names in order of first occurrence; "$n" is names[n-1]. A name that occurs
    // several times (in any letter case) maps to one placeholder.
    QStringList names;
};

// Skips string literals, quoted identifiers, comments, dollar-quoted bodies and "::" casts.
[[nodiscard]] ParsedSql parseSql(const QString& sql);

} // namespace kolva::db
