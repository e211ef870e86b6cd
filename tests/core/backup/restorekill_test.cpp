// A restore in a child process, stopped at every step of its commit in turn and killed at random moments.
// After each, the start-up recovery runs and the data folder must hold the old set or the restored set of data
// files and pictures whole, never a mix, and every table must open.
//
// The random kills are 300 (60 in a sanitizer build); ZELTRAV_KILLS=<n> build/tests/test_core_backup
// --gtest_filter='RestoreKill*' runs another number of them.
#include "core/backup/restore.h"
#include "core/invoicing/invoicesave.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/store/txtdb.h"

#include "backupfolder.h"
#include "support/killrun.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using FileState = std::map<std::string, std::string>;

// The files of the set, folders left out: a restore may leave a new empty picture folder behind.
FileState filesOf(const fs::path &folder)
{
    FileState files = DataState(folder);
    std::erase_if(files, [](const auto &entry) { return entry.first.ends_with('/'); });
    return files;
}

// The restored set differs from the old one in every way a restore handles: data files rewritten, shorter and
// longer, a picture gone, one new, one changed, one in a new folder.
void changeToRestoredSet(const fs::path &folder)
{
    const std::string clients = ReadWholeFile(folder / "clientes.txt");
    WriteWholeFile(folder / "clientes.txt", clients + clients.substr(clients.find('\n') + 1));
    const std::string invoices = ReadWholeFile(folder / "factura.txt");
    WriteWholeFile(folder / "factura.txt", invoices.substr(0, invoices.find('\n') + 1));
    const std::string lines = ReadWholeFile(folder / "items.txt");
    WriteWholeFile(folder / "items.txt", lines.substr(0, lines.find('\n') + 1));
    fs::remove(folder / "images" / "martillo.xpm");
    WriteWholeFile(folder / "images" / "nueva.xpm", "nueva");
    WriteWholeFile(folder / "images" / "foco.xpm", "otro foco");
    fs::create_directory(folder / "images" / "extra");
    WriteWholeFile(folder / "images" / "extra" / "otra.xpm", "otra");
}

bool tablesOpen(const fs::path &folder)
{
    for (const std::string &name : CopiedDataFiles()) {
        TTXTDB table((folder / name).string());
        try {
            if (table.Open() != 0)
                return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

bool hasLeftovers(const fs::path &folder)
{
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == kCommitRecordName || IsStagedFileName(name))
            return true;
    }
    return false;
}

struct Tally
{
    int runs = 0;
    int old = 0;
    int restored = 0;
    int pastRecord = 0; // killed with the commit's intent record in place
    int mixes = 0;
    int unopenable = 0;
    int leftovers = 0;
};

std::string describe(const Tally &t)
{
    return "runs " + std::to_string(t.runs) + ", old set " + std::to_string(t.old) + ", restored set "
        + std::to_string(t.restored) + ", killed past the intent record " + std::to_string(t.pastRecord) + ", mixes "
        + std::to_string(t.mixes) + ", tables not opening " + std::to_string(t.unopenable) + ", leftovers "
        + std::to_string(t.leftovers);
}

class RestoreKill : public testing::Test
{
protected:
    void SetUp() override
    {
        m_work = std::make_unique<TemporaryFolder>("zeltrav-restorekill");
        const fs::path source = m_work->path() / "origen";
        fs::create_directory(source);
        FillWithShippedData(source);
        m_oldSet = filesOf(source);
        changeToRestoredSet(source);
        m_restoredSet = filesOf(source);
        fs::create_directory(m_work->path() / "copias"); // a chosen folder of copies must be there
        m_copy = WriteCopy(TakeSnapshot(source.string()), m_work->file("copias"));
    }
    void TearDown() override { m_work.reset(); }

    fs::path freshFolder(int run)
    {
        const fs::path folder = m_work->path() / ("datos" + std::to_string(run));
        fs::remove_all(folder);
        fs::create_directory(folder);
        FillWithShippedData(folder);
        return folder;
    }

    void restoreIn(const fs::path &folder) const { RestoreCopy(folder.string(), m_copy, (folder / "copias").string()); }

    void checkAfterRecovery(const fs::path &folder, Tally &tally) const
    {
        tally.pastRecord += fs::exists(folder / kCommitRecordName) ? 1 : 0;
        RecoverDataFolder(folder.string());
        ++tally.runs;
        const FileState state = filesOf(folder);
        if (state == m_oldSet)
            ++tally.old;
        else if (state == m_restoredSet)
            ++tally.restored;
        else
            ++tally.mixes;
        tally.unopenable += tablesOpen(folder) ? 0 : 1;
        tally.leftovers += hasLeftovers(folder) ? 1 : 0;
    }

    TemporaryFoldersInMemory m_inMemory;
    std::unique_ptr<TemporaryFolder> m_work;
    FileState m_oldSet;
    FileState m_restoredSet;
    std::string m_copy;
};

int g_stopAt = -1;
int g_steps = 0;

void countOrStop(const char *)
{
    if (g_steps++ == g_stopAt)
        ::_exit(0);
}

TEST_F(RestoreKill, AStopAtEveryCommitStepLeavesAWholeSet)
{
    ASSERT_NE(m_oldSet, m_restoredSet);
    {
        const fs::path folder = freshFolder(-1);
        g_steps = 0;
        g_stopAt = -1;
        SetCommitStepHook(countOrStop);
        restoreIn(folder);
        SetCommitStepHook(nullptr);
        ASSERT_EQ(filesOf(folder), m_restoredSet);
    }
    const int steps = g_steps;
    ASSERT_GT(steps, 10);

    Tally tally;
    for (int stop = 0; stop < steps; ++stop) {
        const fs::path folder = freshFolder(stop);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_steps = 0;
            g_stopAt = stop;
            SetCommitStepHook(countOrStop);
            try {
                restoreIn(folder);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stop " << stop;
        checkAfterRecovery(folder, tally);
        fs::remove_all(folder);
    }
    std::printf("restore commit steps stopped in turn (%d steps): %s\n", steps, describe(tally).c_str());
    EXPECT_EQ(tally.mixes, 0);
    EXPECT_EQ(tally.unopenable, 0);
    EXPECT_EQ(tally.leftovers, 0);
    EXPECT_GT(tally.old, 0);
    EXPECT_GT(tally.restored, 0);
}

TEST_F(RestoreKill, KillsAtRandomMomentsLeaveAWholeSet)
{
    const int kills = KillsToRun(300, 60);
    // The kills fall anywhere in an undisturbed restore (and a little after).
    const std::chrono::microseconds runTime = MedianRunInChild(5, [this](int trial) {
        const fs::path folder = freshFolder(trial);
        return [this, folder] { restoreIn(folder); };
    });
    ASSERT_GT(runTime.count(), 0);

    std::mt19937 random(20261216);
    std::uniform_int_distribution<long> delay(0, runTime.count() * 11 / 10);
    Tally tally;
    for (int kill = 0; kill < kills; ++kill) {
        const fs::path folder = freshFolder(kill);
        const std::chrono::microseconds at(delay(random));
        const ChildEnd end = RunInChild([this, folder] { restoreIn(folder); }, &at);
        ASSERT_TRUE(end.killed) << "the child ended by itself with " << end.exitCode;
        checkAfterRecovery(folder, tally);
        fs::remove_all(folder);
    }
    std::printf("restore, random kills (a restore takes %ld us): %s\n", static_cast<long>(runTime.count()),
        describe(tally).c_str());
    EXPECT_EQ(tally.mixes, 0);
    EXPECT_EQ(tally.unopenable, 0);
    EXPECT_EQ(tally.leftovers, 0);
}

} // namespace
