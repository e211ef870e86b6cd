#pragma once

#include "core/reports/report.h"
#include "core/util/decimalamount.h"

#include <cstdint>
#include <string>
#include <string_view>

class DataTable;

// What the reports share in reading the data files.

// Opens a table for a report. A file that is missing, unreadable, empty or damaged (a broken header, a line
// of the wrong width, whose fields would be read out of their columns) fails the report: no rows, and one note
// naming the file, since a figure read from it could be wrong. Returns whether the table can be read.
bool OpenForReport(DataTable &table, Report &report);

// Amount fields read as the reports count them, rounded half away from zero to two decimals as the program
// shows them. A text that is not a number counts as zero, and is counted.
class ReportAmounts
{
public:
    DecimalAmount rounded(std::string_view text);
    // Counts the text when it is not a number, for a value read only by roundedProduct.
    void check(std::string_view text);
    // A line's quantity times its price (or cost), rounded as the line amount is. Counts nothing: each value
    // is counted once, by rounded or check.
    static DecimalAmount roundedProduct(std::string_view quantity, std::string_view price);
    int32_t notNumbers() const { return m_notNumbers; }

private:
    int32_t m_notNumbers = 0;
};

// An amount rounded half away from zero to two decimals.
DecimalAmount RoundedToCents(const DecimalAmount &amount);

// A date field: false when the text is empty or does not read as a date.
bool ReadReportDate(std::string_view text, TDate &date);

// The report's closing notes (ISO 8859-1); each is added only when its count is not zero.
void NoteNotNumbers(Report &report, int32_t count);
void NoteCount(Report &report, int32_t count, const std::string &one, const std::string &many);

// Rows ordered by the amount in column `amountColumn`, largest first, then by the text of column 0.
void SortByAmountDescending(Report &report, size_t amountColumn);
