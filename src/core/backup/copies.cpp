#include "core/backup/copies.h"

#include "core/backup/keeping.h"
#include "core/records/companysettings.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view NamePrefix = "zeltrav-";
constexpr std::string_view NameSuffix = ".tar.gz";
// Marks the copy of the data made just before a restore replaced it, kept longer than the others.
constexpr std::string_view BeforeRestoreMark = "-antes-de-restaurar";
constexpr std::string_view DefaultFolder = "copias";
constexpr std::time_t OneDay = 24 * 60 * 60;
// A data file larger than this is a hostile copy's, whose counts are not read: the list must not fill the memory.
constexpr uint64_t kCountedFileLimit = 512ull << 20;

bool readDigits(std::string_view text, size_t at, size_t count, int32_t &value)
{
    if (at + count > text.size())
        return false;
    for (size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

bool isRealStamp(const CopyStamp &stamp)
{
    using namespace std::chrono;
    const year_month_day date { year(stamp.year), month(static_cast<unsigned>(stamp.month)),
        day(static_cast<unsigned>(stamp.day)) };
    return date.ok() && stamp.hour < 24 && stamp.minute < 60 && stamp.second < 60;
}

struct FileTime
{
    std::time_t seconds = 0;
    long nanoseconds = 0;
    auto operator<=>(const FileTime &) const = default;
};

bool modificationTime(const std::string &path, FileTime &time)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    time = { info.st_mtim.tv_sec, info.st_mtim.tv_nsec };
    return true;
}

bool isHidden(std::string_view name)
{
    return name.starts_with('.');
}

// The entries of a folder, sorted, "." and ".." left out; none when it cannot be read.
std::vector<std::string> folderEntries(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

using PictureVisit = std::function<void(const std::string &relative, bool folder)>;

// Visits images/ of the data folder and, depth first in name order, what it holds: folders (links to folders
// are not followed) and plain files or links to them. Hidden names, the half-written files of a save among
// them, are left out. Nothing is visited when there is no images/ folder.
void walkFolder(const std::string &dataFolder, const std::string &relative, const PictureVisit &visit)
{
    visit(relative, true);
    for (const std::string &name : folderEntries(FolderFile(dataFolder, relative))) {
        if (isHidden(name))
            continue;
        const std::string memberName = relative + "/" + name;
        const std::string file = FolderFile(dataFolder, memberName);
        struct stat entry = {};
        if (::lstat(file.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode))
            walkFolder(dataFolder, memberName, visit);
        else if (::stat(file.c_str(), &entry) == 0 && S_ISREG(entry.st_mode))
            visit(memberName, false);
    }
}

void walkPictures(const std::string &dataFolder, const PictureVisit &visit)
{
    const std::string images(kImagesDir);
    struct stat info = {};
    if (::stat(FolderFile(dataFolder, images).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        walkFolder(dataFolder, images, visit);
}

int64_t modifiedSeconds(const std::string &path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtim.tv_sec : 0;
}

// The file held open: its content is read when the copy is written, as it was now.
ArchiveMember fileMember(const std::string &dataFolder, const std::string &name)
{
    const std::string path = FolderFile(dataFolder, name);
    ArchiveMember member { name, ArchiveMember::Kind::File, {}, modifiedSeconds(path), {} };
    member.source = std::make_shared<const OpenedFile>(path);
    return member;
}

// The files of the data folder whose changes make a new copy due: the data files, the picture folders and
// the pictures.
std::vector<std::string> watchedFiles(const std::string &dataFolder)
{
    std::vector<std::string> files;
    for (const std::string &name : CopiedDataFiles())
        files.push_back(FolderFile(dataFolder, name));
    walkPictures(
        dataFolder, [&](const std::string &relative, bool) { files.push_back(FolderFile(dataFolder, relative)); });
    return files;
}

// Only the data folder's own copias/ is made when missing: a folder the user chose and that is not there is
// most often a disk or a USB stick not plugged in, and a copy made in its place would fill the internal disk
// where nobody looks for it.
void makeCopiesFolder(const std::string &dataFolder, const std::string &destination)
{
    struct stat info = {};
    if (::stat(destination.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw EFileError(FileErrorText("No se puede usar la carpeta de copias", destination, ENOTDIR));
        return;
    }
    if (dataFolder.empty() || destination != CopiesFolder(dataFolder, {}))
        throw EFileError("No existe la carpeta de copias " + destination
            + " (\xBFun disco o una memoria USB sin conectar?). No se hizo la copia.");
    if (::mkdir(destination.c_str(), 0755) != 0 && errno != EEXIST)
        throw EFileError(FileErrorText("No se puede crear la carpeta de copias", destination, errno));
}

// Notes the folder in the data folder's list of copies' folders, so that "Restaurar copia" finds the copies
// made there after the setting changed. A list that cannot be written costs only that.
void rememberCopiesFolder(const std::string &dataFolder, const std::string &destination)
{
    if (dataFolder.empty())
        return;
    const std::string listFile = FolderFile(dataFolder, kCopiesFoldersFile);
    std::vector<std::string> remembered;
    try {
        remembered = ReadTextLines(listFile);
    } catch (const std::exception &) {
        // none remembered yet
    }
    if (std::find(remembered.begin(), remembered.end(), destination) != remembered.end())
        return;
    remembered.push_back(destination);
    try {
        WriteTextLinesAtomically(listFile, remembered);
    } catch (const std::exception &) {
        // a data folder that cannot be written: the copy is made all the same
    }
}

} // namespace

CopyStamp LocalStamp(std::time_t time)
{
    std::tm local = {};
    ::localtime_r(&time, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec };
}

std::string CopyFileName(const CopyStamp &stamp, bool beforeRestore)
{
    char text[64];
    std::snprintf(text, sizeof text, "zeltrav-%04d-%02d-%02d-%02d%02d%02d", stamp.year, stamp.month, stamp.day,
        stamp.hour, stamp.minute, stamp.second);
    return text + std::string(beforeRestore ? BeforeRestoreMark : "") + std::string(NameSuffix);
}

bool ParseCopyFileName(std::string_view name, CopyStamp &stamp, bool *beforeRestore)
{
    // zeltrav-AAAA-MM-DD-HHMMSS.tar.gz, or zeltrav-AAAA-MM-DD-HHMMSS-antes-de-restaurar.tar.gz
    constexpr size_t StampSize = 17;
    if (!name.starts_with(NamePrefix) || !name.ends_with(NameSuffix))
        return false;
    name.remove_suffix(NameSuffix.size());
    const bool marked = name.ends_with(BeforeRestoreMark);
    if (marked)
        name.remove_suffix(BeforeRestoreMark.size());
    if (name.size() != NamePrefix.size() + StampSize)
        return false;
    const std::string_view text = name.substr(NamePrefix.size(), StampSize);
    CopyStamp found;
    if (text[4] != '-' || text[7] != '-' || text[10] != '-' || !readDigits(text, 0, 4, found.year)
        || !readDigits(text, 5, 2, found.month) || !readDigits(text, 8, 2, found.day)
        || !readDigits(text, 11, 2, found.hour) || !readDigits(text, 13, 2, found.minute)
        || !readDigits(text, 15, 2, found.second) || !isRealStamp(found))
        return false;
    stamp = found;
    if (beforeRestore)
        *beforeRestore = marked;
    return true;
}

std::string StampText(const CopyStamp &stamp)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", stamp.day, stamp.month, stamp.year, stamp.hour,
        stamp.minute, stamp.second);
    return text;
}

std::string CopiesFolder(const std::string &dataFolder, const std::string &chosen)
{
    if (chosen.empty())
        return FolderFile(dataFolder, std::string(DefaultFolder));
    return chosen.front() == '/' ? chosen : FolderFile(dataFolder, chosen);
}

std::string CopiesFolderOf(const std::string &dataFolder)
{
    std::string chosen;
    try {
        CompanySettingsTable conf(dataFolder);
        conf.open();
        chosen = conf.read().copiesFolder;
    } catch (const std::exception &) {
        // Without its settings the data still gets its copy, in the usual place.
    }
    return CopiesFolder(dataFolder, chosen);
}

const std::vector<std::string> &CopiedDataFiles()
{
    static const std::vector<std::string> names = { std::string(kConfFile), std::string(kClientesFile),
        std::string(kInventarioFile), std::string(kCategoriaFile), std::string(kFacturaFile), std::string(kItemsFile) };
    return names;
}

DataSnapshot TakeSnapshot(const std::string &dataFolder)
{
    DataSnapshot snapshot;
    snapshot.dataFolder = dataFolder;
    const CommitLock between(dataFolder, CommitLock::Mode::Shared); // never half a save of the open program
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    snapshot.taken = now.tv_sec;
    snapshot.takenNanoseconds = now.tv_nsec;
    for (const std::string &name : CopiedDataFiles())
        snapshot.members.push_back(fileMember(dataFolder, name));
    walkPictures(dataFolder, [&](const std::string &relative, bool folder) {
        if (folder)
            snapshot.members.push_back({ relative + "/", ArchiveMember::Kind::Folder, {},
                modifiedSeconds(FolderFile(dataFolder, relative)), {} });
        else
            snapshot.members.push_back(fileMember(dataFolder, relative));
    });
    return snapshot;
}

std::string WriteCopy(const DataSnapshot &snapshot, const std::string &destination, bool beforeRestore)
{
    makeCopiesFolder(snapshot.dataFolder, destination);
    // A copy never replaces another: two in the same second (the copy made before a restore of the copy just
    // made) take the next free second for the later one's name, whatever their kinds.
    std::time_t named = snapshot.taken;
    auto taken = [&](std::time_t time) {
        struct stat info = {};
        return ::lstat(FolderFile(destination, CopyFileName(LocalStamp(time), false)).c_str(), &info) == 0
            || ::lstat(FolderFile(destination, CopyFileName(LocalStamp(time), true)).c_str(), &info) == 0;
    };
    while (taken(named))
        ++named;
    const std::string path = FolderFile(destination, CopyFileName(LocalStamp(named), beforeRestore));
    WriteFileAtomically(path, [&](int fd) {
        if (const int error = WriteArchive(fd, snapshot.members, path))
            return error;
        // The copy's time is its snapshot's: a file changed after that makes the next copy due.
        const struct timespec times[2]
            = { { snapshot.taken, snapshot.takenNanoseconds }, { snapshot.taken, snapshot.takenNanoseconds } };
        return ::futimens(fd, times) == 0 ? 0 : errno;
    });
    rememberCopiesFolder(snapshot.dataFolder, destination);
    return path;
}

std::vector<std::string> CopiesFoldersUsed(const std::string &dataFolder, const std::string &current)
{
    std::vector<std::string> folders { current };
    try {
        for (const std::string &folder : ReadTextLines(FolderFile(dataFolder, kCopiesFoldersFile)))
            if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
    } catch (const std::exception &) {
        // No copy made yet anywhere but the current folder.
    }
    return folders;
}

std::vector<CopyInfo> ListCopiesOf(const std::vector<std::string> &folders)
{
    std::vector<CopyInfo> copies;
    for (const std::string &folder : folders)
        for (CopyInfo &copy : ListCopies(folder))
            copies.push_back(std::move(copy));
    std::stable_sort(
        copies.begin(), copies.end(), [](const CopyInfo &a, const CopyInfo &b) { return a.stamp > b.stamp; });
    return copies;
}

std::vector<std::string> PictureFiles(const std::string &dataFolder)
{
    std::vector<std::string> files;
    walkPictures(dataFolder, [&](const std::string &relative, bool folder) {
        if (!folder)
            files.push_back(relative);
    });
    return files;
}

std::vector<CopyInfo> ListCopies(const std::string &destination)
{
    std::vector<CopyInfo> copies;
    for (const std::string &name : folderEntries(destination)) {
        CopyInfo copy;
        if (!ParseCopyFileName(name, copy.stamp, &copy.beforeRestore))
            continue;
        copy.path = FolderFile(destination, name);
        struct stat info = {};
        if (::stat(copy.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        copy.size = static_cast<uint64_t>(info.st_size);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const CopyInfo &a, const CopyInfo &b) { return a.stamp > b.stamp; });
    return copies;
}

void RecordCounter::add(std::string_view piece)
{
    for (const char c : piece) {
        const bool secondHalfOfCrLf = m_afterCr && c == '\n';
        m_afterCr = c == '\r';
        if (secondHalfOfCrLf)
            continue;
        const bool end = c == '\n' || c == '\r';
        m_lines += end ? 1 : 0;
        m_openLine = !end;
    }
}

int32_t RecordCounter::records() const
{
    const int32_t lines = m_lines + (m_openLine ? 1 : 0); // a last line without its end counts
    return lines > 0 ? lines - 1 : 0;
}

int32_t CountRecords(std::string_view bytes)
{
    RecordCounter counter;
    counter.add(bytes);
    return counter.records();
}

void ReadCopyCounts(CopyInfo &copy)
{
    const std::pair<std::string_view, int32_t CopyInfo::*> counted[] = {
        { kClientesFile, &CopyInfo::clients },
        { kInventarioFile, &CopyInfo::products },
        { kFacturaFile, &CopyInfo::invoices },
    };
    try {
        ArchiveReader reader(copy.path);
        ArchiveMember member;
        int found = 0;
        while (found < 3 && reader.next(member))
            for (const auto &[name, count] : counted)
                if (member.kind == ArchiveMember::Kind::File && member.name == name) {
                    RecordCounter counter; // piece by piece: the list holds no file of any copy
                    reader.readPieces(kCountedFileLimit, [&](const char *data, size_t n) { counter.add({ data, n }); });
                    copy.*count = counter.records();
                    ++found;
                }
    } catch (const EFileError &error) {
        copy.problem = error.what();
    }
}

bool CopyIsDue(const std::string &dataFolder, const std::string &destination, std::time_t now)
{
    const std::vector<CopyInfo> copies = ListCopies(destination);
    FileTime made;
    if (copies.empty() || !modificationTime(copies.front().path, made))
        return true;
    if (now - made.seconds >= OneDay)
        return true;
    for (const std::string &file : watchedFiles(dataFolder)) {
        FileTime changed;
        if (modificationTime(file, changed) && changed > made)
            return true;
    }
    return false;
}

int MakeCopyNow(const std::string &dataFolder, const std::string &destination, std::string &message)
{
    try {
        const DataSnapshot snapshot = TakeSnapshot(dataFolder);
        message = WriteCopy(snapshot, destination);
        RemoveOldCopies(destination, LocalStamp(snapshot.taken));
        return 0;
    } catch (const std::exception &error) {
        message = error.what();
        return 1;
    }
}
