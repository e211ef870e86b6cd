#include "core/backup/restore.h"

#include "core/backup/copies.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/store/txtdb.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <sys/stat.h>

namespace {

const std::string ImagesFolder = std::string(kImagesDir) + "/";

[[noreturn]] void refuse(const std::string &copyPath, const std::string &cause)
{
    throw EFileError("No se puede restaurar la copia " + copyPath + ": " + cause);
}

// A name that stays inside the data folder: relative, no "..", no control character (the commit's record
// holds names one to a line).
bool isSafeName(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find('/', start);
        if (stop == std::string_view::npos)
            stop = name.size();
        if (name.substr(start, stop - start) == "..")
            return false;
        start = stop + 1;
    }
    return true;
}

// "./images//a.xpm" -> "images/a.xpm"; a folder's final "/" goes too.
std::string normalName(std::string_view name)
{
    std::string normal;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find('/', start);
        if (stop == std::string_view::npos)
            stop = name.size();
        const std::string_view part = name.substr(start, stop - start);
        if (!part.empty() && part != ".")
            normal += (normal.empty() ? "" : "/") + std::string(part);
        start = stop + 1;
    }
    return normal;
}

// Whether a data file's header is one the table can use and names the file's first two fields (in any order,
// as older files may): enough to tell each file from the others (factura.txt and items.txt both begin with
// NRO_FACT) and from any other text.
bool hasOwnHeader(std::string_view fileName, const std::string &header)
{
    for (const DataFile &file : kDataFiles)
        if (file.fileName == fileName) {
            const std::vector<std::string> fields = TTXTDB::HeaderFieldNames(header);
            const size_t named = std::min<size_t>(2, file.fields.size());
            return !fields.empty()
                && std::all_of(file.fields.begin(), file.fields.begin() + static_cast<ptrdiff_t>(named),
                    [&](const DataField &field) {
                        return std::find(fields.begin(), fields.end(), field.name) != fields.end();
                    });
        }
    return false;
}

bool isPicture(const std::string &name)
{
    return name.starts_with(ImagesFolder) || name == kImagesDir;
}

void makeFolder(const std::string &path)
{
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        throw EFileError(FileErrorText("No se puede crear la carpeta", path, errno));
}

// Whether the data folder's file has the member's bytes already: it then stays as it is. Most pictures do, and each
// file rewritten costs its flush to disk.
bool holdsAlready(const std::string &dataFolder, const ArchiveMember &member)
{
    const std::string path = FolderFile(dataFolder, member.name);
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<uint64_t>(info.st_size) != member.bytes.size())
        return false;
    try {
        const FileBytes current = ReadFileBytes(path);
        return std::string_view(current.data.get(), current.size) == member.bytes;
    } catch (const EFileError &) {
        return false;
    }
}

// The copy's pictures staged in the commit, those the folder has already left as they are, and those it has
// and the copy lacks removed with it. A new picture folder is made before the commit: an empty folder more is
// all a failure leaves of it.
void stagePictures(const std::string &dataFolder, const std::vector<ArchiveMember> &pictures, FileCommit &commit)
{
    makeFolder(FolderFile(dataFolder, std::string(kImagesDir)));
    std::set<std::string> restored;
    for (const ArchiveMember &picture : pictures) {
        if (picture.kind == ArchiveMember::Kind::Folder)
            makeFolder(FolderFile(dataFolder, picture.name));
        else
            restored.insert(picture.name);
    }
    for (const ArchiveMember &picture : pictures)
        if (picture.kind == ArchiveMember::Kind::File && !holdsAlready(dataFolder, picture))
            commit.writeFrom(picture.name, [&](int fd) { return WriteAllBytes(fd, picture.bytes); });
    for (const std::string &picture : PictureFiles(dataFolder))
        if (!restored.contains(picture))
            commit.remove(picture);
}

} // namespace

namespace {

[[noreturn]] void cancelled()
{
    throw ERestoreCancelled("Restauraci\xF3n cancelada: no se ha cambiado nada.");
}

using PieceUse = std::function<void(const char *data, size_t size)>;
// Reads the current data file's bytes through `use`, piece by piece.
using BytesReader = std::function<void(const PieceUse &use)>;
// Given each of the six data files of a copy (its index in CopiedDataFiles(), its name) and what reads its bytes,
// which it must call once.
using DataFileKeeper = std::function<void(size_t index, const std::string &name, const BytesReader &read)>;

// Reads the copy through once, refusing it as ReadCopy says: each data file is handed to `keep` as it comes, the
// pictures are returned (folders and files under images/, each file's bytes held).
std::vector<ArchiveMember> walkCopy(
    const std::string &copyPath, uint64_t limit, const RestoreProgress &progress, const DataFileKeeper &keep)
{
    const std::vector<std::string> &dataFiles = CopiedDataFiles();
    std::vector<std::string> firstLines(dataFiles.size());
    std::vector<bool> present(dataFiles.size(), false);
    std::vector<ArchiveMember> pictures;
    {
        ArchiveReader reader(copyPath); // its failures name the copy and the damage
        ArchiveMember member;
        uint64_t held = 0; // what the members read so far hold, against the limit in all
        const auto readPieces = [&](const PieceUse &use) {
            reader.readPieces(limit - std::min(held, limit), [&](const char *data, size_t size) {
                held += size;
                use(data, size);
            });
        };
        while (reader.next(member)) {
            if (progress && !progress(reader.bytesRead(), reader.fileSize()))
                cancelled();
            if (!isSafeName(member.name))
                refuse(copyPath, "contiene un nombre fuera de la carpeta de datos (" + member.name + ")");
            if (member.kind == ArchiveMember::Kind::Other)
                refuse(copyPath, "contiene un enlace o un dispositivo (" + member.name + ")");
            const std::string name = normalName(member.name);
            const auto data = std::find(dataFiles.begin(), dataFiles.end(), name);
            if (data != dataFiles.end() && member.kind == ArchiveMember::Kind::File) {
                const size_t index = static_cast<size_t>(data - dataFiles.begin());
                std::string &header = firstLines[index];
                header.clear();
                bool lineEnded = false;
                keep(index, name, [&](const PieceUse &use) {
                    readPieces([&](const char *bytes, size_t size) {
                        if (!lineEnded) { // the header, checked once the whole copy is read
                            const std::string_view piece(bytes, size);
                            const size_t end = piece.find_first_of("\r\n");
                            header += piece.substr(0, end);
                            lineEnded = end != std::string_view::npos;
                        }
                        use(bytes, size);
                    });
                });
                present[index] = true;
            } else if (isPicture(name) && name != kImagesDir) {
                member.name = name;
                if (member.kind == ArchiveMember::Kind::File)
                    readPieces([&](const char *bytes, size_t size) { member.bytes.append(bytes, size); });
                pictures.push_back(std::move(member));
            } else {
                readPieces([](const char *, size_t) {}); // read all the same: damage anywhere refuses the copy
            }
            member = {};
        }
    }
    for (size_t i = 0; i < dataFiles.size(); ++i) {
        if (!present[i])
            refuse(copyPath, "no es una copia de los datos del programa, le falta " + dataFiles[i]);
        if (!hasOwnHeader(dataFiles[i], firstLines[i]))
            refuse(copyPath, "no es una copia de los datos del programa, " + dataFiles[i] + " no tiene su cabecera");
    }
    return pictures;
}

} // namespace

CopyContents ReadCopy(const std::string &copyPath, uint64_t limit, const RestoreProgress &progress)
{
    CopyContents contents;
    contents.dataFiles.resize(CopiedDataFiles().size());
    contents.pictures
        = walkCopy(copyPath, limit, progress, [&](size_t index, const std::string &name, const BytesReader &read) {
              ArchiveMember &file = contents.dataFiles[index];
              file = ArchiveMember();
              file.name = name;
              read([&](const char *bytes, size_t size) { file.bytes.append(bytes, size); });
          });
    return contents;
}

uint64_t RestoreLimit(const std::string &dataFolder)
{
    constexpr uint64_t BusyTenYears = 64ull << 20;
    constexpr uint64_t Times = 8;
    uint64_t data = 0;
    std::vector<std::string> files = CopiedDataFiles();
    const std::vector<std::string> pictures = PictureFiles(dataFolder);
    files.insert(files.end(), pictures.begin(), pictures.end());
    for (const std::string &name : files) {
        struct stat info = {};
        if (::stat(FolderFile(dataFolder, name).c_str(), &info) == 0)
            data += static_cast<uint64_t>(info.st_size);
    }
    return std::max(data, BusyTenYears) * Times;
}

namespace {

// Writes each data file of the copy beside the data's as it is unpacked (checked whole before anything is in
// place), then calls `beforeCommit`, then puts the copy's files in place through one commit, pictures the copy
// lacks removed. Nothing is flushed to disk until the commit, which flushes all the files together.
void restoreThrough(const std::string &dataFolder, const std::string &copyPath, const RestoreProgress &progress,
    uint64_t limit, const std::function<void()> &beforeCommit)
{
    FileCommit commit(dataFolder); // its staged files go when anything fails before the commit
    const std::vector<ArchiveMember> pictures = walkCopy(copyPath, limit ? limit : RestoreLimit(dataFolder), progress,
        [&](size_t, const std::string &name, const BytesReader &read) {
            commit.writeFrom(name, [&](int fd) {
                int error = 0;
                read([&](const char *bytes, size_t size) {
                    if (error == 0)
                        error = WriteAllBytes(fd, std::string_view(bytes, size));
                });
                return error;
            });
        });
    if (progress && !progress(1, 1))
        cancelled();
    beforeCommit();
    stagePictures(dataFolder, pictures, commit);
    commit.commit();
}

} // namespace

std::string RestoreCopy(const std::string &dataFolder, const std::string &copyPath, const std::string &copiesFolder,
    const RestoreProgress &progress, uint64_t limit)
{
    std::string before;
    restoreThrough(dataFolder, copyPath, progress, limit,
        [&] { before = WriteCopy(TakeSnapshot(dataFolder), copiesFolder, true); });
    return before;
}

void PutCopyInPlace(const std::string &dataFolder, const std::string &copyPath, uint64_t limit)
{
    restoreThrough(dataFolder, copyPath, {}, limit, [] {});
}
