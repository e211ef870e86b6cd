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

namespace {

// The first line of the text that holds more than blanks, trimmed and cut to a length a message box shows whole.
std::string firstLine(std::string_view text)
{
    constexpr size_t kLongest = 300;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
            return line.size() > kLongest ? std::string(line.substr(0, kLongest)) + "..." : std::string(line);
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return {};
}

} // namespace

std::string EarlyExitText(std::string_view program, int exitStatus, bool crashed, std::string_view errorOutput)
{
    std::string text = "\xAB" + std::string(program) + "\xBB se cerr\xF3 nada m\xE1s empezar";
    text += crashed ? std::string(", interrumpido por el sistema.")
                    : ", con el estado de salida " + std::to_string(exitStatus) + ".";
    const std::string said = firstLine(errorOutput);
    if (!said.empty())
        text += "\nDijo: " + said;
    return text;
}
