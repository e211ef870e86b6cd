#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "core/util/paths.h"

#include "core/store/storetestutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

// A record left by a commit, written as an older program or another working directory would have named its files,
// settled from a working directory that is neither the folder nor where it was written.
TEST(FileCommit, ARecordIsSettledAgainstItsOwnFolderAndNeverTouchesAFileOutside)
{
    struct RecordCase
    {
        const char *what;
        // The record's text for the staged files of a.txt and b.txt; `old` is the folder's path before a move.
        std::function<std::string(const StagedFile &a, const StagedFile &b, const std::string &old)> record;
        bool finished;
        bool said;
    };
    const auto names = [](const char *title, const std::string &prefix) {
        return [title, prefix](const StagedFile &a, const StagedFile &b, const std::string &) {
            const auto line = [&](const StagedFile &s) {
                return "R\t" + prefix + BaseNameOf(s.staged) + "\t" + prefix + BaseNameOf(s.target) + "\t"
                    + std::to_string(s.device) + "\t" + std::to_string(s.inode) + "\n";
            };
            return std::string(title) + "\n" + line(a) + line(b) + "D\t" + prefix + "gone.txt\nFIN\n";
        };
    };
    const auto movedFrom = [](const StagedFile &a, const StagedFile &b, const std::string &old) {
        const auto line = [&](const StagedFile &s) {
            return "R\t" + old + "/" + BaseNameOf(s.staged) + "\t" + old + "/" + BaseNameOf(s.target) + "\t"
                + std::to_string(s.device) + "\t" + std::to_string(s.inode) + "\n";
        };
        return "ZELTRAV COMMIT 1\n" + line(a) + line(b) + "FIN\n";
    };
    const std::vector<RecordCase> cases = {
        { "this version, names relative to the folder", names("ZELTRAV COMMIT 2", ""), true, false },
        { "first version, written from inside the folder", names("ZELTRAV COMMIT 1", "./"), true, false },
        { "first version, written by a job that named the folder datos", names("ZELTRAV COMMIT 1", "datos/"), true,
            false },
        { "first version, written from a sibling folder", names("ZELTRAV COMMIT 1", "../datos/"), true, false },
        { "first version, absolute paths of the folder's place before a move", movedFrom, false, true },
        { "this version, a name that leaves the folder", names("ZELTRAV COMMIT 2", "../fuera/"), false, true },
        { "first version, absolute paths of another folder", names("ZELTRAV COMMIT 1", "/tmp/fuera-de-datos/"), false,
            true },
    };
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        std::filesystem::create_directory(root.path() / "datos");
        std::filesystem::create_directory(root.path() / "fuera");
        const std::string datos = root.file("datos");
        writeBytes(datos + "/a.txt", "A old\n");
        writeBytes(datos + "/b.txt", "B old\n");
        writeBytes(datos + "/gone.txt", "to remove\n");
        // A file of the same name outside, with a staged version beside it: a record that named it must not
        // put it in place.
        writeBytes(root.file("fuera/a.txt"), "outside\n");
        StageTextLines(root.file("fuera/a.txt"), 1, [](size_t) { return std::string_view("outside new"); });
        const StagedFile a = StageTextLines(datos + "/a.txt", 1, [](size_t) { return std::string_view("A new"); });
        const StagedFile b = StageTextLines(datos + "/b.txt", 1, [](size_t) { return std::string_view("B new"); });
        ASSERT_EQ(::rename(a.staged.c_str(), a.target.c_str()), 0); // stopped after its first rename
        const std::string moved = root.file("datos-movida");
        writeBytes(datos + "/" + kCommitRecordName, c.record(a, b, datos));
        std::filesystem::rename(datos, moved);

        const std::filesystem::path back = std::filesystem::current_path();
        std::filesystem::current_path(root.path() / "fuera");
        const std::string message = RecoverPendingCommit(moved);
        std::filesystem::current_path(back);

        const std::string state = ReadWholeFile(moved + "/a.txt") + "|" + ReadWholeFile(moved + "/b.txt") + "|"
            + (std::filesystem::exists(moved + "/gone.txt") ? "to remove\n" : "<none>");
        EXPECT_EQ(state, c.finished ? "A new\n|B new\n|<none>" : "A new\n|B old\n|to remove\n");
        EXPECT_EQ(!message.empty(), c.said) << message;
        EXPECT_EQ(ReadWholeFile(root.file("fuera/a.txt")), "outside\n");
        EXPECT_FALSE(std::filesystem::exists(moved + "/" + kCommitRecordName));
    }
}

} // namespace
