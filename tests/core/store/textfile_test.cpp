#include "core/store/textfile.h"
#include "core/util/errors.h"

#include "storetestutil.h"
#include "support/childcheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

bool isTemporaryOf(const std::string &entry, const std::string &baseName)
{
    return entry.rfind("." + baseName + ".zeltrav-", 0) == 0;
}

TEST(TextFileRead, LineEnds)
{
    for (const LinesCase &c : lineEndCases()) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        TempDir dir;
        writeBytes(dir.file("t.txt"), c.bytes);
        EXPECT_EQ(ReadTextLines(dir.file("t.txt")), c.lines);
    }
}

TEST(TextFileRead, LineEndsAcrossScanBorders)
{
    // A file is read whole into one buffer, and its line ends are found a stretch of 4096 bytes at a time, 64
    // bytes at a time inside a stretch (two vectors of 32): put every kind of line end on and around stretch
    // borders (which are 64-byte borders too), the first ones and one deep into a large file, and lines longer
    // than a whole stretch.
    const size_t stretch = 4096;
    const std::vector<std::string> ends = { "\r\n", "\r", "\n", "\n\r", "\r\r\n" };
    for (const size_t border : { stretch, 2 * stretch, 256 * stretch }) {
        for (const std::string &end : ends) {
            for (size_t shift = 0; shift < 4; ++shift) {
                std::string bytes(border - 2 + shift, 'a');
                bytes += end + "b" + end;
                bytes += std::string(2 * stretch + 3, 'c'); // a line spanning whole stretches, no final line end
                SCOPED_TRACE(::testing::PrintToString(end) + " at " + std::to_string(border - 2 + shift));
                TempDir dir;
                writeBytes(dir.file("t.txt"), bytes);
                EXPECT_EQ(ReadTextLines(dir.file("t.txt")), linesByHand(bytes));
            }
        }
    }
    TempDir dir;
    const std::string emptyLines(3 * stretch + 7, '\n'); // a line end at every offset of several stretches
    writeBytes(dir.file("t.txt"), emptyLines);
    EXPECT_EQ(ReadTextLines(dir.file("t.txt")), std::vector<std::string>(3 * stretch + 7));
}

TEST(TextFileWrite, RoundTripsAcrossTheWriteBuffer)
{
    // Lines that fill the write buffer several times over, one line larger than the buffer by itself.
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i)
        lines.push_back("record " + std::to_string(i) + std::string(static_cast<size_t>(i % 97), '.'));
    lines.insert(lines.begin() + 20000, std::string(3 << 20, 'w'));
    lines.push_back("");
    TempDir dir;
    WriteTextLinesAtomically(dir.file("big.txt"), lines);
    EXPECT_EQ(ReadTextLines(dir.file("big.txt")), lines);

    std::string expected;
    for (const std::string &line : lines)
        expected += line + "\n";
    EXPECT_EQ(ReadWholeFile(dir.file("big.txt")), expected);
    EXPECT_EQ(dir.entries(), std::vector<std::string>({ "big.txt" }));
}

TEST(TextFileWrite, ReplacesTheFileAndKeepsItsPermissions)
{
    TempDir dir;
    const std::string name = dir.file("conf.txt");
    writeBytes(name, "old content that is longer than the new one\n");
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    WriteTextLinesAtomically(name, { "CONF A-A1", "x" });
    EXPECT_EQ(ReadWholeFile(name), "CONF A-A1\nx\n");
    struct stat info = {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>({ "conf.txt" }));
}

TEST(TextFileWrite, ASymbolicLinkStaysALink)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "datos");
    writeBytes(dir.file("datos/conf.txt"), "CONF A-A1\nx\n");
    std::filesystem::create_symlink("datos/conf.txt", dir.path() / "conf.txt");
    WriteTextLinesAtomically(dir.file("conf.txt"), { "CONF A-A1", "y" });
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "conf.txt"));
    EXPECT_EQ(ReadWholeFile(dir.file("datos/conf.txt")), "CONF A-A1\ny\n");
    std::vector<std::string> entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, std::vector<std::string>({ "conf.txt", "datos" }));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "datos"), {}), 1);
}

TEST(TextFileWrite, FailuresNameTheFileAndLeaveNothingBehind)
{
    struct FailureCase
    {
        const char *what;
        std::string target; // relative to the temporary directory
        std::string cause;
    };
    const std::vector<FailureCase> cases = {
        { "missing directory", "falta/conf.txt", "el archivo o la carpeta no existe" },
        { "the name is a directory", "carpeta", "es una carpeta, no un archivo" },
        { "the directory is a file", "conf.txt/otro.txt", "una parte de la ruta no es una carpeta" },
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(dir.file("conf.txt"), "CONF A-A1\nx\n");
        std::filesystem::create_directory(dir.path() / "carpeta");
        const std::string target = dir.file(c.target);
        try {
            WriteTextLinesAtomically(target, { "L A-A1", "y" });
            ADD_FAILURE() << "no error";
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), "No se puede escribir " + target + ": " + c.cause);
        }
        std::vector<std::string> entries = dir.entries();
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, std::vector<std::string>({ "carpeta", "conf.txt" }));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "carpeta"));
        EXPECT_EQ(ReadWholeFile(dir.file("conf.txt")), "CONF A-A1\nx\n");
    }
}

pid_t deadProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(TextFileWrite, RemovesWhatKilledWritersOfTheSameFileLeft)
{
    TempDir dir;
    const std::string dead = std::to_string(deadProcess());
    const std::string alive = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    struct Leftover
    {
        std::string name;
        bool removed;
    };
    const std::vector<Leftover> leftovers = {
        { ".conf.txt.zeltrav-" + dead + "-a1B2c3", true },
        { ".conf.txt.zeltrav-" + alive + "-a1B2c3", false }, // its writer may be at work
        { ".conf.txt.zeltrav-" + self + "-a1B2c3", false },
        { ".items.txt.zeltrav-" + dead + "-a1B2c3", false }, // another file's
        { ".conf.txt.zeltrav-" + dead + "-a1B2", false }, // not a name a save makes
        { ".conf.txt.zeltrav-x" + dead + "-a1B2c3", false },
        { "conf.txt.zeltrav-" + dead + "-a1B2c3", false },
    };
    for (const Leftover &l : leftovers)
        writeBytes(dir.file(l.name), "half a file");
    WriteTextLinesAtomically(dir.file("conf.txt"), { "CONF A-A1" });
    for (const Leftover &l : leftovers) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(std::filesystem::exists(dir.path() / l.name), !l.removed);
    }
    size_t temporaries = 0;
    for (const std::string &entry : dir.entries())
        temporaries += isTemporaryOf(entry, "conf.txt") ? 1 : 0;
    EXPECT_EQ(temporaries, 4u); // the save's own temporary is gone
}

} // namespace

namespace {

TEST(TextFileWrite, AFileItsOwnerMadeReadOnlyIsNeitherReplacedNorStaged)
{
    // Renaming over a file needs only the folder's permission: the file's own is checked first, for the plain
    // save and for a file staged for a commit of several files alike.
    const std::vector<std::pair<const char *, std::function<void(const std::string &)>>> writers = {
        { "save",
            [](const std::string &name) {
                WriteTextLinesAtomically(name, { "L A-A1", "y" });
            } },
        { "stage",
            [](const std::string &name) {
                const std::vector<std::string> lines = { "L A-A1", "y" };
                StageTextLines(name, lines.size(), [&](size_t i) { return std::string_view(lines[i]); });
            } },
    };
    for (const auto &[what, write] : writers) {
        SCOPED_TRACE(what);
        TempDir dir;
        const std::string name = dir.file("conf.txt");
        writeBytes(name, "L A-A1\nx\n");
        ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
        try {
            write(name);
            ADD_FAILURE() << "written";
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), "No se puede escribir " + name + ": el archivo es de s\xF3lo lectura");
        }
        EXPECT_EQ(ReadWholeFile(name), "L A-A1\nx\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a new version left behind";
    }
}

} // namespace

namespace {

// Runs the check in a child process that has a small disk of its own: a memory file system of 64 KiB mounted
// on the folder, seen by that child only. Returns what the check found ("" when all is well), or "skip: ..."
// when the system does not let a process mount one (a normal user, a closed container).
std::string onASmallDisk(const std::string &folder, const std::function<std::string()> &check)
{
    return RunCheckInChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return "skip: " + std::string(std::strerror(errno));
        return check();
    });
}

// Fills the disk holding the folder with one file, to the last byte it takes.
void fillDisk(const std::string &folder)
{
    const int fd = ::open((folder + "/relleno").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) { }
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) { }
    ::close(fd);
}

TEST(TextFileWrite, AFullDiskLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::string folder = dir.path().string();
    const std::string found = onASmallDisk(folder, [&]() -> std::string {
        const std::string name = folder + "/conf.txt";
        const std::string old = "L A-A1\nx\n";
        writeBytes(name, old);
        fillDisk(folder);
        const std::vector<std::string> lines(2000, "L A-A1 a longer line than the one before it"); // ~90 KiB
        try {
            WriteTextLinesAtomically(name, lines);
            return "written on a full disk";
        } catch (const EFileError &e) {
            if (std::string(e.what()) != "No se puede escribir " + name + ": no queda espacio en el disco")
                return std::string("message: ") + e.what();
        }
        if (ReadWholeFile(name) != old)
            return "the old file changed";
        std::vector<std::string> entries;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        if (entries != std::vector<std::string>({ "conf.txt", "relleno" }))
            return "a new version was left behind";
        return "";
    });
    if (found.starts_with("skip: "))
        GTEST_SKIP() << "no small disk can be mounted here (" << found.substr(6) << ")";
    EXPECT_EQ(found, "");
}

} // namespace
