#pragma once

#include <cstddef>
#include <cstdint>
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

// What fills a new file: writes the whole content to the open file and returns 0, or the errno of the failure.
using ContentWriter = std::function<int(int fd)>;

// The same for any content: fill writes it to the new file, which is then flushed and renamed over fileName. An
// exception fill throws goes on to the caller, the new file removed and the old one whole.
void WriteFileAtomically(const std::string &fileName, const ContentWriter &fill);

// Writes all the bytes to the open file, as the atomic writes do (the write fault hook included). Returns 0 or
// the errno of the failure.
int WriteAllBytes(int fd, std::string_view bytes);

// The same for bytes held in memory (a PDF, a picture).
void WriteBytesAtomically(const std::string &fileName, std::string_view bytes);

// A new version of a file, written in full and flushed to disk beside it under a hidden name, not yet in
// place. FileCommit (store/filecommit.h) puts several of them in place together.
struct StagedFile
{
    std::string target; // the file it replaces (the one a symbolic link points to)
    std::string staged; // the new version, in the same folder
    uint64_t device = 0; // the new version's identity, which it keeps when it is renamed over target
    uint64_t inode = 0;
};

// Writes and flushes the new version of fileName. Throws EFileError naming the file and the cause; nothing is
// left behind then.
StagedFile StageTextLines(
    const std::string &fileName, size_t count, const std::function<std::string_view(size_t)> &lineAt);

// The same for a file's exact bytes (a picture, a data file restored from a copy).
StagedFile StageFileBytes(const std::string &fileName, std::string_view bytes);

// Whether a file name (without folder) is one StageTextLines gives.
bool IsStagedFileName(std::string_view name);

// Flushes the folder holding fileName, which makes renames and removals in it durable. Errors are ignored.
void SyncDirectoryOf(const std::string &fileName);

// A test seam: when set, asked before each block written to a new version of a file; an errno it returns fails
// that write as the system would (ENOSPC: the disk is full), so that a test can fill the disk at any moment.
using WriteFaultHook = int (*)();
void SetWriteFaultHook(WriteFaultHook hook);
