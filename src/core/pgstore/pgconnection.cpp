/*
 * Runs SQL through libpq and turns its status codes into EDatabaseError. Both run() and
 * runScript() hand their raw result to checked(), which wraps it in a SqlRows, so the result is
 * freed whether the statement succeeded or not. SqlTransaction sends BEGIN, COMMIT and ROLLBACK
 * over a SqlConnection it only refers to, so the connection must outlive it.
 */
#include "core/pgstore/pgconnection.h"

#include <libpq-fe.h>

#include <utility>

namespace {

// libpq's messages may take several lines ("...failed\n\tIs the server running...\n"); the user sees one.
std::string serverWords(const char *message)
{
    std::string words;
    for (const char *c = message ? message : ""; *c; ++c) {
        const bool blank = *c == '\n' || *c == '\t' || *c == ' ';
        // A run of blanks becomes one space and leading ones are dropped: "failed\n\tIs" gives
        // "failed Is".
        if (!blank)
            words += *c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

} // namespace

SqlRows::SqlRows(pg_result *result)
    : m_result(result)
{
}

SqlRows::~SqlRows()
{
    PQclear(m_result);
}

// The moved-from object is left with null, which PQclear ignores, so the result is freed once.
SqlRows::SqlRows(SqlRows &&other) noexcept
    : m_result(std::exchange(other.m_result, nullptr))
{
}

int SqlRows::count() const
{
    return PQntuples(m_result);
}

std::string SqlRows::text(int row, int column) const
{
    return std::string(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

bool SqlRows::isNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column);
}

int SqlRows::changed() const
{
    const char *count = PQcmdTuples(m_result);
    return *count ? std::stoi(count) : 0;
}

SqlConnection::SqlConnection(const std::string &address)
    : m_connection(PQconnectdb(address.c_str()))
{
    if (!m_connection || PQstatus(m_connection) != CONNECTION_OK) {
        // A constructor that throws gets no destructor call, so the connection is closed here,
        // after its message has been copied.
        const std::string cause = serverWords(PQerrorMessage(m_connection));
        PQfinish(m_connection);
        throw EDatabaseError("No se puede conectar con la base de datos: " + cause);
    }
    if (PQsetClientEncoding(m_connection, "LATIN1") != 0) {
        const std::string cause = serverWords(PQerrorMessage(m_connection));
        PQfinish(m_connection);
        throw EDatabaseError("La base de datos no acepta textos en ISO 8859-1: " + cause);
    }
    try {
        runScript("SET DateStyle TO ISO"); // dates come back as AAAA-MM-DD whatever the server's own settings
    } catch (...) {
        PQfinish(m_connection);
        throw;
    }
}

SqlConnection::~SqlConnection()
{
    PQfinish(m_connection);
}

SqlRows SqlConnection::run(const std::string &statement, const std::vector<SqlValue> &values)
{
    // The array borrows the strings in values, which stay alive through the call; a null pointer
    // is sent as NULL, and the last 0 asks for results as text.
    std::vector<const char *> texts;
    texts.reserve(values.size());
    for (const SqlValue &value : values)
        texts.push_back(value ? value->c_str() : nullptr);
    return checked(PQexecParams(
        m_connection, statement.c_str(), static_cast<int>(texts.size()), nullptr, texts.data(), nullptr, nullptr, 0));
}

void SqlConnection::runScript(const std::string &script)
{
    checked(PQexec(m_connection, script.c_str()));
}

SqlRows SqlConnection::checked(pg_result *result)
{
    // Owning the result before looking at its status lets the throw below free it. A null result
    // reads as a fatal error, and its cause is then on the connection.
    SqlRows rows(result);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return rows;
    const char *detail = result ? PQresultErrorMessage(result) : PQerrorMessage(m_connection);
    throw EDatabaseError("La base de datos no hizo lo pedido: " + serverWords(detail));
}

SqlTransaction::SqlTransaction(SqlConnection &connection)
    : m_connection(connection)
{
    m_connection.runScript("BEGIN");
}

SqlTransaction::~SqlTransaction()
{
    if (!m_open)
        return;
    try {
        m_connection.runScript("ROLLBACK");
    } catch (const EDatabaseError &) {
        // A lost connection has rolled the transaction back already.
    }
}

void SqlTransaction::commit()
{
    m_connection.runScript("COMMIT");
    // Reached only when COMMIT succeeded; after a failure the destructor still sends ROLLBACK.
    m_open = false;
}
