#pragma once

#include <string>
#include <string_view>
#include <vector>

// A part of the environment variable BROWSER: "FullPath", "Name" or "Para"; "" for anything else.
std::string EnvBrowser(std::string_view what);

// file://<programDir>/ayuda/ayuda.html<anchor>
std::string HelpPageUrl(std::string_view programDir, std::string_view anchor);

// The browser's argument list: NAVEGADOR and PARAMETROS split into words as a command line, then the page
// as one word of its own (never re-split, so a blank or a quote in the page cannot change the command).
// The first word is the program.
std::vector<std::string> BrowserCommand(std::string_view navegador, std::string_view parametros, std::string_view page);

// What to tell when a program that was started ended within a moment with a failure (a browser that refuses to
// run as the superuser): its name, its exit status, or that it was killed, and the first line it wrote on its
// error output, all ISO 8859-1.
std::string EarlyExitText(std::string_view program, int exitStatus, bool crashed, std::string_view errorOutput);
