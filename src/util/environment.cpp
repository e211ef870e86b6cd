/*
 * Finds the directory the program was started from and makes it the working directory, so that
 * data files can be opened by relative names. The link in /proc is asked first; failing that, the
 * command name is resolved against the start-up directory and PATH. SetProgramCommandName must
 * therefore run before InitProgramEnvironment, whose chdir would change the directory it records.
 */
#include "util/environment.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_commandName;
std::string g_startDirectory;

std::string readLink(const char *path)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(path, buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long target without an error, so a result that fills the buffer may be
        // incomplete and is read again with double the room.
        if (size_t(length) < buffer.size())
            return std::string(buffer.data(), size_t(length));
        buffer.resize(buffer.size() * 2);
    }
}

bool isExecutableFile(const std::string &path)
{
    // The regular-file test matters because directories usually pass the X_OK check too.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The directory part of a file name: everything before its last "/", "/" itself for a file in the root.
std::string directoryOf(const std::string &fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string absoluteFrom(const std::string &startDirectory, const std::string &fileName)
{
    std::filesystem::path path(fileName);
    if (path.is_relative())
        path = std::filesystem::path(startDirectory) / path;
    // Works on the text alone, without following links: "../b/prog" from "/home/a" becomes
    // "/home/b/prog".
    return path.lexically_normal().string();
}

} // namespace

std::string ProgramDirectoryFromCommand(
    const std::string &commandName, const std::string &startDirectory, const std::string &searchPath)
{
    if (commandName.empty())
        return {};
    if (commandName.find('/') != std::string::npos)
        return directoryOf(absoluteFrom(startDirectory, commandName));
    // A bare name was found by the shell in PATH; an empty entry there means the start-up directory.
    size_t start = 0;
    for (;;) {
        const size_t colon = searchPath.find(':', start);
        std::string entry = searchPath.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        const std::string candidate = absoluteFrom(startDirectory, (entry.empty() ? "." : entry) + "/" + commandName);
        if (isExecutableFile(candidate))
            return directoryOf(candidate);
        // Checked after the entry is tried, so the last one counts too: "/bin:" tries "/bin" and
        // then the start-up directory.
        if (colon == std::string::npos)
            return {};
        start = colon + 1;
    }
}

std::string ProgramDirectory()
{
    const std::string executable = readLink("/proc/self/exe");
    if (!executable.empty() && executable.front() == '/')
        return directoryOf(executable);
    const char *path = std::getenv("PATH");
    return ProgramDirectoryFromCommand(g_commandName, g_startDirectory, path ? path : "");
}

void SetProgramCommandName(const std::string &argv0)
{
    g_commandName = argv0;
    g_startDirectory = WorkingDirectory();
}

void InitProgramEnvironment()
{
    const std::string directory = ProgramDirectory();
    // A failure leaves the working directory as it was; the data files then simply are not found.
    if (directory.empty() || chdir(directory.c_str()) != 0)
        return;
}

std::string WorkingDirectory()
{
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        // ERANGE means the path did not fit; any other error gives an empty result.
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}
