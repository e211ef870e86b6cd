#include "support/privatepgserver.h"

#include "core/pgstore/pgconnection.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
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

// Runs a program of the folder `binaries` as `user` (empty: the process's own user); its exit status.
int runAs(const std::string &user, const std::string &binaries, const std::string &command)
{
    const std::string program = binaries + "/" + command;
    return std::system((user.empty() ? program : "runuser -u " + user + " -- " + program).c_str());
}

constexpr const char *kFolderPattern = "/tmp/zeltrav-pg-XXXXXX";
constexpr const char *kOwnerFile = "/test-program.pid";

// Stops the servers of test programs that were killed before they could stop their own (a timeout, SIGKILL), and
// removes their folders: no server outlives the test program that started it by more than the next test run.
void stopServersLeftBehind(const std::string &binaries)
{
    const std::string prefix = std::string(kFolderPattern).substr(5, 11); // "zeltrav-pg-"
    std::error_code unreadable;
    for (const auto &entry : std::filesystem::directory_iterator("/tmp", unreadable)) {
        if (!entry.path().filename().string().starts_with(prefix))
            continue;
        const pid_t owner = std::atoi(fileText(entry.path().string() + kOwnerFile).c_str());
        if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat folder;
        const passwd *user = ::stat(entry.path().c_str(), &folder) == 0 ? getpwuid(folder.st_uid) : nullptr;
        const std::string asUser = user && geteuid() == 0 && folder.st_uid != 0 ? user->pw_name : "";
        runAs(asUser, binaries, "pg_ctl -D " + entry.path().string() + "/data -m immediate -w stop >/dev/null 2>&1");
        std::filesystem::remove_all(entry.path(), unreadable);
    }
}

} // namespace

PrivatePgServer *PrivatePgServer::shared()
{
    static std::unique_ptr<PrivatePgServer> server;
    if (!server) {
        const std::string binaries = findBinaries();
        if (binaries.empty())
            return nullptr;
        stopServersLeftBehind(binaries);
        server.reset(new PrivatePgServer(binaries));
        server->start();
    }
    return server.get();
}

PrivatePgServer::PrivatePgServer(std::string binaries)
    : m_binaries(std::move(binaries))
{
    // Short: a socket's path may not be longer than about 100 bytes.
    std::string pattern = kFolderPattern;
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    std::ofstream(m_folder + kOwnerFile) << getpid();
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
    return runAs(m_user, m_binaries, command);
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
