/*
 * Turns a Report into a one-sheet Excel workbook with libxlsxwriter and swaps it in for the target
 * file. WriteReportXlsx has writeWorkbook fill a scratch file, then copyInto streams its bytes to
 * the descriptor that WriteFileAtomically supplies. Within the workbook, writeSheet goes down the
 * sheet once: titles, rows, then the total, with each report cell passing through writeCell, which
 * picks value and format by kind. Report text is ISO 8859-1 and is converted to UTF-8 on its way
 * to the library. Library errors travel up as lxw_error codes and become an EFileError in
 * WriteReportXlsx.
 */
#include "core/reports/xlsx.h"

#include "core/reports/csv.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Excel's limits on a sheet's name.
constexpr size_t kLongestSheetName = 31;
constexpr std::string_view kSheetNameForbidden = "[]:*?/\\";
constexpr double kWidestColumn = 60;
constexpr int kFirstExcelYear = 1900;

// The cell formats of one workbook: one per kind of cell, plain and bold (the total row).
class CellFormats
{
public:
    explicit CellFormats(lxw_workbook *book)
    {
        for (const bool bold : { false, true }) {
            m_formats[bold][index(ReportCell::Kind::Text)] = make(book, bold, nullptr);
            m_formats[bold][index(ReportCell::Kind::Amount)] = make(book, bold, "0.00");
            m_formats[bold][index(ReportCell::Kind::Date)] = make(book, bold, "dd-mm-yyyy");
            m_formats[bold][index(ReportCell::Kind::Month)] = make(book, bold, "yyyy-mm");
            m_formats[bold][index(ReportCell::Kind::Integer)] = make(book, bold, "0");
        }
    }

    lxw_format *of(ReportCell::Kind kind, bool bold) const { return m_formats[bold][index(kind)]; }
    lxw_format *title() const { return m_formats[true][index(ReportCell::Kind::Text)]; }

private:
    // The kind's own number is the index into m_formats, so this must exceed the highest one; a
    // kind added to ReportCell needs a larger count, a format in the constructor and a case in
    // writeCell.
    static constexpr size_t kKinds = 5;
    static size_t index(ReportCell::Kind kind) { return static_cast<size_t>(kind); }

    // The workbook owns the format and frees it on closing. Null `numbers` leaves the general
    // number format.
    static lxw_format *make(lxw_workbook *book, bool bold, const char *numbers)
    {
        lxw_format *format = workbook_add_format(book);
        if (bold)
            format_set_bold(format);
        if (numbers)
            format_set_num_format(format, numbers);
        return format;
    }

    std::array<std::array<lxw_format *, kKinds>, 2> m_formats {};
};

// A name Excel takes for a sheet: no character it forbids, at most 31 characters, never empty.
std::string sheetName(const std::string &title)
{
    // Cut while the title is still one byte per character; after the conversion to UTF-8 a cut at
    // 31 bytes could split an accented letter.
    std::string name = title.substr(0, kLongestSheetName);
    for (char &c : name)
        if (kSheetNameForbidden.find(c) != std::string_view::npos)
            c = ' ';
    return Latin1ToUtf8(name.empty() ? std::string("Hoja1") : name);
}

// Each column as wide as its longest value or title (characters, ISO 8859-1 being one byte each), with a margin.
std::vector<double> fittedWidths(const Report &report)
{
    std::vector<size_t> longest(report.columns.size(), 0);
    const auto measure = [&longest](const ReportRow &row) {
        // A row may be shorter or longer than the titles; cells beyond the last title are not
        // measured.
        for (size_t column = 0; column < row.size() && column < longest.size(); ++column) {
            const ReportCell &cell = row[column];
            const size_t length = cell.kind == ReportCell::Kind::Text ? cell.text.size() : cell.shown().size();
            longest[column] = std::max(longest[column], length);
        }
    };
    for (size_t column = 0; column < longest.size(); ++column)
        longest[column] = report.columns[column].size();
    for (const ReportRow &row : report.rows)
        measure(row);
    if (report.total)
        measure(*report.total);
    std::vector<double> widths;
    // A longest value of 10 characters gives a width of 12; from 58 on the width stays at 60.
    for (const size_t length : longest)
        widths.push_back(std::min(kWidestColumn, static_cast<double>(length) + 2));
    return widths;
}

double amountValue(const ReportCell &cell)
{
    // The two decimals the cell shows, read without the locale (a decimal comma locale would misread strtod).
    const std::string shown = cell.shown();
    // Stays zero when the text does not read as a number, since from_chars then leaves it
    // untouched.
    double value = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

lxw_error writeDate(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, int64_t day, lxw_format *format)
{
    int32_t year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(static_cast<TDate>(day), year, month, dayOfMonth);
    lxw_datetime when = { year, month, dayOfMonth, 0, 0, 0 };
    return worksheet_write_datetime(sheet, row, column, &when, format);
}

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const ReportCell &cell,
    const CellFormats &formats, bool bold)
{
    lxw_format *format = formats.of(cell.kind, bold);
    switch (cell.kind) {
    case ReportCell::Kind::Amount:
        return worksheet_write_number(sheet, row, column, amountValue(cell), format);
    case ReportCell::Kind::Integer:
        return worksheet_write_number(sheet, row, column, static_cast<double>(cell.number), format);
    case ReportCell::Kind::Date:
        // Excel counts a 29 February 1900 that never existed, so its day numbers match the
        // calendar only from 1 March; 28 February 1900 leaves the switch and goes out as text.
        if (cell.number >= EncodeDate(kFirstExcelYear, 3, 1)) // Excel has no earlier dates
            return writeDate(sheet, row, column, cell.number, format);
        break;
    case ReportCell::Kind::Month:
        // The number is year times 100 plus month: 202403 gives 2024 and 3, stored as 1 March 2024
        // and shown as 2024-03.
        return writeDate(sheet, row, column, EncodeDate(cell.number / 100, cell.number % 100, 1), format);
    case ReportCell::Kind::Text:
        break;
    }
    // Reached by texts and by dates too early for Excel, hence the text format and not the one
    // chosen above for the kind.
    return worksheet_write_string(
        sheet, row, column, Latin1ToUtf8(cell.shown()).c_str(), formats.of(ReportCell::Kind::Text, bold));
}

lxw_error writeRow(lxw_worksheet *sheet, lxw_row_t row, const ReportRow &cells, const CellFormats &formats, bool bold)
{
    for (size_t column = 0; column < cells.size(); ++column)
        if (const lxw_error error = writeCell(sheet, row, static_cast<lxw_col_t>(column), cells[column], formats, bold))
            return error;
    return LXW_NO_ERROR;
}

lxw_error writeSheet(lxw_workbook *book, const Report &report)
{
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName(report.title).c_str());
    if (!sheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    const CellFormats formats(book);
    const std::vector<double> widths = fittedWidths(report);
    for (size_t column = 0; column < widths.size(); ++column)
        worksheet_set_column(
            sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), widths[column], nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    for (size_t column = 0; column < report.columns.size(); ++column)
        if (const lxw_error error = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                Latin1ToUtf8(report.columns[column]).c_str(), formats.title()))
            return error;
    // With constant_memory a row is gone to disk once a later one begins, so rows must be written
    // strictly downwards. Three records take rows 1 to 3 and the total row 4, counting from zero.
    lxw_row_t row = 1;
    for (const ReportRow &cells : report.rows)
        if (const lxw_error error = writeRow(sheet, row++, cells, formats, false))
            return error;
    if (report.total)
        return writeRow(sheet, row, *report.total, formats, true);
    return LXW_NO_ERROR;
}

void setProperties(lxw_workbook *book, const Report &report)
{
    std::string title = Latin1ToUtf8(report.title);
    std::string period = Latin1ToUtf8(report.period);
    lxw_doc_properties properties = {};
    properties.title = title.data();
    properties.subject = period.data();
    // The library copies the strings, so the locals need only last through this call.
    workbook_set_properties(book, &properties);
}

// Writes the workbook to `fileName` (a private scratch file); 0 or the library's error.
lxw_error writeWorkbook(const std::string &fileName, const Report &report)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(fileName.c_str(), &options);
    if (!book)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    setProperties(book, report);
    const lxw_error written = writeSheet(book, report);
    const lxw_error closed = workbook_close(book); // frees the workbook in every case
    // The first failure is the one reported; an error in closing counts only when the writing went
    // well.
    return written ? written : closed;
}

// A scratch file beside nothing else, removed when it goes out of scope.
class ScratchFile
{
public:
    ScratchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-xlsx-XXXXXX").string();
        // mkstemp puts the chosen name into `pattern` and creates the file, so the name is taken
        // before the library opens it again.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            throw EFileError(FileErrorText("No se puede crear el archivo temporal", pattern, errno));
        ::close(fd);
        m_name = pattern;
    }
    ~ScratchFile() { std::remove(m_name.c_str()); }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    const std::string &name() const { return m_name; }

private:
    std::string m_name;
};

// Copies the file's bytes into the open file; 0 or the errno of the failure.
int copyInto(int fd, const std::string &fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::vector<char> block(1 << 16);
    while (in) {
        // The last read usually comes up short and sets failbit, yet gcount still tells what
        // arrived: 150000 bytes go out as 65536, 65536 and 18928.
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        if (const int error = WriteAllBytes(fd, std::string_view(block.data(), static_cast<size_t>(in.gcount()))))
            return error;
    }
    // End of file also stops the loop, through failbit, so badbit marks a read error here; the
    // stream gives no errno, hence EIO.
    return in.bad() ? EIO : 0;
}

} // namespace

void WriteReportXlsx(const std::string &fileName, const Report &report)
{
    // The library writes to a name of its own; the finished workbook then replaces the file atomically.
    const ScratchFile scratch;
    if (const lxw_error error = writeWorkbook(scratch.name(), report))
        throw EFileError("No se puede escribir " + fileName + ": " + lxw_strerror(error));
    // Copied and not renamed, because a rename cannot cross file systems and the temporary folder
    // may lie on another one. The scratch file has to outlive this call.
    WriteFileAtomically(fileName, [&scratch](int fd) { return copyInto(fd, scratch.name()); });
}
