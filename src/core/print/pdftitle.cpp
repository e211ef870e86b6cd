/*
 * Appends a new copy of the information dictionary with the title in it, then a one-entry
 * cross-reference section and a trailer linked to the earlier one. Everything needed is read from
 * the last trailer before the first byte is appended, and a value that cannot be found returns the
 * PDF untouched. The offsets written are positions in the growing string, so the order of the
 * appends matters.
 */
#include "core/print/pdftitle.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The whole number after `key` in `text` (from `from`), or -1.
long NumberAfter(std::string_view text, std::string_view key, size_t from = 0)
{
    const size_t at = text.find(key, from);
    if (at == std::string_view::npos)
        return -1;
    size_t digits = at + key.size();
    while (digits < text.size() && (text[digits] == ' ' || text[digits] == '\r' || text[digits] == '\n'))
        ++digits;
    if (digits >= text.size() || text[digits] < '0' || text[digits] > '9')
        return -1;
    // strtol stops at the first character that is no digit, so "12 0 R" gives 12. The copy
    // supplies the terminating null that a string_view lacks.
    return std::strtol(std::string(text.substr(digits, 20)).c_str(), nullptr, 10);
}

// A text string in UTF-16BE with its byte-order mark, written in hexadecimal: any character of the title is safe.
std::string HexTextString(std::string_view latin1)
{
    std::string hex = "<FEFF";
    char unit[5];
    for (const char c : latin1) {
        // ISO 8859-1 codes equal the first 256 Unicode code points, so 0xD1 becomes 00D1. The
        // inner cast prevents sign extension, which would give more than four digits.
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        hex += unit;
    }
    return hex + ">";
}

} // namespace

std::string WithPdfTitle(std::string pdf, std::string_view title)
{
    const size_t trailer = pdf.rfind("trailer");
    const size_t startxref = pdf.rfind("startxref");
    if (trailer == std::string::npos || startxref == std::string::npos || startxref < trailer)
        return pdf;
    const std::string_view tail(pdf.data() + trailer, startxref - trailer);
    const long size = NumberAfter(tail, "/Size");
    const long root = NumberAfter(tail, "/Root");
    const long info = NumberAfter(tail, "/Info");
    const long previous = NumberAfter(pdf, "startxref", startxref);
    if (size <= 0 || root <= 0 || info <= 0 || previous < 0)
        return pdf;
    // The old dictionary's entries stay, the title added.
    const std::string objectStart = "\n" + std::to_string(info) + " 0 obj";
    // The leading line break keeps object 12 from being found inside "112 0 obj".
    const size_t object = pdf.find(objectStart);
    const size_t open = object == std::string::npos ? object : pdf.find("<<", object);
    const size_t close = open == std::string::npos ? open : pdf.find(">>", open);
    if (close == std::string::npos)
        return pdf;
    std::string entries = pdf.substr(open + 2, close - open - 2);
    // A title the maker gave is replaced: it runs to the next entry, which starts a line.
    if (const size_t oldTitle = entries.find("/Title"); oldTitle != std::string::npos)
        entries.erase(oldTitle, entries.find("\n/", oldTitle) - oldTitle);

    if (pdf.back() != '\n')
        pdf += '\n';
    // Taken after the line break was added and before the object is, so that it is the exact
    // offset of the object's number.
    const size_t newObject = pdf.size();
    pdf += std::to_string(info) + " 0 obj\n<<" + entries + " /Title " + HexTextString(title) + " >>\nendobj\n";
    const size_t xref = pdf.size();
    char entry[21];
    // A classic cross-reference entry is exactly 20 bytes, and the buffer adds one for the null.
    // Offset 1234 gives "0000001234 00000 n" followed by a blank and a line break.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", newObject);
    pdf += "xref\n" + std::to_string(info) + " 1\n" + entry;
    // Size stays the same because the object's number is reused. Prev leads a reader to the older
    // table for all the other objects.
    pdf += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(root) + " 0 R /Info "
        + std::to_string(info) + " 0 R /Prev " + std::to_string(previous) + " >>\nstartxref\n" + std::to_string(xref)
        + "\n%%EOF\n";
    return pdf;
}
