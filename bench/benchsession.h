#pragma once

// What the benchmarks that open screens share: a logged-in session of the library's data
// module, the process's memory, and the raw libpq run of a statement a screen sent.

#include "benchlibpq.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "session/U_Datamodule_Library.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariantList>

#include <libpq-fe.h>
#include <malloc.h>

#include <memory>
#include <stdexcept>

namespace benchsession {

struct Login {
    QString target;
    QString user;
    QString password;
    int company = 0; // the session's company; 0: every company
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

struct Memory {
    double rssKb = 0;
    double peakRssKb = 0; // since the process started or resetPeak()
    double heapBytes = 0; // in use: arena plus mmapped blocks
};

inline double statusKb(const QByteArray& status, const char* key) {
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

inline Memory memoryNow() {
    Memory m;
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        m.rssKb = statusKb(text, "VmRSS:");
        m.peakRssKb = statusKb(text, "VmHWM:");
    }
    const struct mallinfo2 info = mallinfo2();
    m.heapBytes = double(info.uordblks + info.hblkhd);
    return m;
}

// Starts the peak RSS afresh from the current RSS (Linux: "5" into clear_refs).
inline bool resetPeak() {
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The library's data module logged in as one user, as the host's session would be.
class Session final {
public:
    explicit Session(const Login& login)
        : m_module(std::make_unique<TDataModule_Library>()) {
        m_module->Database1.setParams({"SERVER NAME=" + login.target, "USER NAME=" + login.user,
                                       "PASSWORD=" + login.password,
                                       "DEFAULT COMPANY=" + QString::number(login.company)});
        DataModule_Library = m_module.get();
        m_module->Database1.open();
    }
    ~Session() {
        DataModule_Library = nullptr;
        m_module.reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    std::unique_ptr<TDataModule_Library> m_module;
};

using Connection = benchlibpq::Connection;

// A plain libpq session of the login, beside the module's.
inline Connection connect(const Login& login) {
    return benchlibpq::login(login.target, login.user, login.password);
}

// A statement with "$n" placeholders and its values through PQexecParams, types left to the
// server as a PREPARE leaves them.
inline Result rawExec(PGconn* conn, const QString& sql, const QVariantList& values) {
    const kolva::db::BoundValues bound(values);
    Result r(PQexecParams(conn, sql.toUtf8().constData(), bound.count(), nullptr, bound.values(),
                          bound.lengths(), bound.formats(), 0),
             &PQclear);
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    return r;
}

} // namespace benchsession
