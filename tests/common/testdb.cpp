/*
 * Finds the run's cluster from the environment and gives a test a database cloned from the
 * template kolva. Cluster::get reads the target and owner password once per process;
 * ScratchDatabase logs in to postgres to create the clone, then keeps an owner connection to it
 * until its destructor drops it.
 */
#include "testdb.h"

#include "platform/db/query.h"

#include <QFile>
#include <QProcess>
#include <QUuid>

#include <stdexcept>

namespace kolva::test {

namespace {

std::unique_ptr<db::Database> ownerDatabase(const QString& dbname) {
    const Cluster& c = Cluster::get();
    auto d = std::make_unique<db::Database>();
    d->setParams({"SERVER NAME=" + c.target + " dbname=" + dbname, "USER NAME=" + c.ownerUser,
                  "PASSWORD=" + c.ownerPassword});
    d->open();
    return d;
}

} // namespace

const Cluster& Cluster::get() {
    // If the lambda throws, the static stays unset and the next call tries again.
    static const Cluster cluster = [] {
        const QString dir = qEnvironmentVariable("KOLVA_TEST_CLUSTER");
        if (dir.isEmpty())
            throw std::runtime_error(
                "KOLVA_TEST_CLUSTER and KOLVADB must be set (run through ctest)");
        return at(dir);
    }();
    return cluster;
}

Cluster Cluster::at(const QString& dir) {
    const QString tool = qEnvironmentVariable("KOLVADB");
    if (tool.isEmpty())
        throw std::runtime_error("KOLVADB must be set (run through ctest)");
    QProcess p;
    p.start(tool, {dir, "conninfo"});
    p.waitForFinished();
    QString target = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // host=/tmp port=5433 dbname=kolva becomes host=/tmp port=5433, so callers can append a dbname
    // of their own.
    target.remove(QRegularExpression("\\s*dbname=\\S+"));
    QFile pw(dir + "/owner.pass");
    if (!pw.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the cluster's owner password in " +
                                 dir.toStdString());
    return Cluster{target, "kolva_owner", QString::fromUtf8(pw.readAll()).trimmed()};
}

ScratchDatabase::ScratchDatabase()
    : m_name("t_" + QUuid::createUuid().toString(QUuid::Id128).left(16)) {
    // PostgreSQL refuses to copy a template that has other sessions, so the clone is made from
    // postgres.
    auto admin = ownerDatabase("postgres");
    for (int attempt = 0;; ++attempt) {
        try {
            admin->execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE kolva").arg(m_name));
            break;
        } catch (const db::DatabaseError& e) {
            // Another test cloning the template at the same moment holds it briefly.
            if (attempt > 50 || e.sqlState() != "55006")
                throw;
            // Attempts 0 to 50 wait here, about 5.1 s in all, before attempt 51 rethrows.
            QThread::msleep(100);
        }
    }
    m_db = ownerDatabase(m_name);
}

ScratchDatabase::~ScratchDatabase() {
    try {
        // Its own session goes first; FORCE ends those a test left open.
        m_db.reset();
        ownerDatabase("postgres")
            ->execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
    } catch (...) {
        // The cluster is thrown away at the end of the run anyway.
    }
}

QString ScratchDatabase::target() const {
    return Cluster::get().target + " dbname=" + m_name;
}

QStringList ScratchDatabase::paramsFor(const QString& user, const QString& password) const {
    return {"SERVER NAME=" + target(), "USER NAME=" + user, "PASSWORD=" + password};
}

QString ScratchDatabase::scalar(const QString& sql) {
    const db::Result r = m_db->execute(sql);
    // No row and NULL both give an empty string, so a test cannot tell them apart.
    return r.rowCount() > 0 && !r.isNullAt(0, 0) ? r.stringAt(0, 0) : QString();
}

} // namespace kolva::test
