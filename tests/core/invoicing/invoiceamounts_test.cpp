/*
 * Checks invoice arithmetic done on text, to the exact characters and padding the screen cells
 * hold. RecalcRowCells turns a typed quantity and price into cells and a row amount,
 * SumLineAmounts adds the row amounts, and an AmountChain takes that sum together with the edited
 * boxes and derives subtotal, discount, tax, total, paid and balance from them. A chain also
 * gathers the refusal messages, so a test that compares them starts from a chain of its own. Order
 * matters in the tests: a changed amount can set the paid text back to the total, so a paid amount
 * is entered after the lines.
 */
#include "core/invoicing/invoiceamounts.h"

#include <gtest/gtest.h>

namespace {

// Compared as whole strings. These row messages spell "max." in plain ASCII, while the box
// messages further down carry the single byte \xE1, so the two sets cannot share constants.
const std::string TooLong9 = "Cantidad excede largo, max. 9 caracteres.";
const std::string TooLong17 = "Cantidad excede largo, max. 17 caracteres.";

// Right-aligns text in width characters: "2.00" in 9 gets five spaces before it. The comparison
// comes before the subtraction because size_t is unsigned and a longer text would wrap to a huge
// count; such a text comes back whole, not cut.
std::string padded(const std::string &text, size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

TEST(InvoiceCells, QuantityAndPriceAreNormalisedAndLongOnesRefused)
{
    struct Case
    {
        std::string quantity;
        std::string price;
        std::string quantityCell;
        std::string priceCell;
        std::string amount;
        std::vector<std::string> messages;
    };
    // The limits apply to the text with its two decimals. 12345678901234.50 has exactly 17
    // characters and passes, while 123456789012345 grows to 18 as 123456789012345.00 and is
    // refused. The amount is worked from the normalised cells, as in 1250.50 x 1250.50 =
    // 1563750.25, and a refused cell counts as 0 in it.
    const Case cases[] = {
        { "2", "12.5", padded("2.00", 9), padded("12.50", 17), padded("25.00", 17), {} },
        { "999999.99", "1", "999999.99", padded("1.00", 17), padded("999999.99", 17), {} },
        // 1000000.00 has 10 characters: the cell is emptied and the amount is 0.
        { "1000000", "3", "", padded("3.00", 17), padded("0.00", 17), { TooLong9 } },
        { "1", "123456789012345", padded("1.00", 9), "", padded("0.00", 17), { TooLong17 } },
        { "1", "12345678901234.5", padded("1.00", 9), "12345678901234.50", "12345678901234.50", {} },
        // Not a number reads as 0, without a message; a line without product has price 0.
        { "abc", "", padded("0.00", 9), padded("0.00", 17), padded("0.00", 17), {} },
        { "4", "", padded("4.00", 9), padded("0.00", 17), padded("0.00", 17), {} },
        { "-2", "3", padded("-2.00", 9), padded("3.00", 17), padded("-6.00", 17), {} },
        // Thousands grouped beyond doubt, in either hand; a lone comma stays the decimal one.
        { "1,250.50", "1.250,50", "  1250.50", padded("1250.50", 17), padded("1563750.25", 17), {} },
        { "1 250,5", "2", "  1250.50", padded("2.00", 17), padded("2501.00", 17), {} },
        { "1,250", "1.250", padded("1.25", 9), padded("1.25", 17), padded("1.56", 17), {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity + " x " + c.price);
        const RowCheck row = RecalcRowCells(c.quantity, c.price);
        EXPECT_EQ(row.quantity, c.quantityCell);
        EXPECT_EQ(row.price, c.priceCell);
        EXPECT_EQ(row.amount, c.amount);
        EXPECT_EQ(row.messages, c.messages);
    }
}

TEST(InvoiceCells, QuantitySideWritesTheShortAmount)
{
    // The same inputs give RecalcRowCells an amount 17 characters wide; here it is 9 wide, like
    // the quantity cell.
    const CellCheck q = CheckQuantityCell("2", "12.5");
    EXPECT_EQ(q.cell, "     2.00");
    EXPECT_EQ(q.amount, "    25.00");
    EXPECT_FALSE(q.refused());
}

TEST(InvoiceAmounts, TheExampleInvoice)
{
    AmountChain chain;
    chain.editOtherCharges("5");
    chain.editDiscountPercent("10");
    chain.editTaxPercent("16");
    // The empty third amount adds nothing, so the sum is 35. With the 5 of other charges the
    // subtotal is 40, then 40 - 4.00 + 6.40 = 42.40, which is also proposed as paid.
    chain.setLinesSum(SumLineAmounts({ padded("25.00", 17), padded("10.00", 17), "" }));
    EXPECT_EQ(chain.amounts.subTotal, "40.00");
    EXPECT_EQ(chain.amounts.discountAmount, "-4.00");
    EXPECT_EQ(chain.amounts.taxAmount, "6.40");
    EXPECT_EQ(chain.amounts.total, "42.40");
    EXPECT_EQ(chain.amounts.paid, "42.40");
    EXPECT_EQ(chain.amounts.balance, "0.00");
    EXPECT_TRUE(chain.messages.empty());

    // The paid text is kept as given, without decimals or padding, and only the balance is worked
    // again: 42.40 - 40 = 2.40.
    chain.editPaid("40");
    EXPECT_EQ(chain.amounts.paid, "40");
    EXPECT_EQ(chain.amounts.balance, "2.40");
    EXPECT_EQ(chain.amounts.total, "42.40");
}

TEST(InvoiceAmounts, BoxesAreCheckedToTheirLimits)
{
    struct Case
    {
        const char *box;
        std::string typed;
        std::string shown;
        std::string message;
    };
    // Limits count the two decimals too: a discount of 100 would read 100.00, six characters
    // against five, and falls to 0.00. A third decimal or a minus sign is corrected with a message
    // rather than emptied. In these literals the hex escape ends at the next letter only because
    // that letter is not a hex digit; a following a to f would be swallowed into it.
    const Case cases[] = {
        { "discount", "1.556", "1.56", "S\xF3lo dos decimales" },
        { "discount", "100", "0.00", "Cantidad excede largo, m\xE1x. 5 caracteres." },
        { "discount", "99.99", "99.99", "" },
        { "discount", "", "0.00", "" },
        { "tax", "-5", "5.00", "S\xF3lo Cantidades positivas" },
        { "other", "", "  0.00", "" },
        { "other", "999999.99", "999999.99", "" },
        { "other", "1000000", "  0.00", "Cantidad excede largo, m\xE1x. 9 caracteres." },
        { "paid", "", padded("0.00", 14), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // A new chain for each case, since messages accumulate and would otherwise carry over from
        // the case before.
        AmountChain chain;
        const std::string box = c.box;
        std::string shown;
        if (box == "discount") {
            chain.editDiscountPercent(c.typed);
            shown = chain.amounts.discountPercent;
        } else if (box == "tax") {
            chain.editTaxPercent(c.typed);
            shown = chain.amounts.taxPercent;
        } else if (box == "other") {
            chain.editOtherCharges(c.typed);
            shown = chain.amounts.otherCharges;
        } else {
            chain.editPaid(c.typed);
            shown = chain.amounts.paid;
        }
        EXPECT_EQ(shown, c.shown);
        // An empty message in the table stands for no messages at all, not for one empty message.
        EXPECT_EQ(chain.messages, c.message.empty() ? std::vector<std::string> {} : std::vector { c.message });
    }
}

// An example invoice whose paid amount was typed after the lines.
AmountChain partPaid()
{
    AmountChain chain;
    chain.editOtherCharges("5");
    chain.editDiscountPercent("10");
    chain.editTaxPercent("16");
    chain.setLinesSum(35);
    // Has to come last: setLinesSum(35) changes the sum and puts the total, 42.40, in the paid
    // box. Entered afterwards, the 40 stays and leaves a balance of 2.40.
    chain.editPaid("40");
    return chain;
}

TEST(InvoiceAmounts, PaidFollowsTheTotalOnlyWhenAnAmountChanges)
{
    {
        SCOPED_TRACE("the save's recomputation of unchanged lines keeps the paid amount");
        AmountChain chain = partPaid();
        // The sum is 35 already, so these calls change nothing and must not count as an edit.
        for (int row = 0; row < 3; ++row)
            chain.setLinesSum(35);
        EXPECT_EQ(chain.amounts.paid, "40");
        EXPECT_EQ(chain.amounts.balance, "2.40");
    }
    {
        SCOPED_TRACE("a line changed by the user sets it back to the total");
        AmountChain chain = partPaid();
        // 45 + 5 = 50, less 5.00 of discount, plus 8.00 of tax, gives 53.00.
        chain.setLinesSum(45);
        EXPECT_EQ(chain.amounts.total, "53.00");
        EXPECT_EQ(chain.amounts.paid, "53.00");
        EXPECT_EQ(chain.amounts.balance, "0.00");
    }
    {
        SCOPED_TRACE("so does a changed discount, tax or other charge");
        // One edit for each chain, so that each box proves by itself that it resets the paid
        // amount. The totals become 38.40, 40.00 and 43.46.
        for (int box = 0; box < 3; ++box) {
            AmountChain chain = partPaid();
            if (box == 0)
                chain.editDiscountPercent("20");
            else if (box == 1)
                chain.editTaxPercent("10");
            else
                chain.editOtherCharges("6");
            // Compared as text on purpose. With the tax at 10 the total is 40.00, equal in value
            // to the old paid amount, and only the missing decimals of "40" would show that it was
            // not reset.
            EXPECT_EQ(chain.amounts.paid, chain.amounts.total) << box;
            EXPECT_NE(chain.amounts.total, "42.40") << box;
            EXPECT_EQ(chain.amounts.balance, "0.00") << box;
        }
    }
    {
        SCOPED_TRACE("an opened invoice: lines load, then the stored paid amount; the save keeps it");
        AmountChain chain;
        chain.editOtherCharges("  5.00");
        chain.editDiscountPercent("10.00");
        chain.editTaxPercent("16.00");
        // The sum grows as rows load, and each growth resets the paid box, so the stored amount
        // can only be put in after the last row.
        chain.setLinesSum(25);
        chain.setLinesSum(35);
        chain.editPaid("           40.00");
        chain.setLinesSum(35);
        EXPECT_EQ(chain.amounts.paid, "           40.00");
        EXPECT_EQ(chain.amounts.balance, "2.40");
    }
}

// A stored invoice paid in part: its paid amount stays whatever changes, and its balance moves.
TEST(InvoiceAmounts, APartPaymentStaysWhenTheAmountsChange)
{
    AmountChain chain;
    chain.setLinesSum(SumLineAmounts({ padded("5021.33", 17) }));
    chain.editPaid("2000");
    EXPECT_TRUE(PaidInFull("5021.33", "5021.33"));
    EXPECT_FALSE(PaidInFull(chain.amounts.paid, chain.amounts.total));
    // Cleared by the caller because the payment was partial. Left set, the next changed sum would
    // replace 2000 with the new total.
    chain.paidFollowsTotal = false;
    chain.setLinesSum(SumLineAmounts({ padded("5121.33", 17) }));
    chain.editDiscountPercent("10");
    chain.editOtherCharges("7");
    EXPECT_EQ(chain.amounts.paid, "2000");
    EXPECT_EQ(chain.amounts.total, "4615.50"); // (5121.33 + 7) - 512.83
    EXPECT_EQ(chain.amounts.balance, "2615.50");
    EXPECT_TRUE(chain.messages.empty());
}

// A paid amount the user types is what was paid: no later change of the lines, the discount, the tax or the other
// charges sets it back to the total. One the program put there (the total proposed) still follows.
TEST(InvoiceAmounts, ATypedPaidAmountStaysWhateverChanges)
{
    AmountChain chain;
    chain.setLinesSum(378);
    EXPECT_EQ(chain.amounts.paid, "378.00") << "never typed into: the total is proposed";
    // One call for each keystroke: the text passes through "5" on its way to "50", and the first
    // one already stops the paid amount from following the total.
    for (const char *key : { "5", "50" })
        chain.editPaid(key, AmountEntry::Typed);
    EXPECT_FALSE(chain.paidFollowsTotal);
    EXPECT_EQ(chain.amounts.balance, "328.00");
    chain.editDiscountPercent("5", AmountEntry::Typed);
    chain.setLinesSum(567);
    chain.editOtherCharges("10", AmountEntry::Typed);
    chain.editTaxPercent("16", AmountEntry::Typed);
    EXPECT_EQ(chain.amounts.paid, "50");
    // By now the total is 577 - 28.85 + 92.32 = 640.47, so the balance is 590.47.
    EXPECT_EQ(chain.amounts.balance, BalanceText(chain.amounts.total, "50"));
    EXPECT_NE(chain.amounts.total, "378.00");
}

// A stored invoice opens following its total only when what was paid is the total to the cent.
TEST(InvoiceAmounts, AStoredPaidAmountFollowsTheTotalOnlyWhenItIsTheTotal)
{
    // Compared by value, so padding and a missing last zero do not matter and an empty paid text
    // equals 0.00. Paying more than the total is not paying the total: 700.00 of 611.09 gives
    // false.
    const struct
    {
        const char *paid;
        const char *total;
        bool isTotal;
    } cases[] = { { "611.09", "611.09", true }, { "   611.1", "611.10", true }, { "", "0.00", true },
        { "50.00", "611.09", false }, { "700.00", "611.09", false }, { "611.08", "611.09", false } };
    for (const auto &c : cases)
        EXPECT_EQ(PaidIsTotal(c.paid, c.total), c.isTotal) << c.paid << " of " << c.total;
}

TEST(InvoiceAmounts, TypedTextsOnTheirWayCountAsZeroAndStay)
{
    AmountChain chain;
    chain.setLinesSum(100);
    // A typed entry leaves an unfinished text in its box, so the user can go on writing; without
    // AmountEntry::Typed an empty box is rewritten as zero.
    chain.editOtherCharges("-", AmountEntry::Typed);
    chain.editDiscountPercent(",", AmountEntry::Typed);
    chain.editPaid("", AmountEntry::Typed);
    EXPECT_EQ(chain.amounts.otherCharges, "-");
    EXPECT_EQ(chain.amounts.discountPercent, ",");
    EXPECT_EQ(chain.amounts.paid, "");
    EXPECT_EQ(chain.amounts.subTotal, "100.00");
    EXPECT_EQ(chain.amounts.balance, "100.00");
    // A text that reads as a number is normalised even while typed: the decimal comma becomes a
    // point, and 100 - 1500.50 = -1400.50.
    chain.editPaid("1500,50", AmountEntry::Typed);
    EXPECT_EQ(chain.amounts.paid, "1500.50");
    EXPECT_EQ(chain.amounts.balance, "-1400.50");
    chain.editOtherCharges("-5", AmountEntry::Typed);
    EXPECT_EQ(chain.amounts.otherCharges, "  5.00");
    // Exactly one message, from the -5. The unfinished "-", "," and "" before it raised none.
    EXPECT_EQ(chain.messages, std::vector<std::string> { "S\xF3lo Cantidades positivas" });
}

// Each amount rounded half away from zero on its decimal value, not on the binary double nearest to it.
TEST(InvoiceAmounts, AmountsRoundAsAPersonRounds)
{
    const RowCheck row = RecalcRowCells("0.25", "64.50"); // 16.125
    EXPECT_EQ(row.amount, padded("16.13", 17));
    // With decimal commas; the price cell first becomes 1.01, then 2.5 x 1.01 = 2.525.
    EXPECT_EQ(RecalcRowCells("2,5", "1,005").amount, padded("2.53", 17));
    // Doubles of this size lie 1/64 apart, too coarse for cents: the one nearest to
    // 99999999999999.99 prints as 99999999999999.98.
    EXPECT_EQ(RecalcRowCells("3", "33333333333333.33").amount, "99999999999999.99") << "no cent lost";
    EXPECT_EQ(DiscountAmountText("400.25", "10"), "-40.03");
    EXPECT_EQ(TaxAmountText("400.25", "2"), "8.01");
    EXPECT_EQ(TaxAmountText("0.50", "1"), "0.01");
    EXPECT_EQ(DiscountAmountText("0.50", "1"), "-0.01");
    EXPECT_EQ(TotalText("99999999999999.99", "0", "0"), "99999999999999.99");
    // The double nearest to 1.005 lies just below it and would round to 1.00.
    EXPECT_EQ(BalanceText("1.005", "0"), "1.01");
    AmountChain chain;
    chain.setLinesSum(SumLineAmounts({ padded("99999999999999.98", 17), padded("0.01", 17) }));
    EXPECT_EQ(chain.amounts.subTotal, "99999999999999.99");
}

TEST(InvoiceAmounts, ANegativeTotalIsPaidAsItsPositiveValue)
{
    AmountChain chain;
    // The proposed total passes through the paid box's own check, which drops the sign and leaves
    // a message. The balance is then -6.00 - 6.00 = -12.00.
    chain.setLinesSum(-6);
    EXPECT_EQ(chain.amounts.subTotal, "-6.00");
    EXPECT_EQ(chain.amounts.total, "-6.00");
    EXPECT_EQ(chain.amounts.paid, padded("6.00", 14));
    EXPECT_EQ(chain.amounts.balance, "-12.00");
    EXPECT_EQ(chain.messages, std::vector<std::string> { "S\xF3lo Cantidades positivas" });
}

TEST(InvoiceAmounts, TotalLengthLimit)
{
    struct Case
    {
        std::string total;
        bool tooLong;
    };
    // The sign takes one of the 17 characters, so a negative total may have 13 digits before the
    // point where a positive one may have 14.
    for (const Case &c : { Case { "12345678901234.00", false }, Case { "123456789012345.00", true },
             Case { "-1234567890123.00", false }, Case { "-12345678901234.00", true } }) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(TotalTooLong(c.total), c.tooLong);
    }
    // The paid box holds 17 characters: a total too long for it is cut, then refused as too long by its check.
    AmountChain chain;
    // Only the paid box refuses the 18 characters; the total itself keeps its full text.
    chain.setLinesSum(123456789012345.0);
    EXPECT_EQ(chain.amounts.total, "123456789012345.00");
    EXPECT_EQ(chain.amounts.paid, padded("0.00", 14));
    ASSERT_EQ(chain.messages.size(), 1u);
    EXPECT_EQ(chain.messages[0], "Cantidad excede largo, m\xE1x.17 caracteres.");
}

TEST(InvoiceAmounts, DiscountAndTaxAreBothOnTheSubTotal)
{
    EXPECT_EQ(DiscountAmountText("40.00", "10"), "-4.00");
    // 16% of 40.00. Taken after the discount it would be 16% of 36.00, or 5.76.
    EXPECT_EQ(TaxAmountText("40.00", "16"), "6.40");
    EXPECT_EQ(DiscountAmountText("0.00", "10"), "0.00") << "never -0.00";
    // The discount arrives with its minus sign, so the three texts are simply added.
    EXPECT_EQ(TotalText("40.00", "-4.00", "6.40"), "42.40");
    EXPECT_EQ(BalanceText("42.40", "40"), "2.40");
}

} // namespace
