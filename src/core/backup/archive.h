#pragma once

#include "core/util/errors.h"

#include <cstdint>
#include <functional>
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
    // Reads the current member's bytes through `use`, piece by piece; a member larger than `limit` (by its header,
    // or by what it gives) throws ECopyTooLarge before more than `limit` bytes are passed on.
    void readPieces(uint64_t limit, const std::function<void(const char *, size_t)> &use);
    // The current member's size as its header declares it (0 when it declares none).
    uint64_t declaredSize() const { return m_size > 0 ? static_cast<uint64_t>(m_size) : 0; }
    // How much of the archive's file has been read so far, and its whole size: the progress of a restore.
    uint64_t bytesRead() const;
    uint64_t fileSize() const { return m_fileSize; }

private:
    [[noreturn]] void fail(int status) const;
    [[noreturn]] void tooLarge(uint64_t limit) const;

    std::string m_fileName;
    archive *m_archive = nullptr;
    int64_t m_size = 0;
    uint64_t m_fileSize = 0;
    std::string m_name; // the current member's
};

// A member of a copy larger than the limit given to the reader: what() names the copy, the member and the limit.
class ECopyTooLarge : public EFileError
{
public:
    using EFileError::EFileError;
};
