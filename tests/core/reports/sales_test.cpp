// The sales reports on the small shop: months with and without a period (month boundaries, a month without
// sales, the "Sin fecha" row), buyers (a deleted client) and products (a product gone from the inventory, a
// leftover run of lines, a line whose invoice is gone, blank costs, a price that is not a number).
#include "core/reports/sales.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kNotANumber = "1 valor que no es un n\xFAmero cuenta como cero.";
const std::string kUndatedLeftOut = "1 factura con fecha ilegible queda fuera del periodo.";

ReportPeriod period(const std::string &from, const std::string &to)
{
    return { StrToDate(from), StrToDate(to) };
}

struct MonthCase
{
    const char *name;
    ReportPeriod period;
    ShownRows rows;
    std::vector<std::string> notes;
};

TEST(SalesByMonth, RowsPerMonthOfThePeriod)
{
    const ShopFolder shop;
    const std::vector<MonthCase> cases = {
        { "no period: first to last month, a month without sales, the undated last", {},
            { { "2025-01", "1", "100.00", "100.00", "0.00" }, { "2025-02", "2", "240.50", "110.25", "150.25" },
                { "2025-03", "0", "0.00", "0.00", "0.00" }, { "2025-04", "2", "10.10", "0.00", "10.10" },
                { "2025-05", "1", "30.00", "10.00", "20.00" }, { "Sin fecha", "1", "7.00", "0.00", "7.00" } },
            { kNotANumber } },
        { "February and March: 31-01 and 01-04 fall outside, the overpaid invoice owes nothing",
            period("01-02-2025", "31-03-2025"),
            { { "2025-02", "2", "240.50", "110.25", "150.25" }, { "2025-03", "0", "0.00", "0.00", "0.00" } },
            { kUndatedLeftOut } },
        { "one day", period("28-02-2025", "28-02-2025"), { { "2025-02", "1", "40.00", "60.00", "0.00" } },
            { kUndatedLeftOut } },
        { "the period's months even without sales", period("01-11-2024", "31-01-2025"),
            { { "2024-11", "0", "0.00", "0.00", "0.00" }, { "2024-12", "0", "0.00", "0.00", "0.00" },
                { "2025-01", "1", "100.00", "100.00", "0.00" } },
            { kUndatedLeftOut } },
        { "only a first day: up to the last month with sales", { StrToDate("01-04-2025"), 0 },
            { { "2025-04", "2", "10.10", "0.00", "10.10" }, { "2025-05", "1", "30.00", "10.00", "20.00" } },
            { kUndatedLeftOut, kNotANumber } },
        { "only a last day: from the first month with sales", { 0, StrToDate("31-01-2025") },
            { { "2025-01", "1", "100.00", "100.00", "0.00" } }, { kUndatedLeftOut } },
    };
    for (const MonthCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Report report = SalesByMonth(shop.path(), c.period);
        EXPECT_EQ(report.columns, (std::vector<std::string> { "Mes", "Facturas", "Total", "Cobrado", "Pendiente" }));
        EXPECT_EQ(shownRows(report), c.rows);
        EXPECT_FALSE(report.total);
        EXPECT_EQ(report.notes, c.notes);
        EXPECT_FALSE(report.failed);
    }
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
    EXPECT_EQ(all.columns, (std::vector<std::string> { "Cliente", "Nombre", "Facturas", "Total" }));
    EXPECT_EQ(shownRows(all),
        (ShownRows {
            { "C-002", sol, "3", "207.50" }, { "C-001", ana, "3", "140.10" }, { "C-009", "---", "1", "40.00" } }));
    EXPECT_EQ(all.notes, std::vector<std::string> { kNotANumber });

    const Report february = SalesByClient(shop.path(), period("01-02-2025", "28-02-2025"));
    EXPECT_EQ(shownRows(february), (ShownRows { { "C-002", sol, "1", "200.50" }, { "C-009", "---", "1", "40.00" } }));
    EXPECT_EQ(february.notes, std::vector<std::string> { kUndatedLeftOut });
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
