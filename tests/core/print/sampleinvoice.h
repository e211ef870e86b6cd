#pragma once

#include "core/print/invoiceprint.h"

#include <string>
#include <vector>

// A believable invoice with the given number of lines, its values in the forms the invoice editor shows
// them (right-aligned grid numbers, amounts with two decimals), ISO 8859-1 text.
InvoicePrintValues sampleInvoice(int lineCount);

// A line's five values in the order of the cells of its printed row.
std::vector<std::string> printedCells(const InvoicePrintLine &line);

// The six company details, all to be printed.
std::vector<std::pair<std::string, std::string>> sampleCompany();

// "%.2f" of the value, right-aligned with leading blanks in width characters.
std::string fixed2(double value, size_t width = 0);
