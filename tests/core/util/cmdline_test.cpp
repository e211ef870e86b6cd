/*
 * Checks how a command line is cut into words: blanks separate, and single or double quotes hold a
 * stretch together and are themselves dropped. Each row is a line and the exact words it must
 * give.
 */
#include "core/util/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, SplitsAtBlanksAndKeepsQuotedStretches)
{
    // Quotes do not end a word, they only protect blanks: x'1 2'"3 4" is the single word x1 23 4.
    // Inside one kind of quote the other is an ordinary character.
    const std::pair<std::string, Words> cases[] = {
        { "", {} },
        { "   \t ", {} },
        { "firefox", { "firefox" } },
        { "  /usr/bin/firefox   -new-window\t-private  ", { "/usr/bin/firefox", "-new-window", "-private" } },
        { "a  b", { "a", "b" } },
        { "\"/opt/my app/ayuda.html\"", { "/opt/my app/ayuda.html" } },
        { "'/opt/my app/x' y", { "/opt/my app/x", "y" } },
        { "a\"b c\"d", { "ab cd" } },
        { "x'1 2'\"3 4\"", { "x1 23 4" } },
        { "\"it's\" 'say \"hi\"'", { "it's", "say \"hi\"" } },
        { "a \"b c", { "a", "b c" } }, // an unclosed quote runs to the end
        { "a 'b  c  ", { "a", "b  c  " } },
        { "a \"\" b", { "a", "", "b" } }, // empty quotes standing alone: an empty word
        { "''", { "" } },
        { "a\"\"b", { "ab" } }, // touching text: nothing
        { "a\\ b", { "a\\", "b" } }, // no backslash escapes
        { "--profile=\"/home/u/my profile\" --kiosk", { "--profile=/home/u/my profile", "--kiosk" } },
    };
    for (const auto &[line, expected] : cases) {
        SCOPED_TRACE("[" + line + "]");
        EXPECT_EQ(SplitCommandLine(line), expected);
    }
}

} // namespace
