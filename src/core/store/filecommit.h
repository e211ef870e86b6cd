#pragma once

#include "core/store/textfile.h"
#include "core/store/textlines.h"

#include <string>
#include <string_view>
#include <vector>

// Replaces several files of one folder together. Each new version is written and flushed beside its file,
// then a small intent record naming the renames is put in the folder and flushed, then the renames and
// removals run and the record goes. A program killed (or a machine stopped) at any moment leaves either the
// old files or, once RecoverPendingCommit has run at the next start, the new ones; never a mix.
//
//   FileCommit commit(folder);
//   commit.write("factura.txt", lines);     // staged now; nothing in place yet
//   commit.remove(".zeltrav-modificacion");  // goes with the commit
//   commit.commit();                         // all in place, or an EFileError and nothing changed
//
// File names are relative to the folder ("" is the working directory). The intent record names the files relative to
// the folder too, so that recovery finds them from any working directory and after the folder was moved or copied.
class FileCommit
{
public:
    explicit FileCommit(std::string folder);
    ~FileCommit(); // removes the staged files of a commit that was not made
    FileCommit(const FileCommit &) = delete;
    FileCommit &operator=(const FileCommit &) = delete;

    void write(const std::string &fileName, const TextLines &lines);
    // The file's exact bytes; fileName may lie in a sub-folder (images/x.xpm), which must exist.
    void writeBytes(const std::string &fileName, std::string_view bytes);
    // The content `fill` writes, as it comes (a file unpacked from a copy); flushed to disk with the other files
    // written so when the commit is made.
    void writeFrom(const std::string &fileName, const ContentWriter &fill);
    void remove(const std::string &fileName);
    void commit();

private:
    struct Staged
    {
        std::string staged;
        std::string target;
        uint64_t device;
        uint64_t inode;
        bool flushed;
    };
    void discardStaged();
    void addStaged(const StagedFile &staged, bool flushed = true);
    void flushStaged();
    TextLines intentRecord() const;

    std::string m_folder;
    std::vector<Staged> m_staged;
    std::vector<std::string> m_removed;
    bool m_recorded = false; // the intent record is in place: the staged files belong to it now
};

// Completes the commit a killed program left in folder, or discards it when its new files are not all
// there, and removes staged files that no commit needs (in the folder and its sub-folders). Call it before anything
// reads the folder's files; any working directory will do. Returns a message in Spanish for the user when a commit
// could not be completed (some of its new files in place already, or a record naming files outside the folder,
// which are never touched), else an empty text.
std::string RecoverPendingCommit(const std::string &folder);

// The path of a file of the folder as FileCommit names it.
std::string FolderFile(const std::string &folder, const std::string &fileName);

// A short lock of the folder's own, apart from the lock of the program that works on it: every commit holds it
// exclusively from its intent record to its end, and a snapshot (a copy, a report of a job) holds it shared while
// it opens or reads the files, so a snapshot sees a commit all done or not begun. A job may so read the data
// while the program is open. A folder where the lock file cannot be made (read-only) is read without it: no
// commit can happen there either.
class CommitLock
{
public:
    enum class Mode { Shared, Exclusive };
    CommitLock(const std::string &folder, Mode mode); // waits for the lock
    ~CommitLock();
    CommitLock(const CommitLock &) = delete;
    CommitLock &operator=(const CommitLock &) = delete;

    static constexpr const char *FileName = ".zeltrav-commit.lock";

private:
    int m_fd = -1;
};

// The intent record's name in the folder.
inline constexpr const char *kCommitRecordName = ".zeltrav-commit";

// A test seam: called after each step of a commit with the step's name ("staged", "recorded", "renamed",
// "removed", "done"), so that a test can stop the program at every step in turn.
using CommitStepHook = void (*)(const char *step);
void SetCommitStepHook(CommitStepHook hook);
