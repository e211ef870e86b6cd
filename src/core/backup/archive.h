#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct archive;

// A file held open for a snapshot. What it held when it was opened stays readable through it: the program never
// writes into a data file, it renames a new one over it, so a save made meanwhile leaves this content alone.
class OpenedFile
{
public:
    // Throws EFileError naming the file when it cannot be opened.
    explicit OpenedFile(std::string fileName);
    ~OpenedFile();
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    const std::string &fileName() const { return m_fileName; }
    uint64_t size() const { return m_size; }
    // Calls write with the file's content piece by piece, from its start; throws EFileError on a read error.
    template <typename Write> void readPieces(Write write) const;

private:
    std::string m_fileName;
    int m_fd = -1;
    uint64_t m_size = 0;

public:
    // One read into the buffer from the offset: the count read, 0 at the end; throws EFileError.
    size_t readAt(char *buffer, size_t size, uint64_t offset) const;
};

// One file or folder of a copy, held in memory with a name relative to the data folder ("clientes.txt",
// "images/", "images/tornillo.xpm").
struct ArchiveMember
{
    enum class Kind { File, Folder, Other }; // Other: a link, a device or anything that is not a plain file
    std::string name;
    Kind kind = Kind::File;
    std::string bytes; // a file's content, unless it comes from `source`
    int64_t modified = 0; // seconds since 1970, as the file had it
    std::shared_ptr<const OpenedFile> source; // when set, the file's content is read from it as it is written
};

template <typename Write> void OpenedFile::readPieces(Write write) const
{
    constexpr size_t Piece = 1 << 20;
    const std::unique_ptr<char[]> buffer(new char[Piece]);
    uint64_t offset = 0;
    while (const size_t n = readAt(buffer.get(), Piece, offset)) {
        write(buffer.get(), n);
        offset += n;
    }
}

// Writes the members as a gzip-compressed tar archive to the open file, members in the order given. Returns 0 or
// the errno of a failed write; throws EFileError naming fileName for any other failure of the archive.
int WriteArchive(int fd, const std::vector<ArchiveMember> &members, const std::string &fileName);

// Reads a gzip-compressed tar archive member by member. Every failure (a file that cannot be read, one that is no
// such archive, damage or a cut end) throws EFileError naming the file and the cause.
class ArchiveReader
{
public:
    explicit ArchiveReader(std::string fileName);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // The next member's name and kind (its bytes not read yet); false after the last one.
    bool next(ArchiveMember &member);
    // The current member's bytes.
    std::string readData();

private:
    [[noreturn]] void fail(int status) const;

    std::string m_fileName;
    archive *m_archive = nullptr;
    int64_t m_size = 0;
};
