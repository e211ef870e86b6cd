/*
 * Tests splitting and joining paths, the search for an executable along a search path, and the
 * trimming of blanks. The path functions take and return plain strings, so each result is compared
 * letter by letter, including whether a "/" is doubled or left at the end. Only the search needs
 * real files, which it makes in a scratch directory.
 */
#include "core/util/paths.h"
#include "core/util/strings.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(Paths, folderAndNameOfAFile)
{
    struct Case
    {
        std::string file, directory, name;
    };
    // The cut is at the last "/": "/home/u/" gives "/home/u" and an empty name. With no "/" the
    // directory is ".", and a file in the root keeps "/" rather than an empty directory.
    const Case cases[] = {
        { "conf.txt", ".", "conf.txt" },
        { "/conf.txt", "/", "conf.txt" },
        { "/home/u/conf.txt", "/home/u", "conf.txt" },
        { "temp/print.html", "temp", "print.html" },
        { "/home/u/", "/home/u", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(DirectoryOf(c.file), c.directory);
        EXPECT_EQ(BaseNameOf(c.file), c.name);
    }
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    // An empty directory adds no "/", which would turn a relative name into one in the root.
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Paths, searchPathFindsTheFirstExecutableFile)
{
    TemporaryFolder folder("zeltrav-paths");
    // Makes the parent directories, closes the file, then replaces its permissions outright, so
    // the umask has no say in whether it is executable.
    const auto make = [&](const std::string &name, fs::perms permissions) {
        const fs::path file = folder.path() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        fs::permissions(file, permissions);
    };
    make("plain/nav", fs::perms::owner_read | fs::perms::owner_write);
    make("one/nav", fs::perms::owner_all);
    make("two/nav", fs::perms::owner_all);
    // A directory usually has its execute bits set, so the search must also look at the kind of
    // entry.
    fs::create_directories(folder.path() / "dir/nav");
    const std::string d = folder.path().string();
    struct Case
    {
        std::string name, searchPath, start, expected;
    };
    // In the first case the search passes a missing directory, a file without execute permission
    // and a directory called nav, then stops at one/nav although two/nav would do as well. An
    // empty name finds nothing, even though joining it to an existing directory would give a path
    // that exists.
    const Case cases[] = {
        { "nav", "/nonexistent:" + d + "/plain:" + d + "/dir:" + d + "/one:" + d + "/two", "/", d + "/one/nav" },
        { "nav", d + "/two/", "/", d + "/two/nav" }, // no doubled "/"
        { "nav", "/nonexistent:", d + "/one", d + "/one/nav" }, // an empty entry is the start directory
        { "nav", "two", d, d + "/two/nav" }, // a relative entry lies below it
        { "nav", d + "/plain", "/", "" },
        { "", d + "/one", "/", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + " in [" + c.searchPath + "] from " + c.start);
        EXPECT_EQ(FindInSearchPath(c.name, c.searchPath, c.start), c.expected);
    }
}

TEST(Strings, trimmingDropsBlanksAtBothEndsOnly)
{
    // 0xA0, the no-break space of ISO 8859-1, is not a blank here and stays. The run before "y" is
    // 7 spaces, a tab and 9 spaces, so the tab is the eighth character; the two spaces inside "a
    // b" are kept.
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "   ", "" },
        { " a b ", "a b" },
        { "\t\r\n x\t\n", "x" },
        { "x", "x" },
        { "\xA0x\xA0", "\xA0x\xA0" },
        // padding longer than eight, and blanks other than spaces inside a run of spaces
        { std::string(19, ' ') + "1234.50", "1234.50" },
        { "Juan P\xE9rez" + std::string(33, ' '), "Juan P\xE9rez" },
        { std::string(8, ' ') + "x" + std::string(8, ' '), "x" },
        { "       \t" + std::string(9, ' ') + "y" + std::string(5, ' ') + "\t" + std::string(16, ' '), "y" },
        { std::string(16, ' '), "" },
        { std::string(8, ' ') + "a  b" + std::string(7, ' '), "a  b" },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Trimmed(text), expected) << "[" << text << "]";
}

} // namespace
