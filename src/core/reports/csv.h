#pragma once

#include "core/records/companysettings.h"
#include "core/reports/report.h"

#include <string>
#include <string_view>

// A report as CSV that a spreadsheet opens with a double click: UTF-8 with a byte-order mark, amounts with two
// decimals and no thousands separator, dates DD-MM-AAAA, months AAAA-MM; the column titles first, the total row
// last; every row ends in CR LF. The decimal choice sets the amounts' separator and with it the fields': a decimal
// comma goes with ";" between fields (what a Spanish spreadsheet expects), a decimal point with ",". A field
// holding the field separator, a quote or a line end is quoted with '"' (inner quotes doubled). A text cell that a
// spreadsheet would take for a formula (it begins with =, +, -, @, a tab or a carriage return) gets a leading
// apostrophe, which the spreadsheet reads as "this is text"; numbers and dates are never touched. The notes are
// not part of it.
std::string ReportCsv(const Report &report, CsvDecimal decimal = CsvDecimal::Comma);

// Writes ReportCsv to the file atomically (the old file stays whole on any failure: EFileError naming it).
void WriteReportCsv(const std::string &fileName, const Report &report, CsvDecimal decimal = CsvDecimal::Comma);

// ISO 8859-1 text, the data files' bytes, as UTF-8.
std::string Latin1ToUtf8(std::string_view text);
