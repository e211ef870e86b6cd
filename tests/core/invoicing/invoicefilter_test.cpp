// The invoice list's filters and the sums under it: a period, only invoices with a balance, one buyer, and the
// count, totals and balances of what is shown, exact to the cent.
#include "core/invoicing/invoicefilter.h"
#include "core/records/invoice.h"
#include "core/util/dates.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

InvoiceFilter filterOf(TDate from, TDate to, bool onlyWithBalance = false, std::string buyer = {})
{
    InvoiceFilter filter;
    filter.from = from;
    filter.to = to;
    filter.onlyWithBalance = onlyWithBalance;
    filter.buyer = std::move(buyer);
    return filter;
}

class InvoiceFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shipped header, so every width is the program's own.
        std::ifstream shipped(std::string(ZELTRAV_DATA_DIR) + "/factura.txt", std::ios::binary);
        std::string header;
        std::getline(shipped, header);
        std::ofstream(m_dir.path() / "factura.txt", std::ios::binary) << header << "\n";
        InvoiceTable table(m_dir.path().string());
        table.open();
        // number, date, buyer, total, paid
        const std::vector<std::vector<std::string>> invoices = {
            { "00000001", "28-02-2025", "C-001", "100.10", "100.10" }, // paid
            { "00000002", "01-03-2025", "C-002", "200.20", "50.00" }, // owes 150.20
            { "00000003", "31-03-2025", "C-001", "0.10", "" }, // owes 0.10
            { "00000004", "", "C-001", "40.00", "" }, // no date
            { "00000005", "01-04-2025", "", "10.00", "20.00" }, // paid more than its total
        };
        for (const std::vector<std::string> &values : invoices) {
            Invoice invoice;
            invoice.number = values[0];
            invoice.date = values[1];
            invoice.buyer = values[2];
            invoice.total = values[3];
            invoice.paid = values[4];
            table.append(invoice);
        }
        table.save();
        m_invoices.open();
    }

    // The numbers of the invoices shown, and the line under the list.
    std::vector<std::string> shown(const InvoiceFilter &filter, InvoiceListTotals *totals = nullptr)
    {
        std::vector<std::string> numbers;
        for (int32_t record = 1; record <= m_invoices.count(); ++record) {
            if (!InvoicePasses(m_invoices, record, filter))
                continue;
            numbers.push_back(m_invoices.read(record).number);
            if (totals)
                totals->add(m_invoices, record);
        }
        return numbers;
    }

    TemporaryFolder m_dir;
    InvoiceTable m_invoices { m_dir.path().string() };
};

TEST_F(InvoiceFilterTest, eachFilterAndTheirSum)
{
    struct Case
    {
        const char *what;
        InvoiceFilter filter;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        { "nothing set", {}, { "00000001", "00000002", "00000003", "00000004", "00000005" } },
        { "March, both ends included", filterOf(StrToDate("01-03-2025"), StrToDate("31-03-2025")),
            { "00000002", "00000003" } },
        { "from a day on", filterOf(StrToDate("31-03-2025"), 0), { "00000003", "00000005" } },
        { "up to a day", filterOf(0, StrToDate("28-02-2025")), { "00000001" } },
        { "only with a balance", filterOf(0, 0, true), { "00000002", "00000003", "00000004" } },
        { "one buyer", filterOf(0, 0, false, "C-001"), { "00000001", "00000003", "00000004" } },
        { "buyer, balance and period", filterOf(StrToDate("01-03-2025"), 0, true, "C-001"), { "00000003" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.filter), c.numbers);
    }
    EXPECT_TRUE(InvoiceFilter().showsEverything());
    EXPECT_FALSE(filterOf(0, 0, false, "C-001").showsEverything());
}

TEST_F(InvoiceFilterTest, theLineUnderTheListSumsWhatIsShownToTheCent)
{
    InvoiceListTotals all;
    shown({}, &all);
    EXPECT_EQ(all.count, 5);
    EXPECT_EQ(all.total.text(0, 2), "350.40");
    // 0 + 150.20 + 0.10 + 40.00: the 10.00 paid beyond 00000005's total is its buyer's, shown apart, and never
    // lowers what the others owe.
    EXPECT_EQ(all.pending.text(0, 2), "190.30");
    EXPECT_EQ(all.credit.text(0, 2), "10.00");

    InvoiceListTotals owing;
    shown(filterOf(0, 0, true), &owing);
    EXPECT_EQ(owing.count, 3);
    EXPECT_EQ(owing.total.text(0, 2), "240.30");
    EXPECT_EQ(owing.pending.text(0, 2), "190.30");
    EXPECT_EQ(owing.credit.text(0, 2), "0.00");
}

// The sums kept for the search box's keystrokes agree with reading every shown invoice again, to the cent, for
// plain amounts and for those the whole-cents road leaves aside (more decimals, an exponent, a huge amount, a
// text that is no number), for every choice of rows.
TEST_F(InvoiceFilterTest, keptSumsAgreeWithReadingTheRowsAgain)
{
    {
        InvoiceTable table(m_dir.path().string());
        table.open();
        const std::pair<const char *, const char *> amounts[] = { { "0.005", "" }, { "1e3", "250" },
            { "99999999999999.99", "0.01" }, { "abc", "5" }, { "-12.5", "-2.25" }, { "7", "0.001" } };
        for (const auto &[total, paid] : amounts) {
            Invoice invoice;
            invoice.number = "0000009";
            invoice.total = total;
            invoice.paid = paid;
            table.append(invoice);
        }
        table.save();
    }
    m_invoices.open();
    const InvoiceSums sums(m_invoices);
    const std::vector<std::vector<int32_t>> choices = { {}, { 1, 2, 3, 4, 5 }, { 6, 7, 8, 9, 10, 11 }, { 11, 2, 8, 5 },
        { 3, 6 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } };
    for (const std::vector<int32_t> &records : choices) {
        InvoiceListTotals reread;
        for (int32_t record : records)
            reread.add(m_invoices, record);
        const InvoiceListTotals kept = sums.of(records);
        EXPECT_EQ(kept.count, reread.count);
        EXPECT_EQ(kept.total.compare(reread.total), 0) << kept.total.text(0, 3) << " " << reread.total.text(0, 3);
        EXPECT_EQ(kept.pending.compare(reread.pending), 0)
            << kept.pending.text(0, 3) << " " << reread.pending.text(0, 3);
        EXPECT_EQ(kept.credit.compare(reread.credit), 0) << kept.credit.text(0, 3) << " " << reread.credit.text(0, 3);
    }
    EXPECT_EQ(sums.of(std::vector<int32_t> { 6, 7, 10 }).total.text(0, 3), "987.505");
}

} // namespace
