/*
 * Packs a list of members into a gzip-compressed tar written to an open descriptor, and reads such
 * a file back one member at a time. Writing goes through libarchive, whose output returns here by
 * a callback that keeps the errno of a failed write, so a disk error reaches the caller as a
 * number and other failures as exceptions. Reading alternates next(), which loads a header and
 * remembers its name and size, with readPieces(), which streams that member's content under a
 * limit. Neither direction needs a whole file in memory.
 */
#include "core/backup/archive.h"

#include "core/store/textfile.h"
#include "core/util/errors.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// The level tar czf gives through gzip: a copy costs what the usual command costs.
constexpr const char *CompressionLevel = "6";
// The literal is split after \xF1 because a hex escape swallows all the hex digits that follow it,
// and the letters of "ada" are hex digits too.
constexpr const char *DamagedCopyText = "la copia est\xE1 da\xF1"
                                        "ada o incompleta";
// Output goes to the file in blocks of this size, rather than the 10 KB of a tape block.
constexpr int OutputBlock = 1 << 20;

// Passed through libarchive as the callback's opaque pointer: the descriptor goes in, the errno of
// a failed write comes out.
struct WriteTarget
{
    int fd = -1;
    int error = 0; // the errno of the first failed write
};

// Returning -1 makes libarchive fail the call in progress; the cause survives only in
// target->error, where WriteArchive looks for it.
la_ssize_t writeBlock(archive *, void *data, const void *buffer, size_t size)
{
    auto *target = static_cast<WriteTarget *>(data);
    target->error = WriteAllBytes(target->fd, std::string_view(static_cast<const char *>(buffer), size));
    return target->error == 0 ? static_cast<la_ssize_t>(size) : -1;
}

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_write_free)>;
using EntryPtr = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// Whether the archive's errno is the system's: libarchive reports a wrong or damaged format as EILSEQ, a misuse
// as EINVAL and its other failures as -1.
bool isSystemError(int error)
{
    return error > 0 && error != EINVAL && error != EILSEQ;
}

// The Spanish cause of a failure of the archive, from its errno when it has one.
std::string causeOf(archive *a, const char *otherwise)
{
    const int error = archive_errno(a);
    return isSystemError(error) ? SystemErrorText(error) : otherwise;
}

// The callback's errno comes first, being the real cause; the archive's own serves when no block
// failed to be written.
[[noreturn]] void throwArchiveWriteError(archive *a, const WriteTarget &target, const std::string &fileName)
{
    throw EFileError(FileErrorText("No se puede escribir", fileName, target.error ? target.error : archive_errno(a)));
}

// The header goes out before the content and carries the size, so the size must be known, and then
// kept to, before the first byte is written.
void writeMember(archive *a, const ArchiveMember &member, const WriteTarget &target, const std::string &fileName)
{
    EntryPtr entry(archive_entry_new(), &archive_entry_free);
    archive_entry_set_pathname(entry.get(), member.name.c_str());
    const bool folder = member.kind == ArchiveMember::Kind::Folder;
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), folder ? 0755 : 0644);
    // A source takes precedence over bytes: when both are set, bytes is ignored.
    const uint64_t size = member.source ? member.source->size() : member.bytes.size();
    archive_entry_set_size(entry.get(), folder ? 0 : static_cast<la_int64_t>(size));
    archive_entry_set_mtime(entry.get(), static_cast<time_t>(member.modified), 0);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
        throwArchiveWriteError(a, target, fileName);
    if (folder)
        return;
    auto writeData = [&](const char *data, size_t count) {
        if (archive_write_data(a, data, count) < 0)
            throwArchiveWriteError(a, target, fileName);
    };
    if (!member.source) {
        if (!member.bytes.empty())
            writeData(member.bytes.data(), member.bytes.size());
        return;
    }
    uint64_t written = 0;
    member.source->readPieces([&](const char *data, size_t count) {
        // A file that grew since it was opened is cut at its first size: with size 1,500,000 and
        // two full pieces of 1,048,576, the second is reduced to 451,424 and later ones to 0.
        count = static_cast<size_t>(std::min<uint64_t>(count, size - written)); // as long as the header said
        writeData(data, count);
        written += count;
    });
    if (written != size) // cut short since it was opened: no program of ours does that
        throw EFileError("No se puede leer " + member.source->fileName() + ": el archivo cambi\xF3 durante la copia");
}

// Compares the two bytes that open every gzip stream; a file that is missing, unreadable or
// shorter than two bytes gives false.
bool startsAsGzip(const std::string &fileName)
{
    char start[2] = {};
    std::ifstream in(fileName, std::ios::binary);
    return in.read(start, 2) && start[0] == '\x1F' && start[1] == '\x8B';
}

} // namespace

// The descriptor stays open and belongs to the caller, which can still set the file's times on it
// afterwards, as WriteCopy does.
int WriteArchive(int fd, const std::vector<ArchiveMember> &members, const std::string &fileName)
{
    ArchivePtr a(archive_write_new(), &archive_write_free);
    WriteTarget target { fd };
    // Filter, format and block sizes have to be set before the archive is opened. A last block of
    // 1 byte means no padding, so a small copy is not filled up to 1 MB. The chain stops at the
    // first failure, whose cause is then reported.
    if (archive_write_add_filter_gzip(a.get()) != ARCHIVE_OK
        || archive_write_set_filter_option(a.get(), "gzip", "compression-level", CompressionLevel) != ARCHIVE_OK
        || archive_write_set_format_pax_restricted(a.get()) != ARCHIVE_OK
        || archive_write_set_bytes_per_block(a.get(), OutputBlock) != ARCHIVE_OK
        || archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK
        || archive_write_open2(a.get(), &target, nullptr, writeBlock, nullptr, nullptr) != ARCHIVE_OK)
        throw EFileError("No se puede escribir " + fileName + ": " + causeOf(a.get(), "no se puede crear la copia"));
    try {
        for (const ArchiveMember &member : members)
            writeMember(a.get(), member, target, fileName);
    } catch (const EFileError &) {
        // A failed write is returned as its errno, for the caller to report; anything else, such
        // as a source that shrank, goes on as the exception.
        if (target.error)
            return target.error;
        throw;
    }
    // Closing writes out what is still buffered and the end of the gzip stream, so a full disk may
    // show up only here; a small archive may reach the file for the first time at this point.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        if (target.error)
            return target.error;
        throw EFileError("No se puede escribir " + fileName + ": " + causeOf(a.get(), "no se puede cerrar la copia"));
    }
    return 0;
}

OpenedFile::OpenedFile(std::string fileName)
    : m_fileName(std::move(fileName))
    , m_fd(::open(m_fileName.c_str(), O_RDONLY | O_CLOEXEC))
{
    struct stat info = {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        // Saved at once, since close() may overwrite errno. The descriptor is closed here because
        // the destructor does not run when a constructor throws.
        const int error = errno;
        if (m_fd >= 0)
            ::close(m_fd);
        throw EFileError(FileErrorText("No se puede abrir", m_fileName, error));
    }
    // The size is fixed at opening; writeMember declares it in the header and holds the content to
    // it.
    m_size = static_cast<uint64_t>(info.st_size);
}

OpenedFile::~OpenedFile()
{
    ::close(m_fd);
}

// pread takes its own offset and leaves the file position alone, so each pass of readPieces starts
// from 0 whatever was read before. A read interrupted by a signal is repeated; a short count is
// handed back as it is.
size_t OpenedFile::readAt(char *buffer, size_t size, uint64_t offset) const
{
    for (;;) {
        const ssize_t n = ::pread(m_fd, buffer, size, static_cast<off_t>(offset));
        if (n >= 0)
            return static_cast<size_t>(n);
        if (errno != EINTR)
            throw EFileError(FileErrorText("No se puede leer", m_fileName, errno));
    }
}

ArchiveReader::ArchiveReader(std::string fileName)
    : m_fileName(std::move(fileName))
    , m_archive(archive_read_new())
{
    archive_read_support_filter_gzip(m_archive);
    archive_read_support_format_tar(m_archive);
    struct stat info = {};
    if (::stat(m_fileName.c_str(), &info) == 0)
        m_fileSize = static_cast<uint64_t>(info.st_size);
    if (archive_read_open_filename(m_archive, m_fileName.c_str(), 1 << 16) != ARCHIVE_OK) {
        // Read before the archive is freed, as the errno lives inside it.
        const int error = archive_errno(m_archive);
        // A gzip stream whose start is there but not the rest is a copy cut short, not another kind of file.
        const bool gzip = startsAsGzip(m_fileName);
        archive_read_free(m_archive);
        m_archive = nullptr;
        if (isSystemError(error))
            throw EFileError(FileErrorText("No se puede abrir", m_fileName, error));
        if (gzip)
            throw EFileError("No se puede leer " + m_fileName + ": " + DamagedCopyText);
        throw EFileError("No se puede abrir " + m_fileName + ": no es una copia de los datos (.tar.gz)");
    }
}

ArchiveReader::~ArchiveReader()
{
    if (m_archive)
        archive_read_free(m_archive);
}

void ArchiveReader::fail(int status) const
{
    const int error = archive_errno(m_archive);
    if (isSystemError(error))
        throw EFileError(FileErrorText("No se puede leer", m_fileName, error));
    // Before the first member the archive format is still unknown: the file is something else.
    if (status == ARCHIVE_FATAL && archive_format(m_archive) == 0)
        throw EFileError("No se puede leer " + m_fileName + ": no es una copia de los datos (.tar.gz)");
    throw EFileError("No se puede leer " + m_fileName
        + ": la copia est\xE1 da\xF1"
          "ada o incompleta");
}

// Content of the previous member left unread is skipped by libarchive, so a caller may pass over
// members it does not want, as ReadCopyCounts does.
bool ArchiveReader::next(ArchiveMember &member)
{
    archive_entry *entry = nullptr;
    const int status = archive_read_next_header(m_archive, &entry);
    if (status == ARCHIVE_EOF)
        return false;
    // Even a mere warning from libarchive counts as a failure here.
    if (status != ARCHIVE_OK)
        fail(status);
    const char *name = archive_entry_pathname(entry);
    member.name = name ? name : "";
    const mode_t type = archive_entry_filetype(entry);
    // Links are tested before the type, since a hard link's entry may also present itself as a
    // plain file.
    const bool link = archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr;
    member.kind = link     ? ArchiveMember::Kind::Other
        : type == AE_IFREG ? ArchiveMember::Kind::File
        : type == AE_IFDIR ? ArchiveMember::Kind::Folder
                           : ArchiveMember::Kind::Other;
    member.modified = archive_entry_mtime(entry);
    member.bytes.clear();
    m_name = member.name;
    // A missing size becomes 0 and passes the first check of readPieces; the running count there
    // still enforces the limit.
    m_size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    return true;
}

namespace {

// Rounds up to whole units of 1,048,576 bytes: 1 byte gives "1 MB", 1,048,577 bytes give "2 MB".
std::string megabytesText(uint64_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

uint64_t ArchiveReader::bytesRead() const
{
    // Filter -1 is the one nearest the file, so this counts compressed bytes and can be compared
    // with fileSize().
    const la_int64_t read = archive_filter_bytes(m_archive, -1);
    return read > 0 ? static_cast<uint64_t>(read) : 0;
}

// The message says that nothing has been changed, so a restore must read its members through
// before it replaces any data.
void ArchiveReader::tooLarge(uint64_t limit) const
{
    throw ECopyTooLarge("No se puede restaurar la copia " + m_fileName + ": su archivo " + m_name + " ocupa m\xE1s de "
        + megabytesText(limit) + ", mucho m\xE1s de lo que ocupan unos datos como estos. No se ha cambiado nada.");
}

void ArchiveReader::readPieces(uint64_t limit, const std::function<void(const char *, size_t)> &use)
{
    // Never more than the limit read: a member of a hostile copy may declare, or inflate to, gigabytes.
    if (declaredSize() > limit)
        tooLarge(limit);
    constexpr size_t Piece = 1 << 16;
    char buffer[Piece];
    uint64_t done = 0;
    for (;;) {
        const la_ssize_t n = archive_read_data(m_archive, buffer, Piece);
        if (n == 0)
            return;
        if (n < 0)
            fail(static_cast<int>(n));
        done += static_cast<uint64_t>(n);
        // Checked before the piece is passed on, though earlier pieces have already gone: with a
        // limit of 100,000, a member giving 120,000 undeclared bytes delivers 65,536, then throws
        // when the count reaches 120,000. Exactly the limit is accepted.
        if (done > limit)
            tooLarge(limit);
        use(buffer, static_cast<size_t>(n));
    }
}
