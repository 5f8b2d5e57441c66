#pragma once

#include "platform/db/database.h"
#include "platform/db/errors.h"

#include <QString>
#include <QtTest>

#include <memory>

namespace kolva::test {

// The run's throwaway cluster: its connection target (no database) and owner password.
struct Cluster {
    QString target;
    QString ownerUser;
    QString ownerPassword;
    static const Cluster& get();
    // The cluster the cluster tool keeps in `dir`.
    static Cluster at(const QString& dir);
};

// A database of its own for one test, cloned from the loaded demo database and dropped
// afterwards, with a connection to it as the cluster's owner.
class ScratchDatabase final {
public:
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    [[nodiscard]] const QString& name() const { return m_name; }
    // "host=... port=... dbname=..." of this database.
    [[nodiscard]] QString target() const;
    // Owner's connection, opened by the data-access layer itself.
    [[nodiscard]] db::Database& db() { return *m_db; }
    // Parameter lines for a Database that logs in as the given user.
    [[nodiscard]] QStringList paramsFor(const QString& user, const QString& password) const;
    // One value of a statement run as the owner, as text (empty for NULL).
    QString scalar(const QString& sql);

private:
    QString m_name;
    std::unique_ptr<db::Database> m_db;
};

} // namespace kolva::test

// Runs a step that talks to the database; on a server error the test fails with the
// server's message and SQLSTATE instead of an unexplained exception.
#define KOLVA_DB(statement)                                                                        \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
        } catch (const kolva::db::DatabaseError& e_) {                                             \
            QFAIL(qPrintable(QStringLiteral("database error: ") + e_.technicalText()));            \
        }                                                                                          \
    } while (false)
