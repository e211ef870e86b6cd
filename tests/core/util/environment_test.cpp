/*
 * Tests how the program finds its own directory and makes it the working directory. The fixture
 * saves the working directory, which belongs to the whole process, and puts it back after each
 * test, so a test may move freely. Files are made in a scratch directory with chosen permissions,
 * and ProgramDirectoryFromCommand is tried on a table of command, start directory and search path,
 * which needs no change to the real environment.
 */
#include "core/util/environment.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives the working directory back after the test; makes a scratch directory whose name holds a blank.
class EnvironmentTest : public ::testing::Test
{
protected:
    void SetUp() override { m_oldDirectory = fs::current_path(); }

    // Runs before the members are destroyed, so the process has already left the scratch directory
    // when m_folder goes.
    void TearDown() override { fs::current_path(m_oldDirectory); }

    void makeFile(const std::string &relativePath, fs::perms permissions)
    {
        const fs::path file = m_folder.path() / relativePath;
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the content is written before
        // the permissions change.
        std::ofstream(file) << "x";
        fs::permissions(file, permissions);
    }

    std::string dir(const std::string &relative = "") const
    {
        // Appending an empty path would add a "/" at the end, and the comparisons of plain text
        // would then fail.
        return relative.empty() ? m_folder.path().string() : (m_folder.path() / relative).string();
    }

private:
    fs::path m_oldDirectory;
    TemporaryFolder m_folder { "zeltrav env" };
};

TEST_F(EnvironmentTest, ProgramDirectoryHoldsTheRunningProgram)
{
    const std::string directory = ProgramDirectory();
    // Stops the test here on an empty string, since front() and back() need at least one
    // character.
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.front(), '/');
    EXPECT_NE(directory.back(), '/');
    // Tied to the name of the test executable: renaming that target means changing this line.
    EXPECT_TRUE(fs::is_regular_file(directory + "/test_core_util")) << directory;
}

TEST_F(EnvironmentTest, InitProgramEnvironmentMovesToTheProgramDirectory)
{
    // Leaves for another directory first, so the equality below can't hold merely because the
    // tests were started in the program directory.
    fs::current_path(dir());
    InitProgramEnvironment();
    EXPECT_EQ(WorkingDirectory(), ProgramDirectory());
    EXPECT_EQ(fs::path(WorkingDirectory()), fs::canonical(fs::current_path()));
}

TEST_F(EnvironmentTest, WorkingDirectoryIsAbsoluteEvenWithABlank)
{
    fs::current_path(dir());
    EXPECT_EQ(WorkingDirectory(), dir());
}

TEST_F(EnvironmentTest, CommandNameFindsTheDirectoryWhenTheSystemLinkIsMissing)
{
    makeFile("bin/zeltrav", fs::perms::owner_all);
    makeFile("plain/datos", fs::perms::owner_read | fs::perms::owner_write);
    makeFile("exec/datos", fs::perms::owner_all);

    struct Case
    {
        std::string command, startDirectory, searchPath, expected;
    };
    // A command with a "/" is taken from the start directory and tidied: "../app/./zeltrav" from
    // /home/u gives /home/app, though nothing here creates that directory. A bare name goes
    // through the search path entry by entry, and the result is empty when no entry holds it.
    const Case cases[] = {
        { "/opt/app/zeltrav", "/home/u", "", "/opt/app" },
        { "/zeltrav", "/home/u", "", "/" },
        { "bin/zeltrav", "/home/u", "", "/home/u/bin" },
        { "./zeltrav", "/home/u", "", "/home/u" },
        { "../app/./zeltrav", "/home/u", "", "/home/app" },
        { "zeltrav", "/home/u", "/nonexistent:" + dir("bin"), dir("bin") },
        { "zeltrav", dir("bin"), "/nonexistent:", dir("bin") }, // an empty entry is the start-up directory
        { "zeltrav", dir(), "/nonexistent:bin", dir("bin") }, // a relative entry too
        { "datos", "/", dir("plain") + ":" + dir("exec"), dir("exec") }, // only an executable file counts
        { "bin", "/", dir(), "" }, // nor does a directory
        { "nothere", "/home/u", dir("bin"), "" },
        { "", "/home/u", dir("bin"), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("[" + c.command + "] from [" + c.startDirectory + "] PATH [" + c.searchPath + "]");
        EXPECT_EQ(ProgramDirectoryFromCommand(c.command, c.startDirectory, c.searchPath), c.expected);
    }
}

} // namespace
