// A change of the data stopped at every step of its commits, then recovered as the program recovers at start
// (working directory at the data folder), as a nightly job does (from another working directory, naming the folder
// by a relative path), after the whole folder was moved elsewhere, and in a copy of the folder. Every way must leave
// every data file all old or all new; a change whose intent record was in place when it stopped must come out new,
// its staged files put in place rather than deleted.
#include "core/backup/copies.h"
#include "core/backup/restore.h"
#include "core/invoicing/invoicesave.h"
#include "core/jobs/commandline.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"

#include "invoicefolder.h"
#include "support/killrun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using FileState = std::map<std::string, std::string>;

// The six data files and every file under images/, by name relative to the folder.
FileState dataState(const fs::path &folder)
{
    FileState state;
    for (const std::string &name : CopiedDataFiles())
        state[name] = fs::exists(folder / name) ? ReadWholeFile(folder / name) : "<none>";
    if (fs::exists(folder / "images"))
        for (const auto &entry : fs::recursive_directory_iterator(folder / "images"))
            if (entry.is_regular_file())
                state[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path());
    return state;
}

// The files whose bytes differ from the expected ones.
std::string differences(const FileState &found, const FileState &expected)
{
    std::string names;
    for (const auto &[name, bytes] : expected)
        if (!found.contains(name) || found.at(name) != bytes)
            names += " " + name;
    for (const auto &[name, bytes] : found)
        if (!expected.contains(name))
            names += " " + name + " (more)";
    return names;
}

// Names of what a stopped change leaves until recovery: its intent record, staged files, a modification open.
std::vector<std::string> leftovers(const fs::path &folder)
{
    std::vector<std::string> found;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == kCommitRecordName || name == kOpenModificationName || IsStagedFileName(name))
            found.push_back(fs::relative(entry.path(), folder).string());
    }
    return found;
}

void fillWithShippedData(const fs::path &folder)
{
    fs::create_directories(folder);
    const fs::path shipped = ZELTRAV_DATA_DIR;
    for (const std::string &name : CopiedDataFiles())
        fs::copy_file(shipped / name, folder / name);
    fs::copy(shipped / "images", folder / "images", fs::copy_options::recursive);
}

class ChangedDirectory
{
public:
    explicit ChangedDirectory(const fs::path &to)
        : m_back(fs::current_path())
    {
        fs::current_path(to);
    }
    ~ChangedDirectory() { fs::current_path(m_back); }
    ChangedDirectory(const ChangedDirectory &) = delete;
    ChangedDirectory &operator=(const ChangedDirectory &) = delete;

private:
    fs::path m_back;
};

void saveOrExit(const std::string &folder, const InvoiceToSave &invoice)
{
    if (SaveInvoice(folder, invoice).status != InvoiceSaveStatus::Saved)
        ::_exit(5);
}

using Change = std::function<void(const std::string &folder)>;

struct ChangeCase
{
    const char *what;
    Change run;
};

std::vector<ChangeCase> changes(const std::string &copyToRestore, const std::string &copiesFolder)
{
    return {
        { "new invoice",
            [](const std::string &f) {
                saveOrExit(f, newInvoice("00000002", { line("MART-16OZ", "1.00"), line("TORN-8X1", "2.00") }));
            } },
        { "modification",
            [](const std::string &f) {
                GiveBackStock(f, "00000001", LoadInvoiceLines(f, "00000001"));
                saveOrExit(f, modification("00000001", { line("MART-16OZ", "1.00") }));
            } },
        { "deletion",
            [](const std::string &f) {
                if (!DeleteInvoice(f, 1))
                    ::_exit(6);
            } },
        { "restore",
            [copyToRestore, copiesFolder](const std::string &f) { RestoreCopy(f, copyToRestore, copiesFolder); } },
    };
}

// How the program that made the change named its folder: the windows pass "" from inside it, the store names
// it by its absolute path.
enum class Writer { FromInside, ByAbsolutePath };

// How the change is settled after the stop.
enum class Recovery { AtStart, ByAJobElsewhere, AfterAMove, OfACopy };

const char *nameOf(Recovery recovery)
{
    switch (recovery) {
    case Recovery::AtStart:
        return "at start";
    case Recovery::ByAJobElsewhere:
        return "by a job from elsewhere";
    case Recovery::AfterAMove:
        return "after a move";
    case Recovery::OfACopy:
        return "in a copy of the folder";
    }
    return "";
}

std::vector<std::string> g_steps;
int g_stopAt = -1;

void recordStep(const char *step)
{
    g_steps.emplace_back(step);
}

void stopAtStep(const char *)
{
    if (g_stopAt-- == 0)
        ::_exit(0);
}

class RecoveryAnywhere : public testing::Test
{
protected:
    void SetUp() override
    {
        m_work = std::make_unique<TemporaryFolder>("zeltrav-anywhere");
        for (const char *name : { "elsewhere", "copy", "copias", "nightly" })
            fs::create_directory(m_work->path() / name);
        // The copy to restore: an invoice more, a picture gone and one new.
        const fs::path source = m_work->path() / "source";
        fillWithShippedData(source);
        saveOrExit(source.string(), newInvoice("00000002", { line("MART-16OZ", "3.00") }));
        fs::remove(source / "images" / "martillo.xpm");
        WriteBytesAtomically((source / "images" / "nueva.xpm").string(), "nueva");
        m_copy = WriteCopy(TakeSnapshot(source.string()), (m_work->path() / "copy").string());

        // The shipped data, the stocks of the modified invoice's products in the form a modification taken back
        // at recovery writes them (without the stored bytes a closed editor puts back), so that the bytes compare.
        const fs::path pristine = m_work->path() / "pristine";
        fillWithShippedData(pristine);
        GiveBackStock(pristine.string(), "00000001", LoadInvoiceLines(pristine.string(), "00000001"));
        RecoverDataFolder(pristine.string());
    }

    fs::path freshFolder() const
    {
        const fs::path folder = m_work->path() / "datos";
        fs::remove_all(folder);
        fs::remove_all(m_work->path() / "moved");
        fs::remove_all(m_work->path() / "copied");
        fs::copy(m_work->path() / "pristine", folder, fs::copy_options::recursive);
        return folder;
    }

    // Runs the change in a child process with the working directory at the folder and stops it at step `stop`.
    void runChange(const Change &change, Writer writer, const fs::path &folder, int stop) const
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fs::current_path(folder);
            g_stopAt = stop;
            SetCommitStepHook(stopAtStep);
            try {
                change(writer == Writer::FromInside ? std::string() : folder.string());
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1); // the stop never came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the change ended with " << WEXITSTATUS(status) << " at stop " << stop;
    }

    // Settles what the stop left and returns the folder the data is in after.
    fs::path recover(Recovery recovery, const fs::path &folder) const
    {
        switch (recovery) {
        case Recovery::AtStart: {
            const ChangedDirectory inside(folder);
            RecoverDataFolder(folder.string());
            return folder;
        }
        case Recovery::ByAJobElsewhere: {
            const ChangedDirectory elsewhere(m_work->path() / "elsewhere");
            const JobOutcome outcome = RunCommandLineJob(
                { "--copia", "--carpeta", "../datos", "--destino", (m_work->path() / "nightly").string() }, {});
            EXPECT_EQ(outcome.status, kJobDone) << (outcome.messages.empty() ? "" : outcome.messages.back());
            return folder;
        }
        case Recovery::AfterAMove: {
            const fs::path moved = m_work->path() / "moved";
            fs::rename(folder, moved);
            const ChangedDirectory elsewhere(m_work->path() / "elsewhere");
            RecoverDataFolder(moved.string());
            return moved;
        }
        case Recovery::OfACopy: {
            // Copied to another disk, say, where every file is new to the system; the original stays as it is.
            const fs::path copied = m_work->path() / "copied";
            fs::copy(folder, copied, fs::copy_options::recursive);
            const FileState original = dataState(folder);
            const ChangedDirectory elsewhere(m_work->path() / "elsewhere");
            RecoverDataFolder(copied.string());
            EXPECT_TRUE(dataState(folder) == original) << "the original folder was changed";
            return copied;
        }
        }
        return folder;
    }

    TemporaryFoldersInMemory m_inMemory;
    std::unique_ptr<TemporaryFolder> m_work;
    std::string m_copy;
};

TEST_F(RecoveryAnywhere, EveryStopOfEveryChangeRecoversWholeFromAnyDirectoryAndPlace)
{
    for (const ChangeCase &change : changes(m_copy, (m_work->path() / "copias").string()))
        for (const Writer writer : { Writer::FromInside, Writer::ByAbsolutePath }) {
            SCOPED_TRACE(std::string(change.what) + (writer == Writer::FromInside ? ", from inside" : ", by path"));
            // An undisturbed run gives the new state and the steps; the last intent record written is the
            // point from which the change must come out new.
            const fs::path reference = freshFolder();
            const FileState before = dataState(reference);
            g_steps.clear();
            SetCommitStepHook(recordStep);
            {
                const ChangedDirectory inside(reference);
                change.run(writer == Writer::FromInside ? std::string() : reference.string());
            }
            SetCommitStepHook(nullptr);
            const FileState after = dataState(reference);
            ASSERT_NE(before, after);
            const std::vector<std::string> steps = g_steps;
            const auto lastRecord = std::find(steps.rbegin(), steps.rend(), "recorded");
            ASSERT_NE(lastRecord, steps.rend());
            const int newFrom = static_cast<int>(steps.rend() - lastRecord) - 1;

            for (int stop = 0; stop < static_cast<int>(steps.size()); ++stop)
                for (const Recovery recovery :
                    { Recovery::AtStart, Recovery::ByAJobElsewhere, Recovery::AfterAMove, Recovery::OfACopy }) {
                    SCOPED_TRACE("stopped at step " + std::to_string(stop) + " (" + steps[stop] + "), recovered "
                        + nameOf(recovery));
                    const fs::path folder = freshFolder();
                    runChange(change.run, writer, folder, stop);
                    const fs::path recovered = recover(recovery, folder);
                    const FileState state = dataState(recovered);
                    const FileState &expected = stop >= newFrom ? after : before;
                    EXPECT_TRUE(state == expected) << (state == before ? "all old"
                            : state == after                           ? "all new"
                                                                       : "a mix")
                                                   << ", differs in" << differences(state, expected);
                    EXPECT_EQ(leftovers(recovered), std::vector<std::string>());
                }
        }
}

// The fault as it was found: a save stopped after the first of its renames, recovered by a job that names the folder
// by its absolute path from another working directory. The save is finished, not undone beside the renamed file.
TEST_F(RecoveryAnywhere, ASaveStoppedAfterItsFirstRenameIsFinishedFromAnotherDirectory)
{
    const Change save = changes(m_copy, "").front().run;
    const fs::path reference = m_work->path() / "reference";
    fs::copy(freshFolder(), reference, fs::copy_options::recursive);
    {
        const ChangedDirectory inside(reference);
        save("");
    }

    const fs::path folder = freshFolder();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fs::current_path(folder);
        SetCommitStepHook([](const char *step) {
            if (std::strcmp(step, "renamed") == 0)
                ::_exit(0);
        });
        save("");
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const FileState saved = dataState(reference);
    ASSERT_EQ(differences(dataState(folder), saved), " inventario.txt items.txt"); // factura.txt new, the others old

    const ChangedDirectory elsewhere(m_work->path() / "elsewhere");
    EXPECT_EQ(RecoverDataFolder(folder.string()), std::vector<std::string>());
    EXPECT_EQ(differences(dataState(folder), saved), "");
    EXPECT_EQ(leftovers(folder), std::vector<std::string>());
}

} // namespace
