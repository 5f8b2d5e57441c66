#pragma once

#include <QStringList>

namespace kolva::db {

// The statements that store a query's cached changes. Parameters name the record's fields;
// "OLD_" before a field name takes the value as it was fetched.
struct UpdateSql {
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    // A change that touches no row means someone else changed or removed it meanwhile.
    bool checkRowsAffected = true;
};

} // namespace kolva::db
