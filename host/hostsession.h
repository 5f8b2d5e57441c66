#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

struct pg_conn;

// The ERP client's own database session, as the host opens it before it loads the module.
class HostSession final {
public:
    struct Settings {
        QString server; // libpq target without user or password
        QString user;
        QString password;
        int company = 1;
        int language = 1;
        QString timeZone; // for trying the module's clock check
    };

    explicit HostSession(const Settings& settings);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    [[nodiscard]] pg_conn* handle() const { return m_conn; }
    // The rows the module reads when the host hands its connection over. Never a password.
    void writeSessionParameters();
    void exec(const char* sql, const QStringList& params = {});

private:
    Settings m_settings;
    pg_conn* m_conn = nullptr;
};

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
