/*
 * Checks the way from a browser setting to a command that opens the help page. HelpPageUrl builds
 * the page's address from the program directory and an anchor, and BrowserCommand puts it behind
 * the browser and its options as the last argument. EnvBrowser is tested apart: it takes the
 * BROWSER variable to pieces and looks the program up in PATH. Those tests change the process
 * environment, so their fixture saves and restores it.
 */
#include "core/util/browser.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

const std::string SettingsAnchor = "#3.1._La_ventana_de_configuraciones";

TEST(HelpPageUrl, PointsAtTheHelpPageBelowTheProgramDirectory)
{
    // Each input is a program directory and an anchor. The anchor brings its own #, which stays,
    // while a # in the directory is escaped as %23. A slash at the end of the directory is not
    // doubled, and blanks are left as they are.
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        { { "/opt/app", "" }, "file:///opt/app/ayuda/ayuda.html" },
        { { "/opt/app", "#7._Creando_una_factura" }, "file:///opt/app/ayuda/ayuda.html#7._Creando_una_factura" },
        { { "/opt/app/", "#4._Opciones_basicas" }, "file:///opt/app/ayuda/ayuda.html#4._Opciones_basicas" },
        { { "/", "" }, "file:///ayuda/ayuda.html" },
        { { "", "" }, "file:///ayuda/ayuda.html" },
        { { "/opt/my app", "" }, "file:///opt/my app/ayuda/ayuda.html" },
        // These would end the path inside the URL and open another file, or none.
        { { "/opt/a#b?c%d", "#x" }, "file:///opt/a%23b%3Fc%25d/ayuda/ayuda.html#x" },
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE("[" + input.first + "] [" + input.second + "]");
        EXPECT_EQ(HelpPageUrl(input.first, input.second), expected);
    }
}

struct CommandCase
{
    std::string navegador;
    std::string parametros;
    std::string programDir;
    Words expected;
};

TEST(BrowserCommand, PassesThePageAsOneArgument)
{
    // The options are split like a command line, but the page is added after the splitting, so
    // blanks and quotes in its path cannot break it up. In the chromium row the options give three
    // words, which with the program and the page makes five. Quotes around the program name are
    // taken off.
    const CommandCase cases[] = {
        { "/usr/bin/firefox", "", "/opt/app",
            { "/usr/bin/firefox", "file:///opt/app/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones" } },
        { "firefox", "", "/opt/my app",
            { "firefox", "file:///opt/my app/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones" } },
        { "firefox", "", "/opt/it's \"here\"",
            { "firefox", "file:///opt/it's \"here\"/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones" } },
        { "chromium", "--headless --user-data-dir=\"/tmp/mi perfil\" 'a b'", "/opt/app",
            { "chromium", "--headless", "--user-data-dir=/tmp/mi perfil", "a b",
                "file:///opt/app/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones" } },
        { "\"/opt/Mi Navegador/nav\"", "  -x  ", "/opt/app",
            { "/opt/Mi Navegador/nav", "-x", "file:///opt/app/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones" } },
        // No browser named: an empty program, which fails to start, rather than the page taken as the program.
        { "", "", "/opt/app", { "", "file:///opt/app/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones" } },
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE("[" + c.navegador + "] [" + c.parametros + "] in [" + c.programDir + "]");
        EXPECT_EQ(BrowserCommand(c.navegador, c.parametros, HelpPageUrl(c.programDir, SettingsAnchor)), c.expected);
    }
}

// Sets BROWSER and PATH for one test and gives them back afterwards; makes a scratch directory.
class EnvBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to run before the test body touches the variables, or the test's own values would be
        // restored.
        m_oldBrowser = saved("BROWSER");
        m_oldPath = saved("PATH");
    }

    void TearDown() override
    {
        restore("BROWSER", m_oldBrowser);
        restore("PATH", m_oldPath);
    }

    std::string makeProgram(const std::string &relativePath)
    {
        const fs::path file = m_folder.path() / relativePath;
        fs::create_directories(file.parent_path());
        // The unnamed stream is closed at the end of this statement, so the file exists with its
        // content before its permissions are set.
        std::ofstream(file) << "#!/bin/sh\n";
        fs::permissions(file, fs::perms::owner_all);
        return file.string();
    }

    std::string dir(const std::string &relative = "") const { return (m_folder.path() / relative).string(); }

private:
    static std::optional<std::string> saved(const char *name)
    {
        // getenv gives null for an unset variable, kept as nullopt to differ from an empty one.
        // The text is copied because a later setenv may invalidate the pointer.
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    static void restore(const char *name, const std::optional<std::string> &value)
    {
        // A variable that was unset must be removed again, not left empty.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> m_oldBrowser;
    std::optional<std::string> m_oldPath;
    TemporaryFolder m_folder { "envbrowser" };
};

TEST_F(EnvBrowserTest, NameWithTwoOptionsIsFoundInPath)
{
    makeProgram("bin/mybrowser");
    fs::create_directories(dir("early/mybrowser")); // a directory of that name is not the program
    setenv("BROWSER", "mybrowser --new-window --private", 1);
    // The search has to pass over a directory that does not exist and one where the name is a
    // folder before it reaches the program in the third.
    setenv("PATH", ("/nonexistent:" + dir("early") + ":" + dir("bin")).c_str(), 1);

    EXPECT_EQ(EnvBrowser("Name"), "mybrowser");
    EXPECT_EQ(EnvBrowser("Para"), "--new-window --private");
    EXPECT_EQ(EnvBrowser("FullPath"), dir("bin") + "/mybrowser");
    EXPECT_EQ(EnvBrowser("fullpath"), "");
    EXPECT_EQ(EnvBrowser(""), "");
}

TEST_F(EnvBrowserTest, FirstPathEntryWinsAndATrailingSlashIsNotDoubled)
{
    makeProgram("one/nav");
    makeProgram("two/nav");
    setenv("BROWSER", "nav", 1);
    setenv("PATH", (dir("one") + "/:" + dir("two")).c_str(), 1);

    EXPECT_EQ(EnvBrowser("FullPath"), dir("one") + "/nav");
    EXPECT_EQ(EnvBrowser("Para"), "");
}

TEST_F(EnvBrowserTest, AbsolutePathIsLookedUpBelowThePathDirectories)
{
    const std::string absolute = makeProgram("opt/nav");
    setenv("BROWSER", (absolute + " -x").c_str(), 1);
    setenv("PATH", dir("root").c_str(), 1);
    EXPECT_EQ(EnvBrowser("Name"), absolute);
    EXPECT_EQ(EnvBrowser("FullPath"), "");

    makeProgram("root/" + absolute.substr(1));
    // The result has two slashes after root: one joins the PATH directory to the name, the other
    // begins the absolute name. The same call gave nothing before the file was made, so the disk
    // is looked at anew.
    EXPECT_EQ(EnvBrowser("FullPath"), dir("root") + "/" + absolute);
}

TEST_F(EnvBrowserTest, UnsetOrEmptyBrowserGivesNothing)
{
    makeProgram("bin/x");
    setenv("PATH", dir("bin").c_str(), 1);
    // The cast gives the list one element type, which nullptr beside string literals would not. In
    // " -x" the blank comes first, so the name before it is empty.
    for (const char *value : { static_cast<const char *>(nullptr), "", " -x" }) {
        SCOPED_TRACE(value ? std::string("BROWSER=[") + value + "]" : std::string("BROWSER unset"));
        if (value)
            setenv("BROWSER", value, 1);
        else
            unsetenv("BROWSER");
        EXPECT_EQ(EnvBrowser("Name"), "");
        EXPECT_EQ(EnvBrowser("FullPath"), ""); // not the PATH directory itself
    }
    unsetenv("BROWSER");
    EXPECT_EQ(EnvBrowser("Para"), "");
}

} // namespace
