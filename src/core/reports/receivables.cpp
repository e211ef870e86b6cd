/*
 * Reads factura.txt once per report and turns what is unpaid into rows: one per buyer split by
 * age, or one per invoice of a single buyer. Both reports open the scan, look up its columns
 * through OpenInvoices, judge each record in the visitor, and build rows only once the whole pass
 * has succeeded, since damage may show on the last record. Amounts are rounded to cents before
 * they are split or summed, so the totals match the figures shown. The notes come last, when the
 * counts kept during the pass are complete.
 */
#include "core/reports/receivables.h"

#include "core/invoicing/buyernames.h"
#include "core/invoicing/invoicepayment.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/reports/reportreading.h"
#include "core/util/textindex.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Being the largest int32_t, it lands in the last age and sorts first among the longest overdue
// without a special case in either place.
constexpr int32_t kUnknownDays = INT32_MAX; // no date reads: counted as the longest overdue

// The fields of factura.txt that the receivables read.
const std::initializer_list<FieldRef> kReceivableFields = { InvoiceField::Number, InvoiceField::Date,
    InvoiceField::DueDate, InvoiceField::Buyer, InvoiceField::Total, InvoiceField::Paid };

// The figures of one record, filled by OpenInvoices::read. `buyer` is a view, so it is used only
// while that record is being visited; whatever outlives the visit is copied into a cell or an
// index.
struct OpenInvoice
{
    std::string_view buyer;
    ReadAmount total; // rounded to cents
    ReadAmount paid;
    PaymentSplitOf<ReadAmount> split;
    int32_t daysPastDue = 0;

    bool owes() const { return split.pending.sign() > 0; }
    bool undated() const { return daysPastDue == kUnknownDays; }
};

// Reads the invoices of factura.txt that have something pending, and with `withCredit` those paid beyond their
// total too.
class OpenInvoices
{
public:
    // `invoices` open.
    OpenInvoices(const TableScan &invoices, TDate today, bool withCredit)
        : m_today(today)
        , m_withCredit(withCredit)
        , m_buyers(invoices.column(InvoiceField::Buyer))
        , m_totals(invoices.column(InvoiceField::Total))
        , m_paids(invoices.column(InvoiceField::Paid))
        , m_dates(invoices.column(InvoiceField::Date))
        , m_dueDates(invoices.column(InvoiceField::DueDate))
    {
    }

    // Lets a caller turn away other buyers before read(), which would count their unreadable
    // amounts in this report's note.
    std::string_view buyer(std::string_view line) const { return m_buyers(line); }
    // Whether the invoice is one to show; `invoice` says what it holds. Every invoice read counts its amounts.
    bool read(std::string_view line, OpenInvoice &invoice)
    {
        invoice.buyer = m_buyers(line);
        invoice.total = amounts.roundedToCents(m_totals(line));
        invoice.paid = amounts.roundedToCents(m_paids(line));
        invoice.split = SplitReadPayment(invoice.total, invoice.paid);
        // An invoice paid exactly stops here, with its days left unset. One paid beyond its total
        // passes only with m_withCredit.
        if (!invoice.owes() && !(m_withCredit && invoice.split.credit.sign() > 0))
            return false;
        TDate due = 0;
        // Due yesterday gives 1, due today 0, due tomorrow -1; only values above zero are overdue.
        invoice.daysPastDue = dueDay(line, due) ? m_today - due : kUnknownDays;
        // The bool adds 0 or 1. An undated invoice with only a surplus is not counted, as it puts
        // nothing pending in the oldest age.
        m_undated += invoice.owes() && invoice.undated();
        return true;
    }
    // The day the invoice falls due: FECHA_VENC, or FECHA_FACT when that is empty or does not read.
    bool dueDay(std::string_view line, TDate &due) const
    {
        // The second date is tried only when the first fails, and overwrites whatever that attempt
        // left in `due`. On false, `due` is not to be used.
        return ReadReportDate(m_dueDates(line), due) || ReadReportDate(m_dates(line), due);
    }
    // The day the invoice was counted as due; the stored text of FECHA_VENC when neither date reads.
    ReportCell dueCell(std::string_view line) const
    {
        TDate due = 0;
        return dueDay(line, due) ? ReportCell::Date(due) : ReportCell::Text(std::string(m_dueDates(line)));
    }
    ReportCell dateCell(std::string_view line) const
    {
        TDate date = 0;
        const std::string_view text = m_dates(line);
        return ReadReportDate(text, date) ? ReportCell::Date(date) : ReportCell::Text(std::string(text));
    }

    void note(Report &report) const
    {
        NoteCount(report, m_undated, "factura sin fecha legible cuenta en M\xE1s de 90",
            "facturas sin fecha legible cuentan en M\xE1s de 90");
        NoteNotNumbers(report, amounts.notNumbers());
    }

    ReportAmounts amounts;

private:
    TDate m_today;
    bool m_withCredit;
    TableScan::Column m_buyers, m_totals, m_paids, m_dates, m_dueDates;
    int32_t m_undated = 0; // owing, and neither date reads
};

// "No vencido", "1-30", "31-60", "61-90", "M\xE1s de 90".
size_t agingBucket(int32_t daysPastDue)
{
    // Each upper limit belongs to its own age: 30 gives 1, 31 gives 2, 90 gives 3, 91 gives 4.
    // Zero and negative days give 0, kUnknownDays gives 4.
    return daysPastDue <= 0 ? 0 : daysPastDue <= 30 ? 1 : daysPastDue <= 60 ? 2 : daysPastDue <= 90 ? 3 : 4;
}

using Buckets = std::array<AmountSum, 7>; // the five ages, their total, and what is in the buyer's favour
// The order of the buckets is the order of the report's columns. The surplus is last, so leaving
// it out moves no other column.
constexpr size_t kTotalBucket = 5, kCreditBucket = 6;

void addToBuckets(Buckets &buckets, const OpenInvoice &invoice)
{
    // The pending part goes in twice, to its age and to the total, which keeps the total equal to
    // the sum of the five ages. The surplus touches neither.
    buckets[agingBucket(invoice.daysPastDue)].add(invoice.split.pending);
    buckets[kTotalBucket].add(invoice.split.pending);
    buckets[kCreditBucket].add(invoice.split.credit);
}

ReportRow bucketRow(ReportCell first, ReportCell second, const Buckets &buckets, bool withCredit)
{
    ReportRow row { std::move(first), std::move(second) };
    for (size_t at = 0; at < buckets.size(); ++at)
        if (at != kCreditBucket || withCredit)
            row.push_back(ReportCell::Amount(buckets[at].total()));
    return row;
}

} // namespace

Report Receivables(const std::string &folder, TDate today)
{
    Report report;
    report.columns = { "Cliente", "Nombre", "No vencido", "1-30", "31-60", "61-90", "M\xE1s de 90", "Total" };
    InvoiceTable table(folder);
    TableScan invoices(table);
    if (!OpenScanForReport(invoices, report, kReceivableFields))
        return report;
    // Surpluses are asked for too, so that a buyer who owes nothing but overpaid still gets a row.
    OpenInvoices open(invoices, today, true);
    TextIndex buyers;
    std::vector<Buckets> buyerBuckets;
    Buckets all;
    const bool read = ScanForReport(invoices, report, [&](std::string_view line) {
        OpenInvoice invoice;
        if (!open.read(line, invoice))
            return;
        bool added = false;
        const uint32_t buyer = buyers.numberOf(invoice.buyer, added);
        // A buyer's number is his place in buyerBuckets, so the vector must grow at the very
        // moment a new code is numbered.
        if (added)
            buyerBuckets.emplace_back();
        addToBuckets(buyerBuckets[buyer], invoice);
        addToBuckets(all, invoice);
    });
    BuyerNames names;
    // The names are needed only for the rows, so clientes.txt is not read when the invoices
    // failed. Either failure has already left its note in the report.
    if (!read || !ScanClientNames(folder, names, report))
        return report;
    // A surplus is the buyer's own, shown apart: it is never taken from what the buyer or others owe.
    const bool withCredit = all[kCreditBucket].total().compare(DecimalAmount()) != 0;
    // The title must go with the extra cell bucketRow adds under the same flag, or titles and
    // cells would no longer line up.
    if (withCredit)
        report.columns.push_back("A favor");
    for (uint32_t buyer = 0; buyer < buyers.size(); ++buyer) {
        const std::string &code = buyers.text(buyer);
        report.rows.push_back(
            bucketRow(ReportCell::Text(code), ReportCell::Text(names.nameOf(code)), buyerBuckets[buyer], withCredit));
    }
    // Two text cells come before the buckets, so the total is cell 2 + 5 = 7. Buyers with only a
    // surplus total zero and end up last, by code.
    SortByAmountDescending(report, 2 + kTotalBucket);
    report.total = bucketRow(ReportCell::Text("Total"), ReportCell::Text({}), all, withCredit);
    open.note(report);
    return report;
}

Report OpenInvoicesOf(const std::string &folder, const std::string &buyer, TDate today)
{
    Report report;
    report.columns = { "Factura", "Fecha", "Vence",
        "D\xED"
        "as",
        "Total", "Cobrado", "Pendiente" };
    InvoiceTable table(folder);
    TableScan invoices(table);
    if (!OpenScanForReport(invoices, report, kReceivableFields))
        return report;
    // Without surpluses: each row listed here has something pending.
    OpenInvoices open(invoices, today, false);
    const TableScan::Column numbers = invoices.column(InvoiceField::Number);
    // The days are kept beside the row because an undated invoice shows an empty cell, from which
    // its place could not be told.
    std::vector<std::pair<int32_t, ReportRow>> rows; // with the days past due
    AmountSum total, paid;
    const bool read = ScanForReport(invoices, report, [&](std::string_view line) {
        OpenInvoice invoice;
        // The buyer is compared first, so unreadable amounts and dates in other buyers' invoices
        // do not reach the notes.
        if (open.buyer(line) != buyer || !open.read(line, invoice))
            return;
        rows.emplace_back(invoice.daysPastDue,
            ReportRow { ReportCell::Text(std::string(numbers(line))), open.dateCell(line), open.dueCell(line),
                invoice.undated() ? ReportCell::Text({}) : ReportCell::Integer(invoice.daysPastDue),
                ReportCell::Amount(invoice.total.rounded()), ReportCell::Amount(invoice.paid.rounded()),
                ReportCell::Amount(invoice.split.pending.rounded()) });
        total.add(invoice.total);
        paid.add(invoice.paid);
    });
    if (!read)
        return report;
    // Undated invoices come first through kUnknownDays; the stable sort keeps invoices equally
    // overdue in file order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (auto &[days, row] : rows)
        report.rows.push_back(std::move(row));
    // Pendiente comes from the other two sums: invoices of 100.00 with 40.00 paid and 50.00 with
    // nothing paid give 150.00 - 40.00 = 110.00. No surplus can lower it, since only owing
    // invoices were summed.
    report.total = { ReportCell::Text("Total"), ReportCell::Text({}), ReportCell::Text({}), ReportCell::Text({}),
        ReportCell::Amount(total.total()), ReportCell::Amount(paid.total()),
        ReportCell::Amount(total.total() - paid.total()) };
    open.note(report);
    return report;
}
