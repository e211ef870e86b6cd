#pragma once

#include "core/records/companysettings.h"

#include <string>
#include <string_view>
#include <vector>

// What the printed pages (an invoice, a report) share: the settings that print them, the folders they are
// written to, and the command that opens them in the browser.

// What a print produced: the page it wrote and the browser's argument list.
struct PagePrintJob
{
    std::string page; // absolute path of the page in temp/, as the file system names it
    // NAVEGADOR, the words of PARAMETROS, then the page's absolute path as one word of its own (no scheme);
    // ISO 8859-1 text like conf.txt, ready for the process launcher.
    std::vector<std::string> browser;
};

// `name` inside `directory`.
std::string InDirectory(const std::string &directory, std::string_view name);

// The settings' only record, as a page is printed with them. A table that did not open cleanly, holds no record
// or lacks the browser's fields would print a page with no company and start no browser, so it is refused:
// EFileError naming conf.txt.
CompanySettings ReadPrintSettings(const std::string &programDir);

// Throws EFileError when the program directory's temp/ folder, where pages are written, is missing.
void RequireTempFolder(const std::string &programDir, std::string_view whatIsWritten);

// The job for a page written at `pageName` (relative to the program directory): its path and the browser's words.
// programDirText is the directory as ISO 8859-1 text for the command line (empty: programDir itself).
PagePrintJob BrowserJob(const CompanySettings &settings, const std::string &programDir, std::string_view programDirText,
    std::string_view pageName);

// The message for a browser that could not be started: names the command and says where the page (`what`, "La
// factura", "El informe") was written.
std::string BrowserNotStartedText(const PagePrintJob &job, std::string_view what = "La factura");
// Where the page is, for the message of a browser that started and ended at once with a failure.
std::string PageLeftText(const PagePrintJob &job, std::string_view what = "La factura");
