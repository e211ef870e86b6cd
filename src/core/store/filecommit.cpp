#include "core/store/filecommit.h"

#include "core/store/datafolder.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CommitStepHook g_stepHook = nullptr;

void step(const char *name)
{
    if (g_stepHook)
        g_stepHook(name);
}

namespace fs = std::filesystem;

// A record names its files relative to the folder that holds it, so that it is settled the same from any working
// directory and after the folder was moved. Records of the first version named them as the program was given them:
// relative to the working directory of that moment, or absolute.
constexpr std::string_view RecordTitle = "ZELTRAV COMMIT 2";
constexpr std::string_view FirstRecordTitle = "ZELTRAV COMMIT 1";
constexpr std::string_view RecordEnd = "FIN";

std::string numberText(uint64_t value)
{
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

bool readNumber(std::string_view text, uint64_t &value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return parts;
        start = tab + 1;
    }
}

bool isFolder(const std::string &path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string &path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0;
}

void removeFile(const std::string &path)
{
    ::unlink(path.c_str());
}

// Removes every staged file of the folder and its sub-folders (a restored picture is staged in images/): after
// recovery none is needed any more. Links to folders are not followed.
void removeStagedFiles(const std::string &folder)
{
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    std::vector<std::string> subFolders;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (IsStagedFileName(name))
            names.emplace_back(name);
        else if (name != "." && name != ".."
            && (entry->d_type == DT_DIR
                || (entry->d_type == DT_UNKNOWN && isFolder(FolderFile(folder, entry->d_name)))))
            subFolders.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string &name : names)
        removeFile(FolderFile(folder, name));
    for (const std::string &name : subFolders)
        removeStagedFiles(FolderFile(folder, name));
}

struct RecordedRename
{
    std::string staged;
    std::string target;
    uint64_t device = 0;
    uint64_t inode = 0;
};

// A file's or a folder's identity on its disk.
struct Identity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const Identity &) const = default;
};

std::optional<Identity> identityOf(const std::string &path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Identity { static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino) };
}

struct Record
{
    bool firstVersion = false;
    std::optional<Identity> folder; // where the record was written, to tell a copy of the folder
    std::vector<RecordedRename> renames;
    std::vector<std::string> removals;
};

bool parseRecord(const TextLines &lines, Record &record)
{
    if (lines.size() < 2 || (lines[0] != RecordTitle && lines[0] != FirstRecordTitle) || lines.back() != RecordEnd)
        return false;
    record.firstVersion = lines[0] == FirstRecordTitle;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string_view> parts = splitTabs(lines[i]);
        if (parts.size() == 5 && parts[0] == "R") {
            RecordedRename rename { std::string(parts[1]), std::string(parts[2]) };
            if (!readNumber(parts[3], rename.device) || !readNumber(parts[4], rename.inode))
                return false;
            record.renames.push_back(std::move(rename));
        } else if (parts.size() == 2 && parts[0] == "D") {
            record.removals.emplace_back(parts[1]);
        } else if (parts.size() == 3 && parts[0] == "F") {
            Identity folder;
            if (!readNumber(parts[1], folder.device) || !readNumber(parts[2], folder.inode))
                return false;
            record.folder = folder;
        } else {
            return false;
        }
    }
    return true;
}

// The folder a record lies in, by its absolute path and by the path with its links resolved (a file behind a link
// is recorded by the second).
struct RecordFolder
{
    explicit RecordFolder(const std::string &folder)
        : path(DataFolder(folder).path())
    {
        std::error_code error;
        canonical = fs::weakly_canonical(path, error);
        if (error)
            canonical = path;
    }

    // An absolute path's name relative to the folder; nothing for a path outside it.
    std::optional<fs::path> nameOf(const fs::path &absolute) const
    {
        for (const fs::path &base : { path, canonical }) {
            const fs::path name = absolute.lexically_normal().lexically_relative(base);
            if (!name.empty() && name != "." && *name.begin() != "..")
                return name;
        }
        return std::nullopt;
    }

    // How a commit records a file: by its name in the folder, absolute when it lies outside (a data file that is a
    // link to elsewhere, which recovery then refuses to touch).
    std::string recorded(const std::string &file) const
    {
        const fs::path absolute = fs::absolute(file).lexically_normal();
        const std::optional<fs::path> name = nameOf(absolute);
        return name ? name->string() : absolute.string();
    }

    fs::path path;
    fs::path canonical;
};

// Resolves the paths of a record against the folder that holds it. A first-version record may name its files
// relative to another working directory ("datos/factura.txt" when a job named the folder "datos"): then each
// relative name loses the same number of leading folders, the number found by where its files are.
class RecordPaths
{
public:
    RecordPaths(const RecordFolder &folder, size_t leadingDropped)
        : m_folder(folder)
        , m_dropped(leadingDropped)
    {
    }

    std::string folder() const { return m_folder.path.string(); }

    // The file's absolute path inside the folder; nothing when the record names a file outside it.
    std::optional<std::string> resolve(const std::string &recorded) const
    {
        const fs::path path(recorded);
        if (path.is_absolute()) {
            const std::optional<fs::path> name = m_folder.nameOf(path);
            return name ? std::optional<std::string>((m_folder.path / *name).string()) : std::nullopt;
        }
        fs::path name;
        size_t part = 0;
        for (const fs::path &element : path.lexically_normal())
            if (part++ >= m_dropped)
                name /= element;
        if (name.empty() || *name.begin() == "..")
            return std::nullopt;
        return m_folder.nameOf(m_folder.path / name) ? std::optional<std::string>((m_folder.path / name).string())
                                                     : std::nullopt;
    }

private:
    const RecordFolder &m_folder;
    size_t m_dropped;
};

// A record's renames and removals as paths inside its folder.
struct ResolvedRecord
{
    std::vector<RecordedRename> renames;
    std::vector<std::string> removals;
    // The folder is a copy of the one the record was written in: its files' identities are new, and a new file no
    // longer staged is one already renamed over its target.
    bool copied = false;
};

std::optional<ResolvedRecord> resolveRecord(const Record &record, const RecordPaths &paths)
{
    ResolvedRecord resolved;
    resolved.copied = record.folder && identityOf(paths.folder()) != record.folder;
    for (const RecordedRename &rename : record.renames) {
        std::optional<std::string> staged = paths.resolve(rename.staged);
        std::optional<std::string> target = paths.resolve(rename.target);
        if (!staged || !target)
            return std::nullopt;
        resolved.renames.push_back({ std::move(*staged), std::move(*target), rename.device, rename.inode });
    }
    for (const std::string &removal : record.removals) {
        std::optional<std::string> path = paths.resolve(removal);
        if (!path)
            return std::nullopt;
        resolved.removals.push_back(std::move(*path));
    }
    return resolved;
}

bool isRenamed(const RecordedRename &rename, bool copied)
{
    if (copied)
        return !exists(rename.staged) && exists(rename.target);
    return identityOf(rename.target) == Identity { rename.device, rename.inode };
}

bool someRenamed(const ResolvedRecord &record)
{
    return std::any_of(record.renames.begin(), record.renames.end(),
        [&](const RecordedRename &rename) { return isRenamed(rename, record.copied); });
}

// Every new file is either still staged or already renamed over its target: the commit can be finished.
bool canFinish(const ResolvedRecord &record)
{
    return std::all_of(record.renames.begin(), record.renames.end(),
        [&](const RecordedRename &rename) { return exists(rename.staged) || isRenamed(rename, record.copied); });
}

// How many leading folders the relative names of a record may have before the folder's own names: none for a
// record of this version, at most all but the last part of its longest relative target for a first-version one.
size_t mostLeadingFolders(const Record &record)
{
    size_t most = 0;
    if (record.firstVersion)
        for (const RecordedRename &rename : record.renames)
            if (const fs::path target = fs::path(rename.target).lexically_normal(); target.is_relative())
                most = std::max<size_t>(most, std::distance(target.begin(), target.end()) - 1);
    return most;
}

// The record resolved the one way that finds all its new files, if there is one; `someRenamed` tells whether
// any way finds one of its new files in place already.
std::optional<ResolvedRecord> finishableRecord(const Record &record, const RecordFolder &folder, bool &renamedSome)
{
    renamedSome = false;
    for (size_t dropped = 0; dropped <= mostLeadingFolders(record); ++dropped) {
        std::optional<ResolvedRecord> resolved = resolveRecord(record, RecordPaths(folder, dropped));
        if (!resolved)
            continue;
        if (canFinish(*resolved))
            return resolved;
        renamedSome = renamedSome || someRenamed(*resolved);
    }
    return std::nullopt;
}

void finish(const ResolvedRecord &record)
{
    for (const RecordedRename &rename : record.renames)
        if (exists(rename.staged) && ::rename(rename.staged.c_str(), rename.target.c_str()) != 0)
            throw EFileError(FileErrorText("No se puede escribir", rename.target, errno));
    for (const std::string &removed : record.removals)
        if (::unlink(removed.c_str()) != 0 && errno != ENOENT)
            throw EFileError(FileErrorText("No se puede borrar", removed, errno));
}

// Whether the record names a file outside the folder: by an absolute path elsewhere (the folder was moved, or a
// data file is a link to elsewhere) or, in this version, by a relative one that leaves it.
bool namesOutside(const Record &record, const RecordFolder &folder)
{
    const auto outside = [&](const std::string &recorded) {
        const fs::path path = fs::path(recorded).lexically_normal();
        if (path.is_absolute())
            return !folder.nameOf(path);
        return !record.firstVersion && (path.empty() || *path.begin() == "..");
    };
    return std::any_of(record.renames.begin(), record.renames.end(), [&](const RecordedRename &rename) {
        return outside(rename.staged) || outside(rename.target);
    }) || std::any_of(record.removals.begin(), record.removals.end(), outside);
}

// Settles the record in the folder: finishes its commit when it can, and otherwise says whether the data was left
// a mix (some new files already in place) or the record names files outside the folder, which are never touched.
std::string settleRecord(const std::string &recordPath, const RecordFolder &folder)
{
    Record record;
    bool parsed = false;
    try {
        parsed = parseRecord(TextLines::read(recordPath), record);
    } catch (const EFileError &) {
        parsed = false;
    }
    if (!parsed)
        return {}; // torn before it was complete: its commit never began
    bool renamedSome = false;
    if (const std::optional<ResolvedRecord> resolved = finishableRecord(record, folder, renamedSome)) {
        finish(*resolved);
        return {};
    }
    if (renamedSome || namesOutside(record, folder))
        return "El \xFAltimo cambio guardado en los archivos de datos qued\xF3 incompleto y no se pudo "
               "terminar. Revise las facturas y la existencia del inventario.";
    return {};
}

} // namespace

std::string FolderFile(const std::string &folder, const std::string &fileName)
{
    if (folder.empty())
        return fileName;
    return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

void SetCommitStepHook(CommitStepHook hook)
{
    g_stepHook = hook;
}

FileCommit::FileCommit(std::string folder)
    : m_folder(std::move(folder))
{
}

FileCommit::~FileCommit()
{
    if (!m_recorded)
        discardStaged();
}

void FileCommit::discardStaged()
{
    for (const Staged &staged : m_staged)
        removeFile(staged.staged);
    m_staged.clear();
}

void FileCommit::write(const std::string &fileName, const TextLines &lines)
{
    addStaged(StageTextLines(FolderFile(m_folder, fileName), lines.size(), [&lines](size_t i) { return lines[i]; }));
}

void FileCommit::writeBytes(const std::string &fileName, std::string_view bytes)
{
    addStaged(StageFileBytes(FolderFile(m_folder, fileName), bytes));
}

void FileCommit::writeFrom(const std::string &fileName, const ContentWriter &fill)
{
    addStaged(StageFileUnflushed(FolderFile(m_folder, fileName), fill), false);
}

void FileCommit::addStaged(const StagedFile &staged, bool flushed)
{
    m_staged.push_back({ staged.staged, staged.target, staged.device, staged.inode, flushed });
    step("staged");
}

// The files written without a flush go to disk together: each one's writing began as it was written, so the
// waits overlap.
void FileCommit::flushStaged()
{
    for (Staged &staged : m_staged)
        if (!staged.flushed) {
            FlushStagedFile(StagedFile { staged.target, staged.staged, staged.device, staged.inode });
            staged.flushed = true;
        }
}

void FileCommit::remove(const std::string &fileName)
{
    m_removed.push_back(FolderFile(m_folder, fileName));
}

TextLines FileCommit::intentRecord() const
{
    const RecordFolder folder(m_folder);
    TextLines record;
    record.append(std::string(RecordTitle));
    if (const std::optional<Identity> identity = identityOf(folder.path.string()))
        record.append("F\t" + numberText(identity->device) + "\t" + numberText(identity->inode));
    for (const Staged &staged : m_staged)
        record.append("R\t" + folder.recorded(staged.staged) + "\t" + folder.recorded(staged.target) + "\t"
            + numberText(staged.device) + "\t" + numberText(staged.inode));
    for (const std::string &removed : m_removed)
        record.append("D\t" + folder.recorded(removed));
    record.append(std::string(RecordEnd));
    return record;
}

void FileCommit::commit()
{
    // The new files must be on disk before the record that names them.
    flushStaged();
    const TextLines record = intentRecord();
    const std::string recordPath = FolderFile(m_folder, kCommitRecordName);
    const CommitLock snapshots(m_folder, CommitLock::Mode::Exclusive);
    record.writeAtomically(recordPath); // flushed, renamed into place, folder flushed
    m_recorded = true;
    step("recorded");

    for (const Staged &staged : m_staged) {
        if (::rename(staged.staged.c_str(), staged.target.c_str()) != 0)
            throw EFileError(FileErrorText("No se puede escribir", staged.target, errno)
                + ". El cambio se completar\xE1 al iniciar el programa otra vez.");
        step("renamed");
    }
    for (const std::string &removed : m_removed) {
        if (::unlink(removed.c_str()) != 0 && errno != ENOENT)
            throw EFileError(FileErrorText("No se puede borrar", removed, errno)
                + ". El cambio se completar\xE1 al iniciar el programa otra vez.");
        step("removed");
    }
    SyncDirectoryOf(recordPath);
    removeFile(recordPath);
    SyncDirectoryOf(recordPath);
    m_staged.clear();
    step("done");
}

CommitLock::CommitLock(const std::string &folder, Mode mode)
    : m_fd(::open(FolderFile(folder, FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
{
    if (m_fd < 0)
        m_fd = ::open(FolderFile(folder, FileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    while (::flock(m_fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX) != 0 && errno == EINTR) { }
}

CommitLock::~CommitLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string RecoverPendingCommit(const std::string &folder)
{
    const RecordFolder recordFolder(folder);
    const std::string recordPath = FolderFile(recordFolder.path.string(), kCommitRecordName);
    std::string message;
    if (exists(recordPath)) {
        message = settleRecord(recordPath, recordFolder);
        SyncDirectoryOf(recordPath);
        removeFile(recordPath);
        SyncDirectoryOf(recordPath);
    }
    removeStagedFiles(recordFolder.path.string());
    return message;
}
