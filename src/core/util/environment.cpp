/*
 * Finds the directory of the running program and moves the process into the data folder, or into
 * that directory when no folder is set. The command name, start directory and data folder are kept
 * in variables shared by these functions. The command name has to be recorded before the working
 * directory changes, and the data folder set before InitProgramEnvironment, which reads it once.
 */
#include "core/util/environment.h"

#include "core/util/paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_commandName;
std::string g_startDirectory;
std::string g_dataFolder;

std::string readLink(const char *path)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(path, buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long target without an error and adds no terminator. A completely full
        // buffer may therefore hold a cut path, so it is doubled and read again.
        if (size_t(length) < buffer.size())
            return std::string(buffer.data(), size_t(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string absoluteFrom(const std::string &startDirectory, const std::string &fileName)
{
    std::filesystem::path path(fileName);
    if (path.is_relative())
        path = std::filesystem::path(startDirectory) / path;
    // Resolves "." and ".." on the text alone, without following symbolic links.
    return path.lexically_normal().string();
}

} // namespace

std::string ProgramDirectoryFromCommand(
    const std::string &commandName, const std::string &startDirectory, const std::string &searchPath)
{
    if (commandName.empty())
        return {};
    // With a slash the name is a path, and PATH plays no part, just as in a shell.
    if (commandName.find('/') != std::string::npos)
        return DirectoryOf(absoluteFrom(startDirectory, commandName));
    // A bare name was found by the shell in PATH.
    const std::string found = FindInSearchPath(commandName, searchPath, startDirectory);
    return found.empty() ? std::string() : DirectoryOf(absoluteFrom(startDirectory, found));
}

std::string ProgramDirectory()
{
    const std::string executable = readLink("/proc/self/exe");
    if (!executable.empty() && executable.front() == '/')
        return DirectoryOf(executable);
    const char *path = std::getenv("PATH");
    return ProgramDirectoryFromCommand(g_commandName, g_startDirectory, path ? path : "");
}

void SetProgramCommandName(const std::string &argv0)
{
    g_commandName = argv0;
    // Taken now because InitProgramEnvironment may change directory later, and a relative command
    // name only makes sense from here.
    g_startDirectory = WorkingDirectory();
}

void SetDataFolder(const std::string &folder)
{
    g_dataFolder = folder;
}

void InitProgramEnvironment()
{
    const std::string directory = g_dataFolder.empty() ? ProgramDirectory() : g_dataFolder;
    // A failure leaves the working directory as it was; the data files then simply are not found.
    if (directory.empty() || chdir(directory.c_str()) != 0)
        return;
}

std::string WorkingDirectory()
{
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE only means that the buffer is too short; any other error gives an empty text.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}
