// The inventory reports on the small shop: stock at or below the minimum (services left out, a provider gone,
// a stock that is not a number), and products expiring within N days with stock, soonest first.
#include "core/reports/stock.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kNotANumber = "1 valor que no es un n\xFAmero cuenta como cero.";

TEST(LowStock, ProductsAtOrBelowTheirMinimum)
{
    const ShopFolder shop;
    const Report report = LowStock(shop.path());
    EXPECT_EQ(report.columns,
        (std::vector<std::string> { "C\xF3"
                                    "digo",
            "Descripci\xF3n", "Existencia", "M\xEDnimo", "Faltan", "Proveedor" }));
    // PINT (5.01 over 5.00) is above; SERV is a service; CINTA's stock "abc" counts as zero.
    EXPECT_EQ(shownRows(report),
        (ShownRows { { "MART",
                         "Martillo de u\xF1"
                         "a",
                         "2.00", "5.00", "3.00",
                         "Proveedora Ib\xE1\xF1"
                         "ez" },
            { "TORN", "Tornillo 8 x 1", "5.00", "5.00", "0.00", "" },
            { "PEG", "Pegamento", "0.00", "0.00", "0.00", "---" }, { "CINTA", "Cinta", "0.00", "1.00", "1.00", "" } }));
    EXPECT_FALSE(report.total);
    EXPECT_EQ(report.notes, std::vector<std::string> { kNotANumber });
}

struct ExpiringCase
{
    int32_t days;
    ShownRows rows;
};

TEST(ExpiringStock, WithinTheDaysSoonestFirst)
{
    const ShopFolder shop;
    // As of 15-06-2025: LIJA expired 5 days ago, PINT expires today, GUAN in 30 days, CAND in 31; PEG has
    // expired but has no stock; BRO's date does not read.
    const std::vector<std::string> lija = { "LIJA", "Lija", "10-06-2025", "-5", "10.00" };
    const std::vector<std::string> pint = { "PINT", "Pintura 4 L", "15-06-2025", "0", "5.01" };
    const std::vector<std::string> guan = { "GUAN", "Guantes", "15-07-2025", "30", "3.00" };
    const std::vector<std::string> cand = { "CAND", "Candado", "16-07-2025", "31", "1.00" };
    const std::vector<ExpiringCase> cases = {
        { kExpiringStockDays, { lija, pint, guan } },
        { 31, { lija, pint, guan, cand } },
        { 0, { lija, pint } },
        { -5, { lija } },
        { -6, {} },
    };
    for (const ExpiringCase &c : cases) {
        SCOPED_TRACE(c.days);
        const Report report = ExpiringStock(shop.path(), shopToday(), c.days);
        EXPECT_EQ(report.columns,
            (std::vector<std::string> { "C\xF3"
                                        "digo",
                "Descripci\xF3n", "Vence",
                "D\xED"
                "as",
                "Existencia" }));
        EXPECT_EQ(shownRows(report), c.rows);
        EXPECT_EQ(report.notes,
            (std::vector<std::string> { "1 producto con fecha de vencimiento ilegible queda fuera.", kNotANumber }));
    }
}

TEST(ExpiringStock, SoonestFirstWhateverTheFileOrder)
{
    const TempDir dir;
    writeTable(dir.path().string(), "inventario.txt",
        { productFields("B", "b", "0", "1.00", "0.00", "01-07-2025", ""),
            productFields("A", "a", "0", "1.00", "0.00", "31-05-2025", ""),
            productFields("C", "c", "0", "1.00", "0.00", "01-07-2025", ""),
            productFields("D", "d", "0", "0.01", "0.00", "16-06-2025", "") });
    const Report report = ExpiringStock(dir.path().string(), shopToday(), 30);
    EXPECT_EQ(shownRows(report),
        (ShownRows { { "A", "a", "31-05-2025", "-15", "1.00" }, { "D", "d", "16-06-2025", "1", "0.01" },
            { "B", "b", "01-07-2025", "16", "1.00" }, { "C", "c", "01-07-2025", "16", "1.00" } }));
    EXPECT_TRUE(report.notes.empty());
}

} // namespace
