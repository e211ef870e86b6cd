#include "core/reports/sales.h"

#include "core/invoicing/buyernames.h"
#include "core/invoicing/invoicepayment.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/records/invoiceline.h"
#include "core/records/product.h"
#include "core/reports/reportreading.h"
#include "core/util/textindex.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace {

// Which invoices a sales report takes: those dated in the period, every one without a period.
class PeriodTest
{
public:
    // `invoices` open.
    PeriodTest(const TableScan &invoices, const ReportPeriod &period)
        : m_period(period)
        , m_date(invoices.column(InvoiceField::Date))
    {
    }

    // Whether the invoice counts; `dated` and `date` say what its date read as.
    bool takes(std::string_view invoice, bool &dated, TDate &date)
    {
        dated = m_dates.read(m_date(invoice), date);
        if (!m_period.isSet())
            return true;
        if (!dated)
            ++m_undatedLeftOut;
        return dated && m_period.holds(date);
    }
    bool takes(std::string_view invoice)
    {
        bool dated = false;
        TDate date = 0;
        return takes(invoice, dated, date);
    }

    void note(Report &report) const
    {
        NoteCount(report, m_undatedLeftOut, "factura con fecha ilegible queda fuera del periodo",
            "facturas con fecha ilegible quedan fuera del periodo");
    }

private:
    ReportPeriod m_period;
    TableScan::Column m_date;
    ReportDates m_dates;
    int32_t m_undatedLeftOut = 0;
};

// The invoices of one row of a sales report: their count, totals and what their payments settle, each invoice by
// the one rule of SplitPayment, so that Cobrado + Pendiente = Total in every row. Summed in whole cents.
struct InvoiceSums
{
    int32_t invoices = 0;
    AmountSum total;
    AmountSum collected;
    AmountSum pending;
    AmountSum credit;

    void add(const ReadAmount &invoiceTotal, const ReadAmount &paid)
    {
        const PaymentSplitOf<ReadAmount> split = SplitReadPayment(invoiceTotal, paid);
        ++invoices;
        total.add(invoiceTotal.roundedToCents());
        collected.add(split.collected);
        pending.add(split.pending);
        credit.add(split.credit);
    }
    void add(const InvoiceSums &other)
    {
        invoices += other.invoices;
        total.add(other.total);
        collected.add(other.collected);
        pending.add(other.pending);
        credit.add(other.credit);
    }
    // The row's first cells, then Facturas; Total; Cobrado; Pendiente; and A favor when the report has it.
    ReportRow row(ReportRow first, bool withCredit) const
    {
        first.push_back(ReportCell::Integer(invoices));
        for (const AmountSum *amount : { &total, &collected, &pending })
            first.push_back(ReportCell::Amount(amount->total()));
        if (withCredit)
            first.push_back(ReportCell::Amount(credit.total()));
        return first;
    }
};

// "A favor" is a column of its own where any invoice was paid beyond its total.
bool addCreditColumn(Report &report, const InvoiceSums &all)
{
    const bool any = all.credit.total().compare(DecimalAmount()) != 0;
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

// The sums of each month, the invoices of one day read one after another: the last day's sums are at hand.
class MonthSums
{
public:
    InvoiceSums &of(TDate date)
    {
        if (!m_last || date != m_lastDate) {
            m_last = &m_months[monthIndex(date)];
            m_lastDate = date;
        }
        return *m_last;
    }
    const std::map<int32_t, InvoiceSums> &months() const { return m_months; }

private:
    std::map<int32_t, InvoiceSums> m_months; // its nodes stay where they are
    InvoiceSums *m_last = nullptr;
    TDate m_lastDate = 0;
};

} // namespace

Report SalesByMonth(const std::string &folder, const ReportPeriod &period)
{
    Report report;
    report.columns = { "Mes", "Facturas", "Total", "Cobrado", "Pendiente" };
    InvoiceTable table(folder);
    TableScan invoices(table);
    if (!OpenScanForReport(invoices, report, { InvoiceField::Date, InvoiceField::Total, InvoiceField::Paid }))
        return report;
    PeriodTest test(invoices, period);
    const TableScan::Column totals = invoices.column(InvoiceField::Total), paids = invoices.column(InvoiceField::Paid);
    ReportAmounts amounts;
    MonthSums sums;
    InvoiceSums undated, all;
    const bool read = ScanForReport(invoices, report, [&](std::string_view invoice) {
        bool dated = false;
        TDate date = 0;
        if (test.takes(invoice, dated, date))
            (dated ? sums.of(date) : undated).add(amounts.read(totals(invoice)), amounts.read(paids(invoice)));
    });
    if (!read)
        return report;
    const std::map<int32_t, InvoiceSums> &months = sums.months();
    for (const auto &[month, monthSums] : months)
        all.add(monthSums);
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
    InvoiceTable table(folder);
    TableScan invoices(table);
    if (!OpenScanForReport(
            invoices, report, { InvoiceField::Date, InvoiceField::Buyer, InvoiceField::Total, InvoiceField::Paid }))
        return report;
    PeriodTest test(invoices, period);
    const TableScan::Column buyerCodes = invoices.column(InvoiceField::Buyer),
                            totals = invoices.column(InvoiceField::Total), paids = invoices.column(InvoiceField::Paid);
    ReportAmounts amounts;
    TextIndex buyers;
    std::vector<InvoiceSums> sums;
    const bool read = ScanForReport(invoices, report, [&](std::string_view invoice) {
        if (!test.takes(invoice))
            return;
        bool added = false;
        const uint32_t buyer = buyers.numberOf(buyerCodes(invoice), added);
        if (added)
            sums.emplace_back();
        sums[buyer].add(amounts.read(totals(invoice)), amounts.read(paids(invoice)));
    });
    BuyerNames names;
    if (!read || !ScanClientNames(folder, names, report))
        return report;
    InvoiceSums all;
    for (const InvoiceSums &buyerSums : sums)
        all.add(buyerSums);
    const bool withCredit = addCreditColumn(report, all);
    for (uint32_t buyer = 0; buyer < buyers.size(); ++buyer) {
        const std::string &code = buyers.text(buyer);
        report.rows.push_back(
            sums[buyer].row({ ReportCell::Text(code), ReportCell::Text(names.nameOf(code)) }, withCredit));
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
    std::string description; // the product's first line's, until inventario.txt gives its own
    bool described = false; // inventario.txt gave it
    AmountSum quantity;
    AmountSum amount;
    AmountSum cost;
};

// What nearly every line adds to its product, in whole cents: the sums of thousands of products, met in no order,
// stay in the cache together.
struct ProductCents
{
    int64_t quantity = 0;
    int64_t amount = 0;
    int64_t cost = 0;
};

// Whether each invoice number of factura.txt counts in the period, asked run by run of items.txt: the first
// record of a number decides, as the editor opens that one, and only a number's first run of lines is that
// invoice's (a later run is another invoice's leftover). Both files normally hold their numbers in ascending
// order, so a number is nearly always found where the last one was left.
class InvoicesTaken
{
public:
    void add(std::string_view number, bool taken) { m_numbers.push_back({ std::string(number), taken, false }); }
    // Once every invoice is added.
    void sort()
    {
        const auto byNumber = [](const Taken &a, const Taken &b) { return a.number < b.number; };
        if (!std::is_sorted(m_numbers.begin(), m_numbers.end(), byNumber))
            std::stable_sort(m_numbers.begin(), m_numbers.end(), byNumber);
        const auto sameNumber = [](const Taken &a, const Taken &b) { return a.number == b.number; };
        m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end(), sameNumber), m_numbers.end());
    }

    // Whether the run of lines of this number counts: false for a number that no invoice has, and for a number
    // whose first run was met before.
    bool takesRun(std::string_view number)
    {
        Taken *found = find(number);
        if (!found || found->met)
            return false;
        found->met = true;
        return found->taken;
    }

private:
    struct Taken
    {
        std::string number; // a copy: short numbers sit in the vector itself, next to each other
        bool taken;
        bool met; // a run of its lines was met
    };
    Taken *find(std::string_view number)
    {
        if (m_next < m_numbers.size() && m_numbers[m_next].number == number)
            return &m_numbers[m_next++];
        const auto found = std::lower_bound(m_numbers.begin(), m_numbers.end(), number,
            [](const Taken &taken, std::string_view value) { return taken.number < value; });
        if (found == m_numbers.end() || found->number != number)
            return nullptr;
        m_next = static_cast<size_t>(found - m_numbers.begin()) + 1;
        return &*found;
    }

    std::vector<Taken> m_numbers; // by number, the first record of each
    size_t m_next = 0;
};

// The lines of items.txt summed by product, each invoice's lines taken as its first run of them.
class ProductLines
{
public:
    ProductLines(const TableScan &items, InvoicesTaken &taken)
        : m_taken(taken)
        , m_numbers(items.column(InvoiceLineField::Number))
        , m_codes(items.column(InvoiceLineField::Code))
        , m_descriptions(items.column(InvoiceLineField::Description))
        , m_costs(items.column(InvoiceLineField::Cost))
        , m_quantities(items.column(InvoiceLineField::Quantity))
        , m_prices(items.column(InvoiceLineField::Price))
    {
    }

    void add(std::string_view line)
    {
        const std::string_view number = m_numbers(line);
        if (!m_inRun || number != m_runNumber) {
            m_runNumber.assign(number);
            m_inRun = true;
            m_runTaken = m_taken.takesRun(number);
        }
        if (m_runTaken)
            addSale(line);
    }

    // Once every line is read: each product's sums whole.
    void total()
    {
        for (size_t number = 0; number < sold.size(); ++number) {
            sold[number].quantity.add(ReadAmount::Cents(m_cents[number].quantity));
            sold[number].amount.add(ReadAmount::Cents(m_cents[number].amount));
            sold[number].cost.add(ReadAmount::Cents(m_cents[number].cost));
        }
        m_cents.clear();
    }

    TextIndex codes;
    std::vector<ProductSums> sold; // by the code's number in `codes`
    ReportAmounts amounts;
    int32_t withoutCost = 0;

private:
    void addSale(std::string_view line)
    {
        const std::string_view code = m_codes(line);
        bool added = false;
        const uint32_t number = codes.numberOf(code, added);
        if (added) {
            sold.push_back({ code.empty() ? std::string("Sin c\xF3"
                                                        "digo")
                                          : std::string(m_descriptions(line)),
                code.empty(), {}, {}, {} });
            m_cents.emplace_back();
        }
        const std::string_view costText = m_costs(line);
        withoutCost += costText.empty();
        const ReadAmount quantity = amounts.read(m_quantities(line));
        const ReadAmount price = amounts.read(m_prices(line));
        const ReadAmount cost = amounts.read(costText);
        ProductCents &cents = m_cents[number];
        ProductSums &sums = sold[number];
        addAmount(cents.quantity, sums.quantity, quantity);
        addAmount(cents.amount, sums.amount, ReportAmounts::roundedProductOf(quantity, price));
        addAmount(cents.cost, sums.cost, ReportAmounts::roundedProductOf(quantity, cost));
    }
    // Whole cents go with the other products' cents, anything else to the product's own sum.
    static void addAmount(int64_t &cents, AmountSum &rest, const ReadAmount &amount)
    {
        if (!AmountSum::AddCents(cents, amount))
            rest.add(amount);
    }

    InvoicesTaken &m_taken;
    TableScan::Column m_numbers, m_codes, m_descriptions, m_costs, m_quantities, m_prices;
    std::vector<ProductCents> m_cents; // by the code's number, as `sold`
    std::string m_runNumber;
    bool m_inRun = false;
    bool m_runTaken = false;
};

// Inventory's description of each product sold, its first record's; a product it lacks keeps its first line's.
bool describeFromInventory(const std::string &folder, ProductLines &lines, Report &report)
{
    ProductTable table(folder);
    TableScan products(table);
    if (!OpenScanForReport(products, report, { ProductField::Code, ProductField::Description }))
        return false;
    const TableScan::Column codes = products.column(ProductField::Code),
                            descriptions = products.column(ProductField::Description);
    return ScanForReport(products, report, [&](std::string_view product) {
        const std::optional<uint32_t> number = lines.codes.find(codes(product));
        if (!number || lines.sold[*number].described)
            return;
        lines.sold[*number].description = descriptions(product);
        lines.sold[*number].described = true;
    });
}

} // namespace

Report SalesByProduct(const std::string &folder, const ReportPeriod &period)
{
    Report report;
    report.columns = { "C\xF3"
                       "digo",
        "Descripci\xF3n", "Cantidad", "Importe", "Costo", "Margen" };
    InvoiceTable invoiceTable(folder);
    TableScan invoices(invoiceTable);
    if (!OpenScanForReport(invoices, report, { InvoiceField::Number, InvoiceField::Date }))
        return report;
    PeriodTest test(invoices, period);
    InvoicesTaken taken;
    const TableScan::Column numbers = invoices.column(InvoiceField::Number);
    if (!ScanForReport(
            invoices, report, [&](std::string_view invoice) { taken.add(numbers(invoice), test.takes(invoice)); }))
        return report;
    taken.sort();
    InvoiceLineTable itemTable(folder);
    TableScan items(itemTable);
    if (!OpenScanForReport(items, report,
            { InvoiceLineField::Number, InvoiceLineField::Code, InvoiceLineField::Description,
                InvoiceLineField::Quantity, InvoiceLineField::Price, InvoiceLineField::Cost }))
        return report;
    ProductLines lines(items, taken);
    if (!ScanForReport(items, report, [&](std::string_view line) { lines.add(line); }))
        return report;
    lines.total();
    if (!describeFromInventory(folder, lines, report))
        return report;
    for (uint32_t number = 0; number < lines.codes.size(); ++number) {
        const ProductSums &sums = lines.sold[number];
        const DecimalAmount amount = sums.amount.total(), cost = sums.cost.total();
        report.rows.push_back({ ReportCell::Text(lines.codes.text(number)), ReportCell::Text(sums.description),
            ReportCell::Amount(sums.quantity.total()), ReportCell::Amount(amount), ReportCell::Amount(cost),
            ReportCell::Amount(amount - cost) });
    }
    SortByAmountDescending(report, 3);
    AmountSum amount, cost;
    for (const ProductSums &sums : lines.sold) {
        amount.add(sums.amount);
        cost.add(sums.cost);
    }
    // Quantities of different products do not add up: the total row leaves them out.
    report.total
        = { ReportCell::Text("Total"), ReportCell::Text({}), ReportCell::Text({}), ReportCell::Amount(amount.total()),
              ReportCell::Amount(cost.total()), ReportCell::Amount(amount.total() - cost.total()) };
    test.note(report);
    NoteCount(report, lines.withoutCost, "l\xEDnea sin costo cuenta con costo cero",
        "l\xEDneas sin costo cuentan con costo cero");
    NoteNotNumbers(report, lines.amounts.notNumbers());
    return report;
}
