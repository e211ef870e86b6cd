#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Whole-file text reading and atomic writing, shared by the text table and the template filler.

// The bytes of a whole file, read into one buffer.
struct FileBytes
{
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

// Throws EFileError naming the file when it is missing or unreadable.
FileBytes ReadFileBytes(const std::string &fileName);

// Reads every line of a file. A line ends at LF, at CR or at CR LF; a final line end makes no empty
// last line. Throws EFileError naming the file when it is missing or unreadable.
std::vector<std::string> ReadTextLines(const std::string &fileName);

// Writes the lines, each followed by LF, to a new file in the same directory, flushes it to disk and
// renames it over fileName, so that a crash, a kill or a full disk leaves either the old file or the new
// one. Throws EFileError naming the file and the cause when anything fails; the old file then stays whole.
void WriteTextLinesAtomically(const std::string &fileName, const std::vector<std::string> &lines);

// The same for lines handed out one by one: lineAt(0) to lineAt(count - 1), each view used before the next
// call.
void WriteTextLinesAtomically(
    const std::string &fileName, size_t count, const std::function<std::string_view(size_t)> &lineAt);
