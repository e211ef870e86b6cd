#include "core/util/browser.h"

#include "core/util/cmdline.h"
#include "core/util/environment.h"
#include "core/util/paths.h"

#include <cstdlib>

namespace {

std::string environmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The first PATH entry D holding the program, written as D + "/" + name ("" when none). A name that is itself
// a path is still looked up inside the PATH directories.
std::string findInPath(const std::string &name)
{
    return FindInSearchPath(name, environmentValue("PATH"), WorkingDirectory());
}

// A "%", "#" or "?" in the directory would otherwise end the file's path inside the URL.
std::string escapedForUrl(std::string_view path)
{
    std::string text;
    for (const char c : path) {
        if (c == '%')
            text += "%25";
        else if (c == '#')
            text += "%23";
        else if (c == '?')
            text += "%3F";
        else
            text += c;
    }
    return text;
}

} // namespace

std::string EnvBrowser(std::string_view what)
{
    const std::string value = environmentValue("BROWSER");
    const size_t space = value.find(' ');
    const std::string name = value.substr(0, space);
    if (what == "Name")
        return name;
    if (what == "Para")
        return space == std::string::npos ? std::string() : value.substr(space + 1);
    if (what == "FullPath")
        return findInPath(name);
    return {};
}

std::string HelpPageUrl(std::string_view programDir, std::string_view anchor)
{
    std::string url = "file://" + escapedForUrl(programDir);
    if (programDir.empty() || programDir.back() != '/')
        url += '/';
    url += "ayuda/ayuda.html";
    url += anchor;
    return url;
}

std::vector<std::string> BrowserCommand(std::string_view navegador, std::string_view parametros, std::string_view page)
{
    std::string commandLine(navegador);
    commandLine += ' ';
    commandLine += parametros;
    std::vector<std::string> words = SplitCommandLine(commandLine);
    // With no browser named at all there is no program: an empty one fails to start, and the page is never
    // taken for the program.
    if (words.empty())
        words.emplace_back();
    words.emplace_back(page);
    return words;
}
