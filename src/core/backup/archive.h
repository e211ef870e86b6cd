#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct archive;

// One file or folder of a copy, held in memory with a name relative to the data folder ("clientes.txt",
// "images/", "images/tornillo.xpm").
struct ArchiveMember
{
    enum class Kind { File, Folder, Other }; // Other: a link, a device or anything that is not a plain file
    std::string name;
    Kind kind = Kind::File;
    std::string bytes;
    int64_t modified = 0; // seconds since 1970, as the file had it
};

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
