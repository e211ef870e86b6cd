#include "store/textfile.h"

#include "util/errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace {

std::string directoryOf(const std::string &fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string readWhole(const std::string &fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EFileError(FileErrorText("No se puede abrir", fileName, errno));
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw EFileError(FileErrorText("No se puede leer", fileName, error));
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

void writeAll(int fd, const std::string &data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw errno;
        }
        done += static_cast<size_t>(n);
    }
}

} // namespace

std::vector<std::string> ReadTextLines(const std::string &fileName)
{
    const std::string content = readWhole(fileName);
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t size = content.size();
    while (start < size) {
        size_t end = start;
        while (end < size && content[end] != '\n' && content[end] != '\r')
            ++end;
        lines.emplace_back(content, start, end - start);
        if (end < size && content[end] == '\r' && end + 1 < size && content[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

void WriteTextLinesAtomically(const std::string &fileName, const std::vector<std::string> &lines)
{
    size_t total = 0;
    for (const std::string &line : lines)
        total += line.size() + 1;
    std::string data;
    data.reserve(total);
    for (const std::string &line : lines) {
        data += line;
        data += '\n';
    }

    std::string temporary = directoryOf(fileName) + "/.zeltrav-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFileError(FileErrorText("No se puede escribir", fileName, errno));
    try {
        writeAll(fd, data);
        if (::fsync(fd) != 0)
            throw errno;
        // Keep the permissions the user gave the old file; a new file gets the usual ones.
        struct stat old {};
        const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::fchmod(fd, mode);
        if (::close(fd) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            throw EFileError(FileErrorText("No se puede escribir", fileName, error));
        }
    } catch (int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw EFileError(FileErrorText("No se puede escribir", fileName, error));
    }
    if (::rename(temporary.c_str(), fileName.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EFileError(FileErrorText("No se puede escribir", fileName, error));
    }
    // Make the rename itself durable.
    const int dir = ::open(directoryOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
