#pragma once

#include <string>
#include <sys/types.h>

// The unprivileged user "nobody" and its group.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Lets a test meet file permissions as a user of the program would, also when the suite runs as the superuser,
// whom the system lets read and write anything. While the object lives, the process acts as the unprivileged
// user "nobody", made owner of the folder and everything in it. Run as a normal user, it does nothing.
class AsNormalUser
{
public:
    explicit AsNormalUser(const std::string &folder);
    ~AsNormalUser() { end(); }
    AsNormalUser(const AsNormalUser &) = delete;
    AsNormalUser &operator=(const AsNormalUser &) = delete;

    // False when the process could not become that user or that user cannot work in the folder (a folder above
    // it closed to others, say): the test cannot run here.
    bool active() const { return m_active; }
    // Acts as the superuser again, when the suite runs as one.
    void end();

private:
    bool m_switched = false;
    bool m_active = false;
};

// Makes the unprivileged user "nobody" owner of the folder and everything in it; false when that fails (the
// process is not the superuser, say).
bool GiveToNobody(const std::string &folder);
