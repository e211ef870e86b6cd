/*
 * Hands the folder to the unprivileged user first, then changes just the effective ids of the
 * process, which is what lets end() change them back. For a normal user the object is active at
 * once and nothing changes.
 */
#include "support/normaluser.h"

#include <filesystem>
#include <unistd.h>

bool GiveToNobody(const std::string &folder)
{
    std::error_code error;
    // lchown changes a symbolic link itself, so a link's target outside the folder keeps its
    // owner.
    if (::lchown(folder.c_str(), kNobody, kNoGroup) != 0)
        return false;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (::lchown(entry.path().c_str(), kNobody, kNoGroup) != 0)
            return false;
    return !error;
}

AsNormalUser::AsNormalUser(const std::string &folder)
{
    if (::geteuid() != 0) {
        m_active = true;
        return;
    }
    if (!GiveToNobody(folder) || ::setegid(kNoGroup) != 0)
        return;
    if (::seteuid(kNobody) != 0) {
        ::setegid(0);
        return;
    }
    m_switched = true;
    m_active = ::access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
    if (!m_active)
        end();
}

void AsNormalUser::end()
{
    if (!m_switched)
        return;
    // The real and saved user stay the superuser's, so the effective one can go back.
    [[maybe_unused]] const int user = ::seteuid(0);
    [[maybe_unused]] const int group = ::setegid(0);
    m_switched = false;
}
