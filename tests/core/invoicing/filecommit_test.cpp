#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "core/util/paths.h"

#include "core/store/storetestutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TextLines linesOf(std::initializer_list<const char *> texts)
{
    TextLines lines;
    for (const char *text : texts)
        lines.append(text);
    return lines;
}

struct Folder
{
    TempDir dir;
    Folder()
    {
        writeBytes(dir.file("a.txt"), "A old\n");
        writeBytes(dir.file("b.txt"), "B old\n");
        writeBytes(dir.file("gone.txt"), "to remove\n");
    }
    std::string path() const { return dir.path().string(); }
    std::string state() const
    {
        std::string text = ReadWholeFile(dir.file("a.txt")) + "|" + ReadWholeFile(dir.file("b.txt")) + "|";
        text += std::filesystem::exists(dir.file("gone.txt")) ? ReadWholeFile(dir.file("gone.txt")) : "<none>";
        return text;
    }
    // Files other than the three tables: staged files, records. The commits' lock file stays, as the
    // program's own lock file does: it is no part of any commit.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const std::string &name : dir.entries())
            if (name != "a.txt" && name != "b.txt" && name != "gone.txt" && name != CommitLock::FileName)
                names.push_back(name);
        return names;
    }
    void commit() const
    {
        FileCommit commit(path());
        commit.write("a.txt", linesOf({ "A new", "second" }));
        commit.write("b.txt", linesOf({ "B new" }));
        commit.remove("gone.txt");
        commit.commit();
    }
};

const std::string OldState = "A old\n|B old\n|to remove\n";
const std::string NewState = "A new\nsecond\n|B new\n|<none>";

int g_stopAt = -1;
int g_steps = 0;

void stopAtStep(const char *)
{
    if (g_steps++ == g_stopAt)
        ::_exit(0);
}

TEST(FileCommit, ReplacesAndRemovesTogetherAndLeavesNothingBehind)
{
    Folder folder;
    folder.commit();
    EXPECT_EQ(folder.state(), NewState);
    EXPECT_TRUE(folder.leftovers().empty());
    EXPECT_EQ(RecoverPendingCommit(folder.path()), "");
    EXPECT_EQ(folder.state(), NewState);
}

TEST(FileCommit, AStopAtEveryStepRecoversToTheOldOrTheNewFiles)
{
    const std::vector<std::string> expected = { OldState, OldState, NewState, NewState, NewState, NewState, NewState };
    for (int stop = 0; stop < static_cast<int>(expected.size()); ++stop) {
        SCOPED_TRACE(stop);
        Folder folder;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_stopAt = stop;
            SetCommitStepHook(stopAtStep);
            try {
                folder.commit();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1); // the stop never came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(RecoverPendingCommit(folder.path()), "");
        EXPECT_EQ(folder.state(), expected[static_cast<size_t>(stop)]);
        EXPECT_TRUE(folder.leftovers().empty());
    }
}

TEST(FileCommit, ARecordWhoseNewFilesAreNotAllThereIsDiscarded)
{
    Folder folder;
    const StagedFile a = StageTextLines(folder.dir.file("a.txt"), 1, [](size_t) { return std::string_view("A new"); });
    const StagedFile b = StageTextLines(folder.dir.file("b.txt"), 1, [](size_t) { return std::string_view("B new"); });
    auto record = [&](const StagedFile &s) {
        return "R\t" + s.staged + "\t" + s.target + "\t" + std::to_string(s.device) + "\t" + std::to_string(s.inode)
            + "\n";
    };
    writeBytes(folder.dir.file(kCommitRecordName), "ZELTRAV COMMIT 1\n" + record(a) + record(b) + "FIN\n");
    ::unlink(b.staged.c_str()); // lost: nothing is put in place
    EXPECT_EQ(RecoverPendingCommit(folder.path()), "");
    EXPECT_EQ(folder.state(), OldState);
    EXPECT_TRUE(folder.leftovers().empty());

    // One file already renamed and the other lost: a mix that cannot be mended is reported.
    const StagedFile a2 = StageTextLines(folder.dir.file("a.txt"), 1, [](size_t) { return std::string_view("A new"); });
    const StagedFile b2 = StageTextLines(folder.dir.file("b.txt"), 1, [](size_t) { return std::string_view("B new"); });
    writeBytes(folder.dir.file(kCommitRecordName), "ZELTRAV COMMIT 1\n" + record(a2) + record(b2) + "FIN\n");
    ASSERT_EQ(::rename(a2.staged.c_str(), a2.target.c_str()), 0);
    ::unlink(b2.staged.c_str());
    EXPECT_NE(RecoverPendingCommit(folder.path()), "");
    EXPECT_TRUE(folder.leftovers().empty());
}

TEST(FileCommit, ATornOrForeignRecordAndOrphanStagedFilesAreRemoved)
{
    for (const std::string &text : { std::string("ZELTRAV COMMIT 1\nR\tx\n"), std::string("basura"), std::string() }) {
        Folder folder;
        StageTextLines(folder.dir.file("a.txt"), 1, [](size_t) { return std::string_view("A new"); });
        writeBytes(folder.dir.file(kCommitRecordName), text);
        EXPECT_EQ(RecoverPendingCommit(folder.path()), "");
        EXPECT_EQ(folder.state(), OldState);
        EXPECT_TRUE(folder.leftovers().empty());
    }
}

TEST(FileCommit, AFileThatCannotBeStagedChangesNothing)
{
    Folder folder;
    {
        FileCommit commit(folder.path());
        commit.write("a.txt", linesOf({ "A new" }));
        EXPECT_THROW(commit.write("no-such-folder/b.txt", linesOf({ "B new" })), EFileError);
    }
    EXPECT_EQ(folder.state(), OldState);
    EXPECT_TRUE(folder.leftovers().empty());
}

// Content written as it comes (a file unpacked from a copy) reaches the disk with the commit: it goes in place with
// the other files, and a writer that fails partway, by an error or by throwing, leaves the old files and nothing
// staged.
TEST(FileCommit, ContentWrittenAsItComesGoesInWithTheOthersOrNotAtAll)
{
    Folder folder;
    {
        FileCommit commit(folder.path());
        commit.writeFrom("a.txt", [](int fd) {
            const int error = WriteAllBytes(fd, "A new\n");
            return error ? error : WriteAllBytes(fd, "second\n");
        });
        commit.write("b.txt", linesOf({ "B new" }));
        commit.remove("gone.txt");
        commit.commit();
    }
    EXPECT_EQ(folder.state(), NewState);
    EXPECT_TRUE(folder.leftovers().empty());

    const std::vector<ContentWriter> failingWriters = {
        [](int fd) {
            WriteAllBytes(fd, "A half");
            return ENOSPC;
        },
        [](int fd) -> int {
            WriteAllBytes(fd, "A half");
            throw EFileError("la copia se corta");
        },
    };
    for (const ContentWriter &writer : failingWriters) {
        Folder untouched;
        {
            FileCommit commit(untouched.path());
            commit.write("b.txt", linesOf({ "B new" }));
            EXPECT_THROW(commit.writeFrom("a.txt", writer), EFileError);
        }
        EXPECT_EQ(untouched.state(), OldState);
        EXPECT_TRUE(untouched.leftovers().empty());
    }
}

// A record left by a commit stopped after its first rename, written as an older program or another working
// directory would have named its files, settled from a working directory that is neither the folder nor where it
// was written, after the folder was moved.
TEST(FileCommit, ARecordIsSettledAgainstItsOwnFolderAndNeverTouchesAFileOutside)
{
    struct RecordCase
    {
        const char *what;
        const char *title;
        // Put before each file's name: "<old>" stands for the folder's absolute path before the move, "<outside>" for
        // that of a folder beside it holding files of the same names.
        std::string prefix;
        bool finished;
        bool said;
    };
    const std::vector<RecordCase> cases = {
        { "this version, names relative to the folder", "ZELTRAV COMMIT 2", "", true, false },
        { "first version, written from inside the folder", "ZELTRAV COMMIT 1", "./", true, false },
        { "first version, written by a job that named the folder datos", "ZELTRAV COMMIT 1", "datos/", true, false },
        { "first version, written from a sibling folder", "ZELTRAV COMMIT 1", "../datos/", true, false },
        { "first version, absolute paths of the folder's place before the move", "ZELTRAV COMMIT 1", "<old>/", false,
            true },
        { "first version, absolute paths of another folder", "ZELTRAV COMMIT 1", "<outside>/", false, true },
        { "this version, a relative name that leaves the folder", "ZELTRAV COMMIT 2", "../fuera/", false, true },
    };
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        const std::string datos = root.file("datos");
        const std::string outside = root.file("fuera");
        std::filesystem::create_directory(datos);
        std::filesystem::create_directory(outside);
        writeBytes(datos + "/a.txt", "A old\n");
        writeBytes(datos + "/b.txt", "B old\n");
        writeBytes(datos + "/gone.txt", "to remove\n");
        const StagedFile a = StageTextLines(datos + "/a.txt", 1, [](size_t) { return std::string_view("A new"); });
        const StagedFile b = StageTextLines(datos + "/b.txt", 1, [](size_t) { return std::string_view("B new"); });
        // The folder beside holds files of the same names, both new versions still staged: a record resolved there
        // would put them in place.
        writeBytes(outside + "/b.txt", "outside\n");
        writeBytes(outside + "/" + BaseNameOf(a.staged), "outside new\n");
        writeBytes(outside + "/" + BaseNameOf(b.staged), "outside new\n");
        ASSERT_EQ(::rename(a.staged.c_str(), a.target.c_str()), 0);

        std::string prefix = c.prefix;
        if (prefix.starts_with("<old>"))
            prefix.replace(0, 5, datos);
        if (prefix.starts_with("<outside>"))
            prefix.replace(0, 9, outside);
        const auto line = [&](const StagedFile &s) {
            return "R\t" + prefix + BaseNameOf(s.staged) + "\t" + prefix + BaseNameOf(s.target) + "\t"
                + std::to_string(s.device) + "\t" + std::to_string(s.inode) + "\n";
        };
        writeBytes(datos + "/" + kCommitRecordName,
            std::string(c.title) + "\n" + line(a) + line(b) + "D\t" + prefix + "gone.txt\nFIN\n");
        const std::string moved = root.file("movida");
        std::filesystem::rename(datos, moved);

        const std::filesystem::path back = std::filesystem::current_path();
        std::filesystem::current_path(outside);
        const std::string message = RecoverPendingCommit(moved);
        std::filesystem::current_path(back);

        const std::string state = ReadWholeFile(moved + "/a.txt") + "|" + ReadWholeFile(moved + "/b.txt") + "|"
            + (std::filesystem::exists(moved + "/gone.txt") ? "to remove\n" : "<none>");
        EXPECT_EQ(state, c.finished ? "A new\n|B new\n|<none>" : "A new\n|B old\n|to remove\n");
        EXPECT_EQ(!message.empty(), c.said) << message;
        EXPECT_EQ(ReadWholeFile(outside + "/b.txt"), "outside\n");
        EXPECT_FALSE(std::filesystem::exists(moved + "/" + kCommitRecordName));
    }
}

// A data file that is a link to another file of the folder is replaced where the link points, and the record names
// that file by its place in the folder too: a commit stopped after its record still finishes once the folder moved.
TEST(FileCommit, AFileBehindALinkInsideTheFolderIsRecordedByItsNameInTheFolder)
{
    TempDir root;
    const std::string folder = root.file("datos");
    std::filesystem::create_directories(folder + "/guardados");
    writeBytes(folder + "/guardados/a.txt", "A old\n");
    std::filesystem::create_symlink("guardados/a.txt", folder + "/a.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetCommitStepHook([](const char *step) {
            if (std::string_view(step) == "recorded")
                ::_exit(0);
        });
        FileCommit commit(folder);
        commit.write("a.txt", linesOf({ "A new" }));
        commit.commit();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadWholeFile(folder + "/" + kCommitRecordName).find(root.path().string()), std::string::npos)
        << "the record names a file by an absolute path";

    const std::string moved = root.file("movida");
    std::filesystem::rename(folder, moved);
    EXPECT_EQ(RecoverPendingCommit(moved), "");
    EXPECT_EQ(ReadWholeFile(moved + "/guardados/a.txt"), "A new\n");
    EXPECT_TRUE(std::filesystem::is_symlink(moved + "/a.txt"));
}

} // namespace
