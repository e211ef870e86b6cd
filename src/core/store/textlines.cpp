#include "core/store/textlines.h"

#include "core/store/lineends.h"
#include "core/store/textfile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

// A guess of the number of lines from the start of the file, so that the line list is not grown again and
// again. Capped, so that a start of short lines does not reserve room for a whole file of short lines.
size_t expectedLines(const char *bytes, size_t size)
{
    const size_t sampleSize = std::min<size_t>(size, 64 * 1024);
    size_t sampleLines = 0; // counted with memchr, many times faster than a loop over every byte
    for (const char *p = bytes, *end = bytes + sampleSize;
         (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))); ++p)
        ++sampleLines;
    if (sampleLines == 0)
        return 16;
    return std::min(size / (sampleSize / sampleLines), size / 16) + 16;
}

template <typename Lines> bool sameLines(const TextLines &a, const Lines &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

TextLines TextLines::read(const std::string &fileName)
{
    FileBytes file = ReadFileBytes(fileName);
    TextLines lines;
    lines.split(file.data.get(), file.size);
    lines.m_bytes = std::move(file.data);
    return lines;
}

void TextLines::split(const char *bytes, size_t size)
{
    m_lines.reserve(expectedLines(bytes, size));
    // The line ends are found a stretch at a time, small enough to be found again in the cache.
    constexpr size_t Stretch = 4096;
    size_t ends[Stretch];
    size_t lineStart = 0;
    for (size_t from = 0; from < size; from += Stretch) {
        const size_t count = FindLineEnds(bytes + from, std::min(Stretch, size - from), ends);
        for (size_t k = 0; k < count; ++k) {
            const size_t end = from + ends[k];
            // The LF of a CR LF: the line ended at the CR.
            if (end == lineStart && end > 0 && bytes[end] == '\n' && bytes[end - 1] == '\r') {
                lineStart = end + 1;
                continue;
            }
            m_lines.push_back({ lineStart, end - lineStart });
            lineStart = end + 1;
        }
    }
    if (lineStart < size) // the last line has no line end
        m_lines.push_back({ lineStart, size - lineStart });
}

void TextLines::writeAtomically(const std::string &fileName) const
{
    WriteTextLinesAtomically(fileName, size(), [this](size_t i) { return (*this)[i]; });
}

std::string TextLines::at(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("TextLines::at");
    return std::string((*this)[index]);
}

TextLines::operator std::vector<std::string>() const
{
    std::vector<std::string> copies;
    copies.reserve(size());
    for (size_t i = 0; i < size(); ++i)
        copies.emplace_back((*this)[i]);
    return copies;
}

std::string &TextLines::edit(size_t index)
{
    Line &line = m_lines.at(index);
    if (line.size != Edited) {
        m_edited.emplace_back(m_bytes.get() + line.start, line.size);
        line = { m_edited.size() - 1, Edited };
    }
    return m_edited[line.start];
}

void TextLines::append(std::string line)
{
    m_edited.push_back(std::move(line));
    m_lines.push_back({ m_edited.size() - 1, Edited });
}

void TextLines::erase(size_t index)
{
    const Line line = m_lines.at(index);
    if (line.size == Edited)
        m_edited[line.start] = std::string();
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
}

void TextLines::erase(size_t index, size_t count)
{
    if (index > m_lines.size() || count > m_lines.size() - index)
        throw std::out_of_range("TextLines::erase");
    for (size_t i = index; i < index + count; ++i)
        if (m_lines[i].size == Edited)
            m_edited[m_lines[i].start] = std::string();
    const auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(index);
    m_lines.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

bool operator==(const TextLines &a, const TextLines &b)
{
    return sameLines(a, b);
}

bool operator==(const TextLines &a, const std::vector<std::string> &b)
{
    return sameLines(a, b);
}
