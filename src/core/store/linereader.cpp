#include "core/store/linereader.h"

#include "core/store/lineends.h"
#include "core/util/errors.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Large enough that the system calls cost nothing beside the bytes, small enough to stay in the cache.
constexpr size_t BlockSize = 256 * 1024;

} // namespace

LineReader::LineReader(const std::string &fileName)
    : m_fileName(fileName)
    , m_fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (m_fd < 0)
        throw EFileError(FileErrorText("No se puede abrir", fileName, errno));
    m_capacity = BlockSize;
    m_bytes = std::make_unique_for_overwrite<char[]>(m_capacity);
}

LineReader::~LineReader()
{
    ::close(m_fd);
}

bool LineReader::next(std::string_view &line)
{
    for (;;) {
        while (m_nextEnd < m_endCount) {
            const size_t end = m_stretchStart + m_ends[m_nextEnd++];
            // The LF of a CR LF: the line ended at the CR.
            if (end == m_lineStart && m_endedAtCr && m_bytes[end] == '\n') {
                m_endedAtCr = false;
                m_lineStart = end + 1;
                continue;
            }
            line = take(end);
            return true;
        }
        if (findEnds())
            continue;
        if (!m_atEnd && readMore())
            continue;
        if (m_lineStart >= m_size) // the last line had its line end
            return false;
        line = std::string_view(m_bytes.get() + m_lineStart, m_size - m_lineStart);
        m_lineStart = m_size;
        return true;
    }
}

std::string_view LineReader::take(size_t end)
{
    const std::string_view line(m_bytes.get() + m_lineStart, end - m_lineStart);
    m_endedAtCr = end < m_size && m_bytes[end] == '\r';
    m_lineStart = end + 1;
    return line;
}

// The line ends of the next stretch of bytes read; false when every byte read has been looked at.
bool LineReader::findEnds()
{
    if (m_scanned == m_size)
        return false;
    m_stretchStart = m_scanned;
    const size_t size = std::min(Stretch, m_size - m_scanned);
    m_endCount = FindLineEnds(m_bytes.get() + m_scanned, size, m_ends);
    m_nextEnd = 0;
    m_scanned += size;
    return true;
}

// Moves the line not yet ended to the front and reads the next block after it; false at the end of the file.
bool LineReader::readMore()
{
    const size_t kept = m_size - m_lineStart;
    if (m_lineStart > 0)
        std::memmove(m_bytes.get(), m_bytes.get() + m_lineStart, kept);
    m_size = m_scanned = kept;
    m_lineStart = 0;
    if (m_capacity - m_size < BlockSize / 2) { // a line longer than a block
        auto larger = std::make_unique_for_overwrite<char[]>(m_capacity * 2);
        std::memcpy(larger.get(), m_bytes.get(), m_size);
        m_bytes = std::move(larger);
        m_capacity *= 2;
    }
    for (;;) {
        const ssize_t n = ::read(m_fd, m_bytes.get() + m_size, m_capacity - m_size);
        if (n > 0) {
            m_size += static_cast<size_t>(n);
            return true;
        }
        if (n == 0) {
            m_atEnd = true;
            return false;
        }
        if (errno != EINTR)
            throw EFileError(FileErrorText("No se puede leer", m_fileName, errno));
    }
}
