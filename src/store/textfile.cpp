#include "store/textfile.h"

#include "util/errors.h"

#include <algorithm>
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

// A save writes ".<name>.zeltrav-<pid>-XXXXXX" beside the file and renames it over the file. A writer
// killed before its rename leaves such a file behind: it is hidden, names the file it belongs to and the
// process that wrote it, and the next save of that file removes it once that process is gone.

namespace {

const std::string_view TemporaryMark = ".zeltrav-";

// Files are read and written through one buffer per thread, kept from call to call: a large buffer
// allocated afresh is mapped and page-faulted in every time, and a small one costs many system calls.
constexpr size_t BlockSize = 1 << 20;

char *ioBuffer()
{
    thread_local const std::unique_ptr<char[]> buffer(new char[BlockSize]);
    return buffer.get();
}

std::string directoryOf(const std::string &fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string baseNameOf(const std::string &fileName)
{
    const size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string temporaryPrefix(const std::string &fileName)
{
    return "." + baseNameOf(fileName) + std::string(TemporaryMark);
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

// Cuts a stream of bytes into lines at LF, CR or CR LF, one block at a time, so that a large file never
// sits in memory twice. A final line end makes no empty last line.
class LineSplitter
{
public:
    void reserveFor(size_t fileSize, const char *sample, size_t sampleSize)
    {
        // Guess the line count from the start of the file rather than scanning the whole file for it.
        // Capped, so that a start of short lines does not reserve room for a whole file of short lines.
        sampleSize = std::min<size_t>(sampleSize, 64 * 1024);
        const size_t sampleLines = countLineFeeds(sample, sampleSize);
        if (sampleLines > 0)
            m_lines.reserve(std::min(fileSize / (sampleSize / sampleLines), fileSize / 16) + 16);
    }

    void feed(const char *p, size_t size)
    {
        const char *const end = p + size;
        if (m_afterCarriageReturn && p < end && *p == '\n') // a CR LF split between two blocks
            ++p;
        m_afterCarriageReturn = false;
        const char *lineFeed = nullptr; // the first LF at or after p, or end
        while (p < end) {
            if (!lineFeed || lineFeed < p)
                lineFeed = findLineFeed(p, end);
            // The CR search stays within one line, which the LF search has just brought into the cache.
            const void *carriageReturn = std::memchr(p, '\r', static_cast<size_t>(lineFeed - p));
            const char *lineEnd = carriageReturn ? static_cast<const char *>(carriageReturn) : lineFeed;
            if (lineEnd == end) {
                m_partial.append(p, end);
                return;
            }
            if (m_partial.empty()) {
                m_lines.emplace_back(p, lineEnd);
            } else {
                m_partial.append(p, lineEnd);
                m_lines.push_back(std::move(m_partial));
                m_partial.clear();
            }
            p = lineEnd + 1;
            if (*lineEnd == '\r') {
                if (p == end)
                    m_afterCarriageReturn = true;
                else if (*p == '\n')
                    ++p;
            }
        }
    }

    std::vector<std::string> finish()
    {
        if (!m_partial.empty())
            m_lines.push_back(std::move(m_partial));
        return std::move(m_lines);
    }

private:
    static size_t countLineFeeds(const char *p, size_t size)
    {
        size_t count = 0;
        for (const char *end = p + size;
             (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))); ++p)
            ++count;
        return count;
    }
    static const char *findLineFeed(const char *p, const char *end)
    {
        const void *found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        return found ? static_cast<const char *>(found) : end;
    }

    std::vector<std::string> m_lines;
    std::string m_partial;
    bool m_afterCarriageReturn = false;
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
    DIR *dir = ::opendir(directoryOf(fileName).c_str());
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

// Returns 0, or the errno of the first failure.
int writeAll(int fd, const char *data, size_t size)
{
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

// Writes the lines, each followed by LF, through a buffer of bounded size. Returns 0 or an errno.
int writeLines(int fd, const std::vector<std::string> &lines)
{
    char *const buffer = ioBuffer();
    size_t used = 0;
    for (const std::string &line : lines) {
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
int fillTemporary(int fd, const std::string &fileName, const std::vector<std::string> &lines)
{
    // Keep the permissions the user gave the old file; a new file gets the usual ones.
    struct stat old = {};
    const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0)
        return errno;
    if (const int error = writeLines(fd, lines))
        return error;
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}

[[noreturn]] void throwWriteError(const std::string &fileName, int error)
{
    throw EFileError(FileErrorText("No se puede escribir", fileName, error));
}

} // namespace

std::vector<std::string> ReadTextLines(const std::string &fileName)
{
    FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw EFileError(FileErrorText("No se puede abrir", fileName, errno));
    struct stat info = {};
    const size_t fileSize = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
        ? static_cast<size_t>(info.st_size)
        : 0;
    char *const block = ioBuffer();
    LineSplitter splitter;
    bool first = true;
    for (;;) {
        const ssize_t n = ::read(fd.get(), block, BlockSize);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFileError(FileErrorText("No se puede leer", fileName, errno));
        }
        if (first)
            splitter.reserveFor(fileSize, block, static_cast<size_t>(n));
        first = false;
        splitter.feed(block, static_cast<size_t>(n));
    }
    return splitter.finish();
}

void WriteTextLinesAtomically(const std::string &fileName, const std::vector<std::string> &lines)
{
    const std::string target = replacedFile(fileName);
    removeStaleTemporaries(target);

    std::string temporary
        = directoryOf(target) + "/" + temporaryPrefix(target) + std::to_string(::getpid()) + "-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throwWriteError(fileName, errno);

    int error = fillTemporary(fd.get(), target, lines);
    // close() releases the descriptor even when it reports an error.
    if (::close(fd.release()) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throwWriteError(fileName, error);
    }

    // Make the rename itself durable. The new content is in place whatever this reports.
    FileDescriptor dir(::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}
