#pragma once

#include "support/testfiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using TempDir = TemporaryFolder;

inline void writeBytes(const std::string &fileName, const std::string &bytes)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + fileName);
}

inline std::string fixture(const std::string &name)
{
    return std::string(ZELTRAV_FIXTURES_DIR) + "/store/" + name;
}

// Copies a fixture into the directory and returns the copy's path.
inline std::string copyFixture(const TempDir &dir, const std::string &name)
{
    const std::string copy = dir.file(name);
    writeBytes(copy, ReadWholeFile(fixture(name)));
    return copy;
}

// The line rule, one byte at a time: a line ends at LF, at CR or at CR LF; a final line end makes no
// empty last line.
inline std::vector<std::string> linesByHand(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

// Bytes of a file and the lines read from it: a line ends at LF, at CR or at CR LF; a final line end makes
// no empty last line.
struct LinesCase
{
    std::string bytes;
    std::vector<std::string> lines;
};
inline const std::vector<LinesCase> &lineEndCases()
{
    static const std::vector<LinesCase> cases = {
        { "", {} },
        { "a", { "a" } },
        { "a\n", { "a" } },
        { "a\r\n", { "a" } },
        { "a\r", { "a" } },
        { "\n", { "" } },
        { "\r\n\r\n", { "", "" } },
        { "a\n\nb", { "a", "", "b" } },
        { "a\r\rb\r", { "a", "", "b" } },
        { "a\n\rb", { "a", "", "b" } }, // LF then CR: two line ends
        { "a\r\n\nb\n", { "a", "", "b" } },
        { "a\rb\r\nc\nd", { "a", "b", "c", "d" } },
        { "  x \t\n", { "  x \t" } }, // reading keeps blanks; only fields are trimmed
        { std::string("\0\xFF\n\xE9", 4), { std::string("\0\xFF", 2), "\xE9" } },
        { "\r", { "" } },
        { "\n\r\n", { "", "" } },
        { "a\r\r\n", { "a", "" } },
        { std::string("\0\x8D\n\x8A\xE9", 5), { std::string("\0\x8D", 2), "\x8A\xE9" } },
    };
    return cases;
}
