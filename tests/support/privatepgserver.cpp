#include "support/privatepgserver.h"

#include "core/pgstore/pgconnection.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// The bin folder of the newest PostgreSQL installed as Debian installs it; empty when there is none.
std::string findBinaries()
{
    std::string newest;
    int newestVersion = 0;
    std::error_code missing;
    for (const auto &entry : std::filesystem::directory_iterator("/usr/lib/postgresql", missing)) {
        const std::filesystem::path bin = entry.path() / "bin";
        const int version = std::atoi(entry.path().filename().c_str());
        if (std::filesystem::exists(bin / "initdb", missing) && version > newestVersion) {
            newest = bin.string();
            newestVersion = version;
        }
    }
    return newest;
}

// The user the server runs as when the tests run as the superuser, who may not run it.
std::string unprivilegedUser()
{
    return getpwnam("postgres") ? "postgres" : "nobody";
}

std::string fileText(const std::string &name)
{
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

PrivatePgServer *PrivatePgServer::shared()
{
    static std::unique_ptr<PrivatePgServer> server;
    if (!server) {
        const std::string binaries = findBinaries();
        if (binaries.empty())
            return nullptr;
        server.reset(new PrivatePgServer(binaries));
        server->start();
    }
    return server.get();
}

PrivatePgServer::PrivatePgServer(std::string binaries)
    : m_binaries(std::move(binaries))
{
    // Short: a socket's path may not be longer than about 100 bytes.
    std::string pattern = "/tmp/zeltrav-pg-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    if (geteuid() == 0) {
        m_user = unprivilegedUser();
        const passwd *user = getpwnam(m_user.c_str());
        if (!user || chown(m_folder.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot give " + m_folder + " to " + m_user);
    }
}

void PrivatePgServer::start()
{
    // initdb's output is written by this process, the server's log by the server's user.
    const std::string data = m_folder + "/data", setupLog = m_folder + "/initdb.log", log = m_folder + "/server.log";
    if (runAsServerUser(
            "initdb -D " + data + " -U zeltrav -E UTF8 --locale=C -A trust --no-sync >" + setupLog + " 2>&1")
        != 0)
        throw std::runtime_error("initdb failed:\n" + fileText(setupLog));
    // Durability is not under test here: without syncing, a test's transactions cost what its statements do.
    const std::string options = "-c listen_addresses='' -c unix_socket_directories='" + m_folder
        + "' -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    if (runAsServerUser("pg_ctl -D " + data + " -l " + log + " -w -o \"" + options + "\" start >/dev/null 2>&1") != 0)
        throw std::runtime_error("the PostgreSQL server did not start:\n" + fileText(log));
}

PrivatePgServer::~PrivatePgServer()
{
    if (std::filesystem::exists(m_folder + "/data/postmaster.pid"))
        runAsServerUser("pg_ctl -D " + m_folder + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

int PrivatePgServer::runAsServerUser(const std::string &command) const
{
    const std::string program = m_binaries + "/" + command;
    return std::system((m_user.empty() ? program : "runuser -u " + m_user + " -- " + program).c_str());
}

std::string PrivatePgServer::address(const std::string &database) const
{
    return "host=" + m_folder + " user=zeltrav dbname=" + database;
}

std::string PrivatePgServer::freshDatabase()
{
    const std::string name = "prueba" + std::to_string(++m_databases);
    SqlConnection(address("postgres")).runScript("CREATE DATABASE " + name);
    return address(name);
}
