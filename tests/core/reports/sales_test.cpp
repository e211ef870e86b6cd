// The sales reports on the small shop: months with and without a period (month boundaries, a month without
// sales, the "Sin fecha" row), buyers (a deleted client) and products (a product gone from the inventory, a
// leftover run of lines, a line whose invoice is gone, blank costs, a price that is not a number).
#include "core/reports/sales.h"
#include "reportfolder.h"
#include "core/util/decimalamount.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const std::string kNotANumber = "1 valor que no es un n\xFAmero cuenta como cero.";
const std::string kUndatedLeftOut = "1 factura con fecha ilegible queda fuera del periodo.";

ReportPeriod period(const std::string &from, const std::string &to)
{
    return { StrToDate(from), StrToDate(to) };
}

const std::vector<std::string> kMonthColumns = { "Mes", "Facturas", "Total", "Cobrado", "Pendiente" };

std::vector<std::string> withCredit(std::vector<std::string> columns)
{
    columns.push_back("A favor");
    return columns;
}

// Every row and the total row hold Cobrado + Pendiente = Total, to the cent.
void expectPaymentsAddUp(const Report &report, size_t totalColumn)
{
    ShownRows rows = shownRows(report);
    rows.push_back(shownTotal(report));
    for (const std::vector<std::string> &row : rows) {
        ASSERT_GT(row.size(), totalColumn + 2);
        const DecimalAmount total = DecimalAmount::Read(row[totalColumn]);
        const DecimalAmount collected = DecimalAmount::Read(row[totalColumn + 1]);
        const DecimalAmount pending = DecimalAmount::Read(row[totalColumn + 2]);
        EXPECT_EQ((collected + pending).text(0, 2), total.text(0, 2)) << row[0];
    }
}

struct MonthCase
{
    const char *name;
    ReportPeriod period;
    std::vector<std::string> columns;
    ShownRows rows;
    std::vector<std::string> total;
    std::vector<std::string> notes;
};

TEST(SalesByMonth, RowsPerMonthOfThePeriod)
{
    const ShopFolder shop;
    // Invoice 00000003 (28-02) totals 40.00 and was paid 60.00: it collected its 40.00, owes nothing, and 20.00 is
    // the buyer's, in "A favor" where the period holds it; it never lowers what February's other invoice owes.
    const std::vector<MonthCase> cases = {
        { "no period: first to last month, a month without sales, the undated last", {}, withCredit(kMonthColumns),
            { { "2025-01", "1", "100.00", "100.00", "0.00", "0.00" },
                { "2025-02", "2", "240.50", "90.25", "150.25", "20.00" },
                { "2025-03", "0", "0.00", "0.00", "0.00", "0.00" },
                { "2025-04", "2", "10.10", "0.00", "10.10", "0.00" },
                { "2025-05", "1", "30.00", "10.00", "20.00", "0.00" },
                { "Sin fecha", "1", "7.00", "0.00", "7.00", "0.00" } },
            { "Total", "7", "387.60", "200.25", "187.35", "20.00" }, { kNotANumber } },
        { "February and March: 31-01 and 01-04 fall outside", period("01-02-2025", "31-03-2025"),
            withCredit(kMonthColumns),
            { { "2025-02", "2", "240.50", "90.25", "150.25", "20.00" },
                { "2025-03", "0", "0.00", "0.00", "0.00", "0.00" } },
            { "Total", "2", "240.50", "90.25", "150.25", "20.00" }, { kUndatedLeftOut } },
        { "one day: only the overpaid invoice", period("28-02-2025", "28-02-2025"), withCredit(kMonthColumns),
            { { "2025-02", "1", "40.00", "40.00", "0.00", "20.00" } },
            { "Total", "1", "40.00", "40.00", "0.00", "20.00" }, { kUndatedLeftOut } },
        { "the period's months even without sales; nothing overpaid, no A favor", period("01-11-2024", "31-01-2025"),
            kMonthColumns,
            { { "2024-11", "0", "0.00", "0.00", "0.00" }, { "2024-12", "0", "0.00", "0.00", "0.00" },
                { "2025-01", "1", "100.00", "100.00", "0.00" } },
            { "Total", "1", "100.00", "100.00", "0.00" }, { kUndatedLeftOut } },
        { "only a first day: up to the last month with sales", { StrToDate("01-04-2025"), 0 }, kMonthColumns,
            { { "2025-04", "2", "10.10", "0.00", "10.10" }, { "2025-05", "1", "30.00", "10.00", "20.00" } },
            { "Total", "3", "40.10", "10.00", "30.10" }, { kUndatedLeftOut, kNotANumber } },
        { "only a last day: from the first month with sales", { 0, StrToDate("31-01-2025") }, kMonthColumns,
            { { "2025-01", "1", "100.00", "100.00", "0.00" } }, { "Total", "1", "100.00", "100.00", "0.00" },
            { kUndatedLeftOut } },
    };
    for (const MonthCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Report report = SalesByMonth(shop.path(), c.period);
        EXPECT_EQ(report.columns, c.columns);
        EXPECT_EQ(shownRows(report), c.rows);
        EXPECT_EQ(shownTotal(report), c.total);
        EXPECT_EQ(report.notes, c.notes);
        EXPECT_FALSE(report.failed);
        expectPaymentsAddUp(report, 2);
    }
}

// One invoice of each kind of payment, alone in its month: what it collected, what it owes and what it holds for
// the buyer, by the one rule.
TEST(SalesByMonth, EachInvoiceCountsByThePaymentRule)
{
    struct Case
    {
        const char *what;
        const char *total;
        const char *paid;
        std::vector<std::string> row; // Total; Cobrado; Pendiente; A favor
    };
    const std::vector<Case> cases = {
        { "unpaid", "50.00", "", { "50.00", "0.00", "50.00", "0.00" } },
        { "paid in part", "50.00", "20.01", { "50.00", "20.01", "29.99", "0.00" } },
        { "paid exactly", "50.00", "50.00", { "50.00", "50.00", "0.00", "0.00" } },
        { "paid beyond its total", "50.00", "80.00", { "50.00", "50.00", "0.00", "30.00" } },
        { "a credit note not yet refunded", "-50.00", "", { "-50.00", "-50.00", "0.00", "50.00" } },
        { "a credit note refunded", "-50.00", "-50.00", { "-50.00", "-50.00", "0.00", "0.00" } },
        { "a credit note refunded beyond it", "-50.00", "-60.00", { "-50.00", "-60.00", "10.00", "0.00" } },
    };
    std::vector<Fields> invoices = { invoiceFields("00000001", "01-01-2025", "C-001", "", "0.00", "0.00") };
    for (size_t at = 0; at < cases.size(); ++at) {
        char date[16];
        std::snprintf(date, sizeof date, "01-%02d-2025", static_cast<int>(at + 2));
        invoices.push_back(invoiceFields(std::to_string(at + 2), date, "C-001", "", cases[at].total, cases[at].paid));
    }
    const TempDir dir;
    writeTable(dir.path().string(), "factura.txt", invoices);
    const Report report = SalesByMonth(dir.path().string(), {});
    ASSERT_EQ(report.rows.size(), cases.size() + 1);
    EXPECT_EQ(report.columns, withCredit(kMonthColumns));
    for (size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].what);
        const std::vector<std::string> shown = shownRows(report).at(at + 1);
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.end()), cases[at].row);
    }
    expectPaymentsAddUp(report, 2);
}

TEST(SalesByMonth, MonthsAreTypedForTheExport)
{
    const ShopFolder shop;
    const Report report = SalesByMonth(shop.path(), period("01-12-2024", "31-01-2025"));
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0][0].kind, ReportCell::Kind::Month);
    EXPECT_EQ(report.rows[0][1].kind, ReportCell::Kind::Integer);
    EXPECT_EQ(report.rows[0][2].kind, ReportCell::Kind::Amount);
}

TEST(SalesByClient, PerBuyerLargestTotalFirst)
{
    const ShopFolder shop;
    const std::string sol = "Ferreter\xED"
                            "a \"El Sol\"; S.A.";
    const std::string ana = "Ana P\xE9rez N\xFA\xF1"
                            "ez";
    const Report all = SalesByClient(shop.path(), {});
    EXPECT_EQ(all.columns,
        (std::vector<std::string> { "Cliente", "Nombre", "Facturas", "Total", "Cobrado", "Pendiente", "A favor" }));
    // C-009's invoice of 40.00 was paid 60.00: 20.00 in his favour, nothing taken from what the others owe.
    EXPECT_EQ(shownRows(all),
        (ShownRows { { "C-002", sol, "3", "207.50", "50.25", "157.25", "0.00" },
            { "C-001", ana, "3", "140.10", "110.00", "30.10", "0.00" },
            { "C-009", "---", "1", "40.00", "40.00", "0.00", "20.00" } }));
    EXPECT_EQ(shownTotal(all), (std::vector<std::string> { "Total", "", "7", "387.60", "200.25", "187.35", "20.00" }));
    EXPECT_EQ(all.notes, std::vector<std::string> { kNotANumber });
    expectPaymentsAddUp(all, 3);

    const Report april = SalesByClient(shop.path(), period("01-04-2025", "30-04-2025"));
    EXPECT_EQ(
        april.columns, (std::vector<std::string> { "Cliente", "Nombre", "Facturas", "Total", "Cobrado", "Pendiente" }));
    EXPECT_EQ(shownRows(april),
        (ShownRows { { "C-001", ana, "1", "10.10", "0.00", "10.10" }, { "C-002", sol, "1", "0.00", "0.00", "0.00" } }));
    EXPECT_EQ(april.notes, (std::vector<std::string> { kUndatedLeftOut, kNotANumber }));
    expectPaymentsAddUp(april, 3);
}

TEST(SalesByProduct, PerProductLargestAmountFirst)
{
    const ShopFolder shop;
    const std::string columns[] = { "C\xF3"
                                    "digo",
        "Descripci\xF3n", "Cantidad", "Importe", "Costo", "Margen" };
    const Report all = SalesByProduct(shop.path(), {});
    EXPECT_EQ(all.columns, std::vector<std::string>(std::begin(columns), std::end(columns)));
    // MART: 1.50 x 33.33 = 49.995 -> 50.00 and 50.00; cost 1.50 x 20.25 = 30.375 -> 30.38 and 20.25. The leftover
    // run of 00000002 and the line of the gone 00000099 are not counted. TORN: a blank cost and a price that is not
    // a number count as zero.
    EXPECT_EQ(shownRows(all),
        (ShownRows { { "MART",
                         "Martillo de u\xF1"
                         "a",
                         "2.50", "100.00", "50.63", "49.37" },
            { "TORN", "Tornillo 8 x 1", "5.00", "40.00", "7.00", "33.00" },
            { "",
                "Sin c\xF3"
                "digo",
                "1.00", "10.10", "0.00", "10.10" },
            { "OLD", "Producto viejo", "2.00", "10.00", "2.00", "8.00" } }));
    EXPECT_EQ(all.notes, (std::vector<std::string> { "2 l\xEDneas sin costo cuentan con costo cero.", kNotANumber }));
    // Amounts, costs and margins add up; quantities of different products do not.
    EXPECT_EQ(shownTotal(all), (std::vector<std::string> { "Total", "", "", "160.10", "59.63", "100.47" }));

    // February and March: invoices 00000002 and 00000003; equal amounts in code order.
    const Report spring = SalesByProduct(shop.path(), period("01-02-2025", "31-03-2025"));
    EXPECT_EQ(shownRows(spring),
        (ShownRows { { "MART",
                         "Martillo de u\xF1"
                         "a",
                         "1.00", "50.00", "20.25", "29.75" },
            { "OLD", "Producto viejo", "2.00", "10.00", "2.00", "8.00" },
            { "TORN", "Tornillo 8 x 1", "1.00", "10.00", "4.00", "6.00" } }));
    EXPECT_EQ(spring.notes, std::vector<std::string> { kUndatedLeftOut });
}

TEST(SalesByProduct, LineAmountsRoundHalfAwayFromZeroEachOnItsOwn)
{
    const TempDir dir;
    writeTable(dir.path().string(), "factura.txt", { invoiceFields("00000001", "01-01-2025", "", "", "0.00", "") });
    writeTable(dir.path().string(), "inventario.txt", {});
    // quantity, price, cost: each line rounded before the sum, exact decimals (0.285 is no binary double), a
    // return rounding away from zero too.
    writeTable(dir.path().string(), "items.txt",
        { lineFields("00000001", "A", "a", "1.00", "0.285", "0.005"),
            lineFields("00000001", "A", "a", "1.00", "0.285", "0.005"),
            lineFields("00000001", "A", "a", "-0.50", "0.25", "1e-2"),
            lineFields("00000001", "A", "a", "0.333", "3.00", "") });
    const Report report = SalesByProduct(dir.path().string(), {});
    // 0.29 + 0.29 - 0.13 (-0.125) + 1.00 (0.999); cost 0.01 + 0.01 - 0.01 (-0.005) + 0; quantity 1 + 1 - 0.50 + 0.33
    EXPECT_EQ(shownRows(report), (ShownRows { { "A", "a", "1.83", "1.45", "0.01", "1.44" } }));
    EXPECT_EQ(report.notes, std::vector<std::string> { "1 l\xEDnea sin costo cuenta con costo cero." });
}

} // namespace

namespace {

TEST(SalesByProduct, FirstRecordOfANumberDecidesWhateverTheFileOrder)
{
    const TempDir dir;
    const std::string folder = dir.path().string();
    // 00000003 is in the period by its first record, whatever a later record of the same number says; the file
    // is out of order, and so are the lines.
    writeTable(folder, "factura.txt",
        { invoiceFields("00000003", "10-03-2025", "", "", "0.00", ""),
            invoiceFields("00000001", "10-01-2025", "", "", "0.00", ""),
            invoiceFields("00000003", "10-01-2025", "", "", "0.00", ""),
            invoiceFields("00000002", "11-03-2025", "", "", "0.00", "") });
    writeTable(folder, "inventario.txt", {});
    writeTable(folder, "items.txt",
        { lineFields("00000002", "B", "b", "1.00", "2.00", "1.00"),
            lineFields("00000001", "A", "a", "1.00", "100.00", "1.00"),
            lineFields("00000003", "A", "a", "1.00", "1.00", "1.00"),
            lineFields("00000004", "A", "a", "1.00", "50.00", "1.00"),
            lineFields("00000002", "B", "b", "1.00", "70.00", "1.00") });
    const Report report = SalesByProduct(folder, { StrToDate("01-03-2025"), StrToDate("31-03-2025") });
    EXPECT_EQ(shownRows(report),
        (ShownRows { { "B", "b", "1.00", "2.00", "1.00", "1.00" }, { "A", "a", "1.00", "1.00", "1.00", "0.00" } }));
}

} // namespace
