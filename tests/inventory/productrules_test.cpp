// The product rules that need no window.
#include "inventory/productrules.h"

#include <gtest/gtest.h>

namespace {

// Checks the product rules directly on plain values: the price worked out from cost and mark-up,
// the item search that ignores case, and the limit of three location marks.
TEST(ProductPrice, isCostPlusTheMarkUpInTwoDecimalsRightAlignedIn14)
{
    struct Case
    {
        const char *cost;
        const char *markUp;
        const char *price;
    };
    // Prices are padded with blanks on the left to 14 characters, which 24691357802.00 fills
    // exactly. The second cost shows that blanks before a number are accepted.
    const Case cases[] = {
        { "10", "25", "         12.50" },
        { "          10.00", "40.00", "         14.00" },
        { "3", "33.33", "          4.00" }, // 3.9999 rounds up
        { "10", "abc", "         10.00" }, // a mark-up that is not a number counts as 0
        { "abc", "25", "          0.00" },
        { "", "", "          0.00" },
        { "12345678901.00", "100", "24691357802.00" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProductPrice(c.cost, c.markUp), c.price) << c.cost << " x " << c.markUp;
}

TEST(ItemLookup, comparesAsciiLettersWithoutCaseOnly)
{
    // The literal is split because A and D are hex digits and would otherwise be read as part of
    // the \xD1 escape.
    const std::vector<std::string> items = { "P-001", "martillo",
        "\xD1"
        "ANDU" };
    EXPECT_EQ(FindItemIgnoringAsciiCase(items, "p-001"), 0);
    EXPECT_EQ(FindItemIgnoringAsciiCase(items, "MARTILLO"), 1);
    EXPECT_EQ(FindItemIgnoringAsciiCase(items,
                  "\xF1"
                  "andu"),
        -1); // Ñ is not an ASCII letter
    // The whole item must match, not just its beginning.
    EXPECT_EQ(FindItemIgnoringAsciiCase(items, "martill"), -1);
}

TEST(LocationMarksTest, takeThreePointsAndClearToNone)
{
    LocationMarks marks;
    EXPECT_TRUE(marks.add(1, 2));
    EXPECT_TRUE(marks.add(3, 4));
    EXPECT_TRUE(marks.add(5, 6));
    EXPECT_FALSE(marks.add(7, 8));
    EXPECT_EQ(marks.count, 3);
    // The refused fourth point leaves the third as it was.
    EXPECT_EQ(marks.points[2], (LocationMarks::Point { 5, 6 }));
    marks.clear();
    EXPECT_EQ(marks.count, 0);
    EXPECT_EQ(marks.points[0], (LocationMarks::Point {}));
}

} // namespace
