/*
 * Turns a failed libpq answer into the exception class that fits it. raise() copies message,
 * SQLSTATE and detail into Qt strings, so the exception outlives the result, then chooses by
 * connection state first and SQLSTATE second.
 */
#include "platform/db/errors.h"

#include <libpq-fe.h>

namespace kolva::db {

DatabaseError::DatabaseError(const QString& message, const QString& sqlState,
                             const QString& statement, const QString& detail)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlState(sqlState)
    , m_statement(statement)
    , m_detail(detail) {}

QString DatabaseError::technicalText() const {
    QString text = m_message;
    if (!m_detail.isEmpty())
        text += "\n" + m_detail;
    if (!m_sqlState.isEmpty())
        text += "\nSQLSTATE: " + m_sqlState;
    if (!m_statement.isEmpty())
        text += "\n" + m_statement;
    return text;
}

void DatabaseError::raise(const pg_result* result, const pg_conn* conn, const QString& statement) {
    auto field = [result](int code) {
        // libpq returns null for a field the error lacks, which becomes an empty string here.
        const char* v = result ? PQresultErrorField(result, code) : nullptr;
        return v ? QString::fromUtf8(v) : QString();
    };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    // Errors made by libpq itself may carry no separate fields, so the result's whole text is
    // tried next, then the connection's.
    if (message.isEmpty() && result)
        message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty() && conn)
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (message.isEmpty())
        message = QStringLiteral("unknown database error");
    const QString state = field(PG_DIAG_SQLSTATE);
    const QString detail = field(PG_DIAG_MESSAGE_DETAIL);
    // Tested before any code, so a broken connection is reported as lost even if the result names
    // another error.
    if (conn && PQstatus(conn) != CONNECTION_OK)
        throw ConnectionLost(message, state.isEmpty() ? QStringLiteral("08006") : state, statement,
                             detail);
    if (state.startsWith("08"))
        throw ConnectionError(message, state, statement, detail);
    // Exact codes must come before the "23" prefix, which would swallow them; 23502, for example,
    // falls through to IntegrityError.
    if (state == "23505")
        throw UniqueViolation(message, state, statement, detail);
    if (state == "23503")
        throw ForeignKeyViolation(message, state, statement, detail);
    if (state.startsWith("23"))
        throw IntegrityError(message, state, statement, detail);
    throw DatabaseError(message, state, statement, detail);
}

UsageError::UsageError(const QString& message)
    : std::logic_error(message.toStdString()) {}

} // namespace kolva::db
