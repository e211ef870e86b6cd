/*
 * Runs a CUPS scheduler of the test's own in the folder of the socket that CUPS_SERVER names, with
 * a queue whose device drops each job into the subfolder salida. The constructor writes the files,
 * starts the scheduler, waits until the socket answers and adds the queue; a step that fails
 * leaves its reason in m_problem. CUPS_SERVER has to be set before, since the paths here and
 * lpadmin both depend on it. waitForJob then polls salida for the next job number, and the
 * destructor stops the scheduler before it empties the folder.
 */
#include "support/privateprintsystem.h"

#include "support/chromiumpdf.h"
#include "support/normaluser.h"
#include "support/testfiles.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char *const kScheduler = "/usr/sbin/cupsd";
const char *const kSystemServerBin = "/usr/lib/cups"; // Debian's filters and the scheduler's helpers
const char *const kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// Both the backend's file name and the scheme of the queue's address: CUPS finds the program by
// that scheme, and the script strips the same prefix from DEVICE_URI.
const char *const kDevice = "pdf-carpeta";

// The queue's device: each job as it reaches the printer (the PDF after the driver's filters, which apply the pages
// chosen) written into the folder its address names, with the job's title, copies and options beside it, one a line.
const char *const kDeviceScript = R"(#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct pdf-carpeta "Unknown" "PDF en una carpeta"'
    exit 0
fi
folder=${DEVICE_URI#pdf-carpeta:}
printf '%s\n%s\n%s\n' "$3" "$4" "$5" >"$folder/trabajo-$1.datos" || exit 1
cat "${6:--}" >"$folder/trabajo-$1.part" || exit 1
mv "$folder/trabajo-$1.part" "$folder/trabajo-$1.pdf"
)";

// cups-pdf's driver, told to hand the printer a PDF rather than PostScript: the PostScript of a page from the
// browser keeps no text that pdftotext can read back.
std::string pdfDriver()
{
    const std::string driver = ReadWholeFile(kPdfDriver);
    const size_t firstLine = driver.find('\n') + 1;
    // Goes in after the first line because a PPD must begin with its *PPD-Adobe line. The "-"
    // names no filter program: the PDF is passed on as it is.
    return driver.substr(0, firstLine) + "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"
        + driver.substr(firstLine);
}

bool writeText(const fs::path &file, const std::string &text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Without the flush, text still in the buffer could fail to reach the disk after the result
    // was taken.
    return static_cast<bool>(out.flush());
}

// The user and group the scheduler runs as: the test's own, or "nobody" for the superuser.
std::pair<std::string, std::string> schedulerUser()
{
    const uid_t userId = ::geteuid() == 0 ? kNobody : ::geteuid();
    const gid_t groupId = ::geteuid() == 0 ? kNoGroup : ::getegid();
    const struct passwd *user = ::getpwuid(userId);
    const struct group *group = ::getgrgid(groupId);
    return { user ? user->pw_name : std::to_string(userId), group ? group->gr_name : std::to_string(groupId) };
}

bool accepts(const std::string &socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds, so the zero from the initialisation stays
    // as the terminator.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

std::string socketPath()
{
    const char *server = std::getenv("CUPS_SERVER");
    return server ? server : "";
}

} // namespace

void PointPrintingAtPrivateSocket(const std::string &folder)
{
    ::setenv("CUPS_SERVER", (fs::path(folder) / "cups.sock").c_str(), 1);
    ::unsetenv("PRINTER"); // a default queue named by the environment
    ::unsetenv("LPDEST");
}

PrivatePrintSystem::PrivatePrintSystem()
{
    const std::string socket = socketPath();
    // CUPS_SERVER may also name a host: "localhost" does not begin with '/' and is refused here.
    // m_folder is then still empty, which keeps the destructor from removing anything.
    if (socket.empty() || socket.front() != '/' || !fs::is_directory(fs::path(socket).parent_path())) {
        m_problem = "CUPS_SERVER names no socket in a folder of the test's (the test main sets it)";
        return;
    }
    // From here on the destructor empties this folder, even when the scheduler never starts, so it
    // must hold nothing but the test's own files.
    m_folder = fs::path(socket).parent_path().string();
    if (!fs::exists(kScheduler)) {
        m_problem = std::string("no scheduler at ") + kScheduler;
        return;
    }
    // m_running speaks of the scheduler alone: when addQueue() fails it stays true, and m_problem
    // gives the reason.
    m_running = writeFiles() && start();
    if (m_running)
        addQueue();
}

PrivatePrintSystem::~PrivatePrintSystem()
{
    stop();
    if (m_folder.empty())
        return;
    std::error_code ignored;
    // Only the contents go: the folder existed before this object and stays.
    for (const fs::directory_entry &entry : fs::directory_iterator(m_folder, ignored))
        fs::remove_all(entry.path(), ignored);
}

bool PrivatePrintSystem::writeFiles()
{
    const fs::path root(m_folder);
    for (const char *folder : { "conf", "spool/temp", "cache", "state", "log", "bin/backend", "salida" })
        fs::create_directories(root / folder);
    // ServerBin is a single folder, so the system's helpers are linked into it, while bin/backend
    // is a real folder holding just this device.
    for (const char *folder : { "daemon", "filter", "notifier" })
        fs::create_directory_symlink(fs::path(kSystemServerBin) / folder, root / "bin" / folder);
    const auto [user, group] = schedulerUser();
    const std::string r = root.string();
    const bool written = writeText(root / "bin/backend" / kDevice, kDeviceScript)
        && writeText(root / "cups-files.conf",
            "ServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nTempDir " + r + "/spool/temp\nCacheDir " + r
                + "/cache\nStateDir " + r + "/state\nServerBin " + r + "/bin\nDataDir /usr/share/cups\n"
                + "DocumentRoot /usr/share/cups/doc-root\nAccessLog " + r + "/log/access_log\nErrorLog " + r
                + "/log/error_log\nPageLog " + r + "/log/page_log\nPrintcap " + r + "/printcap\nUser " + user
                + "\nGroup " + group + "\nSystemGroup " + group + "\nFileDevice No\n")
        && writeText(root / "conf/cupsd.conf",
            "Listen " + socketPath() + "\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\n"
                + "DefaultAuthType None\nLogLevel info\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                + "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    if (!written) {
        m_problem = "cannot write the scheduler's files in " + m_folder;
        return false;
    }
    // A file made by writeText has no execute bit, and the scheduler has to run this one.
    fs::permissions(root / "bin/backend" / kDevice, fs::perms(0755));
    // Comes after the last file is written, so that everything changes owner; the links to the
    // system's folders change owner themselves, not what they point to.
    if (::geteuid() == 0 && !GiveToNobody(m_folder)) {
        m_problem = "cannot give " + m_folder + " to nobody";
        return false;
    }
    return true;
}

bool PrivatePrintSystem::start()
{
    const std::string output = m_folder + "/log/cupsd.out";
    const std::string configuration = m_folder + "/conf/cupsd.conf";
    const std::string files = m_folder + "/cups-files.conf";
    const bool superuser = ::geteuid() == 0;
    // The paths are built before the fork, leaving the child little but system calls before execl.
    // The option -f keeps the scheduler in the foreground, so this process id stays the one that
    // waitpid and kill must address.
    m_scheduler = ::fork();
    if (m_scheduler == 0) {
        const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 1);
        ::dup2(log, 2);
        // The user goes last, since without the superuser's rights the groups could no longer be
        // changed. Unlike AsNormalUser, this gives up the real and saved ids too, so the scheduler
        // cannot go back.
        if (superuser && (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        ::execl(kScheduler, kScheduler, "-f", "-c", configuration.c_str(), "-s", files.c_str(), nullptr);
        ::_exit(127);
    }
    if (m_scheduler < 0) {
        m_problem = "cannot start the scheduler";
        return false;
    }
    // Waits about 10 s at most (200 tries of 50 ms). Each turn first checks whether the child has
    // ended, so a rejected configuration is reported at once, not after the whole wait.
    for (int tries = 0; tries < 200; ++tries) {
        int status = 0;
        if (::waitpid(m_scheduler, &status, WNOHANG) == m_scheduler) {
            m_scheduler = -1;
            m_problem = "the scheduler ended at once: " + logTail();
            return false;
        }
        if (accepts(socketPath()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_problem = "the scheduler does not answer on " + socketPath() + ": " + logTail();
    stop();
    return false;
}

void PrivatePrintSystem::stop()
{
    // Guards the kill below: a process id of 0 would signal the test's own process group, and -1
    // every process it may signal. It also makes a second stop() harmless.
    if (m_scheduler <= 0)
        return;
    ::kill(m_scheduler, SIGTERM);
    // SIGTERM gets about 10 s to work before SIGKILL; waitpid collects the child either way, so no
    // zombie remains.
    for (int tries = 0; tries < 200; ++tries) {
        if (::waitpid(m_scheduler, nullptr, WNOHANG) == m_scheduler) {
            m_scheduler = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(m_scheduler, SIGKILL);
    ::waitpid(m_scheduler, nullptr, 0);
    m_scheduler = -1;
}

bool PrivatePrintSystem::addQueue()
{
    if (!fs::exists(kPdfDriver)) {
        m_problem = std::string("the PDF printer's driver is not installed (printer-driver-cups-pdf): ") + kPdfDriver;
        return false;
    }
    if (!writeText(m_folder + "/conf/pdf.ppd", pdfDriver())) {
        m_problem = "cannot write the queue's driver in " + m_folder;
        return false;
    }
    const std::string log = m_folder + "/log/lpadmin.out";
    // lpadmin inherits CUPS_SERVER and so reaches the private scheduler. The place of -E matters:
    // after -p it enables the queue and lets it accept jobs, before it would ask for encryption.
    const std::string command = std::string("lpadmin -p ") + queue() + " -E -v " + kDevice + ":" + m_folder
        + "/salida -P " + shellQuoted(m_folder + "/conf/pdf.ppd") + " >" + shellQuoted(log) + " 2>&1";
    if (runCommand(command) == 0)
        return true;
    m_problem = "cannot add the queue: " + ReadWholeFile(log);
    return false;
}

bool PrivatePrintSystem::waitForJob(Job &job, int seconds)
{
    // Relies on the scheduler numbering its jobs from 1 without gaps: with two jobs seen, it waits
    // for trabajo-3.
    const std::string name = m_folder + "/salida/trabajo-" + std::to_string(m_jobsSeen + 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The device script renames the PDF into place as its last step, so once this name exists both
    // the PDF and its .datos file are complete.
    while (!fs::exists(name + ".pdf")) {
        if (std::chrono::steady_clock::now() > end) {
            m_problem = "no job arrived in " + std::to_string(seconds) + " s: " + logTail();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Counted only on arrival: after a timeout the next call waits for the same job again.
    ++m_jobsSeen;
    std::istringstream lines(ReadWholeFile(name + ".datos"));
    job.pdf = name + ".pdf";
    std::getline(lines, job.title);
    std::getline(lines, job.copies);
    std::getline(lines, job.options);
    return true;
}

std::string PrivatePrintSystem::logTail() const
{
    std::string tail;
    for (const char *log : { "/log/cupsd.out", "/log/error_log" }) {
        std::error_code ignored;
        if (!fs::exists(m_folder + log, ignored))
            continue;
        const std::string text = ReadWholeFile(m_folder + log);
        // Keeps the last 2000 bytes of each log: from 5000 bytes it starts at 3000, while a log of
        // 1500 is taken whole.
        tail += text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    }
    return tail.empty() ? "(the scheduler wrote nothing)" : tail;
}
