#include "core/store/textfile.h"

#include "core/store/textlines.h"
#include "core/util/errors.h"
#include "core/util/paths.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// A save writes ".<name>.zeltrav-<pid>-XXXXXX" beside the file and renames it over the file. A writer
// killed before its rename leaves such a file behind: it is hidden, names the file it belongs to and the
// process that wrote it, and the next save of that file removes it once that process is gone.

namespace {

const std::string_view TemporaryMark = ".zeltrav-";
// Files staged for a commit of several files carry this after TemporaryMark instead of a process id: they
// outlive their writer until the commit's recovery puts them in place or removes them.
const std::string_view StagedMark = "commit-";

// Files are written through one buffer per thread, kept from call to call: a large buffer allocated afresh
// is mapped and page-faulted in every time, and a small one costs many system calls.
constexpr size_t BlockSize = 1 << 20;

char *ioBuffer()
{
    thread_local const std::unique_ptr<char[]> buffer(new char[BlockSize]);
    return buffer.get();
}

std::string temporaryPrefix(const std::string &fileName)
{
    return "." + BaseNameOf(fileName) + std::string(TemporaryMark);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// The file a save replaces: the one a symbolic link points to, so that the link stays a link.
std::string replacedFile(const std::string &fileName)
{
    struct stat info = {};
    if (::lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return fileName;
    std::unique_ptr<char, decltype(&::free)> resolved(::realpath(fileName.c_str(), nullptr), &::free);
    return resolved ? std::string(resolved.get()) : fileName;
}

// Removes what earlier saves of fileName left when they were killed before their rename. Files of a
// process that still runs are left alone: that process may be writing them now.
void removeStaleTemporaries(const std::string &fileName)
{
    DIR *dir = ::opendir(DirectoryOf(fileName).c_str());
    if (!dir)
        return;
    const std::string prefix = temporaryPrefix(fileName);
    const pid_t self = ::getpid();
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        const std::string_view rest = name.substr(prefix.size());
        pid_t writer = 0;
        const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), writer);
        if (parsed.ec != std::errc() || writer <= 0 || writer == self)
            continue;
        const std::string_view suffix(parsed.ptr, static_cast<size_t>(rest.data() + rest.size() - parsed.ptr));
        if (suffix.size() != 7 || suffix[0] != '-')
            continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

WriteFaultHook writeFault = nullptr;

// Returns 0, or the errno of the first failure.
int writeAll(int fd, const char *data, size_t size)
{
    if (writeFault)
        if (const int error = writeFault())
            return error;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0) // no progress and no reason given
            return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

using LineSource = std::function<std::string_view(size_t)>;

// Writes the lines, each followed by LF, through a buffer of bounded size. Returns 0 or an errno.
int writeLines(int fd, size_t count, const LineSource &lineAt)
{
    char *const buffer = ioBuffer();
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view line = lineAt(i);
        if (line.size() + 1 > BlockSize - used) {
            if (const int error = writeAll(fd, buffer, used))
                return error;
            used = 0;
        }
        if (line.size() + 1 > BlockSize) { // a line larger than the buffer goes out by itself
            if (const int error = writeAll(fd, line.data(), line.size()))
                return error;
        } else {
            std::memcpy(buffer + used, line.data(), line.size());
            used += line.size();
        }
        buffer[used++] = '\n';
    }
    return writeAll(fd, buffer, used);
}

// Fills the new file and makes it durable. Returns 0 or an errno.
int fillTemporary(int fd, const std::string &fileName, const ContentWriter &fill)
{
    // Keep the permissions the user gave the old file; a new file gets the usual ones.
    struct stat old = {};
    const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0)
        return errno;
    if (const int error = fill(fd))
        return error;
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}

[[noreturn]] void throwWriteError(const std::string &fileName, int error)
{
    throw EFileError(FileErrorText("No se puede escribir", fileName, error));
}

// A file its owner made read-only is not to be written. Writing it in place would be refused; renaming a new
// version over it would not (only the folder's permission counts), so it is checked first. The write bits are
// looked at too, for a program run by the administrator, whom the system lets write anything.
void refuseReadOnly(const std::string &fileName, const std::string &target)
{
    struct stat info = {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return; // a new file, or one that is not a file: the write itself reports it
    const bool denied = ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
    if (denied || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw EFileError("No se puede escribir " + fileName + ": el archivo es de s\xF3lo lectura");
}

} // namespace

FileBytes ReadFileBytes(const std::string &fileName)
{
    FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw EFileError(FileErrorText("No se puede abrir", fileName, errno));
    // The size is a first guess: a file that grows meanwhile, or that is not a regular file, is read to its
    // end all the same. The byte to spare lets the read that finds the end do so without a larger buffer.
    struct stat info = {};
    size_t capacity = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
        ? static_cast<size_t>(info.st_size) + 1
        : 64 * 1024;
    FileBytes file;
    file.data = std::make_unique_for_overwrite<char[]>(capacity);
    for (;;) {
        if (file.size == capacity) {
            capacity *= 2;
            std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), file.data.get(), file.size);
            file.data = std::move(larger);
        }
        const ssize_t n = ::read(fd.get(), file.data.get() + file.size, capacity - file.size);
        if (n == 0)
            return file;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFileError(FileErrorText("No se puede leer", fileName, errno));
        }
        file.size += static_cast<size_t>(n);
    }
}

std::vector<std::string> ReadTextLines(const std::string &fileName)
{
    return TextLines::read(fileName);
}

void WriteTextLinesAtomically(const std::string &fileName, const std::vector<std::string> &lines)
{
    WriteTextLinesAtomically(fileName, lines.size(), [&lines](size_t i) { return std::string_view(lines[i]); });
}

namespace {

ContentWriter linesWriter(size_t count, const LineSource &lineAt)
{
    return [count, &lineAt](int fd) { return writeLines(fd, count, lineAt); };
}

// Writes the content to a new hidden file beside fileName's target, named with `mark`, and flushes it to disk.
// Returns the target and the new file's name; throws EFileError (the new file removed) when anything fails; an
// exception the writer throws goes on to the caller, the new file removed as well.
std::pair<std::string, std::string> writeBeside(
    const std::string &fileName, const std::string &mark, const ContentWriter &fill, struct stat *info)
{
    const std::string target = replacedFile(fileName);
    refuseReadOnly(fileName, target);
    std::string temporary = DirectoryOf(target) + "/" + temporaryPrefix(target) + mark + "XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throwWriteError(fileName, errno);

    int error = 0;
    try {
        error = fillTemporary(fd.get(), target, fill);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (error == 0 && info && ::fstat(fd.get(), info) != 0)
        error = errno;
    // close() releases the descriptor even when it reports an error.
    if (::close(fd.release()) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throwWriteError(fileName, error);
    }
    return { target, temporary };
}

} // namespace

void WriteTextLinesAtomically(const std::string &fileName, size_t count, const LineSource &lineAt)
{
    WriteFileAtomically(fileName, linesWriter(count, lineAt));
}

void WriteFileAtomically(const std::string &fileName, const ContentWriter &fill)
{
    removeStaleTemporaries(replacedFile(fileName));
    const auto [target, temporary] = writeBeside(fileName, std::to_string(::getpid()) + "-", fill, nullptr);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throwWriteError(fileName, error);
    }
    // Make the rename itself durable. The new content is in place whatever this reports.
    SyncDirectoryOf(target);
}

namespace {

StagedFile stage(const std::string &fileName, const ContentWriter &fill)
{
    struct stat info = {};
    auto [target, staged] = writeBeside(fileName, std::string(StagedMark), fill, &info);
    return StagedFile { std::move(target), std::move(staged), static_cast<uint64_t>(info.st_dev),
        static_cast<uint64_t>(info.st_ino) };
}

} // namespace

StagedFile StageTextLines(const std::string &fileName, size_t count, const LineSource &lineAt)
{
    return stage(fileName, linesWriter(count, lineAt));
}

StagedFile StageFileBytes(const std::string &fileName, std::string_view bytes)
{
    return stage(fileName, [bytes](int fd) { return WriteAllBytes(fd, bytes); });
}

int WriteAllBytes(int fd, std::string_view bytes)
{
    return writeAll(fd, bytes.data(), bytes.size());
}

void WriteBytesAtomically(const std::string &fileName, std::string_view bytes)
{
    WriteFileAtomically(fileName, [bytes](int fd) { return WriteAllBytes(fd, bytes); });
}

bool IsStagedFileName(std::string_view name)
{
    return name.starts_with(".")
        && name.find(std::string(TemporaryMark) + std::string(StagedMark)) != std::string_view::npos;
}

void SetWriteFaultHook(WriteFaultHook hook)
{
    writeFault = hook;
}

void SyncDirectoryOf(const std::string &fileName)
{
    FileDescriptor dir(::open(DirectoryOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}
