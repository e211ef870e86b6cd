// Aged receivables: the edges of every age, the due day when FECHA_VENC is empty or does not read, overpaid
// invoices, a deleted client, the total row, and the list of one buyer's open invoices.
#include "core/reports/receivables.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kColumns
    = { "Cliente", "Nombre", "No vencido", "1-30", "31-60", "61-90", "M\xE1s de 90", "Total" };

struct AgeCase
{
    const char *date; // FECHA_FACT
    const char *dueDate; // FECHA_VENC
    std::vector<std::string> ages; // the five ages and the total of one invoice owing 10.00
    std::vector<std::string> notes;
};

TEST(Receivables, BalanceFallsInItsAgeAtEveryEdge)
{
    // As of 15-06-2025.
    const std::vector<AgeCase> cases = {
        { "01-01-2025", "16-06-2025", { "10.00", "0.00", "0.00", "0.00", "0.00", "10.00" }, {} }, // due tomorrow
        { "01-01-2025", "15-06-2025", { "10.00", "0.00", "0.00", "0.00", "0.00", "10.00" }, {} }, // 0 days
        { "01-01-2025", "14-06-2025", { "0.00", "10.00", "0.00", "0.00", "0.00", "10.00" }, {} }, // 1
        { "01-01-2025", "16-05-2025", { "0.00", "10.00", "0.00", "0.00", "0.00", "10.00" }, {} }, // 30
        { "01-01-2025", "15-05-2025", { "0.00", "0.00", "10.00", "0.00", "0.00", "10.00" }, {} }, // 31
        { "01-01-2025", "16-04-2025", { "0.00", "0.00", "10.00", "0.00", "0.00", "10.00" }, {} }, // 60
        { "01-01-2025", "15-04-2025", { "0.00", "0.00", "0.00", "10.00", "0.00", "10.00" }, {} }, // 61
        { "01-01-2025", "17-03-2025", { "0.00", "0.00", "0.00", "10.00", "0.00", "10.00" }, {} }, // 90
        { "01-01-2025", "16-03-2025", { "0.00", "0.00", "0.00", "0.00", "10.00", "10.00" }, {} }, // 91
        { "14-06-2025", "", { "0.00", "10.00", "0.00", "0.00", "0.00", "10.00" }, {} }, // no due date: FECHA_FACT
        { "15-06-2025", "30-02-2025", { "10.00", "0.00", "0.00", "0.00", "0.00", "10.00" }, {} }, // unreadable too
        { "", "x", { "0.00", "0.00", "0.00", "0.00", "10.00", "10.00" },
            { "1 factura sin fecha legible cuenta en M\xE1s de 90." } },
    };
    for (const AgeCase &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " / " + c.dueDate);
        const TempDir dir;
        writeTable(dir.path().string(), "clientes.txt", shopClients());
        writeTable(dir.path().string(), "factura.txt",
            { invoiceFields("00000001", c.date, "C-001", c.dueDate, "25.00", "15.00") });
        const Report report = Receivables(dir.path().string(), shopToday());
        std::vector<std::string> row = { "C-001",
            "Ana P\xE9rez N\xFA\xF1"
            "ez" };
        row.insert(row.end(), c.ages.begin(), c.ages.end());
        EXPECT_EQ(shownRows(report), ShownRows { row });
        EXPECT_EQ(report.notes, c.notes);
    }
}

TEST(Receivables, OpenBalancesPerBuyerWithTotalRow)
{
    const ShopFolder shop;
    const Report report = Receivables(shop.path(), shopToday());
    std::vector<std::string> columns = kColumns;
    columns.push_back("A favor");
    EXPECT_EQ(report.columns, columns);
    // C-002 owes 150.25 since 01-02 (134 days) and 7.00 of an invoice with no readable date; C-001 owes 10.10 due
    // today and 20.00 a day late. The deleted C-009 paid 20.00 beyond his invoice: it is his, in a column of its
    // own, and lowers nobody's total.
    EXPECT_EQ(shownRows(report),
        (ShownRows { { "C-002",
                         "Ferreter\xED"
                         "a \"El Sol\"; S.A.",
                         "0.00", "0.00", "0.00", "0.00", "157.25", "157.25", "0.00" },
            { "C-001",
                "Ana P\xE9rez N\xFA\xF1"
                "ez",
                "10.10", "20.00", "0.00", "0.00", "0.00", "30.10", "0.00" },
            { "C-009", "---", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "20.00" } }));
    EXPECT_EQ(shownTotal(report),
        (std::vector<std::string> { "Total", "", "10.10", "20.00", "0.00", "0.00", "157.25", "187.35", "20.00" }));
    EXPECT_EQ(report.notes,
        (std::vector<std::string> { "1 factura sin fecha legible cuenta en M\xE1s de 90.",
            "1 valor que no es un n\xFAmero cuenta como cero." }));
}

TEST(Receivables, DeletedBuyerOwingShowsDashes)
{
    const TempDir dir;
    writeTable(dir.path().string(), "clientes.txt", shopClients());
    writeTable(dir.path().string(), "factura.txt",
        { invoiceFields("00000001", "01-06-2025", "C-009", "", "12.34", "0.34"),
            invoiceFields("00000002", "01-06-2025", "C-001", "", "5.00", "5.01") });
    const Report report = Receivables(dir.path().string(), shopToday());
    // C-001 paid 0.01 beyond his 5.00: his own row, owing nothing, 0.01 in his favour.
    EXPECT_EQ(shownRows(report),
        (ShownRows { { "C-009", "---", "0.00", "12.00", "0.00", "0.00", "0.00", "12.00", "0.00" },
            { "C-001",
                "Ana P\xE9rez N\xFA\xF1"
                "ez",
                "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.01" } }));
}

TEST(OpenInvoicesOf, OneBuyersOpenInvoicesLongestOverdueFirst)
{
    const ShopFolder shop;
    const Report report = OpenInvoicesOf(shop.path(), "C-002", shopToday());
    EXPECT_EQ(report.columns,
        (std::vector<std::string> { "Factura", "Fecha", "Vence",
            "D\xED"
            "as",
            "Total", "Cobrado", "Pendiente" }));
    // 00000005's dates do not read: counted as the longest overdue, shown as stored. 00000006 owes nothing.
    EXPECT_EQ(shownRows(report),
        (ShownRows { { "00000005", "31-02-2025",
                         "ma\xF1"
                         "ana",
                         "", "7.00", "0.00", "7.00" },
            { "00000002", "01-02-2025", "01-02-2025", "134", "200.50", "50.25", "150.25" } }));
    EXPECT_EQ(shownTotal(report), (std::vector<std::string> { "Total", "", "", "", "207.50", "50.25", "157.25" }));

    const Report c001 = OpenInvoicesOf(shop.path(), "C-001", shopToday());
    EXPECT_EQ(shownRows(c001),
        (ShownRows { { "00000007", "10-05-2025", "14-06-2025", "1", "30.00", "10.00", "20.00" },
            { "00000004", "01-04-2025", "15-06-2025", "0", "10.10", "0.00", "10.10" } }));

    EXPECT_TRUE(OpenInvoicesOf(shop.path(), "C-009", shopToday()).rows.empty()); // overpaid only
}

} // namespace
