/*
 * Pins down how amounts in text form are checked, read, rounded and written. Most tests walk a
 * table of inputs and expected results, with SCOPED_TRACE naming the row that fails. CheckAmount
 * and CheckAmountEntry rewrite the text they are given and return the message, empty when there is
 * none, so text and message are compared together. FloatToText feeds FormatAmount and ParseAmount,
 * which must both read what it writes. The locale is process-wide: the last test changes it and
 * has to set it back.
 */
#include "core/util/amounts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// The messages are compared byte by byte in Latin-1, where \xF3 is ó and \xE1 is á. A hex escape
// swallows all hex digits that follow, so these literals rely on l and x not being hex digits.
const std::string TooManyDecimals = "S\xF3lo dos decimales";
const std::string Negative = "S\xF3lo Cantidades positivas";
const std::string TooLong17 = "Cantidad excede largo, m\xE1x.17 caracteres.";

// Right-aligns: padded("12.35", 14) gives nine blanks and five characters. Sizes are unsigned, so
// without the comparison a text longer than the width would make the subtraction wrap to a huge
// count.
std::string padded(const std::string &text, size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

struct CheckCase
{
    std::string typed;
    std::string expectedText;
    std::string expectedMessage;
};

// An amount box of maximum length 17: 14 integer characters, the point and two decimals.
TEST(CheckAmount, RepairsAmountsOfABoxOfLength17)
{
    // A good text stays as typed, leading blanks included, save that a decimal comma becomes a
    // point. A repaired one is written anew with two decimals, right-aligned in 14 characters.
    // Text that is no number, even for a trailing blank, turns into 0.00 without a message.
    // 123456789012345 has 15 integer digits where 14 fit, and becomes 0.00 rather than being cut.
    const CheckCase cases[] = {
        { "12.5", "12.5", "" }, { " 12.5", " 12.5", "" }, { "12.50", "12.50", "" }, { "1.", "1.", "" },
        { ".5", ".5", "" }, { "12345678901234.56", "12345678901234.56", "" },
        { "12.3456", padded("12.35", 14), TooManyDecimals },
        { "0.125", padded("0.13", 14), TooManyDecimals }, // rounded half away from zero, as by hand
        { "12,3456", padded("12.35", 14), TooManyDecimals }, // a decimal comma is the decimal point
        { "1.555", padded("1.56", 14), TooManyDecimals }, { "-2,5", padded("2.50", 14), Negative },
        { "1.5e2", padded("150.00", 14), TooManyDecimals }, { "-5", padded("5.00", 14), Negative },
        { "-0.001", padded("0.00", 14), Negative }, { "123456789012345", padded("0.00", 14), TooLong17 },
        { "1e15", padded("0.00", 14), TooLong17 }, { "-", padded("0.00", 14), "" }, { "", padded("0.00", 14), "" },
        { "abc", padded("0.00", 14), "" }, { "12.5 ", padded("0.00", 14), "" }, { "1,5", "1.5", "" },
        { "62,", "62.", "" }, { "1,2,3", padded("0.00", 14), "" },
        // Several faults at once: too long beats negative, which beats too many decimals.
        { "-12.345", padded("12.35", 14), Negative }, { "-1.5e2", padded("150.00", 14), Negative },
        { "123456789012345.678", padded("0.00", 14), TooLong17 }, { "-123456789012345", padded("0.00", 14), TooLong17 },
        { "99999999999999.999", padded("0.00", 14), TooLong17 }, // rounding carries into a 15th digit
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        std::string text = c.typed;
        EXPECT_EQ(CheckAmount(text, 14, 2), c.expectedMessage);
        EXPECT_EQ(text, c.expectedText);
        // The box puts the repaired text back and checks it again: it must now be good and stay as it is.
        const std::string repaired = text;
        EXPECT_EQ(CheckAmount(text, 14, 2), "");
        EXPECT_EQ(text, repaired);
    }
}

// A number typed with its thousands grouped reads as the number when the grouping is beyond doubt; a lone
// comma or point stays the decimal separator, and anything else keeps its reading without grouping.
TEST(WithDecimalPoint, ReadsThousandsGroupedBeyondDoubt)
{
    // With both marks in good order the last one is the decimal: in 1.234.567,89 the points go and
    // the comma becomes a point. Where the groups do not fit, commas merely turn into points, so
    // 1,250,50 gives 1.250.50, which is no number.
    const std::pair<std::string, std::string> cases[] = {
        // Grouped: a comma and a point, the last one decimal; blanks; the same mark twice or more.
        { "1,250.50", "1250.50" },
        { "1.250,50", "1250.50" },
        { "1 250,50", "1250.50" },
        { "1 250.50", "1250.50" },
        { "12,345,678.9", "12345678.9" },
        { "1.234.567,89", "1234567.89" },
        { "1.250.000", "1250000" },
        { "1,250,000", "1250000" },
        { "1 250", "1250" },
        { "-1,250.50", "-1250.50" },
        { "  1.250,5", "  1250.5" },
        // A lone comma or point is the decimal one, as always.
        { "1,250", "1.250" },
        { "1.250", "1.250" },
        { "62,50", "62.50" },
        { "1,5", "1.5" },
        { ",5", ".5" },
        // Not grouped in threes, marks in the wrong order or mixed: read as before, without grouping.
        { "1,25.50", "1.25.50" },
        { "12,50.5", "12.50.5" },
        { "1,250,50", "1.250.50" },
        { "1.250.50", "1.250.50" },
        { "1,2,3", "1.2.3" },
        { "1,250.", "1.250." },
        { "1250,000.5", "1250.000.5" },
        { "1  250", "1  250" },
        { "1,250 ", "1.250 " },
        { "1,250.50.1", "1.250.50.1" },
        { "abc", "abc" },
        { "", "" },
        { "1e3", "1e3" },
    };
    for (const auto &[typed, expected] : cases) {
        SCOPED_TRACE("typed \"" + typed + "\"");
        EXPECT_EQ(WithDecimalPoint(typed), expected);
    }
    // An amount box reads them the same way: the grouped ones as the number, the others as before.
    const CheckCase boxes[] = { { "1,250.50", "1250.50", "" }, { "1.250,50", "1250.50", "" },
        { "1,250", padded("1.25", 14), TooManyDecimals }, { "1,25.50", padded("0.00", 14), "" } };
    // The lone comma makes 1,250 read as 1.250, three decimals, hence the message and 1.25. The
    // reading 1.25.50 is no number, so it ends as 0.00 without a message.
    for (const CheckCase &c : boxes) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        std::string text = c.typed;
        EXPECT_EQ(CheckAmount(text, 14, 2), c.expectedMessage);
        EXPECT_EQ(text, c.expectedText);
    }
}

TEST(CheckAmount, TooLongMessageRightAlignsTheMaximumLengthInTwoCharacters)
{
    // The maximum is 2 integer characters, the point and 2 decimals, 5 in all. The text 1234 is
    // only four characters long but has four integer digits where two fit, so it is too long. Its
    // replacement 0.00 is wider than 2 and still written whole.
    std::string text = "1234";
    EXPECT_EQ(CheckAmount(text, 2, 2), "Cantidad excede largo, m\xE1x. 5 caracteres.");
    EXPECT_EQ(text, "0.00");

    text = "99.99";
    EXPECT_EQ(CheckAmount(text, 2, 2), "");
    EXPECT_EQ(text, "99.99");
}

TEST(CheckAmount, DecimalLimitIsTwoWhateverTheDecimalsAsked)
{
    // The third decimal brings the message, but the text is written anew with the 3 decimals asked
    // for in a width of 5, so it reads 1.234 again.
    std::string text = "1.234";
    EXPECT_EQ(CheckAmount(text, 5, 3), TooManyDecimals);
    EXPECT_EQ(text, "1.234");

    text = "1.5";
    EXPECT_EQ(CheckAmount(text, 5, 0), "");
    EXPECT_EQ(text, "1.5");
}

struct FormatCase
{
    std::string text;
    // A minimum: shorter results get blanks in front, longer ones keep their full length, and 0
    // asks for no padding.
    int32_t width;
    int32_t decimals;
    std::string expected;
};

TEST(FormatAmount, WritesFixedPointRightAligned)
{
    // The tie 2.5 without decimals gives 3, where rounding half to even would give 2. The sign
    // counts towards the width, so -3.10 in 9 characters has four blanks before it.
    const FormatCase cases[] = {
        { "2", 0, 2, "2.00" },
        { "12.5", 0, 2, "12.50" },
        { "", 0, 2, "0.00" },
        { "abc", 0, 2, "0.00" },
        { "12", 14, 2, padded("12.00", 14) },
        { "-3.1", 0, 2, "-3.10" },
        { "-3.1", 9, 2, "    -3.10" },
        { "123456.5", 3, 2, "123456.50" }, // never cut to the width
        { "12.345", 0, 2, "12.35" },
        { "0.375", 0, 2, "0.38" },
        { "2.5", 0, 0, "3" },
        { "7", 0, 0, "7" },
        { "1e21", 0, 2, "1000000000000000000000.00" },
        { "-0.001", 0, 2, "0.00" }, // no minus sign on a zero
        { "-0", 0, 2, "0.00" },
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" width " + std::to_string(c.width) + " decimals " + std::to_string(c.decimals));
        EXPECT_EQ(FormatAmount(c.text, c.width, c.decimals), c.expected);
    }
}

// Rounded as a person rounds: half away from zero on the decimal value, whatever binary double lies nearest.
TEST(FormatAmount, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    // The double nearest to 1.005 lies just below it and would round to 1.00, so the digits of the
    // text must decide. Just below 10^14 neighbouring doubles are 1/64 apart: 99999999999999.99
    // would be held as 99999999999999.984375 and come out ending in .98.
    const FormatCase cases[] = {
        { "90.625", 0, 2, "90.63" },
        { "1.005", 0, 2, "1.01" },
        { "2.675", 0, 2, "2.68" },
        { "-1.005", 0, 2, "-1.01" },
        { "0.125", 0, 2, "0.13" },
        { "1.0049999", 0, 2, "1.00" },
        { "-0.005", 0, 2, "-0.01" },
        { "-0.0049", 0, 2, "0.00" },
        { "9.995", 0, 2, "10.00" },
        { "99999999999999.99", 17, 2, "99999999999999.99" }, // 14 integer digits: no cent lost to the double
        { "99999999999999.995", 0, 2, "100000000000000.00" },
        { "12345678901234.565", 0, 2, "12345678901234.57" },
        { "1.5e-2", 0, 2, "0.02" },
        { "1e300", 0, 0, "1" + std::string(300, '0') },
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(FormatAmount(c.text, c.width, c.decimals), c.expected);
    }
}

// Computed doubles are written with the fewest digits that read back, so FormatAmount rounds the value a
// person would have computed, not the binary value just below it.
TEST(FormatAmount, ComputedValuesRoundAsTheirDecimalValue)
{
    const std::pair<double, std::string> cases[] = {
        { 62.5 * 1.45, "90.63" },
        { 62.5 * (45.0 / 100) + 62.5, "90.63" },
        { 1.005, "1.01" },
        { -1.005, "-1.01" },
        { 0.1 + 0.2, "0.30" },
        { 2.675, "2.68" },
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(FloatToText(value));
        EXPECT_EQ(FormatAmount(FloatToText(value), 0, 2), expected);
    }
    // FloatToText writes an exponent even for 1.005, so whatever takes its text has to read
    // exponent forms.
    EXPECT_EQ(FloatToText(1.005), "1.005e+00");
}

TEST(FormatAmount, FloatToTextReadsBackExactly)
{
    // Includes the largest double and the smallest normal one, negated. They are compared without
    // tolerance, because the text must give back the very same double.
    const double values[] = { 0.1 + 0.2, 1234567.891, -7.5, 1e-300, DBL_MAX, -DBL_MIN, 0.0, 2.675 };
    for (double value : values) {
        SCOPED_TRACE(FloatToText(value));
        EXPECT_EQ(ParseAmount(FloatToText(value)), value);
    }
    EXPECT_EQ(FormatAmount(FloatToText(0.1 + 0.2), 0, 2), "0.30");
    EXPECT_EQ(FormatAmount(FloatToText(1500.0), 14, 2), padded("1500.00", 14));
}

TEST(ParseAmount, ReadsOnlyWholeDecimalNumbers)
{
    // Zero is also the answer to text that is no number, so the result alone cannot tell the two
    // apart. Blanks may lead but not follow. A comma is refused here; WithDecimalPoint has to turn
    // it into a point first. 1e400 is beyond a double and gives 0, not infinity, and inf, nan and
    // 0x1A are refused although strtod would take them.
    const std::pair<std::string, double> cases[] = {
        { "12.5", 12.5 },
        { "  12.5", 12.5 },
        { "\t7", 7 },
        { "+3", 3 },
        { "-3", -3 },
        { ".5", 0.5 },
        { "5.", 5 },
        { "1e3", 1000 },
        { "1.5E-2", 0.015 },
        { "12.5 ", 0 },
        { "12a", 0 },
        { "1,5", 0 },
        { "1.2.3", 0 },
        { "", 0 },
        { " ", 0 },
        { "-", 0 },
        { "+", 0 },
        { ".", 0 },
        { "- 5", 0 },
        { "+-5", 0 },
        { "--5", 0 },
        { "e5", 0 },
        { "1e", 0 },
        { "1e+", 0 },
        { "1e400", 0 },
        { "inf", 0 },
        { "-infinity", 0 },
        { "nan", 0 },
        { "0x1A", 0 },
        { "1 000", 0 },
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(ParseAmount(text), expected);
    }
}

TEST(IsAmountOnItsWay, OnlyTextsThatTypingOnTurnsIntoANumber)
{
    // True means the text is no number yet but more characters at its end can make it one, as 1e
    // becomes 1e5. So 62. is false because it already reads as 62, and 1ee because nothing added
    // can help.
    const std::pair<std::string, bool> cases[] = {
        { "", true },
        { "  ", true },
        { "-", true },
        { "+", true },
        { ".", true },
        { ",", true },
        { "-.", true },
        { "-,", true },
        { " -", true },
        { "1e", true },
        { "1.5E-", true },
        { ",5e+", true },
        // Numbers already, or texts no typing can mend.
        { "62.", false },
        { "5", false },
        { "-5", false },
        { "1e5", false },
        { "--", false },
        { "-+", false },
        { "a", false },
        { "1a", false },
        { "e", false },
        { "-e", false },
        { "1ee", false },
        { "1.2.", false },
        { "5 ", false },
    };
    for (const auto &[text, onItsWay] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(IsAmountOnItsWay(text), onItsWay);
    }
}

TEST(CheckAmountEntry, ATypedTextOnItsWayStaysAndCountsAsZero)
{
    struct Case
    {
        std::string text;
        // Typed keeps an unfinished text as it stands; Set replaces the same text with a padded
        // 0.00.
        AmountEntry entry;
        std::string expectedText;
        std::string expectedMessage;
    };
    const Case cases[] = {
        { "-", AmountEntry::Typed, "-", "" },
        { "", AmountEntry::Typed, "", "" },
        { ",", AmountEntry::Typed, ",", "" },
        { "-", AmountEntry::Set, padded("0.00", 14), "" },
        { "", AmountEntry::Set, padded("0.00", 14), "" },
        // The rules still hold for what was typed.
        { "-5", AmountEntry::Typed, padded("5.00", 14), Negative },
        { "62.505", AmountEntry::Typed, padded("62.51", 14), TooManyDecimals },
        { "123456789012345", AmountEntry::Typed, padded("0.00", 14), TooLong17 },
        { "62,5", AmountEntry::Typed, "62.5", "" },
        { "abc", AmountEntry::Typed, padded("0.00", 14), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"" + (c.entry == AmountEntry::Typed ? " typed" : " set"));
        std::string text = c.text;
        EXPECT_EQ(CheckAmountEntry(text, 14, 2, c.entry), c.expectedMessage);
        EXPECT_EQ(text, c.expectedText);
        // The expected text tells whether the value is zero: without a digit from 1 to 9 it must
        // parse as 0. That covers the bare minus and comma too.
        EXPECT_EQ(ParseAmount(text) == 0, c.expectedText.find_first_of("123456789") == std::string::npos);
    }
}

TEST(TryParseInteger, ReadsOnlyWholeDecimalIntegers)
{
    const std::pair<std::string, int32_t> good[] = {
        { "42", 42 },
        { " -7", -7 },
        { "+7", 7 },
        { "\t12", 12 },
        { "007", 7 },
        { "2147483647", INT32_MAX },
        { "-2147483648", INT32_MIN },
    };
    for (const auto &[text, expected] : good) {
        SCOPED_TRACE("\"" + text + "\"");
        int32_t value = -1;
        EXPECT_TRUE(TryParseInteger(text, value));
        EXPECT_EQ(value, expected);
    }
    const std::string bad[] = { "+-5", "-+5", "--5", "++5", "-", "+", "", " ", "5 ", "5.0", "1e3", "0x10", "2147483648",
        "-2147483649", "8A", "- 5" };
    for (const std::string &text : bad) {
        SCOPED_TRACE("\"" + text + "\"");
        // On failure the caller's variable must keep what it had, so a default set beforehand
        // survives.
        int32_t value = 99;
        EXPECT_FALSE(TryParseInteger(text, value));
        EXPECT_EQ(value, 99);
    }
}

TEST(IntToText, WritesPlainDecimal)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(INT32_MAX), "2147483647");
    // This value has no positive counterpart in 32 bits, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
}

TEST(CodeKeyFilter, LetsOnlyTheCodeCharactersThrough)
{
    // In Latin-1 \xD1 and \xF1 are Ñ and ñ, which pass, while \xE1 and \xC1, á and Á, do not; \x08
    // is backspace. The refused @ [ ` { and : sit right beside the letter and digit ranges, where
    // a limit off by one would show.
    const std::pair<char, bool> cases[] = {
        { 'A', true },
        { 'Z', true },
        { 'a', true },
        { 'z', true },
        { '0', true },
        { '9', true },
        { '(', true },
        { ')', true },
        { '*', true },
        { '+', true },
        { '-', true },
        { '/', true },
        { '_', true },
        { '\x08', true },
        { '\xD1', true },
        { '\xF1', true },
        { ' ', false },
        { '.', false },
        { ',', false },
        { '\xE1', false },
        { '\xC1', false },
        { '@', false },
        { '[', false },
        { '`', false },
        { '{', false },
        { ':', false },
        { '\t', false },
        { '\r', false },
        { '\x7F', false },
        { '\xFF', false },
        { '\0', false },
    };
    for (const auto &[key, passes] : cases) {
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(key)));
        char typed = key;
        CodeKeyFilter(typed);
        EXPECT_EQ(typed, passes ? key : '\0');
    }
    // Backspace, ( ) * + - / _, 10 digits, 52 letters, Ñ and ñ: nothing else.
    int allowed = 0;
    // Starts at 1 because the zero byte is itself the mark of a refused key.
    for (int byte = 1; byte < 256; ++byte) {
        char typed = static_cast<char>(byte);
        CodeKeyFilter(typed);
        allowed += typed != '\0';
    }
    EXPECT_EQ(allowed, 72);
}

TEST(Amounts, IgnoreACommaDecimalLocale)
{
    const char *names[] = { "es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8", "de_DE.utf8", "es_ES", "de_DE" };
    const char *found = nullptr;
    for (const char *name : names)
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    // GTEST_SKIP returns from the test, so the checks below run only with one of these locales in
    // force; under the C locale they would prove nothing new.
    if (!found)
        GTEST_SKIP() << "no Spanish or German locale installed";
    EXPECT_EQ(FormatAmount("12.5", 0, 2), "12.50");
    EXPECT_EQ(FormatAmount(FloatToText(12.5), 14, 2), padded("12.50", 14));
    EXPECT_EQ(ParseAmount("12.50"), 12.5);
    EXPECT_EQ(ParseAmount("12,50"), 0);
    std::string text = "12.3456";
    EXPECT_EQ(CheckAmount(text, 14, 2), TooManyDecimals);
    EXPECT_EQ(text, padded("12.35", 14));
    // Later tests in the process need the C locale back. The checks above are EXPECT, which go on
    // after a failure; a failing ASSERT would return before this line.
    std::setlocale(LC_ALL, "C");
}

} // namespace
