/*
 * Fills the report template from a Report and saves it as the page the browser opens. Each column
 * has two markers, T for text and N for numbers, and a value goes to one while the other is
 * emptied; that is how alignment is chosen. Titles, rows and total follow this scheme over all the
 * template's columns, whatever the report uses, so no marker among them is left unfilled.
 * PrintReportPage wraps this in reading the settings, loading and saving.
 */
#include "core/print/reportprintjob.h"

#include "core/print/htmlprint.h"
#include "core/util/errors.h"

#include <stdexcept>

namespace {

const char *const TemplateName = "plantillas/informe.html";
const char *const PageName = "temp/print_informe.html";
const char *const NoBreakSpace = "\xA0"; // a used cell with nothing to show, which the template keeps

bool isNumber(const ReportCell &cell)
{
    return cell.kind == ReportCell::Kind::Amount || cell.kind == ReportCell::Kind::Integer;
}

// The texts of one row's cells: column i's text goes to T<i> when it is a text, to N<i> (right-aligned) when it is
// a number; both stay empty past the report's columns.
template <typename Fill> void fillRow(const ReportRow &row, size_t columns, Fill fill)
{
    // Runs over the template's columns, not the report's, so that the unused markers are emptied
    // too.
    for (size_t column = 0; column < kReportPageColumns; ++column) {
        const std::string index = std::to_string(column + 1);
        std::string text;
        std::string number;
        if (column < columns) {
            const ReportCell *cell = column < row.size() ? &row[column] : nullptr;
            std::string shown = cell ? cell->shown() : std::string();
            // A used cell must not be empty, since that is the mark of an unused column. A row
            // shorter than the report's columns gets the same blank in its missing cells.
            if (shown.empty())
                shown = NoBreakSpace;
            (cell && isNumber(*cell) ? number : text) = std::move(shown);
        }
        fill(text, "T" + index);
        fill(number, "N" + index);
    }
}

// Column titles take the alignment of the column's first row (text when there is none).
ReportRow titleRow(const Report &report)
{
    ReportRow titles;
    for (size_t column = 0; column < report.columns.size(); ++column) {
        ReportCell title = ReportCell::Text(report.columns[column]);
        // Without rows the total row shows the alignment; when that is missing too, the titles
        // stay text.
        const ReportRow *sample = !report.rows.empty() ? &report.rows.front() : report.total ? &*report.total : nullptr;
        if (sample && column < sample->size() && isNumber((*sample)[column]))
            title.kind = ReportCell::Kind::Integer; // only its alignment counts: shown() is not used for it
        titles.push_back(std::move(title));
    }
    return titles;
}

} // namespace

void FillReportPage(THTMLPRINT &page, const Report &report, const ReportPageHeading &heading)
{
    // Checked before anything is filled, as further columns would have no markers and would be
    // dropped silently.
    if (report.columns.size() > kReportPageColumns)
        throw std::invalid_argument("FillReportPage: more columns than the template holds");
    const size_t columns = report.columns.size();

    page.TableName = "informe";
    page.FillField(heading.company, "EMPRESA");
    page.FillField(heading.title, "TITULO");
    page.FillField(heading.period, "PERIODO");
    page.FillField(DateToStr(heading.made), "FECHA");

    page.TableName = "titulos";
    const ReportRow titles = titleRow(report);
    for (size_t column = 0; column < kReportPageColumns; ++column) {
        const std::string index = std::to_string(column + 1);
        const bool used = column < columns;
        // `used` is tested first because titles has no element past the report's columns.
        const bool number = used && titles[column].kind != ReportCell::Kind::Text;
        page.FillField(used && !number ? report.columns[column] : std::string(), "T" + index);
        page.FillField(number ? report.columns[column] : std::string(), "N" + index);
    }

    page.TableName = "filas";
    const int32_t rows = static_cast<int32_t>(report.rows.size());
    // The template already holds one row, so four report rows need three copies.
    page.RepeatRows(rows - 1);
    // With no rows the template's own row is still on the page; clearing its cells keeps the
    // markers from being printed.
    if (rows == 0)
        fillRow({}, 0, [&](const std::string &value, const std::string &field) { page.FillCell(value, field, 1); });
    for (int32_t row = 1; row <= rows; ++row)
        fillRow(report.rows[row - 1], columns,
            [&](const std::string &value, const std::string &field) { page.FillCell(value, field, row); });

    page.TableName = "total";
    // A report without a total passes zero columns, which empties all 18 fields of the row. The
    // row is never repeated, so FillField serves instead of FillCell.
    fillRow(report.total.value_or(ReportRow()), report.total ? columns : 0,
        [&](const std::string &value, const std::string &field) { page.FillField(value, field); });

    page.TableName = "notas";
    const int32_t notes = static_cast<int32_t>(report.notes.size());
    page.RepeatRows(notes - 1);
    // As with the rows, the template's single note is cleared when there are none.
    if (notes == 0)
        page.FillCell("", "NOTA", 1);
    for (int32_t note = 1; note <= notes; ++note)
        page.FillCell(report.notes[note - 1], "NOTA", note);
}

PagePrintJob PrintReportPage(
    const Report &report, ReportPageHeading heading, const std::string &programDir, std::string_view programDirText)
{
    if (programDir.empty() || programDir.front() != '/')
        throw std::invalid_argument("PrintReportPage: the program directory must be absolute");
    const CompanySettings settings = ReadPrintSettings(programDir);
    // A company name given by the caller wins; the settings only fill in an empty one.
    if (heading.company.empty())
        heading.company = settings.name;
    RequireTempFolder(programDir, "el informe");

    THTMLPRINT page(InDirectory(programDir, TemplateName));
    page.Load();
    const PagePrintJob job = BrowserJob(settings, programDir, programDirText, PageName);
    // Has to come after Load, which reads the template's path, and before Save, which writes to
    // this one.
    page.FileName = job.page;
    FillReportPage(page, report, heading);
    page.Save();
    return job;
}
