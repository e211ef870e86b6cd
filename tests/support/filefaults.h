#pragma once

#include "support/filesizelimit.h"
#include "support/normaluser.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The ways a data file, its folder or its disk fails in the window tests.
enum class FileFailure {
    Missing,
    Empty,
    Directory, // a folder where the file should be: unreadable whoever runs the test
    NoPermission, // the file closed to everyone
    BrokenHeader, // made by each test, which knows the file's layout
    ReadOnlyFile,
    ReadOnlyFolder,
    TooLarge, // the system's file size limit
    DiskFull, // every write of a new version of a data file fails as on a full disk
};

// Makes a data folder fail as a test case says and puts it right again, for the window tests that check that
// every failure gives one message and leaves the files as they were.
class FileFaults
{
public:
    explicit FileFaults(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }
    ~FileFaults() { undo(); }
    FileFaults(const FileFaults &) = delete;
    FileFaults &operator=(const FileFaults &) = delete;

    // Permissions are met as a user of the program meets them, also when the tests run as the superuser: for
    // the failures only such a user meets, the test acts as one until undo(). False when it cannot here.
    bool actAsUserWhoMeets(FileFailure failure);
    // Damages the file as the failure says; a broken header and a file too large are the caller's.
    void damage(FileFailure failure, const std::filesystem::path &file);
    // No file may grow past that many bytes. False when the limit could not be lowered.
    bool limitFileSize(uint64_t bytes) { return m_sizeLimit.lowerTo(bytes); }
    // The system's answers as before the damage: no size limit, room on the disk, the folder open again and
    // the test's own user back. The damaged file stays as it is.
    void undo();
    // The hidden files a save writes beside the data files before it renames them over them, left behind.
    std::vector<std::string> temporaries() const;

private:
    std::filesystem::path m_folder;
    FileSizeLimit m_sizeLimit;
    std::optional<AsNormalUser> m_normalUser;
};
