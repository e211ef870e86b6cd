#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text file, kept as the file's bytes in one buffer and where each line lies in it, so that
// reading a large file costs one allocation rather than one per line. A line that is edited or added is
// held as a string of its own. No line holds its line end.
class TextLines
{
public:
    TextLines() = default;

    // Reads a whole file. A line ends at LF, at CR or at CR LF; a final line end makes no empty last line,
    // and an empty line inside the file is a line. Throws EFileError naming the file when it is missing or
    // unreadable.
    static TextLines read(const std::string &fileName);

    // Writes every line followed by LF through WriteTextLinesAtomically: the file is replaced whole or not
    // at all.
    void writeAtomically(const std::string &fileName) const;

    size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    // The view stays valid until the next change to the lines.
    std::string_view operator[](size_t index) const
    {
        const Line &line = m_lines[index];
        return line.size == Edited ? std::string_view(m_edited[line.start])
                                   : std::string_view(m_bytes.get() + line.start, line.size);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    std::string at(size_t index) const; // a copy; throws std::out_of_range past the last line
    operator std::vector<std::string>() const; // a copy of every line

    // The line as a string to change in place; the reference, too, stays valid until the next change.
    std::string &edit(size_t index);
    void append(std::string line);
    void erase(size_t index);
    void erase(size_t index, size_t count); // lines index to index + count - 1, in one move of the rest

    friend bool operator==(const TextLines &a, const TextLines &b);
    friend bool operator==(const TextLines &a, const std::vector<std::string> &b);

private:
    // Where a line lies: bytes [start, start + size) of m_bytes, or, for an edited or added line, the
    // string m_edited[start].
    struct Line
    {
        size_t start;
        size_t size;
    };
    static constexpr size_t Edited = SIZE_MAX;

    void split(const char *bytes, size_t size);

    std::shared_ptr<const char[]> m_bytes; // the file as read; never changed, so copies share it
    std::vector<Line> m_lines;
    std::vector<std::string> m_edited; // an erased line leaves its slot here, emptied
};
