#pragma once

// A PostgreSQL server of the test program's own, standard C++ only, so core tests and window tests share it.

#include <string>

// A server started in a temporary folder as an unprivileged user (when the tests run as the superuser, the
// "postgres" user, else "nobody"), listening only on a Unix socket in that folder: no TCP, nothing of the
// machine's own servers touched, no password. It is stopped and its folder removed when the test program ends;
// the server of a test program killed before that is stopped by the next one that starts a server.
class PrivatePgServer
{
public:
    // The test program's one server, started on first use (initdb costs seconds); nullptr when PostgreSQL's
    // programs are not installed, for the test to skip. Throws std::runtime_error with the server's log when
    // they are but the server does not start.
    static PrivatePgServer *shared();

    // A new empty database (UTF-8), by its libpq connection string.
    std::string freshDatabase();
    // The connection string of a database of this server.
    std::string address(const std::string &database) const;

    ~PrivatePgServer();
    PrivatePgServer(const PrivatePgServer &) = delete;
    PrivatePgServer &operator=(const PrivatePgServer &) = delete;

private:
    PrivatePgServer(std::string binaries);
    void start();
    // Runs a PostgreSQL program as the server's user; its exit status.
    int runAsServerUser(const std::string &command) const;

    std::string m_binaries; // the folder of initdb and pg_ctl
    std::string m_folder; // the socket's folder, and the data under data/
    std::string m_user; // empty: the process's own
    int m_databases = 0;
};
