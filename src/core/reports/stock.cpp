#include "core/reports/stock.h"

#include "core/invoicing/buyernames.h"
#include "core/records/fields.h"
#include "core/records/product.h"
#include "core/reports/reportreading.h"

#include <algorithm>

namespace {

ReportCell codeCell(const ProductTable &products, int32_t record)
{
    return ReportCell::Text(products.data().text(record, ProductField::Code));
}

ReportCell descriptionCell(const ProductTable &products, int32_t record)
{
    return ReportCell::Text(products.data().text(record, ProductField::Description));
}

} // namespace

Report LowStock(const std::string &folder)
{
    Report report;
    report.columns = { "C\xF3"
                       "digo",
        "Descripci\xF3n", "Existencia", "M\xEDnimo", "Faltan", "Proveedor" };
    ProductTable products(folder);
    BuyerNames names;
    if (!OpenWithClientNames(products, folder, names, report,
            { ProductField::Code, ProductField::Description, ProductField::Stock, ProductField::MinimumStock,
                ProductField::Provider1, ProductField::Type }))
        return report;
    ReportAmounts amounts;
    const FieldColumn stocks(products, ProductField::Stock), minimums(products, ProductField::MinimumStock);
    for (int32_t record = 1; record <= products.count(); ++record) {
        if (products.isService(record))
            continue;
        const DecimalAmount stock = amounts.rounded(stocks(record));
        const DecimalAmount minimum = amounts.rounded(minimums(record));
        if (stock.compare(minimum) > 0)
            continue;
        const std::string provider = products.data().text(record, ProductField::Provider1);
        report.rows.push_back({ codeCell(products, record), descriptionCell(products, record),
            ReportCell::Amount(stock), ReportCell::Amount(minimum), ReportCell::Amount(minimum - stock),
            ReportCell::Text(provider.empty() ? std::string() : names.nameOf(provider)) });
    }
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
    ProductTable products(folder);
    if (!OpenForReport(products, report,
            { ProductField::Code, ProductField::Description, ProductField::Stock, ProductField::Expiry }))
        return report;
    ReportAmounts amounts;
    int32_t unreadable = 0;
    const FieldColumn stocks(products, ProductField::Stock), expiries(products, ProductField::Expiry);
    for (int32_t record = 1; record <= products.count(); ++record) {
        const DecimalAmount stock = amounts.rounded(stocks(record));
        if (stock.compare(DecimalAmount()) <= 0)
            continue;
        const std::string_view expiryText = expiries(record);
        TDate expiry = 0;
        if (expiryText.empty() || !ReadReportDate(expiryText, expiry)) {
            unreadable += !expiryText.empty();
            continue;
        }
        if (int64_t(expiry) - today > days)
            continue;
        report.rows.push_back({ codeCell(products, record), descriptionCell(products, record), ReportCell::Date(expiry),
            ReportCell::Integer(int64_t(expiry) - today), ReportCell::Amount(stock) });
    }
    std::stable_sort(report.rows.begin(), report.rows.end(),
        [](const ReportRow &a, const ReportRow &b) { return a[2].number < b[2].number; });
    NoteCount(report, unreadable, "producto con fecha de vencimiento ilegible queda fuera",
        "productos con fecha de vencimiento ilegible quedan fuera");
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}
