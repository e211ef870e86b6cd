/*
 * Checks where the program keeps its working data and how one program at a time holds that folder.
 * Each folder test builds a small program tree on disk under a TemporaryFolder, then compares the
 * folder chosen, the files copied and the user's edits with what is expected. The check that
 * depends on file permissions runs without superuser rights and reports back as text, empty for
 * success. The lock tests use a forked child as the other program, with a pipe so that the parent
 * tries the lock only once the child has answered.
 */
#include "core/store/datafolder.h"

#include "core/util/errors.h"
#include "support/childcheck.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path &file, const std::string &bytes)
{
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on. An existing file is truncated, which lets a test replace a shipped file
    // with the user's.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A program directory as the build or the installation leaves it: the executable beside the shipped data.
void makeProgramDirectory(const fs::path &dir)
{
    writeFile(dir / "zeltrav", "ELF");
    fs::permissions(dir / "zeltrav", fs::perms::owner_all);
    writeFile(dir / "conf.txt", "shipped conf");
    writeFile(dir / "clientes.txt", "shipped clients");
    writeFile(dir / "ayuda/ayuda.html", "help");
    writeFile(dir / "images/ubi.xpm", "picture");
    fs::create_directories(dir / "temp");
}

TEST(DataFolder, choiceFollowsWhereTheProgramRuns)
{
    TemporaryFolder folder("zeltrav-datafolder");
    const std::string withData = folder.file("build/bin");
    const std::string withoutData = folder.file("empty");
    makeProgramDirectory(withData);
    fs::create_directories(withoutData);
    struct Case
    {
        const char *why;
        std::string programDirectory;
        bool writable;
        std::string xdgDataHome, home, expected;
    };
    // The two absolute roots are plain text and are not created on disk. Being writable is not
    // enough to stay in the program directory: the last row also lacks the data files and goes to
    // the home folder. In the slash row, "/x/data/" must give "/x/data/zeltrav" with a single
    // slash.
    const Case cases[] = {
        { "build folder", withData, true, "/x/data", "/home/u", withData },
        { "installed", withData, false, "/x/data", "/home/u", "/x/data/zeltrav" },
        { "installed, no XDG_DATA_HOME", withData, false, "", "/home/u", "/home/u/.local/share/zeltrav" },
        { "relative XDG_DATA_HOME is ignored", withData, false, "data", "/home/u", "/home/u/.local/share/zeltrav" },
        { "trailing slash", withData, false, "/x/data/", "/home/u/", "/x/data/zeltrav" },
        { "writable but without the data files", withoutData, true, "", "/home/u", "/home/u/.local/share/zeltrav" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ChooseDataFolder(c.programDirectory, c.writable, c.xdgDataHome, c.home), c.expected);
    }
}

TEST(DataFolder, buildFolderKeepsWorkingInItself)
{
    TemporaryFolder folder("zeltrav-datafolder");
    const std::string program = folder.file("build/bin");
    makeProgramDirectory(program);
    // The tree is writable and holds the data, so the answer is the program directory itself, and
    // neither of the user's folders may be created as a side effect.
    EXPECT_EQ(PrepareDataFolder(program, "zeltrav", folder.file("xdg"), folder.file("home")), program);
    EXPECT_FALSE(fs::exists(folder.file("xdg")));
    EXPECT_FALSE(fs::exists(folder.file("home")));
}

TEST(DataFolder, firstStartCopiesTheShippedDataAndLaterStartsNeverOverwrite)
{
    TemporaryFolder folder("zeltrav-datafolder");
    const fs::path installed = folder.path() / "usr/lib/zeltrav";
    makeProgramDirectory(installed);
    const fs::path user = folder.path() / "xdg/zeltrav";

    // Only files count: conf.txt, clientes.txt, ayuda.html and ubi.xpm make 4. The executable is
    // excluded by the name passed last, and the empty temp folder is created without being
    // counted.
    EXPECT_EQ(CopyMissingFiles(installed.string(), user.string(), "zeltrav"), 4);
    EXPECT_EQ(ReadWholeFile(user / "conf.txt"), "shipped conf");
    EXPECT_EQ(ReadWholeFile(user / "ayuda/ayuda.html"), "help");
    EXPECT_EQ(ReadWholeFile(user / "images/ubi.xpm"), "picture");
    EXPECT_TRUE(fs::is_directory(user / "temp"));
    EXPECT_FALSE(fs::exists(user / "zeltrav")) << "the executable stays where it is installed";

    // The user works; a file goes missing; the program starts again.
    writeFile(user / "conf.txt", "the user's conf");
    fs::remove(user / "clientes.txt");
    // Only clientes.txt is missing now, so the count is 1; conf.txt exists with other content and
    // must not be touched.
    EXPECT_EQ(CopyMissingFiles(installed.string(), user.string(), "zeltrav"), 1);
    EXPECT_EQ(ReadWholeFile(user / "conf.txt"), "the user's conf");
    EXPECT_EQ(ReadWholeFile(user / "clientes.txt"), "shipped clients");
}

// Runs the check as a user who cannot write the read-only folder: the superuser can, so under it the check runs
// in a child that has become the unprivileged user "nobody". Returns what the check found.
std::string asNormalUser(const std::function<std::string()> &check)
{
    if (geteuid() != 0)
        return check();
    // The group is changed first, because after setuid the process no longer has the right to
    // change it. The parent keeps its own rights, and the child's finding comes back as the
    // returned string.
    return RunCheckInChild([&] { return setgid(65534) == 0 && setuid(65534) == 0 ? check() : "cannot become nobody"; });
}

TEST(DataFolder, installedProgramWorksInTheUsersDataFolder)
{
    TemporaryFolder folder("zeltrav-datafolder");
    const fs::path installed = folder.path() / "usr/lib/zeltrav";
    makeProgramDirectory(installed);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // The iterator does not visit the top folder itself, so that one is set separately below.
    // Directories keep their execute bit, without which nobody could enter them to read the data.
    for (const auto &entry : fs::recursive_directory_iterator(installed))
        fs::permissions(entry.path(),
            entry.is_directory() ? readOnly : fs::perms::owner_read | fs::perms::others_read | fs::perms::group_read);
    fs::permissions(installed, readOnly);
    fs::permissions(folder.path(), fs::perms::all); // the user's home lies here
    fs::permissions(folder.path() / "usr", readOnly);
    fs::permissions(folder.path() / "usr/lib", readOnly);
    const std::string xdg = folder.file("xdg");
    const std::string expected = xdg + "/zeltrav";

    // An assertion failing in a child would not be recorded in this process, so each failure is
    // returned as a sentence and compared with "" at the end.
    const std::string found = asNormalUser([&]() -> std::string {
        if (IsWritableDirectory(installed.string()))
            return "the installed folder is writable";
        const auto start = [&] { return PrepareDataFolder(installed.string(), "zeltrav", xdg, folder.file("home")); };
        if (start() != expected)
            return "first start works in " + start();
        if (ReadWholeFile(expected + "/conf.txt") != "shipped conf" || !fs::exists(expected + "/ayuda/ayuda.html"))
            return "the shipped data was not copied";
        if (fs::exists(expected + "/zeltrav"))
            return "the executable was copied";
        // This also needs the copy to be writable although its source is not: if the open failed,
        // conf.txt would still read "shipped conf" and the next check would report it.
        std::ofstream(expected + "/conf.txt", std::ios::binary | std::ios::trunc) << "changed";
        if (start() != expected || ReadWholeFile(expected + "/conf.txt") != "changed")
            return "the second start overwrote the user's data";
        return "";
    });
    EXPECT_EQ(found, "");
    EXPECT_EQ(ReadWholeFile(installed / "conf.txt"), "shipped conf");
}

TEST(DataFolder, aFolderThatCannotBeMadeIsAnErrorNamingIt)
{
    TemporaryFolder folder("zeltrav-datafolder");
    const fs::path installed = folder.path() / "lib";
    makeProgramDirectory(installed);
    writeFile(folder.path() / "file", "x"); // a file where the folder should go
    try {
        // "file" is a regular file, so no folder can be created beneath it; the error has to carry
        // the full path asked for.
        CopyMissingFiles(installed.string(), folder.file("file/zeltrav"));
        FAIL() << "no error";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find(folder.file("file/zeltrav")), std::string::npos) << error.what();
    }
}

// Runs `holder` in a child that takes the folder's lock, says so through a pipe and waits to be killed.
pid_t childHoldingTheLock(const std::string &folder)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        DataFolderLock lock;
        const char answer = lock.Acquire(folder) ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1)
            _exit(2);
        // The lock lives as long as this process, so the child must never leave the loop; pause
        // returns after a handled signal, hence the repetition.
        for (;;)
            pause();
    }
    // Without closing the parent's write end, read would wait forever if the child died before
    // answering, since end of file comes only when every write end is closed.
    close(ready[1]);
    char answer = 0;
    const bool told = read(ready[0], &answer, 1) == 1;
    close(ready[0]);
    return told && answer == 'y' ? child : -1;
}

TEST(DataFolderLock, aSecondProgramOnTheSameFolderIsRefusedUntilTheFirstDies)
{
    TemporaryFolder folder("zeltrav-lock");
    const pid_t holder = childHoldingTheLock(folder.path().string());
    // This must stop the test on -1, because kill with that number signals every process the user
    // may signal.
    ASSERT_GT(holder, 0);
    {
        DataFolderLock second;
        EXPECT_FALSE(second.Acquire(folder.path().string()));
    }
    // Killed, as by a crash: the lock file stays, the lock goes with the process.
    kill(holder, SIGKILL);
    // kill only sends the signal; waiting for the child's end ensures its lock is released before
    // the next Acquire.
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(fs::exists(folder.path() / DataFolderLock::FileName));
    DataFolderLock next;
    EXPECT_TRUE(next.Acquire(folder.path().string()));
}

TEST(DataFolderLock, anotherFolderIsNotBlockedAndTheLockEndsWithItsObject)
{
    TemporaryFolder one("zeltrav-lock");
    TemporaryFolder two("zeltrav-lock");
    {
        DataFolderLock first;
        ASSERT_TRUE(first.Acquire(one.path().string()));
        DataFolderLock other;
        EXPECT_TRUE(other.Acquire(two.path().string()));
        // Refused even within one process, so the lock belongs to the object and not to the
        // process as a whole.
        DataFolderLock same;
        EXPECT_FALSE(same.Acquire(one.path().string()));
    }
    DataFolderLock again;
    EXPECT_TRUE(again.Acquire(one.path().string()));
}

TEST(DataFolderLock, aMissingFolderIsAnError)
{
    TemporaryFolder folder("zeltrav-lock");
    DataFolderLock lock;
    // A missing folder throws, while false is the answer when another holder has the lock.
    EXPECT_THROW(lock.Acquire(folder.file("missing")), EFileError);
}

} // namespace
