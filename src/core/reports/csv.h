#pragma once

#include "core/reports/report.h"

#include <string>
#include <string_view>

// A report as CSV that a spreadsheet in Spanish opens with a double click: UTF-8 with a byte-order mark, ";"
// between fields, a field holding ";", a quote or a line end quoted with '"' (inner quotes doubled), amounts with
// two decimals and a decimal comma and no thousands separator, dates DD-MM-AAAA, months AAAA-MM; the column
// titles first, the total row last; every row ends in CR LF. The notes are not part of it.
std::string ReportCsv(const Report &report);

// Writes ReportCsv to the file atomically (the old file stays whole on any failure: EFileError naming it).
void WriteReportCsv(const std::string &fileName, const Report &report);

// ISO 8859-1 text, the data files' bytes, as UTF-8.
std::string Latin1ToUtf8(std::string_view text);
