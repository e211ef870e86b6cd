#include "core/reports/csv.h"

#include "core/store/textfile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

void appendField(std::string &row, std::string_view latin1)
{
    const std::string text = Latin1ToUtf8(latin1);
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        row += text;
        return;
    }
    row += '"';
    for (char c : text) {
        if (c == '"')
            row += '"';
        row += c;
    }
    row += '"';
}

std::string csvText(const ReportCell &cell)
{
    std::string text = cell.shown();
    if (cell.kind == ReportCell::Kind::Amount)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// One row without its line end.
std::string csvRow(const std::vector<std::string> &fields)
{
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ';';
        appendField(row, fields[i]);
    }
    return row;
}

std::vector<std::string> csvTexts(const ReportRow &row)
{
    std::vector<std::string> texts;
    texts.reserve(row.size());
    for (const ReportCell &cell : row)
        texts.push_back(csvText(cell));
    return texts;
}

// Every row of the file, the byte-order mark before the first.
std::vector<std::string> csvRows(const Report &report)
{
    std::vector<std::string> rows;
    rows.reserve(report.rows.size() + 2);
    rows.push_back(std::string(kByteOrderMark) + csvRow(report.columns));
    for (const ReportRow &row : report.rows)
        rows.push_back(csvRow(csvTexts(row)));
    if (report.total)
        rows.push_back(csvRow(csvTexts(*report.total)));
    return rows;
}

} // namespace

std::string Latin1ToUtf8(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

std::string ReportCsv(const Report &report)
{
    std::string csv;
    for (const std::string &row : csvRows(report)) {
        csv += row;
        csv += kRowEnd;
    }
    return csv;
}

void WriteReportCsv(const std::string &fileName, const Report &report)
{
    // The writer ends each line with LF; each row carries the CR before it.
    std::vector<std::string> rows = csvRows(report);
    for (std::string &row : rows)
        row += '\r';
    WriteTextLinesAtomically(fileName, rows);
}
