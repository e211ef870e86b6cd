#pragma once

#include <string>
#include <string_view>

// Gives a PDF the title a reader shows for it, by an incremental update at its end (a new version of its
// information dictionary, a cross-reference section for it and a trailer pointing back at the old one), so that
// not a byte of the document as made changes. `title` is ISO 8859-1 text. A PDF whose end this cannot read (no
// classic cross-reference table, no information dictionary) comes back as it was.
std::string WithPdfTitle(std::string pdf, std::string_view title);
