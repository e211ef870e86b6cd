/*
 * Checks dates kept as plain day numbers, where 1 is 01-01-0001 and 0 stands for no date.
 * StrToDate and TryStrToDate read day-month-year text, the first throwing EConvertError and the
 * second returning false on bad text. DateToStr, EncodeDate and DecodeDate are held against them
 * so that all agree on the same number. Differences and comparisons of dates are then ordinary
 * integer arithmetic.
 */
#include "core/util/dates.h"
#include "core/util/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Made while this file's statics are, which may be before the date code's own: a fixture's day written at
// namespace scope must still be that day.
const TDate kMadeAtStart = EncodeDate(2026, 3, 5);

TEST(EncodeDate, aDayEncodedBeforeMainIsTheSameDay)
{
    EXPECT_EQ(kMadeAtStart, EncodeDate(2026, 3, 5));
    EXPECT_EQ(DateToStr(kMadeAtStart), "05-03-2026");
}

struct DateCase
{
    std::string text;
    int32_t year, month, day;
    std::string written;
};

TEST(StrToDate, ReadsDayMonthYear)
{
    // Day and month may have one or two digits, but the text is written back with two. A year of
    // one or two digits counts from 2000, so 99 is 2099 and not 1999, while 0001 with four digits
    // is the year 1.
    const DateCase cases[] = {
        { "05-03-2004", 2004, 3, 5, "05-03-2004" },
        { "5-3-2004", 2004, 3, 5, "05-03-2004" },
        { "14-12-2003", 2003, 12, 14, "14-12-2003" },
        { "29-02-2004", 2004, 2, 29, "29-02-2004" },
        { "29-02-2000", 2000, 2, 29, "29-02-2000" },
        { "31-12-1999", 1999, 12, 31, "31-12-1999" },
        { "01-01-0001", 1, 1, 1, "01-01-0001" },
        { "31-12-9999", 9999, 12, 31, "31-12-9999" },
        { "  07-01-2003\t", 2003, 1, 7, "07-01-2003" },
        { "5-3-04", 2004, 3, 5, "05-03-2004" },
        { "1-1-99", 2099, 1, 1, "01-01-2099" },
        { "1-1-0", 2000, 1, 1, "01-01-2000" },
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const TDate date = StrToDate(c.text);
        int32_t year = 0, month = 0, day = 0;
        DecodeDate(date, year, month, day);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(date, EncodeDate(c.year, c.month, c.day));
        EXPECT_EQ(DateToStr(date), c.written);
    }
}

TEST(StrToDate, RefusesTextThatIsNotADate)
{
    const std::string cases[] = {
        "abc",
        "5-3",
        "5-3-2004-1",
        "05/03/2004",
        "05.03.2004",
        "5 -3-2004",
        "5--3-2004",
        "-5-3-2004",
        "5-3-2004-",
        "32-01-2004",
        "31-04-2004",
        "29-02-2003",
        "29-02-1900",
        "00-01-2004",
        "01-00-2004",
        "01-13-2004",
        "01-01-0000",
        "5-3-204",
        "5-3-20040",
        "005-3-2004",
        "5-003-2004",
        "+5-3-2004",
        "5-3-2004x",
        "2004-03-05",
        "99999999999-1-2004",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        // A value no failed reading may change: the caller's date must be left alone when the text
        // is refused.
        TDate date = 12345;
        EXPECT_FALSE(TryStrToDate(text, date));
        EXPECT_EQ(date, 12345);
        try {
            StrToDate(text);
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &error) {
            EXPECT_NE(std::string(error.what()).find("\"" + text + "\""), std::string::npos) << error.what();
        }
    }
}

TEST(StrToDate, EmptyTextIsDayZeroBeforeEveryDate)
{
    // Empty or blank text is accepted rather than refused, and being 0 it sorts before all real
    // dates, which start at 1.
    EXPECT_EQ(StrToDate(""), 0);
    EXPECT_EQ(StrToDate("   "), 0);
    EXPECT_EQ(DateToStr(0), "");
    EXPECT_LT(StrToDate(""), StrToDate("01-01-0001"));
    EXPECT_EQ(StrToDate("01-01-0001"), 1);
    int32_t year = -1, month = -1, day = -1;
    DecodeDate(0, year, month, day);
    EXPECT_EQ(year, 0);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(day, 0);
}

TEST(StrToDate, DayNumbersCountDaysAndOrderDates)
{
    EXPECT_EQ(StrToDate("01-03-2004") - StrToDate("28-02-2004"), 2); // leap day between
    EXPECT_EQ(StrToDate("01-03-2003") - StrToDate("28-02-2003"), 1);
    EXPECT_EQ(StrToDate("01-03-2100") - StrToDate("28-02-2100"), 1); // 2100 is no leap year
    EXPECT_EQ(StrToDate("01-01-2005") - StrToDate("01-01-2004"), 366);
    // 400 years of 365 days and 97 leap days: 146000 + 97. Of the century years only the one
    // divisible by 400 is a leap year.
    EXPECT_EQ(StrToDate("01-01-2001") - StrToDate("01-01-1601"), 146097); // four centuries
    EXPECT_EQ(StrToDate("01-01-1970") - StrToDate("01-01-0001"), 719162);
    EXPECT_LT(StrToDate("31-12-2003"), StrToDate("01-01-2004"));
    EXPECT_LT(StrToDate("14-12-2003"), StrToDate("15-12-2003"));
    EXPECT_GT(StrToDate("01-02-2003"), StrToDate("31-01-2003"));
}

TEST(DateToStr, EveryDayOfFourCenturiesReadsBack)
{
    TDate expected = StrToDate("01-01-1900");
    int32_t checked = 0;
    for (int32_t year = 1900; year < 2300; ++year)
        for (int32_t month = 1; month <= 12; ++month)
            for (int32_t day = 1; day <= 31; ++day) {
                TDate date = 0;
                // Each month is tried with 31 days, and those that do not exist are skipped
                // without moving the expected number on. A real day wrongly refused, or a false
                // one accepted, would therefore put the next dates out of step.
                if (!TryStrToDate(std::to_string(day) + "-" + std::to_string(month) + "-" + std::to_string(year), date))
                    continue;
                // ASSERT ends the test at the first wrong day; EXPECT would go on and report the
                // days after it too.
                ASSERT_EQ(date, expected) << day << "-" << month << "-" << year;
                ASSERT_EQ(StrToDate(DateToStr(date)), date);
                ++expected;
                ++checked;
            }
    EXPECT_EQ(checked, 146097);
}

TEST(EncodeDate, RefusesDaysThatDoNotExist)
{
    EXPECT_THROW(EncodeDate(2003, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2004, 4, 31), EConvertError);
    EXPECT_THROW(EncodeDate(2004, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
    int32_t year = 0, month = 0, day = 0;
    EXPECT_THROW(DecodeDate(-1, year, month, day), EConvertError);
    // The day after 31-12-9999 is a valid integer but no longer a date, so writing it throws, as
    // decoding a negative number does.
    EXPECT_THROW(DateToStr(EncodeDate(9999, 12, 31) + 1), EConvertError);
}

} // namespace
