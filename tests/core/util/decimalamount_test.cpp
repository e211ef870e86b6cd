#include "core/util/decimalamount.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

DecimalAmount read(const char *text)
{
    return DecimalAmount::Read(text);
}

// Exact decimals: no binary error and no cent lost on the largest amounts a box holds.
TEST(DecimalAmount, ArithmeticIsExact)
{
    EXPECT_EQ((read("0.1") + read("0.2")).text(0, 20), "0.30000000000000000000");
    EXPECT_EQ((read("62.50") * read("45").percent() + read("62.50")).text(0, 4), "90.6250");
    EXPECT_EQ((read("99999999999999.99") - read("0.01")).text(0, 2), "99999999999999.98");
    EXPECT_EQ((read("999999.99") * read("99999999999999.99")).text(0, 4), "99999998999999990000.0001");
    EXPECT_EQ((-read("1.005")).text(0, 2), "-1.01");
    EXPECT_EQ(read("-3.5").magnitude().text(0, 1), "3.5");
    EXPECT_EQ(read("1e3").text(0, 0), "1000");
    EXPECT_EQ(read("12.50").compare(read("12.5")), 0);
    EXPECT_EQ(read("-0.01").compare(read("0")), -1);
    EXPECT_EQ(read("2000").compare(read("1999.99")), 1);
}

TEST(DecimalAmount, ANonNumberIsZero)
{
    for (const char *text : { "", "-", "abc", "1,5", "1e400", "12.5 " }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text).text(0, 2), "0.00");
        EXPECT_FALSE(read(text).isNegative());
    }
}

// Stored amounts are nearly always plain ("-1234.50"), read without a double; every form reads as it always did.
TEST(DecimalAmount, PlainAndOtherFormsReadAlike)
{
    const std::pair<const char *, const char *> cases[] = { { "12.50", "12.50" }, { "007.50", "7.50" },
        { ".5", "0.50" }, { "5.", "5.00" }, { "+3.25", "3.25" }, { "-0.00", "0.00" }, { " 42", "42.00" },
        { "\t-1.5", "-1.50" }, { "1234567890123456789", "1234567890123456789.00" }, { "1.2.3", "0.00" },
        { "--1", "0.00" }, { "1.5e1", "15.00" } };
    for (const auto &[text, shown] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text).text(0, 2), shown);
    }
    EXPECT_FALSE(read("-0.00").isNegative());
}

TEST(DecimalAmount, WholeCentsOnlyForPlainAmountsOfTwoDecimals)
{
    const std::pair<const char *, int64_t> plain[] = { { "12.5", 1250 }, { "-0.01", -1 }, { "3", 300 }, { "0", 0 },
        { "12.", 1200 }, { "000012.30", 1230 }, { "1.500", 150 }, { "+7", 700 }, { ".5", 50 },
        { "999999999999999.99", 99999999999999999 }, { "9999999999999999", 999999999999999900 } };
    for (const auto &[text, cents] : plain) {
        SCOPED_TRACE(text);
        int64_t read = -99;
        ASSERT_TRUE(DecimalAmount::ReadCents(text, read));
        EXPECT_EQ(read, cents);
        EXPECT_EQ(DecimalAmount::FromCents(cents).compare(DecimalAmount::Read(text)), 0);
    }
    for (const char *text : { "1.005", "1e3", "", "abc", "99999999999999999" }) {
        int64_t read = 0;
        EXPECT_FALSE(DecimalAmount::ReadCents(text, read)) << text;
    }
}

// Whole cents are read at a glance for the usual forms: any text read so must say what the full reading says.
TEST(DecimalAmount, WholeCentsAgreeWithTheFullReading)
{
    std::mt19937 random(11);
    const std::string alphabet = "0123456789.-+ 0123456789";
    std::uniform_int_distribution<size_t> length(0, 20), pick(0, alphabet.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), ' ');
        for (char &c : text)
            c = alphabet[pick(random)];
        int64_t cents = 0;
        if (DecimalAmount::ReadCents(text, cents))
            ASSERT_EQ(DecimalAmount::FromCents(cents).compare(DecimalAmount::Read(text)), 0) << '"' << text << '"';
    }
}

// Beyond 36 digits the value is carried as a double and rounded on its shortest decimal form.
TEST(DecimalAmount, HugeValuesFallBackToTheDouble)
{
    EXPECT_EQ(read("1e300").text(0, 0), "1" + std::string(300, '0'));
    // 1e30 x 1e30 is beyond 38 digits: the double product, 1.0000000000000001e60, written out.
    EXPECT_EQ((read("1e30") * read("1e30")).text(0, 0), "10000000000000001" + std::string(44, '0'));
    EXPECT_EQ((read("1e300") * read("0.5")).compare(read("4e299")), 1);
    EXPECT_EQ(DecimalAmount::FromDouble(2.675).text(0, 2), "2.68");
    EXPECT_EQ(DecimalAmount::FromDouble(-0.0).text(0, 2), "0.00");
    EXPECT_DOUBLE_EQ(read("90.625").toDouble(), 90.625);
}

} // namespace
