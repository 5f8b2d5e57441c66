#pragma once

#include <QString>

#include <stdexcept>

struct pg_result;
struct pg_conn;

namespace kolva::db {

// An error the database server (or the way to it) reported. Carries the server's message,
// its SQLSTATE and the statement that failed, so the screens can tell a lost connection
// from a constraint.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, const QString& sqlState, const QString& statement = {},
                  const QString& detail = {});

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const QString& sqlState() const { return m_sqlState; }
    [[nodiscard]] const QString& statement() const { return m_statement; }
    [[nodiscard]] const QString& detail() const { return m_detail; }
    // Message, detail, SQLSTATE and statement: what a support person needs.
    [[nodiscard]] QString technicalText() const;

    // Throws the most specific error for a failed result (never returns).
    [[noreturn]] static void raise(const pg_result* result, const pg_conn* conn,
                                   const QString& statement);

private:
    QString m_message;
    QString m_sqlState;
    QString m_statement;
    QString m_detail;
};

// The server cannot be reached, refused the login, or the connection broke.
class ConnectionError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A session that was open broke (the server ended it, or the way to it failed): nothing
// sent on it reaches the server any more.
class ConnectionLost final : public ConnectionError {
public:
    using ConnectionError::ConnectionError;
};

// The server asked for the password and refused the login with the one given.
class AuthenticationFailed final : public ConnectionError {
public:
    using ConnectionError::ConnectionError;
};

// A login that had to prove its password did not: the server let the user in without
// asking for one.
class PasswordNotChecked final : public ConnectionError {
public:
    using ConnectionError::ConnectionError;
};

class IntegrityError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class UniqueViolation : public IntegrityError {
public:
    using IntegrityError::IntegrityError;
};

class ForeignKeyViolation : public IntegrityError {
public:
    using IntegrityError::IntegrityError;
};

// Misuse of the data-access layer by the program (no such field, wrong state, ...).
class UsageError : public std::logic_error {
public:
    explicit UsageError(const QString& message);
};

} // namespace kolva::db
