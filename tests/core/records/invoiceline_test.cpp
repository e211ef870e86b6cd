// The invoice lines of items.txt: a line reads into its named members, an invoice's lines are the first run of
// its number, and lines are appended and dropped without touching the others' bytes.
#include "core/records/invoiceline.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The widths add up to 8 + 6 + 6 + 5 + 6 + 7 = 38 characters. line() repeats them in the same
// order, so a change here must be made there too, or the later fields shift.
const std::string kHeader = "ITEMS NRO_FACT-A8 ITEM-A6 COSTO-N6 DESC-A5 CANTIDAD-N6 PRECIO-N7\n";
std::string line(const std::string &number, const std::string &code, const std::string &cost = "  9.00",
    const std::string &desc = "Art  ", const std::string &quantity = "  2.00", const std::string &price = "  12.50")
{
    // resize() pads a short value with blanks on the right and cuts a long one, so a record keeps
    // its width whatever a test passes.
    auto cell = [](std::string text, size_t width) {
        text.resize(width, ' ');
        return text;
    };
    return cell(number, 8) + cell(code, 6) + cell(cost, 6) + cell(desc, 5) + cell(quantity, 6) + cell(price, 7) + "\n";
}

class InvoiceLineTableTest : public ::testing::Test
{
protected:
    std::string write(const std::string &bytes)
    {
        const std::string file = (m_dir.path() / "items.txt").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }
    std::string folder() const { return m_dir.path().string(); }
    TemporaryFolder m_dir;
};

TEST_F(InvoiceLineTableTest, aLineReadsIntoItsNamedMembers)
{
    write(kHeader + line("00000001", "PIN-\xD1", "  9.00", "Pi\xF1\xF3n"));
    // The accented letters are single bytes, so this description fills its 5 characters exactly.
    // In UTF-8 it would take 7 bytes and be cut.
    InvoiceLineTable items(folder());
    items.open();
    const InvoiceLine read = items.read(1);
    EXPECT_EQ(read.number, "00000001");
    EXPECT_EQ(read.code, "PIN-\xD1");
    EXPECT_EQ(read.cost, "9.00");
    EXPECT_EQ(read.desc, "Pi\xF1\xF3n");
    EXPECT_EQ(read.quantity, "2.00");
    EXPECT_EQ(read.price, "12.50");
    const InvoiceLine none = items.read(2);
    EXPECT_TRUE(none.number.empty() && none.code.empty() && none.quantity.empty() && none.cost.empty());
}

TEST_F(InvoiceLineTableTest, anInvoicesLinesAreTheFirstRunOfItsNumber)
{
    write(kHeader + line("00000001", "A") + line("00000002", "B") + line("00000002", "C") + line("00000001", "D")
        + line("00000003", "E"));
    InvoiceLineTable items(folder());
    items.open();
    struct Case
    {
        const char *number;
        int32_t first;
        int32_t count;
        std::vector<std::string> codes;
    };
    // A run ends where the number changes or the table ends. 00000001 stands in records 1 and 4
    // but gives first 1 and count 1, while 00000002 gives first 2 and count 2. An unknown number
    // gives 0 and 0.
    const Case cases[] = {
        { "00000001", 1, 1, { "A" } }, // its later run is another invoice's leftover
        { "00000002", 2, 2, { "B", "C" } },
        { "00000003", 5, 1, { "E" } }, // the last record
        { " 00000003", 5, 1, { "E" } },
        { "00000004", 0, 0, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const InvoiceLineTable::Run run = items.linesOf(c.number);
        EXPECT_EQ(run.first, c.first);
        EXPECT_EQ(run.count, c.count);
        std::vector<std::string> codes;
        // readLinesOf() has to agree with the run from linesOf(), including its order and an empty
        // list for an unknown number.
        for (const InvoiceLine &read : items.readLinesOf(c.number))
            codes.push_back(read.code);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(InvoiceLineTableTest, droppingARunAndAppendingLinesWriteOnlyThem)
{
    const std::string before
        = kHeader + line("00000001", "A") + line("00000002", "B") + line("00000002", "C") + line("00000003", "E");
    const std::string file = write(before);
    InvoiceLineTable items(folder());
    items.openForWriting();
    // The run is looked up right before it is dropped because it holds record positions, and E
    // moves from record 4 to 3 afterwards.
    items.dropRun(items.linesOf("00000002"));
    EXPECT_EQ(items.count(), 2);
    EXPECT_EQ(ReadWholeFile(file), before) << "dropping writes nothing";
    // The members are given as code, description, quantity, price, cost and number, which is not
    // the order of the fields in the file. "Bolt-long" is cut to "Bolt-", and the leading blanks
    // of the amounts are kept.
    items.append({ "B", "Bolt-long", "  3.00", "   4.50", "2.25", "00000002" });
    items.append({ "", "Flete", "  1.00", "  99.00" }); // no product, no cost: the field stays blank
    items.save();
    EXPECT_EQ(ReadWholeFile(file),
        kHeader + line("00000001", "A") + line("00000003", "E")
            + line("00000002", "B", "2.25", "Bolt-", "  3.00", "   4.50")
            + line("", "", "", "Flete", "  1.00", "  99.00"));

    // A run that is not there drops nothing.
    items.dropRun(items.linesOf("00000009"));
    // Two records kept plus two appended. The run of an unknown number has a count of 0, so its
    // first record 0 is never used as a position.
    EXPECT_EQ(items.count(), 4);
}

TEST_F(InvoiceLineTableTest, aFieldTheHeaderLacksReadsEmpty)
{
    // The record is whole for this shorter header, 8 + 6 characters, so the empty cost and price
    // come from the missing fields and not from a cut line.
    write("ITEMS NRO_FACT-A8 ITEM-A6\n00000001A     \n");
    InvoiceLineTable items(folder());
    items.open();
    const InvoiceLine read = items.read(1);
    EXPECT_EQ(read.code, "A");
    EXPECT_EQ(read.cost, "") << "no cost field: empty, not a marker";
    EXPECT_EQ(read.price, "");
}

} // namespace
