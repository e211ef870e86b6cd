#include "core/reports/sales.h"

#include "core/invoicing/buyernames.h"
#include "core/invoicing/invoicepayment.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/records/invoiceline.h"
#include "core/records/product.h"
#include "core/reports/invoiceruns.h"
#include "core/reports/reportreading.h"
#include "core/util/textindex.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// Which invoices a sales report takes: those dated in the period, every one without a period.
class PeriodTest
{
public:
    PeriodTest(const InvoiceTable &invoices, const ReportPeriod &period)
        : m_period(period)
        , m_date(invoices, InvoiceField::Date)
    {
    }

    // Whether the invoice counts; `dated` and `date` say what its date read as.
    bool takes(int32_t record, bool &dated, TDate &date)
    {
        dated = m_dates.read(m_date(record), date);
        if (!m_period.isSet())
            return true;
        if (!dated)
            ++m_undatedLeftOut;
        return dated && m_period.holds(date);
    }
    bool takes(int32_t record)
    {
        bool dated = false;
        TDate date = 0;
        return takes(record, dated, date);
    }

    void note(Report &report) const
    {
        NoteCount(report, m_undatedLeftOut, "factura con fecha ilegible queda fuera del periodo",
            "facturas con fecha ilegible quedan fuera del periodo");
    }

private:
    ReportPeriod m_period;
    FieldColumn m_date;
    ReportDates m_dates;
    int32_t m_undatedLeftOut = 0;
};

// The invoices of one row of a sales report: their count, totals and what their payments settle, each invoice by
// the one rule of SplitPayment, so that Cobrado + Pendiente = Total in every row.
struct InvoiceSums
{
    int32_t invoices = 0;
    DecimalAmount total;
    DecimalAmount collected;
    DecimalAmount pending;
    DecimalAmount credit;

    void add(const DecimalAmount &invoiceTotal, const DecimalAmount &paid)
    {
        const PaymentSplit split = SplitPayment(invoiceTotal, paid);
        ++invoices;
        total = total + invoiceTotal;
        collected = collected + split.collected;
        pending = pending + split.pending;
        credit = credit + split.credit;
    }
    void add(const InvoiceSums &other)
    {
        invoices += other.invoices;
        total = total + other.total;
        collected = collected + other.collected;
        pending = pending + other.pending;
        credit = credit + other.credit;
    }
    // The row's first cells, then Facturas; Total; Cobrado; Pendiente; and A favor when the report has it.
    ReportRow row(ReportRow first, bool withCredit) const
    {
        first.push_back(ReportCell::Integer(invoices));
        for (const DecimalAmount *amount : { &total, &collected, &pending })
            first.push_back(ReportCell::Amount(*amount));
        if (withCredit)
            first.push_back(ReportCell::Amount(credit));
        return first;
    }
};

// "A favor" is a column of its own where any invoice was paid beyond its total.
bool addCreditColumn(Report &report, const InvoiceSums &all)
{
    const bool any = all.credit.compare(DecimalAmount()) != 0;
    if (any)
        report.columns.push_back("A favor");
    return any;
}

int32_t monthIndex(TDate date)
{
    int32_t year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return year * 12 + month - 1;
}

// The months the rows run over: the period's, an open end taken from the invoices found.
void monthRange(const ReportPeriod &period, const std::map<int32_t, InvoiceSums> &months, int32_t &first, int32_t &last)
{
    first = period.from != 0 ? monthIndex(period.from) : months.empty() ? 1 : months.begin()->first;
    last = period.to != 0 ? monthIndex(period.to) : months.empty() ? 0 : months.rbegin()->first;
}

} // namespace

Report SalesByMonth(const std::string &folder, const ReportPeriod &period)
{
    Report report;
    report.columns = { "Mes", "Facturas", "Total", "Cobrado", "Pendiente" };
    InvoiceTable invoices(folder);
    if (!OpenForReport(invoices, report, { InvoiceField::Date, InvoiceField::Total, InvoiceField::Paid }))
        return report;
    PeriodTest test(invoices, period);
    const FieldColumn totals(invoices, InvoiceField::Total), paids(invoices, InvoiceField::Paid);
    ReportAmounts amounts;
    std::map<int32_t, InvoiceSums> months;
    InvoiceSums undated, all;
    for (int32_t record = 1; record <= invoices.count(); ++record) {
        bool dated = false;
        TDate date = 0;
        if (!test.takes(record, dated, date))
            continue;
        (dated ? months[monthIndex(date)] : undated)
            .add(amounts.rounded(totals(record)), amounts.rounded(paids(record)));
    }
    for (const auto &[month, sums] : months)
        all.add(sums);
    all.add(undated);
    const bool withCredit = addCreditColumn(report, all);
    int32_t first = 0, last = 0;
    monthRange(period, months, first, last);
    for (int32_t month = first; month <= last; ++month) {
        const auto found = months.find(month);
        const ReportCell cell = ReportCell::Month(month / 12, month % 12 + 1);
        report.rows.push_back((found == months.end() ? InvoiceSums() : found->second).row({ cell }, withCredit));
    }
    if (undated.invoices > 0)
        report.rows.push_back(undated.row({ ReportCell::Text("Sin fecha") }, withCredit));
    report.total = all.row({ ReportCell::Text("Total") }, withCredit);
    test.note(report);
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}

Report SalesByClient(const std::string &folder, const ReportPeriod &period)
{
    Report report;
    report.columns = { "Cliente", "Nombre", "Facturas", "Total", "Cobrado", "Pendiente" };
    InvoiceTable invoices(folder);
    BuyerNames names;
    if (!OpenWithClientNames(invoices, folder, names, report,
            { InvoiceField::Date, InvoiceField::Buyer, InvoiceField::Total, InvoiceField::Paid }))
        return report;
    PeriodTest test(invoices, period);
    const FieldColumn buyerCodes(invoices, InvoiceField::Buyer), totals(invoices, InvoiceField::Total),
        paids(invoices, InvoiceField::Paid);
    ReportAmounts amounts;
    std::unordered_map<std::string_view, InvoiceSums> buyers;
    InvoiceSums all;
    for (int32_t record = 1; record <= invoices.count(); ++record) {
        if (!test.takes(record))
            continue;
        buyers[buyerCodes(record)].add(amounts.rounded(totals(record)), amounts.rounded(paids(record)));
    }
    for (const auto &[code, sums] : buyers)
        all.add(sums);
    const bool withCredit = addCreditColumn(report, all);
    for (const auto &[code, sums] : buyers) {
        const std::string buyer(code);
        report.rows.push_back(sums.row({ ReportCell::Text(buyer), ReportCell::Text(names.nameOf(buyer)) }, withCredit));
    }
    SortByAmountDescending(report, 3);
    report.total = all.row({ ReportCell::Text("Total"), ReportCell::Text({}) }, withCredit);
    test.note(report);
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}

namespace {

struct ProductSums
{
    std::string description;
    AmountSum quantity;
    AmountSum amount;
    AmountSum cost;
};

// Whether each invoice number of factura.txt counts in the period, looked up run by run from items.txt; the
// first record of a number decides, as the editor opens that one. Both files normally hold their numbers in
// ascending order, so a number is nearly always found where the last one was left.
class InvoicesTaken
{
public:
    InvoicesTaken(const InvoiceTable &invoices, PeriodTest &test)
    {
        m_numbers.reserve(static_cast<size_t>(invoices.count()));
        const FieldColumn numbers(invoices, InvoiceField::Number);
        for (int32_t record = 1; record <= invoices.count(); ++record)
            m_numbers.push_back({ std::string(numbers(record)), test.takes(record) });
        const auto byNumber = [](const Taken &a, const Taken &b) { return a.number < b.number; };
        if (!std::is_sorted(m_numbers.begin(), m_numbers.end(), byNumber))
            std::stable_sort(m_numbers.begin(), m_numbers.end(), byNumber);
        const auto sameNumber = [](const Taken &a, const Taken &b) { return a.number == b.number; };
        m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end(), sameNumber), m_numbers.end());
    }

    // False too for a number that no invoice has.
    bool takes(std::string_view number)
    {
        if (m_next < m_numbers.size() && m_numbers[m_next].number == number)
            return m_numbers[m_next++].taken;
        const auto found = std::lower_bound(m_numbers.begin(), m_numbers.end(), number,
            [](const Taken &taken, std::string_view value) { return taken.number < value; });
        if (found == m_numbers.end() || found->number != number)
            return false;
        m_next = static_cast<size_t>(found - m_numbers.begin()) + 1;
        return found->taken;
    }

private:
    struct Taken
    {
        std::string number; // a copy: short numbers sit in the vector itself, next to each other
        bool taken;
    };
    std::vector<Taken> m_numbers; // by number, the first record of each
    size_t m_next = 0;
};

std::unordered_map<std::string_view, std::string_view> productDescriptions(const ProductTable &products)
{
    std::unordered_map<std::string_view, std::string_view> descriptions;
    descriptions.reserve(static_cast<size_t>(products.count()));
    const FieldColumn codes(products, ProductField::Code), texts(products, ProductField::Description);
    for (int32_t record = 1; record <= products.count(); ++record)
        descriptions.try_emplace(codes(record), texts(record));
    return descriptions;
}

} // namespace

Report SalesByProduct(const std::string &folder, const ReportPeriod &period)
{
    Report report;
    report.columns = { "C\xF3"
                       "digo",
        "Descripci\xF3n", "Cantidad", "Importe", "Costo", "Margen" };
    InvoiceTable invoices(folder);
    InvoiceLineTable items(folder);
    ProductTable products(folder);
    if (!OpenForReport(invoices, report, { InvoiceField::Number, InvoiceField::Date })
        || !OpenForReport(items, report,
            { InvoiceLineField::Number, InvoiceLineField::Code, InvoiceLineField::Description,
                InvoiceLineField::Quantity, InvoiceLineField::Price, InvoiceLineField::Cost })
        || !OpenForReport(products, report, { ProductField::Code, ProductField::Description }))
        return report;
    PeriodTest test(invoices, period);
    InvoicesTaken taken(invoices, test);
    const std::unordered_map<std::string_view, std::string_view> descriptions = productDescriptions(products);
    // Inventory's description, else the product's first line's; lines without a code are summed as one.
    const auto describe = [&descriptions, &items](std::string_view code, int32_t record) {
        if (code.empty())
            return std::string("Sin c\xF3"
                               "digo");
        const auto known = descriptions.find(code);
        return known != descriptions.end() ? std::string(known->second)
                                           : items.data().text(record, InvoiceLineField::Description);
    };
    ReportAmounts amounts;
    int32_t withoutCost = 0;
    TextIndex codesSold;
    std::vector<ProductSums> sold;
    const FieldColumn codes(items, InvoiceLineField::Code), costs(items, InvoiceLineField::Cost),
        quantities(items, InvoiceLineField::Quantity), prices(items, InvoiceLineField::Price);
    for (const InvoiceRun &run : FirstRunsOfInvoices(items)) {
        if (!taken.takes(run.number))
            continue;
        for (int32_t record = run.run.first; record < run.run.first + run.run.count; ++record) {
            const std::string_view code = codes(record);
            bool added = false;
            const uint32_t number = codesSold.numberOf(code, added);
            if (added)
                sold.push_back({ describe(code, record), {}, {}, {} });
            ProductSums &sums = sold[number];
            const std::string_view costText = costs(record);
            withoutCost += costText.empty();
            const ReadAmount quantity = amounts.read(quantities(record));
            const ReadAmount price = amounts.read(prices(record));
            const ReadAmount cost = amounts.read(costText);
            sums.quantity.add(quantity);
            sums.amount.add(ReportAmounts::roundedProductOf(quantity, price));
            sums.cost.add(ReportAmounts::roundedProductOf(quantity, cost));
        }
    }
    for (uint32_t number = 0; number < codesSold.size(); ++number) {
        const ProductSums &sums = sold[number];
        const DecimalAmount amount = sums.amount.total(), cost = sums.cost.total();
        report.rows.push_back({ ReportCell::Text(codesSold.text(number)), ReportCell::Text(sums.description),
            ReportCell::Amount(sums.quantity.total()), ReportCell::Amount(amount), ReportCell::Amount(cost),
            ReportCell::Amount(amount - cost) });
    }
    SortByAmountDescending(report, 3);
    DecimalAmount amount, cost;
    for (const ProductSums &sums : sold) {
        amount = amount + sums.amount.total();
        cost = cost + sums.cost.total();
    }
    // Quantities of different products do not add up: the total row leaves them out.
    report.total = { ReportCell::Text("Total"), ReportCell::Text({}), ReportCell::Text({}), ReportCell::Amount(amount),
        ReportCell::Amount(cost), ReportCell::Amount(amount - cost) };
    test.note(report);
    NoteCount(
        report, withoutCost, "l\xEDnea sin costo cuenta con costo cero", "l\xEDneas sin costo cuentan con costo cero");
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}
