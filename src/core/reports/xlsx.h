#pragma once

#include "core/reports/report.h"

#include <string>

// Writes the report as an Excel workbook of one sheet, atomically (the old file stays whole on any failure:
// EFileError naming it). The same rows as its CSV, each cell typed: amounts as numbers shown with two decimals,
// whole numbers as numbers, dates as dates shown DD-MM-AAAA, months as dates shown AAAA-MM, every text as text
// (leading zeros kept, never a formula). The title row is bold and stays in view when scrolling, the total row
// is bold, the columns are as wide as their longest value; the sheet bears the report's title and the document's
// properties its title and period. The rows go to disk as they are written, so a long table takes little memory.
void WriteReportXlsx(const std::string &fileName, const Report &report);
