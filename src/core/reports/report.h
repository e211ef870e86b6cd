#pragma once

#include "core/util/dates.h"
#include "core/util/decimalamount.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One cell of a report, typed for the way it is shown and exported: a text (ISO 8859-1), an amount (two
// decimals), a date, a month or a whole number.
struct ReportCell
{
    enum class Kind { Text, Amount, Date, Month, Integer };

    static ReportCell Text(std::string text);
    static ReportCell Amount(const DecimalAmount &amount);
    static ReportCell Date(TDate date);
    static ReportCell Month(int32_t year, int32_t month);
    static ReportCell Integer(int64_t value);

    // As the program shows it: amounts "1234.50", dates "05-03-2024", months "2024-03".
    std::string shown() const;

    Kind kind = Kind::Text;
    std::string text; // Text
    DecimalAmount amount; // Amount
    int64_t number = 0; // Integer; Date: the day number; Month: year * 100 + month
};

using ReportRow = std::vector<ReportCell>;

// What a report shows: its column titles (ISO 8859-1), its rows, a total row where it has one, and the notes
// it must tell the reader (values that were not numbers, lines without a cost...). A report that met a missing
// or damaged file has no rows and one note naming the file.
struct Report
{
    std::vector<std::string> columns;
    std::vector<ReportRow> rows;
    std::optional<ReportRow> total;
    std::vector<std::string> notes;
    bool failed = false; // a file could not be read: notes holds its one message
    // What a spreadsheet names it (its sheet) and the days it covers ("" for none), both ISO 8859-1.
    std::string title;
    std::string period;
};

// The days of a report's period, both included; 0 leaves that end open. With neither end set there is no
// period: every invoice counts.
struct ReportPeriod
{
    TDate from = 0;
    TDate to = 0;

    bool isSet() const { return from != 0 || to != 0; }
    bool holds(TDate date) const { return (from == 0 || date >= from) && (to == 0 || date <= to); }
};
