/*
 * Settles which folder holds the data, fills it and keeps a second program out of it.
 * PrepareDataFolder asks ChooseDataFolder for the folder and, when that is not the program's own
 * directory, has CopyMissingFiles bring over what is lacking. DataFolder fixes a path as absolute
 * text and builds file names from it. DataFolderLock locks a file inside the folder, so the folder
 * must exist before Acquire is called.
 */
#include "core/store/datafolder.h"

#include "core/store/datafiles.h"
#include "core/util/errors.h"
#include "core/util/paths.h"

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

DataFolder::DataFolder(std::string_view path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
    if (error)
        throw EFileError(FileErrorText("No se puede usar la carpeta", std::string(path), error.value()));
    // Works on the text alone, without resolving links: /a/b/../c/ becomes /a/c/ and the loop
    // below leaves /a/c. operator== compares this text, so a trailing slash would make one folder
    // look like two.
    m_path = absolute.lexically_normal().string();
    while (m_path.size() > 1 && m_path.back() == '/')
        m_path.pop_back();
}

std::string DataFolder::file(std::string_view relative) const
{
    return JoinPath(m_path, std::string(relative));
}

std::string ChooseDataFolder(const std::string &programDirectory, bool programDirectoryWritable,
    const std::string &xdgDataHome, const std::string &home)
{
    if (programDirectoryWritable && fs::is_regular_file(JoinPath(programDirectory, std::string(kConfFile))))
        return programDirectory;
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return JoinPath(xdgDataHome, "zeltrav");
    return JoinPath(home, ".local/share/zeltrav");
}

bool IsWritableDirectory(const std::string &directory)
{
    // Creating a file in a directory takes both write and search permission.
    return fs::is_directory(directory) && access(directory.c_str(), W_OK | X_OK) == 0;
}

int CopyMissingFiles(const std::string &from, const std::string &to, const std::string &leaveOut)
{
    int copied = 0;
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        throw EFileError(FileErrorText("No se puede crear la carpeta", to, error.value()));
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(from);
        // The whole relative path is compared, so a file of that name in a sub-folder is still
        // copied.
        if (!leaveOut.empty() && relative == fs::path(leaveOut))
            continue;
        const fs::path target = fs::path(to) / relative;
        // A folder comes before its contents in the iteration, so the files below it find theirs
        // already made.
        if (it->is_directory()) {
            fs::create_directories(target, error);
            if (error)
                throw EFileError(FileErrorText("No se puede crear la carpeta", target.string(), error.value()));
            continue;
        }
        // symlink_status looks at the link itself, so even a link that leads nowhere counts as
        // present and is left alone.
        if (fs::exists(fs::symlink_status(target)))
            continue; // the user's own file, whatever it holds
        fs::copy_file(it->path(), target, fs::copy_options::skip_existing, error);
        if (error)
            throw EFileError(FileErrorText("No se puede copiar", target.string(), error.value()));
        // The installed copy may be read-only; the user's copy must not be.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
        error.clear();
        ++copied;
    }
    if (error)
        throw EFileError(FileErrorText("No se puede leer la carpeta", from, error.value()));
    return copied;
}

std::string PrepareDataFolder(const std::string &programDirectory, const std::string &executableName,
    const std::string &xdgDataHome, const std::string &home)
{
    const std::string folder
        = ChooseDataFolder(programDirectory, IsWritableDirectory(programDirectory), xdgDataHome, home);
    // ChooseDataFolder returns programDirectory unchanged when it picks it, so comparing the text
    // is enough.
    if (folder != programDirectory)
        CopyMissingFiles(programDirectory, folder, executableName);
    return folder;
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool DataFolderLock::Acquire(const std::string &folder)
{
    // Holding a lock already is success whatever `folder` says, so one object serves one folder.
    if (m_fd >= 0)
        return true;
    const std::string fileName = JoinPath(folder, FileName);
    // Close-on-exec: a browser started by the program must not keep the lock alive after it ends.
    const int fd = open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw EFileError(FileErrorText("No se puede abrir", fileName, errno));
    // LOCK_NB makes flock answer at once instead of waiting for the other program; only a signal
    // (EINTR) leads to another try.
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // close may change errno, so the cause is kept first.
        const int cause = errno;
        close(fd);
        if (cause == EWOULDBLOCK)
            return false;
        throw EFileError(FileErrorText("No se puede bloquear", fileName, cause));
    }
    m_fd = fd;
    return true;
}
