/*
 * Splits and joins paths as plain text, and looks a command up in a PATH-like list. Only the
 * executable test touches the disk; the lookup applies it to each candidate in order and stops at
 * the first that passes.
 */
#include "core/util/paths.h"

#include <sys/stat.h>
#include <unistd.h>

std::string DirectoryOf(const std::string &fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/conf" keeps "/" as its directory, since cutting at the slash would leave an empty text.
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string BaseNameOf(const std::string &fileName)
{
    const size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string JoinPath(const std::string &directory, const std::string &name)
{
    if (directory.empty())
        return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

bool IsExecutableFile(const std::string &path)
{
    struct stat info;
    // Directories usually carry the execute permission too, so a regular file is required as well.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindInSearchPath(const std::string &name, const std::string &searchPath, const std::string &startDirectory)
{
    if (name.empty())
        return {};
    size_t start = 0;
    for (;;) {
        const size_t colon = searchPath.find(':', start);
        const std::string entry
            = searchPath.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // An empty entry stands for the start directory, and a relative one hangs from it. With
        // "/usr/bin::bin" started in /home, the directories tried are /usr/bin, /home and
        // /home/bin.
        const std::string directory = entry.empty() ? startDirectory
            : entry[0] == '/'                       ? entry
                                                    : JoinPath(startDirectory, entry);
        const std::string candidate = JoinPath(directory, name);
        if (IsExecutableFile(candidate))
            return candidate;
        if (colon == std::string::npos)
            return {};
        start = colon + 1;
    }
}
