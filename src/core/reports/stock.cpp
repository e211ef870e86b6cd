/*
 * Builds two inventory reports, each from one pass over the product table. Both set the headings
 * first, open the scan, take the columns from it, and let a lambda append a row for each product
 * that passes its tests. What needs the full set of rows, such as naming providers or sorting,
 * comes after the scan, and the notes come last. A step that fails returns the report as it stands
 * at that point.
 */
#include "core/reports/stock.h"

#include "core/invoicing/buyernames.h"
#include "core/records/fields.h"
#include "core/records/product.h"
#include "core/reports/reportreading.h"

#include <algorithm>

namespace {

// Copies the view into a string, so the cell owns its text and does not depend on what the scan
// holds.
ReportCell textCell(std::string_view text)
{
    return ReportCell::Text(std::string(text));
}

} // namespace

Report LowStock(const std::string &folder)
{
    Report report;
    // The literal is split because a hex escape takes in every hex digit that follows, and the "d"
    // of "digo" is one. "Descripci\xF3n" needs no split, as "n" is not a hex digit.
    report.columns = { "C\xF3"
                       "digo",
        "Descripci\xF3n", "Existencia", "M\xEDnimo", "Faltan", "Proveedor" };
    ProductTable table(folder);
    TableScan products(table);
    if (!OpenScanForReport(products, report,
            { ProductField::Code, ProductField::Description, ProductField::Stock, ProductField::MinimumStock,
                ProductField::Provider1, ProductField::Type }))
        return report;
    ReportAmounts amounts;
    const TableScan::Column codes
        = products.column(ProductField::Code),
        descriptions = products.column(ProductField::Description), stocks = products.column(ProductField::Stock),
        minimums = products.column(ProductField::MinimumStock), providers = products.column(ProductField::Provider1),
        types = products.column(ProductField::Type);
    std::vector<std::string> providerCodes; // of each row, named once clientes.txt is read
    const bool read = ScanForReport(products, report, [&](std::string_view product) {
        // Services leave before their amounts are read, so a bad stock or minimum in one does not
        // reach the note.
        if (ProductTable::IsServiceType(types(product)))
            return;
        const DecimalAmount stock = amounts.rounded(stocks(product));
        const DecimalAmount minimum = amounts.rounded(minimums(product));
        // Equal amounts stay in: stock 5 with minimum 5 gives a row with Faltan 0, stock 2 gives
        // Faltan 3, and stock 6 is left out. A product with both at zero is therefore listed too.
        if (stock.compare(minimum) > 0)
            return;
        report.rows.push_back({ textCell(codes(product)), textCell(descriptions(product)), ReportCell::Amount(stock),
            ReportCell::Amount(minimum), ReportCell::Amount(minimum - stock), ReportCell::Text({}) });
        // Must be pushed together with the row, since the naming loop pairs the two lists by
        // index.
        providerCodes.emplace_back(providers(product));
    });
    BuyerNames names;
    if (!read || !ScanClientNames(folder, names, report))
        return report;
    // Column 5 is Proveedor, left empty during the scan. A product without a provider code keeps
    // it empty, with no name looked up.
    for (size_t row = 0; row < report.rows.size(); ++row)
        if (!providerCodes[row].empty())
            report.rows[row][5].text = names.nameOf(providerCodes[row]);
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}

Report ExpiringStock(const std::string &folder, TDate today, int32_t days)
{
    Report report;
    report.columns = { "C\xF3"
                       "digo",
        "Descripci\xF3n", "Vence",
        "D\xED"
        "as",
        "Existencia" };
    ProductTable table(folder);
    TableScan products(table);
    if (!OpenScanForReport(products, report,
            { ProductField::Code, ProductField::Description, ProductField::Stock, ProductField::Expiry }))
        return report;
    ReportAmounts amounts;
    int32_t unreadable = 0;
    const TableScan::Column codes = products.column(ProductField::Code),
                            descriptions = products.column(ProductField::Description),
                            stocks = products.column(ProductField::Stock),
                            expiries = products.column(ProductField::Expiry);
    const bool read = ScanForReport(products, report, [&](std::string_view product) {
        const DecimalAmount stock = amounts.rounded(stocks(product));
        // Products without stock leave before their date is read, so an unreadable date on one of
        // them is not counted.
        if (stock.compare(DecimalAmount()) <= 0)
            return;
        const std::string_view expiryText = expiries(product);
        TDate expiry = 0;
        if (expiryText.empty() || !ReadReportDate(expiryText, expiry)) {
            // Adds one only for a date that has text but does not read; a blank expiry is skipped
            // without being counted.
            unreadable += !expiryText.empty();
            return;
        }
        // The subtraction is done in 64 bits so that distant dates cannot overflow. With days 30
        // and today 100, expiry 130 stays with 30 days left, 131 is dropped, and 95 stays with -5.
        if (int64_t(expiry) - today > days)
            return;
        report.rows.push_back({ textCell(codes(product)), textCell(descriptions(product)), ReportCell::Date(expiry),
            ReportCell::Integer(int64_t(expiry) - today), ReportCell::Amount(stock) });
    });
    if (!read)
        return report;
    // Orders by the number of the Vence cell, column 2. The sort is stable, so products expiring
    // on the same day keep their file order.
    std::stable_sort(report.rows.begin(), report.rows.end(),
        [](const ReportRow &a, const ReportRow &b) { return a[2].number < b[2].number; });
    NoteCount(report, unreadable, "producto con fecha de vencimiento ilegible queda fuera",
        "productos con fecha de vencimiento ilegible quedan fuera");
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}
