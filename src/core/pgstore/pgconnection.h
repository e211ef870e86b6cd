#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

// What the database server refused or could not do, in Spanish (ISO 8859-1), with the server's own words.
class EDatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One value sent with a statement; nothing is SQL's NULL.
using SqlValue = std::optional<std::string>;

// The rows a statement gave back, as text; a NULL reads as "".
class SqlRows
{
public:
    explicit SqlRows(pg_result *result);
    ~SqlRows();
    SqlRows(SqlRows &&other) noexcept;
    SqlRows(const SqlRows &) = delete;
    SqlRows &operator=(const SqlRows &) = delete;
    SqlRows &operator=(SqlRows &&) = delete;

    int count() const;
    std::string text(int row, int column) const;
    bool isNull(int row, int column) const;
    // The number of rows the statement changed (UPDATE, DELETE, INSERT).
    int changed() const;

private:
    pg_result *m_result;
};

// A connection to the shop's database, by a libpq connection string ("host=/run/postgresql dbname=tienda",
// "postgresql://caja@servidor/tienda", "service=tienda"): no password is ever held here, libpq finds it in the
// user's password or service file. The program's texts are ISO 8859-1 and the database's UTF-8: the server
// converts at this connection's edge.
class SqlConnection
{
public:
    // Throws EDatabaseError when the server cannot be reached or refuses the connection.
    explicit SqlConnection(const std::string &address);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Runs one statement with its values sent apart from its text ($1, $2...), never spliced into it.
    SqlRows run(const std::string &statement, const std::vector<SqlValue> &values = {});
    // Runs statements that take no values, several separated by ';'.
    void runScript(const std::string &script);

private:
    SqlRows checked(pg_result *result);

    pg_conn *m_connection = nullptr;
};

// A transaction: committed by commit(), rolled back when left without it (an exception on the way).
class SqlTransaction
{
public:
    explicit SqlTransaction(SqlConnection &connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    SqlConnection &m_connection;
    bool m_open = true;
};
