/*
 * Checks that saving a table over an existing file either replaces it whole or leaves it alone.
 * One test forks a writer that saves two tables over one target in turn, kills it at random
 * moments and compares the bytes left with both tables. The other forks a writer under a file-size
 * limit and expects an error with the old file untouched. Pipes carry word from child to parent,
 * and a child ends by signal or _exit, so it does not return into the test runner.
 */
#include "core/store/txtdb.h"
#include "core/util/errors.h"

#include "storetestutil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A record is 52 characters plus LF, matching the header's widths 8 + 14 + 30; the resize calls
// pad to columns 8, 22 and 52. So 3 records make 36 + 3 * 53 = 195 bytes, and 400 make 21236.
std::string tableText(int records, const std::string &tag)
{
    std::string text = "ITEMS NRO_FACT-A8 ITEM-A14 DESC-A30\n";
    for (int i = 1; i <= records; ++i) {
        std::string line = std::to_string(i);
        line.resize(8, ' ');
        line += (tag + std::to_string(i)).substr(0, 14);
        line.resize(22, ' ');
        line += "Descripci\xF3n del producto " + std::to_string(i);
        line.resize(52, ' ');
        text += line + "\n";
    }
    return text;
}

size_t temporariesOf(const TempDir &dir, const std::string &baseName)
{
    size_t count = 0;
    // rfind from position 0 is a prefix test: .items.txt.zeltrav-1 counts for items.txt, items.txt
    // itself does not.
    for (const std::string &entry : dir.entries())
        count += entry.rfind("." + baseName + ".zeltrav-", 0) == 0 ? 1 : 0;
    return count;
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    ssize_t n;
    // End of file comes only once every write end is closed, so the caller must close its own copy
    // first or this waits forever.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Saves the two tables over the target in turn, forever; tells the parent after the first save.
[[noreturn]] void saveInTurnsUntilKilled(
    const std::string &first, const std::string &second, const std::string &target, int readyFd)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        TTXTDB a(first);
        TTXTDB b(second);
        a.Open();
        b.Open();
        // Round 0 saves the second table, so the target holds the first one only after round 1 has
        // finished.
        for (long round = 0;; ++round) {
            (round % 2 == 0 ? b : a).SaveAs(target);
            if (round == 0) {
                const char ready = 'r';
                if (::write(readyFd, &ready, 1) != 1)
                    ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(3);
    }
}

TEST(TxtdbCrashSafety, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    TempDir dir;
    const std::string oldText = tableText(3, "VIEJO");
    const std::string newText = tableText(400, "NUEVO");
    writeBytes(dir.file("viejo.src"), oldText);
    writeBytes(dir.file("nuevo.src"), newText);
    const std::string target = dir.file("items.txt");
    writeBytes(target, oldText);

    // Kill at moments spread over about two saves.
    TTXTDB probe(dir.file("nuevo.src"));
    probe.Open();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        probe.SaveAs(target);
    // The average of five saves scales the delays to the machine: at 300 microseconds a save,
    // kills fall 0 to 600 after the first save.
    const auto saveTime = (std::chrono::steady_clock::now() - start) / 5;
    writeBytes(target, oldText);

    std::mt19937 random(4711);
    std::uniform_int_distribution<long> delay(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());
    const int kills = 200;
    int sawOld = 0, sawNew = 0, leftTemporary = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveInTurnsUntilKilled(dir.file("viejo.src"), dir.file("nuevo.src"), target, ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        // As the parent has closed its write end, a child that dies before its first save gives
        // end of file here, not an endless wait.
        const bool saved = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        // The child is reaped before the ASSERTs, so a failed one leaves no writer running.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(saved) << "the writer failed before its first save, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const std::string now = ReadWholeFile(target);
        ASSERT_TRUE(now == oldText || now == newText) << "the file holds " << now.size() << " bytes of neither";
        (now == oldText ? sawOld : sawNew)++;
        TTXTDB t(target);
        ASSERT_EQ(t.Open(), 0);
        ASSERT_EQ(t.recordCount(), now == oldText ? 3 : 400);
        // The next save clears what a killed writer left, so there is never more than one.
        const size_t temporaries = temporariesOf(dir, "items.txt");
        ASSERT_LE(temporaries, 1u);
        leftTemporary += static_cast<int>(temporaries);
    }
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    RecordProperty("killed_mid_write", leftTemporary);
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(leftTemporary, 0) << "no kill landed inside a write: the test proved nothing";

    // A save that runs to its end must clear what the last kill may have left.
    TTXTDB last(target);
    last.Open();
    last.Save();
    EXPECT_EQ(temporariesOf(dir, "items.txt"), 0u);
}

// The file-size limit makes write() fail with EFBIG once the new file passes it, as a full disk would.
TEST(TxtdbCrashSafety, AWriteThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    // The 195 bytes of the first case fit in this; its 203 records after growing, or the 199 left
    // by the deletion, need over 10000.
    constexpr rlim_t Limit = 4096;
    struct RoomCase
    {
        const char *what;
        std::string content;
        std::function<void(TTXTDB &)> change;
    };
    const std::vector<RoomCase> cases = {
        { "Save of a table that grew", tableText(3, "A"),
            [](TTXTDB &t) {
                for (int i = 0; i < 200; ++i) {
                    t.AddRecord();
                    t.SetField("DESC", "producto nuevo");
                }
                t.Save();
            } },
        { "DeleteRecord on a table larger than the room", tableText(200, "B"),
            [](TTXTDB &t) {
                // No Save follows: the error has to come from DeleteRecord writing the file
                // itself.
                t.setCurrent(1);
                t.DeleteRecord();
            } },
    };
    for (const RoomCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string target = dir.file("items.txt");
        writeBytes(target, c.content);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // Set in the child alone, because the limit holds for the whole process. SIGXFSZ is
            // ignored since its default action would kill the child before write could return
            // EFBIG.
            const rlimit limit { Limit, Limit };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
            std::string message = "no error";
            try {
                TTXTDB t(target);
                t.Open();
                c.change(t);
            } catch (const EFileError &e) {
                message = e.what();
            } catch (...) {
                message = "another exception";
            }
            const ssize_t written = ::write(report[1], message.data(), message.size());
            ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
        }
        ::close(report[1]);
        const std::string message = readAll(report[0]);
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(message, "No se puede escribir " + target + ": el archivo es demasiado grande");
        EXPECT_EQ(ReadWholeFile(target), c.content);
        // A save that fails, unlike one that is killed, has to remove its own temporary.
        EXPECT_EQ(dir.entries(), std::vector<std::string>({ "items.txt" }));
    }
}

} // namespace
