#include "core/reports/receivables.h"

#include "core/invoicing/buyernames.h"
#include "core/invoicing/invoicepayment.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/reports/reportreading.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace {

constexpr int32_t kUnknownDays = INT32_MAX; // no date reads: counted as the longest overdue

// The fields of factura.txt that the receivables read.
const std::initializer_list<FieldRef> kReceivableFields = { InvoiceField::Number, InvoiceField::Date,
    InvoiceField::DueDate, InvoiceField::Buyer, InvoiceField::Total, InvoiceField::Paid };

struct OpenInvoice
{
    int32_t record = 0;
    std::string_view buyer;
    DecimalAmount total;
    DecimalAmount paid;
    PaymentSplit split;
    int32_t daysPastDue = 0;

    bool owes() const { return split.pending.compare(DecimalAmount()) > 0; }
};

// The days past the invoice's due day, kUnknownDays when neither of its dates reads.
// The day the invoice falls due: FECHA_VENC, or FECHA_FACT when that is empty or does not read.
bool dueDay(const InvoiceTable &invoices, int32_t record, TDate &due)
{
    return ReadReportDate(invoices.data().view(record, InvoiceField::DueDate), due)
        || ReadReportDate(invoices.data().view(record, InvoiceField::Date), due);
}

int32_t daysPastDue(const InvoiceTable &invoices, int32_t record, TDate today)
{
    TDate due = 0;
    return dueDay(invoices, record, due) ? today - due : kUnknownDays;
}

// Every invoice with something pending, and with `withCredit` every one paid beyond its total too (of one buyer,
// when `buyer` is given), in file order.
std::vector<OpenInvoice> openInvoices(const InvoiceTable &invoices, TDate today, ReportAmounts &amounts,
    bool withCredit, const std::string *buyer = nullptr)
{
    std::vector<OpenInvoice> open;
    const FieldColumn buyers(invoices, InvoiceField::Buyer), totals(invoices, InvoiceField::Total),
        paids(invoices, InvoiceField::Paid);
    for (int32_t record = 1; record <= invoices.count(); ++record) {
        const std::string_view code = buyers(record);
        if (buyer && code != *buyer)
            continue;
        OpenInvoice invoice { record, code, amounts.rounded(totals(record)), amounts.rounded(paids(record)), {}, 0 };
        invoice.split = SplitPayment(invoice.total, invoice.paid);
        const bool credit = invoice.split.credit.compare(DecimalAmount()) > 0;
        if (!invoice.owes() && !(withCredit && credit))
            continue;
        invoice.daysPastDue = daysPastDue(invoices, record, today);
        open.push_back(invoice);
    }
    return open;
}

// "No vencido", "1-30", "31-60", "61-90", "Más de 90".
size_t agingBucket(int32_t daysPastDue)
{
    return daysPastDue <= 0 ? 0 : daysPastDue <= 30 ? 1 : daysPastDue <= 60 ? 2 : daysPastDue <= 90 ? 3 : 4;
}

using Buckets = std::array<DecimalAmount, 7>; // the five ages, their total, and what is in the buyer's favour
constexpr size_t kTotalBucket = 5, kCreditBucket = 6;

void addToBuckets(Buckets &buckets, const OpenInvoice &invoice)
{
    const DecimalAmount &pending = invoice.split.pending;
    DecimalAmount &bucket = buckets[agingBucket(invoice.daysPastDue)];
    bucket = bucket + pending;
    buckets[kTotalBucket] = buckets[kTotalBucket] + pending;
    buckets[kCreditBucket] = buckets[kCreditBucket] + invoice.split.credit;
}

ReportRow bucketRow(ReportCell first, ReportCell second, const Buckets &buckets, bool withCredit)
{
    ReportRow row { std::move(first), std::move(second) };
    for (size_t at = 0; at < buckets.size(); ++at)
        if (at != kCreditBucket || withCredit)
            row.push_back(ReportCell::Amount(buckets[at]));
    return row;
}

void noteUndated(Report &report, const std::vector<OpenInvoice> &open)
{
    const auto undated = std::count_if(open.begin(), open.end(),
        [](const OpenInvoice &invoice) { return invoice.owes() && invoice.daysPastDue == kUnknownDays; });
    NoteCount(report, static_cast<int32_t>(undated), "factura sin fecha legible cuenta en M\xE1s de 90",
        "facturas sin fecha legible cuentan en M\xE1s de 90");
}

ReportCell dateCell(const InvoiceTable &invoices, int32_t record, FieldRef field)
{
    TDate date = 0;
    if (ReadReportDate(invoices.data().view(record, field), date))
        return ReportCell::Date(date);
    return ReportCell::Text(invoices.data().text(record, field));
}

// The day the invoice was counted as due: FECHA_VENC, else FECHA_FACT; the stored text when neither reads.
ReportCell dueCell(const InvoiceTable &invoices, int32_t record)
{
    TDate due = 0;
    if (dueDay(invoices, record, due))
        return ReportCell::Date(due);
    return ReportCell::Text(invoices.data().text(record, InvoiceField::DueDate));
}

} // namespace

Report Receivables(const std::string &folder, TDate today)
{
    Report report;
    report.columns = { "Cliente", "Nombre", "No vencido", "1-30", "31-60", "61-90", "M\xE1s de 90", "Total" };
    InvoiceTable invoices(folder);
    BuyerNames names;
    if (!OpenWithClientNames(invoices, folder, names, report, kReceivableFields))
        return report;
    ReportAmounts amounts;
    const std::vector<OpenInvoice> open = openInvoices(invoices, today, amounts, true);
    std::map<std::string_view, Buckets> buyers;
    Buckets all;
    for (const OpenInvoice &invoice : open) {
        addToBuckets(buyers[invoice.buyer], invoice);
        addToBuckets(all, invoice);
    }
    // A surplus is the buyer's own, shown apart: it is never taken from what the buyer or others owe.
    const bool withCredit = all[kCreditBucket].compare(DecimalAmount()) != 0;
    if (withCredit)
        report.columns.push_back("A favor");
    for (const auto &[code, buckets] : buyers) {
        const std::string buyer(code);
        report.rows.push_back(
            bucketRow(ReportCell::Text(buyer), ReportCell::Text(names.nameOf(buyer)), buckets, withCredit));
    }
    SortByAmountDescending(report, 2 + kTotalBucket);
    report.total = bucketRow(ReportCell::Text("Total"), ReportCell::Text({}), all, withCredit);
    noteUndated(report, open);
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}

Report OpenInvoicesOf(const std::string &folder, const std::string &buyer, TDate today)
{
    Report report;
    report.columns = { "Factura", "Fecha", "Vence",
        "D\xED"
        "as",
        "Total", "Cobrado", "Pendiente" };
    InvoiceTable invoices(folder);
    if (!OpenForReport(invoices, report, kReceivableFields))
        return report;
    ReportAmounts amounts;
    std::vector<OpenInvoice> open = openInvoices(invoices, today, amounts, false, &buyer);
    std::stable_sort(open.begin(), open.end(),
        [](const OpenInvoice &a, const OpenInvoice &b) { return a.daysPastDue > b.daysPastDue; });
    DecimalAmount total, paid;
    for (const OpenInvoice &invoice : open) {
        report.rows.push_back({ ReportCell::Text(invoices.data().text(invoice.record, InvoiceField::Number)),
            dateCell(invoices, invoice.record, InvoiceField::Date), dueCell(invoices, invoice.record),
            invoice.daysPastDue == kUnknownDays ? ReportCell::Text({}) : ReportCell::Integer(invoice.daysPastDue),
            ReportCell::Amount(invoice.total), ReportCell::Amount(invoice.paid),
            ReportCell::Amount(invoice.split.pending) });
        total = total + invoice.total;
        paid = paid + invoice.paid;
    }
    report.total = { ReportCell::Text("Total"), ReportCell::Text({}), ReportCell::Text({}), ReportCell::Text({}),
        ReportCell::Amount(total), ReportCell::Amount(paid), ReportCell::Amount(total - paid) };
    noteUndated(report, open);
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}
