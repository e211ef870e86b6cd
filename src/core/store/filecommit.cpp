#include "core/store/filecommit.h"

#include "core/store/textfile.h"
#include "core/util/errors.h"

#include <cerrno>
#include <charconv>
#include <dirent.h>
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

constexpr std::string_view RecordTitle = "ZELTRAV COMMIT 1";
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

bool hasIdentity(const std::string &path, uint64_t device, uint64_t inode)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_dev) == device
        && static_cast<uint64_t>(info.st_ino) == inode;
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

struct Record
{
    std::vector<RecordedRename> renames;
    std::vector<std::string> removals;
};

bool parseRecord(const TextLines &lines, Record &record)
{
    if (lines.size() < 2 || lines[0] != RecordTitle || lines.back() != RecordEnd)
        return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string_view> parts = splitTabs(lines[i]);
        if (parts.size() == 5 && parts[0] == "R") {
            RecordedRename rename { std::string(parts[1]), std::string(parts[2]) };
            if (!readNumber(parts[3], rename.device) || !readNumber(parts[4], rename.inode))
                return false;
            record.renames.push_back(std::move(rename));
        } else if (parts.size() == 2 && parts[0] == "D") {
            record.removals.emplace_back(parts[1]);
        } else {
            return false;
        }
    }
    return true;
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

void FileCommit::addStaged(const StagedFile &staged)
{
    m_staged.push_back({ staged.staged, staged.target, staged.device, staged.inode });
    step("staged");
}

void FileCommit::remove(const std::string &fileName)
{
    m_removed.push_back(FolderFile(m_folder, fileName));
}

void FileCommit::commit()
{
    // The new files must be on disk before the record that names them.
    TextLines record;
    record.append(std::string(RecordTitle));
    for (const Staged &staged : m_staged)
        record.append("R\t" + staged.staged + "\t" + staged.target + "\t" + numberText(staged.device) + "\t"
            + numberText(staged.inode));
    for (const std::string &removed : m_removed)
        record.append("D\t" + removed);
    record.append(std::string(RecordEnd));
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
    const std::string recordPath = FolderFile(folder, kCommitRecordName);
    std::string message;
    if (exists(recordPath)) {
        Record record;
        bool complete = false;
        try {
            complete = parseRecord(TextLines::read(recordPath), record);
        } catch (const EFileError &) {
            complete = false;
        }
        // Every new file is either still staged or already renamed over its target.
        for (const RecordedRename &rename : record.renames)
            if (complete && !exists(rename.staged) && !hasIdentity(rename.target, rename.device, rename.inode))
                complete = false;
        if (complete) {
            for (const RecordedRename &rename : record.renames)
                if (exists(rename.staged) && ::rename(rename.staged.c_str(), rename.target.c_str()) != 0)
                    throw EFileError(FileErrorText("No se puede escribir", rename.target, errno));
            for (const std::string &removed : record.removals)
                if (::unlink(removed.c_str()) != 0 && errno != ENOENT)
                    throw EFileError(FileErrorText("No se puede borrar", removed, errno));
        } else {
            bool someRenamed = false;
            for (const RecordedRename &rename : record.renames)
                someRenamed = someRenamed || hasIdentity(rename.target, rename.device, rename.inode);
            if (someRenamed)
                message = "El \xFAltimo cambio guardado en los archivos de datos qued\xF3 incompleto y no se pudo "
                          "terminar. Revise las facturas y la existencia del inventario.";
        }
        SyncDirectoryOf(recordPath);
        removeFile(recordPath);
        SyncDirectoryOf(recordPath);
    }
    removeStagedFiles(folder);
    return message;
}
