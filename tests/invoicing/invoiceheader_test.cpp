// The editor's header rules that need no window: address lines, the number box's padding, the date boxes.
#include "core/invoicing/invoiceheader.h"

#include <gtest/gtest.h>

namespace {

// Checks the editor's text rules as plain functions, each test walking a table of inputs and
// expected results: a client's two address lines, the invoice number and a typed date. The tests
// share no state, so their order does not matter. A failing number or date is reported with the
// typed text.
struct AddressCase
{
    const char *dir1, *city, *state, *zip, *dir2, *tel, *fax;
    const char *line1, *line2;
};

TEST(ClientAddress, linesAreComposedFromTheRecord)
{
    // Each filled part after the first address brings its own separator, so a lone state gives ",
    // Gto". The telephone and fax labels stay even when both numbers are empty.
    const AddressCase cases[] = {
        { "Av. 1", "Qro", "QRO", "76000", "Col. B", "111", "222", "Av. 1, Qro, QRO, 76000",
            "Col. B Tel.: 111 Fax: 222" },
        // No city and state: the zip follows the first line directly after one separator.
        { "Calle 5", "", "", "76100", "", "", "", "Calle 5, 76100", "Tel.:  Fax: " },
        { "Calle 7", "León", "", "", "", "4", "", "Calle 7, León", "Tel.: 4 Fax: " },
        { "", "", "Gto", "", "Int. 2", "", "9", ", Gto", "Int. 2 Tel.:  Fax: 9" },
        { "", "", "", "", "", "", "", "", "Tel.:  Fax: " },
    };
    for (const AddressCase &c : cases) {
        const ClientAddress address = ComposeClientAddress(c.dir1, c.city, c.state, c.zip, c.dir2, c.tel, c.fax);
        EXPECT_EQ(address.line1, c.line1);
        EXPECT_EQ(address.line2, c.line2);
    }
}

TEST(InvoiceNumber, paddedWithZerosToEightCharacters)
{
    const std::pair<const char *, const char *> cases[] = {
        { "12", "00000012" },
        { "", "00000000" },
        { "1", "00000001" },
        { "12345678", "12345678" },
        { "0000007", "00000007" },
    };
    for (const auto &[typed, shown] : cases)
        EXPECT_EQ(PadInvoiceNumber(typed), shown) << typed;
    for (char c : std::string("0123456789"))
        EXPECT_TRUE(IsInvoiceNumberChar(c));
    // The last character is one byte above 127, negative where char is signed, and must be refused
    // as well.
    for (char c : std::string("-+a .,/\xF1"))
        EXPECT_FALSE(IsInvoiceNumberChar(c)) << c;
}

TEST(DateBox, textIsRewrittenInTheProgramsFormOrReplacedByToday)
{
    // A fixed day passed as today makes the replacement predictable: 31-02-2004 becomes
    // 15-12-2026.
    const TDate today = EncodeDate(2026, 12, 15);
    struct Case
    {
        const char *typed;
        const char *shown;
        bool isDate;
    };
    const Case cases[] = {
        { "5-3-2004", "05-03-2004", true },
        { "  05-03-2004 ", "05-03-2004", true },
        { "", "", true },
        { "   ", "", true },
        { "abc", "15-12-2026", false },
        { "31-02-2004", "15-12-2026", false },
        { "1-13-2004", "15-12-2026", false },
    };
    for (const Case &c : cases) {
        // Starting from a stale value proves that blank input really clears the text.
        std::string shown = "stale";
        EXPECT_EQ(NormaliseDateText(c.typed, today, shown), c.isDate) << c.typed;
        EXPECT_EQ(shown, c.shown) << c.typed;
    }
}

} // namespace
