#pragma once

#include "core/print/pagejob.h"
#include "core/reports/report.h"

#include <string>
#include <string_view>

class THTMLPRINT;

// A report's printed page: plantillas/informe.html filled and written to temp/print_informe.html, opened in the
// browser like the invoice.

// What the page says above the report's table (ISO 8859-1).
struct ReportPageHeading
{
    std::string company;
    std::string title; // "Ventas por mes"
    std::string period; // "Del 01-03-2024 al 31-03-2024"; empty for a report without a period
    TDate made = 0; // the day the report was made
};

// Fills the report template: the heading, the column titles, one row per report row, the total row and the notes.
// Text cells are left-aligned and numbers right-aligned; columns beyond the report's are left empty, which the
// template hides.
void FillReportPage(THTMLPRINT &page, const Report &report, const ReportPageHeading &heading);

// Fills plantillas/informe.html of the program directory (absolute) and writes temp/print_informe.html atomically;
// the company's name comes from conf.txt. Throws EFileError naming the file when the template or temp/ is missing,
// conf.txt cannot be read, or the page cannot be written; nothing is written then.
PagePrintJob PrintReportPage(const Report &report, ReportPageHeading heading, const std::string &programDir,
    std::string_view programDirText = {});

// The number of columns the template holds.
inline constexpr size_t kReportPageColumns = 9;
