#include "core/backup/restore.h"

#include "core/backup/copies.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/store/txtdb.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cerrno>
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

std::string firstLine(std::string_view bytes)
{
    return std::string(bytes.substr(0, bytes.find_first_of("\r\n")));
}

// Whether a data file's header is one the table can use and names the file's first two fields (in any order,
// as older files may): enough to tell each file from the others (factura.txt and items.txt both begin with
// NRO_FACT) and from any other text.
bool hasOwnHeader(std::string_view fileName, std::string_view bytes)
{
    for (const DataFile &file : kDataFiles)
        if (file.fileName == fileName) {
            const std::vector<std::string> fields = TTXTDB::HeaderFieldNames(firstLine(bytes));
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

} // namespace

CopyContents ReadCopy(const std::string &copyPath, uint64_t limit, const RestoreProgress &progress)
{
    const std::vector<std::string> &dataFiles = CopiedDataFiles();
    std::vector<ArchiveMember> found(dataFiles.size());
    std::vector<bool> present(dataFiles.size(), false);
    CopyContents contents;
    {
        ArchiveReader reader(copyPath); // its failures name the copy and the damage
        ArchiveMember member;
        uint64_t held = 0; // what the members read so far hold, against the limit in all
        const auto left = [&] { return limit - std::min(held, limit); };
        const auto readData = [&] {
            std::string bytes = reader.readData(left());
            held += bytes.size();
            return bytes;
        };
        while (reader.next(member)) {
            if (progress && !progress(reader.bytesRead(), reader.fileSize()))
                throw ERestoreCancelled("Restauraci\xF3n cancelada: no se ha cambiado nada.");
            if (!isSafeName(member.name))
                refuse(copyPath, "contiene un nombre fuera de la carpeta de datos (" + member.name + ")");
            if (member.kind == ArchiveMember::Kind::Other)
                refuse(copyPath, "contiene un enlace o un dispositivo (" + member.name + ")");
            const std::string name = normalName(member.name);
            const auto data = std::find(dataFiles.begin(), dataFiles.end(), name);
            if (data != dataFiles.end() && member.kind == ArchiveMember::Kind::File) {
                const size_t index = static_cast<size_t>(data - dataFiles.begin());
                member.name = name;
                member.bytes = readData();
                present[index] = true;
                found[index] = std::move(member);
            } else if (isPicture(name) && name != kImagesDir) {
                member.name = name;
                if (member.kind == ArchiveMember::Kind::File)
                    member.bytes = readData();
                contents.pictures.push_back(std::move(member));
            } else {
                reader.skipData(left()); // read all the same: damage anywhere refuses the copy
            }
            member = {};
        }
    }
    for (size_t i = 0; i < dataFiles.size(); ++i) {
        if (!present[i])
            refuse(copyPath, "no es una copia de los datos del programa, le falta " + dataFiles[i]);
        if (!hasOwnHeader(dataFiles[i], found[i].bytes))
            refuse(copyPath, "no es una copia de los datos del programa, " + dataFiles[i] + " no tiene su cabecera");
    }
    contents.dataFiles = std::move(found);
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

std::string RestoreCopy(const std::string &dataFolder, const std::string &copyPath, const std::string &copiesFolder,
    const RestoreProgress &progress, uint64_t limit)
{
    const CopyContents contents = ReadCopy(copyPath, limit ? limit : RestoreLimit(dataFolder), progress);
    if (progress && !progress(1, 1))
        throw ERestoreCancelled("Restauraci\xF3n cancelada: no se ha cambiado nada.");
    const std::string before = WriteCopy(TakeSnapshot(dataFolder), copiesFolder, true);
    PutCopyInPlace(dataFolder, contents);
    return before;
}

void PutCopyInPlace(const std::string &dataFolder, const CopyContents &contents)
{
    // A new picture folder is made before the commit: an empty folder more is all a failure leaves of it.
    makeFolder(FolderFile(dataFolder, std::string(kImagesDir)));
    std::set<std::string> restoredPictures;
    for (const ArchiveMember &picture : contents.pictures) {
        if (picture.kind == ArchiveMember::Kind::Folder)
            makeFolder(FolderFile(dataFolder, picture.name));
        else
            restoredPictures.insert(picture.name);
    }
    FileCommit commit(dataFolder);
    for (const ArchiveMember &file : contents.dataFiles)
        if (!holdsAlready(dataFolder, file))
            commit.writeBytes(file.name, file.bytes);
    for (const ArchiveMember &picture : contents.pictures)
        if (picture.kind == ArchiveMember::Kind::File && !holdsAlready(dataFolder, picture))
            commit.writeBytes(picture.name, picture.bytes);
    for (const std::string &picture : PictureFiles(dataFolder))
        if (!restoredPictures.contains(picture))
            commit.remove(picture);
    commit.commit();
}
