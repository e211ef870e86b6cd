/*
 * Turns a report into CSV rows, which are either joined into one string or written to a file. Each
 * cell becomes text in the data files' encoding, with its decimal sign and formula guard applied,
 * and appendField then converts it to UTF-8 and quotes it where needed. csvRows builds the rows
 * without line ends, and its two callers add them in their own way.
 */
#include "core/reports/csv.h"

#include "core/store/textfile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

// How the fields of one file are written.
struct CsvStyle
{
    char decimal;
    char separator;
};

CsvStyle csvStyle(CsvDecimal decimal)
{
    // The two characters are chosen together so that they never coincide: 12,50 stands between
    // semicolons and 12.50 between commas, and neither needs quotes.
    return decimal == CsvDecimal::Point ? CsvStyle { '.', ',' } : CsvStyle { ',', ';' };
}

void appendField(std::string &row, std::string_view latin1, const CsvStyle &style)
{
    // The search for special characters can run on the converted text because they are all ASCII,
    // and no byte of a multi-byte UTF-8 sequence is.
    const std::string text = Latin1ToUtf8(latin1);
    // The closing zero ends the set, since find_first_of takes the array as a C string and would
    // otherwise read past it.
    const char special[] = { style.separator, '"', '\r', '\n', '\0' };
    if (text.find_first_of(special) == std::string::npos) {
        row += text;
        return;
    }
    row += '"';
    // With ";" as the separator, the text a;b"c comes out as "a;b""c".
    for (char c : text) {
        if (c == '"')
            row += '"';
        row += c;
    }
    row += '"';
}

// A spreadsheet takes a field that begins with one of these for a formula.
bool readsAsFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string csvText(const ReportCell &cell, const CsvStyle &style)
{
    // Only text cells get the apostrophe, so a negative amount keeps its leading minus sign and
    // stays a number.
    if (cell.kind == ReportCell::Kind::Text)
        return readsAsFormula(cell.text) ? "'" + cell.text : cell.text;
    std::string text = cell.shown();
    // Limited to amounts, so a point in any other kind of cell is left as it is. With a decimal
    // comma, 1234.50 becomes 1234,50.
    if (cell.kind == ReportCell::Kind::Amount)
        std::replace(text.begin(), text.end(), '.', style.decimal);
    return text;
}

// One row without its line end.
std::string csvRow(const std::vector<std::string> &fields, const CsvStyle &style)
{
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += style.separator;
        appendField(row, fields[i], style);
    }
    return row;
}

std::vector<std::string> csvTexts(const ReportRow &row, const CsvStyle &style)
{
    std::vector<std::string> texts;
    texts.reserve(row.size());
    for (const ReportCell &cell : row)
        texts.push_back(csvText(cell, style));
    return texts;
}

// Every row of the file, the byte-order mark before the first.
std::vector<std::string> csvRows(const Report &report, CsvDecimal decimal)
{
    const CsvStyle style = csvStyle(decimal);
    std::vector<std::string> rows;
    // Room for the title row and a possible total besides the data rows.
    rows.reserve(report.rows.size() + 2);
    // The mark goes before the finished row rather than into the first title, so it stays outside
    // the quotes if that title needs them.
    rows.push_back(std::string(kByteOrderMark) + csvRow(report.columns, style));
    for (const ReportRow &row : report.rows)
        rows.push_back(csvRow(csvTexts(row, style), style));
    if (report.total)
        rows.push_back(csvRow(csvTexts(*report.total, style), style));
    return rows;
}

} // namespace

std::string Latin1ToUtf8(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        // char may be signed, and an accented letter would then be negative and pass the ASCII
        // test below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        // Bytes from 0x80 up equal their Unicode code points and take two bytes in UTF-8: the top
        // two bits go into the first, the low six into the second. The letter ñ, 0xF1, becomes
        // 0xC3 0xB1.
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

std::string ReportCsv(const Report &report, CsvDecimal decimal)
{
    std::string csv;
    for (const std::string &row : csvRows(report, decimal)) {
        csv += row;
        csv += kRowEnd;
    }
    return csv;
}

void WriteReportCsv(const std::string &fileName, const Report &report, CsvDecimal decimal)
{
    // The writer ends each line with LF; each row carries the CR before it.
    std::vector<std::string> rows = csvRows(report, decimal);
    for (std::string &row : rows)
        row += '\r';
    WriteTextLinesAtomically(fileName, rows);
}
