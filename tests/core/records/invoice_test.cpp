// The invoice records of factura.txt: every field lands in its named member, a stored invoice keeps its number
// when it is written back, and what no record holds reads as empty or 0.
#include "core/records/invoice.h"
#include "core/util/errors.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Column
{
    const char *token;
    size_t width;
};
// The shipped layout with narrow text fields, so that a record fits on a line of this file.
const std::vector<Column> kColumns = { { "NRO_FACT-A8", 8 }, { "FECHA_FACT-D10", 10 }, { "ENVIAR_POR-A4", 4 },
    { "TIPO_PAGO-A4", 4 }, { "COMPRADOR-A5", 5 }, { "DIR1-A4", 4 }, { "DIR2-A4", 4 }, { "ENVIADO_A1-A4", 4 },
    { "ENVIADO_A2-A4", 4 }, { "VENDEDOR-A3", 3 }, { "OTROS-N6", 6 }, { "DESCUENTO-N5", 5 }, { "IMPUESTO-N5", 5 },
    { "COMENTA1-A3", 3 }, { "COMENTA2-A3", 3 }, { "COMENTA3-A3", 3 }, { "FECHA_VENC-D10", 10 }, { "TOTAL-N7", 7 },
    { "CAJA_PAGO-N7", 7 } };

std::string header()
{
    std::string line = "FACTURAS";
    for (const Column &column : kColumns)
        line += std::string(" ") + column.token;
    return line + "\n";
}

// One record line, each value left-aligned in its field.
std::string row(const std::vector<std::string> &values)
{
    std::string line;
    for (size_t i = 0; i < kColumns.size(); ++i) {
        std::string value = i < values.size() ? values[i] : std::string();
        value.resize(kColumns[i].width, ' ');
        line += value;
    }
    return line + "\n";
}

const std::vector<std::string> kFirst = { "00000007", "05-03-2024", "Moto",
    "Cr\xE9"
    "d",
    "C-001", "Av 1", "Col2", "Bod1", "Bod2", "LGM", "  5.00", "10.00", "16.00", "c1", "c2", "c3", "04-04-2024",
    " 611.09", "  50.00" };
const std::vector<std::string> kSecond = { "00000012", "06-03-2024", "", "Cont", "", "", "", "", "", "JMR", "", "", "",
    "", "", "", "06-03-2024", "  42.40", "  42.40" };

class InvoiceTableTest : public ::testing::Test
{
protected:
    std::string write(const std::string &bytes)
    {
        const std::string file = (m_dir.path() / "factura.txt").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }
    TemporaryFolder m_dir;
};

TEST_F(InvoiceTableTest, aRecordReadsIntoItsNamedMembers)
{
    write(header() + row(kFirst) + row(kSecond));
    InvoiceTable invoices(m_dir.path().string());
    invoices.open();
    ASSERT_EQ(invoices.count(), 2);
    const Invoice first = invoices.read(1);
    const std::pair<const std::string &, const char *> cases[] = {
        { first.number, "00000007" },
        { first.date, "05-03-2024" },
        { first.sendBy, "Moto" },
        { first.paymentType,
            "Cr\xE9"
            "d" },
        { first.buyer, "C-001" },
        { first.address1, "Av 1" },
        { first.address2, "Col2" },
        { first.shipTo1, "Bod1" },
        { first.shipTo2, "Bod2" },
        { first.seller, "LGM" },
        { first.otherCharges, "5.00" },
        { first.discount, "10.00" },
        { first.tax, "16.00" },
        { first.comment1, "c1" },
        { first.comment2, "c2" },
        { first.comment3, "c3" },
        { first.dueDate, "04-04-2024" },
        { first.total, "611.09" },
        { first.paid, "50.00" },
    };
    for (const auto &[member, expected] : cases)
        EXPECT_EQ(member, expected);
    EXPECT_EQ(invoices.buyerOf(1), "C-001");
    EXPECT_EQ(invoices.buyerOf(2), "") << "a counter sale";
}

TEST_F(InvoiceTableTest, writingBackChangesOnlyWhatChangedAndKeepsTheNumber)
{
    const std::string file = write(header() + row(kFirst) + row(kSecond));
    InvoiceTable invoices(m_dir.path().string());
    invoices.openForWriting();
    Invoice changed = invoices.read(2);
    changed.number = "99999999"; // a stored invoice keeps its number
    changed.seller = "ABCDEF"; // cut to the field's 3 characters
    changed.paid = "10.00";
    invoices.write(2, changed);
    invoices.save();
    std::vector<std::string> expected = kSecond;
    expected[9] = "ABC";
    // A changed amount is written as the boxes show it, from the left; the total, unchanged, keeps its bytes.
    expected[18] = "10.00";
    EXPECT_EQ(ReadWholeFile(file), header() + row(kFirst) + row(expected));
}

TEST_F(InvoiceTableTest, appendedInvoiceCarriesItsNumber)
{
    const std::string file = write(header() + row(kFirst));
    InvoiceTable invoices(m_dir.path().string());
    invoices.openForWriting();
    Invoice added = invoices.read(1);
    added.number = "00000008";
    EXPECT_EQ(invoices.append(added), 2);
    invoices.save();
    std::vector<std::string> expected = kFirst;
    expected[0] = "00000008";
    // The stored amounts were read trimmed and are written back as text, left-aligned.
    for (const size_t amount : { 10u, 17u, 18u })
        expected[amount] = std::string(kFirst[amount].substr(kFirst[amount].find_first_not_of(' ')));
    EXPECT_EQ(ReadWholeFile(file), header() + row(kFirst) + row(expected));
}

TEST_F(InvoiceTableTest, findAndLargestNumberCountWhatIsNoNumberAsZero)
{
    write(header() + row(kFirst) + row(kSecond) + row({ "abc" }) + row({ "00000007" }));
    InvoiceTable invoices(m_dir.path().string());
    invoices.open();
    const std::pair<const char *, int32_t> finds[] = {
        { "00000007", 1 }, // the first of two
        { "00000012", 2 },
        { " 00000012 ", 2 },
        { "00000013", 0 },
        { "", 0 },
    };
    for (const auto &[number, record] : finds)
        EXPECT_EQ(invoices.findNumber(number), record) << number;
    EXPECT_EQ(invoices.largestNumber(), 12);

    write(header());
    InvoiceTable empty(m_dir.path().string());
    empty.open();
    EXPECT_EQ(empty.largestNumber(), 0);
    EXPECT_EQ(empty.findNumber("00000007"), 0);
}

TEST_F(InvoiceTableTest, whatTheFileDoesNotHoldReadsEmpty)
{
    // A header without the paid amount, a short line, and records past the end: empty texts, never a marker.
    write("FACTURAS NRO_FACT-A8 TOTAL-N7\n00000003  42.40\n00000004\n");
    InvoiceTable invoices(m_dir.path().string());
    invoices.open();
    const Invoice first = invoices.read(1);
    EXPECT_EQ(first.total, "42.40");
    EXPECT_EQ(first.paid, "");
    EXPECT_EQ(first.buyer, "");
    EXPECT_EQ(invoices.read(2).number, "00000004");
    EXPECT_EQ(invoices.read(2).total, "");
    for (const int32_t missing : { 0, 3 }) {
        const Invoice none = invoices.read(missing);
        EXPECT_EQ(none.number, "");
        EXPECT_EQ(none.date, "");
        EXPECT_EQ(invoices.buyerOf(missing), "");
    }
}

TEST_F(InvoiceTableTest, aBrokenHeaderIsRefusedForWriting)
{
    write("FACTURAS NRO_FACT-A8 TOTAL\n00000003\n");
    InvoiceTable invoices(m_dir.path().string());
    EXPECT_THROW(invoices.openForWriting(), EFileError);
}

} // namespace
