#pragma once

#include "core/invoicing/invoicepayment.h"
#include "core/reports/report.h"
#include "core/util/decimalamount.h"

#include "core/records/tablescan.h"
#include "core/records/typedtable.h"

#include "core/util/errors.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class BuyerNames;

// What the reports share in reading the data files.

// Opens a table for a report. A file that is missing, unreadable, empty or damaged (a broken header, a line
// of the wrong width, whose fields would be read out of their columns) fails the report: no rows, and one note
// naming the file, since a figure read from it could be wrong; so does a header that lacks one of the `needed`
// fields, which would read as empty. Returns whether the table can be read.
bool OpenForReport(TypedTable &table, Report &report, std::initializer_list<FieldRef> needed = {});
// Opens the table and clientes.txt of `folder` and takes the clients' names from it; false, the report having
// failed, when either cannot be read.
bool OpenWithClientNames(TypedTable &table, const std::string &folder, BuyerNames &names, Report &report,
    std::initializer_list<FieldRef> needed = {});

// Opens a report's table for reading its records once (TableScan): fails the report as OpenForReport does, but
// for damaged records, which show only as they are read: ScanForReport then reads them all, calling visit(line)
// for each (its fields read through the scan's columns), and fails the report when one was damaged; what was made
// of the records is then to be dropped. Each returns whether the table could be read.
bool OpenScanForReport(TableScan &scan, Report &report, std::initializer_list<FieldRef> needed = {});
template <class Visit> bool ScanForReport(TableScan &scan, Report &report, Visit visit);
// Reads clientes.txt of `folder` the same way and takes the clients' names from it.
bool ScanClientNames(const std::string &folder, BuyerNames &names, Report &report);

// One field of every record of a table, its place in the line looked up once: reading it is a slice of the line.
class FieldColumn
{
public:
    FieldColumn(const TypedTable &table, FieldRef field)
        : m_table(&table.data())
        , m_place(table.data().place(field))
    {
    }
    std::string_view operator()(int32_t record) const { return m_table->view(record, m_place); }

private:
    const DataTable *m_table;
    DataTable::FieldPlace m_place;
};

// An amount field read once: its whole cents when it has two decimals at most (nearly every stored value), else
// its exact value.
struct ReadAmount
{
    bool inCents = true;
    int64_t cents = 0;
    DecimalAmount exact;

    static ReadAmount Cents(int64_t cents) { return { true, cents, {} }; }
    static ReadAmount Exact(const DecimalAmount &amount) { return { false, 0, amount }; }

    // Rounded half away from zero to two decimals, as the program shows it.
    DecimalAmount rounded() const;
    // The same kept as whole cents when they fit.
    ReadAmount roundedToCents() const;
    // Below, at or above zero: -1, 0 or 1.
    int32_t sign() const;
};

// What a payment settles of one invoice (SplitPayment), in whole cents when both amounts are; both rounded.
PaymentSplitOf<ReadAmount> SplitReadPayment(const ReadAmount &total, const ReadAmount &paid);

// Amount fields read as the reports count them. A text that is not a number counts as zero, and is counted.
class ReportAmounts
{
public:
    ReadAmount read(std::string_view text);
    DecimalAmount rounded(std::string_view text) { return read(text).rounded(); }
    ReadAmount roundedToCents(std::string_view text) { return read(text).roundedToCents(); }
    // A line's quantity times its price (or cost), rounded as the line amount is.
    static DecimalAmount roundedProduct(const ReadAmount &quantity, const ReadAmount &price);
    // The same, as whole cents when it fits (nearly always).
    static ReadAmount roundedProductOf(const ReadAmount &quantity, const ReadAmount &price);
    int32_t notNumbers() const { return m_notNumbers; }

private:
    int32_t m_notNumbers = 0;
};

// A sum of amounts each rounded to the cent: whole cents while they fit, exact decimals for the rest. Adding
// cents is what a report does for every line; a decimal addition would cost many times more.
class AmountSum
{
public:
    void add(const ReadAmount &amount);
    void add(const AmountSum &other);
    DecimalAmount total() const;
    // Adds the amount to a sum of whole cents kept apart (where many sums must sit close together in memory):
    // false, `cents` unchanged, when the amount is not whole cents or the sum would not fit.
    static bool AddCents(int64_t &cents, const ReadAmount &amount);

private:
    int64_t m_cents = 0;
    DecimalAmount m_rest;
};

// An amount rounded half away from zero to two decimals.
DecimalAmount RoundedToCents(const DecimalAmount &amount);

// A date field: false when the text is empty or does not read as a date.
bool ReadReportDate(std::string_view text, TDate &date);

// The same for a date field read record after record: invoices of one day follow each other, and a text equal to
// the last one is not read again.
class ReportDates
{
public:
    bool read(std::string_view text, TDate &date);

private:
    std::string m_lastText;
    TDate m_lastDate = 0;
    bool m_lastRead = false;
    bool m_any = false;
};

// The report's closing notes (ISO 8859-1); each is added only when its count is not zero.
void NoteNotNumbers(Report &report, int32_t count);
void NoteCount(Report &report, int32_t count, const std::string &one, const std::string &many);

// Rows ordered by the amount in column `amountColumn`, largest first, then by the text of column 0.
void SortByAmountDescending(Report &report, size_t amountColumn);

bool FailReport(Report &report, const std::string &problem);

template <class Visit> bool ScanForReport(TableScan &scan, Report &report, Visit visit)
{
    try {
        scan.forEachRecord(visit);
    } catch (const EFileError &error) {
        return FailReport(report, error.what());
    }
    return FailReport(report, scan.damage().text);
}
