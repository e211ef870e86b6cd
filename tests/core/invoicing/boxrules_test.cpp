// The ruled boxes' rules as leaving a box and every save apply them: the invoice number padded, dates written
// out or refused, codes upper-cased and filtered, amounts on their way to a number made the zero amount.
#include "core/invoicing/boxrules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TDate today()
{
    return EncodeDate(2026, 12, 18);
}

TEST(BoxRules, TheInvoiceNumberIsPaddedToEightDigits)
{
    const std::pair<const char *, const char *> cases[] = { { "5", "00000005" }, { "", "00000000" },
        { "1234567", "01234567" }, { "00000010", "00000010" }, { "123456789", "123456789" } };
    for (const auto &[typed, ruled] : cases)
        EXPECT_EQ(RuledInvoiceNumber(typed), ruled) << typed;
}

TEST(BoxRules, ADateIsWrittenOutOrRefusedForToday)
{
    struct Case
    {
        const char *typed;
        const char *shown;
        bool refused;
    };
    const Case cases[] = {
        { "3-2-2026", "03-02-2026", false },
        { " 03-02-2026 ", "03-02-2026", false },
        { "29-2-2024", "29-02-2024", false },
        { "", "", false },
        { "   ", "", false },
        { "29-2-2026", "18-12-2026", true }, // no such day
        { "3/2/2026", "18-12-2026", true },
        { "mañana", "18-12-2026", true },
    };
    for (const Case &item : cases) {
        const RuledText ruled = RuledDate(item.typed, today());
        EXPECT_EQ(ruled.text, item.shown) << item.typed;
        EXPECT_EQ(ruled.refused, item.refused) << item.typed;
    }
}

TEST(BoxRules, ACodeIsUpperCasedFilteredAndNeverEmpty)
{
    struct Case
    {
        const char *typed;
        CodeAlphabet alphabet;
        const char *ruled;
    };
    const Case cases[] = {
        { "c-001", CodeAlphabet::Client, "C-001" },
        { "a\xf1o(2)*+/", CodeAlphabet::Client, "A\xd1O(2)*+/" }, // ñ becomes Ñ
        { "mart 16oz", CodeAlphabet::Product, "MART16OZ" },
        { "flex_5m", CodeAlphabet::Product, "FLEX_5M" },
        { "flex_5m", CodeAlphabet::Client, "FLEX5M" },
        { "caf\xe9", CodeAlphabet::Client, "CAF" }, // é is no code character
        { "", CodeAlphabet::Client, "CODE" },
        { " .,", CodeAlphabet::Product, "CODE" },
    };
    for (const Case &item : cases)
        EXPECT_EQ(RuledCode(item.typed, item.alphabet), item.ruled) << item.typed;
}

TEST(BoxRules, TheCodeCharactersAreTheKeyFiltersOnes)
{
    for (const char c : std::string("()*+-/09AZaz\xd1\xf1"))
        EXPECT_TRUE(IsCodeChar(c, CodeAlphabet::Client) && IsCodeChar(c, CodeAlphabet::Product)) << c;
    EXPECT_TRUE(IsCodeChar('_', CodeAlphabet::Product));
    EXPECT_FALSE(IsCodeChar('_', CodeAlphabet::Client));
    for (const char c : std::string(" .,\b\t#\xe9"))
        EXPECT_FALSE(IsCodeChar(c, CodeAlphabet::Client) || IsCodeChar(c, CodeAlphabet::Product)) << int(c);
}

TEST(BoxRules, AnAmountOnItsWayBecomesTheZeroAmount)
{
    const std::pair<const char *, const char *> cases[] = {
        { "", "       0.00" }, // padded as the box pads it: 11 characters in a box of 14
        { "-", "       0.00" },
        { ",", "       0.00" },
        { "12.5", "12.5" }, // checked while typed; leaving the box keeps it
        { "7", "7" },
    };
    for (const auto &[typed, ruled] : cases)
        EXPECT_EQ(RuledAmount(typed, 14), ruled) << typed;
}

} // namespace
