#pragma once

#include <filesystem>
#include <string>

// What the print tests read back: the text of a page as a browser prints it.

std::string latin1ToUtf8(const std::string &text);

// Finds the words of the value one after the other, each as a whole word, from `from`, so that a value the
// page wraps onto a second line is still found; returns the position of its last word (npos when missing).
size_t findValue(const std::string &text, const std::string &value, size_t from = 0);

// Prints the page to a PDF with headless Chromium (its profile and output in workDir) and returns the PDF's
// text as pdftotext -layout gives it, pages separated by "\f". A tool that fails is a test failure.
std::string printedText(const std::filesystem::path &page, const std::filesystem::path &workDir);
