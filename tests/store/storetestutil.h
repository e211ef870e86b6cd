#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-store-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string file(const std::string &name) const { return (m_path / name).string(); }
    const std::filesystem::path &path() const { return m_path; }

    // Names in the directory, hidden ones included.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::string &fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + fileName);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    writeBytes(copy, readBytes(fixture(name)));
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
