#pragma once

#include <string>
#include <string_view>

// Where the program keeps its data, and the one program that may work on it.
//
// Run from its build folder (the executable's directory can be written and holds the data files) the program
// works in that folder. Installed, its directory belongs to the system: the program works in the user's data
// folder instead ($XDG_DATA_HOME/zeltrav, ~/.local/share/zeltrav when that is not set), filled from the
// installed data on the first start and never overwritten after.

// The data's address: the one folder the program works on, absolute, chosen once at start and handed to every window,
// job and core call that reads or writes. No data access depends on the working directory.
class DataFolder
{
public:
    // `path` made absolute against the working directory of this moment (and so never "" or relative after).
    explicit DataFolder(std::string_view path);

    const std::string &path() const { return m_path; }
    // A file or folder of the data folder by its name relative to it ("factura.txt", "images/ubi.xpm").
    std::string file(std::string_view relative) const;

    bool operator==(const DataFolder &) const = default;

private:
    std::string m_path; // absolute, no trailing "/" (but "/" itself)
};

// The folder to work in, by the rule above (a folder holds the data when it holds conf.txt). xdgDataHome counts only
// when it is an absolute path.
std::string ChooseDataFolder(const std::string &programDirectory, bool programDirectoryWritable,
    const std::string &xdgDataHome, const std::string &home);

// True when this process may create files in the directory.
bool IsWritableDirectory(const std::string &directory);

// Copies every file under `from` that `to` does not have yet, sub-folders included, and creates the folders;
// `leaveOut` names a file of `from` (relative to it) that is not copied. A file already there is never
// touched. Returns how many files were copied; throws EFileError naming the file when one cannot be copied.
int CopyMissingFiles(const std::string &from, const std::string &to, const std::string &leaveOut = {});

// Chooses the data folder of the program `executableName` in programDirectory, creates it and fills it with
// the missing files of the program's directory (the executable left out) when it is not the program's own
// directory, and returns it. Throws EFileError when it cannot be made.
std::string PrepareDataFolder(const std::string &programDirectory, const std::string &executableName,
    const std::string &xdgDataHome, const std::string &home);

// An advisory lock on a file in the data folder, held while the object lives. The system drops it when the
// process ends, however it ends, so a lock left by a dead program never blocks.
class DataFolderLock
{
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // Takes the folder's lock: false when another open program holds it. Throws EFileError when the lock file
    // cannot be opened (a folder that cannot be written, for instance).
    bool Acquire(const std::string &folder);

    static constexpr const char *FileName = ".zeltrav.lock";

private:
    int m_fd = -1;
};
