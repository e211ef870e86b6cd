#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What the print tests read back: the text of a page as a browser prints it. Standard C++ only, so the core's
// print tests and the window tests share one copy.

std::string latin1ToUtf8(const std::string &text);

// Runs a shell command: its exit status, -1 when it did not end by itself.
int runCommand(const std::string &command);
// The path quoted for the shell.
std::string shellQuoted(const std::filesystem::path &path);

// Finds the words of the value one after the other, each as a whole word, from `from`, so that a value the
// page wraps onto a second line is still found; returns the position of its last word (npos when missing).
size_t findValue(const std::string &text, const std::string &value, size_t from = 0);
// Every value found in the text with findValue, one after the other; fails naming the first one missing.
void expectInOrder(const std::string &text, const std::vector<std::string> &values);

// The browser the print tests run; chromiumInstalled() tells whether it is there at all.
inline constexpr const char *kChromium = "/usr/bin/chromium";
bool chromiumInstalled();

// Prints the page to a PDF with headless Chromium (its profile and output in workDir) and returns the PDF's
// text as pdftotext -layout gives it, pages separated by "\f". A tool that fails is a test failure. When the
// environment names a folder in ZELTRAV_KEEP_PRINTS, the PDF is copied there too, to be looked at.
std::string printedText(const std::filesystem::path &page, const std::filesystem::path &workDir);

// The text of a PDF file as pdftotext -layout gives it (written beside it as .txt; the PDF copied to
// ZELTRAV_KEEP_PRINTS as printedText does); its pdfinfo report.
std::string pdfText(const std::filesystem::path &pdf);
std::string pdfInfo(const std::filesystem::path &pdf);
// The value of a line "Name:   value" of pdfinfo's report ("<none>" when it has no such line).
std::string pdfInfoField(const std::string &report, const std::string &name);
// Its pictures, as pdfimages -list gives them: two heading lines, then one line per picture or mask.
std::string pdfPictureList(const std::filesystem::path &pdf);

// The pictures of the PDF that printedText made of the page in workDir, as pdfimages -list gives them:
// width and height in pixels of each picture (an alpha mask is not a picture of its own).
std::vector<std::pair<int, int>> printedPictureSizes(
    const std::filesystem::path &page, const std::filesystem::path &workDir);
