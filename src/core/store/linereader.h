#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A text file's lines read front to back, a block of a few hundred KB at a time: each line is handed out while
// its block is still in the cache, and the file is never held whole. Lines end as TextLines::read ends them (at
// LF, at CR or at CR LF; a final line end makes no empty last line).
class LineReader
{
public:
    // Opens the file; throws EFileError naming it when it is missing or unreadable.
    explicit LineReader(const std::string &fileName);
    ~LineReader();
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // The next line, without its line end; the view is valid until the next call. False after the last line.
    // Throws EFileError when the file cannot be read on.
    bool next(std::string_view &line);

private:
    static constexpr size_t Stretch = 4096; // line ends are found this many bytes at a time

    bool findEnds();
    bool readMore();
    std::string_view take(size_t end);

    std::string m_fileName;
    int m_fd = -1;
    std::unique_ptr<char[]> m_bytes;
    size_t m_capacity = 0;
    size_t m_size = 0; // bytes in m_bytes
    size_t m_lineStart = 0; // where the line not yet handed out begins
    size_t m_scanned = 0; // bytes whose line ends are known
    size_t m_stretchStart = 0;
    size_t m_ends[Stretch];
    size_t m_endCount = 0;
    size_t m_nextEnd = 0;
    bool m_endedAtCr = false; // the last line ended at a CR: an LF right after it is part of that line end
    bool m_atEnd = false;
};
