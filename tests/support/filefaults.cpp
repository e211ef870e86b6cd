#include "support/filefaults.h"

#include "core/store/filecommit.h"
#include "core/store/textfile.h"

#include <cerrno>
#include <fstream>

namespace fs = std::filesystem;

bool FileFaults::actAsUserWhoMeets(FileFailure failure)
{
    if (failure != FileFailure::NoPermission && failure != FileFailure::ReadOnlyFolder)
        return true;
    m_normalUser.emplace(m_folder.string());
    return m_normalUser->active();
}

void FileFaults::damage(FileFailure failure, const fs::path &file)
{
    switch (failure) {
    case FileFailure::Missing:
        fs::remove(file);
        break;
    case FileFailure::Empty:
        std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
        break;
    case FileFailure::Directory:
        fs::remove(file);
        fs::create_directory(file);
        break;
    case FileFailure::NoPermission:
        fs::permissions(file, fs::perms::none);
        break;
    case FileFailure::ReadOnlyFile:
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    case FileFailure::ReadOnlyFolder:
        fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
        break;
    case FileFailure::DiskFull: // the program's own write path runs; only the system's answer is replaced
        SetWriteFaultHook([] { return ENOSPC; });
        break;
    case FileFailure::BrokenHeader:
    case FileFailure::TooLarge:
        break; // made by the caller
    }
}

void FileFaults::undo()
{
    m_sizeLimit.restore();
    SetWriteFaultHook(nullptr);
    std::error_code ignored; // the folder may be gone at the end of a test
    fs::permissions(m_folder, fs::perms::owner_all, ignored);
    m_normalUser.reset();
}

std::vector<std::string> FileFaults::temporaries() const
{
    std::vector<std::string> found;
    for (const auto &entry : fs::directory_iterator(m_folder))
        // The commits' lock file stays between commits, as the program's own lock file does: nothing half written.
        if (const std::string name = entry.path().filename().string();
            name.find(".zeltrav-") != std::string::npos && name != CommitLock::FileName)
            found.push_back(name);
    return found;
}
