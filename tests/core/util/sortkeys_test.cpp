// The order of number and date columns: by value, not by their text, with cells that do not read first.
#include "core/util/sortkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> sorted(std::vector<std::string> texts, SortKey (*key)(std::string_view))
{
    std::stable_sort(
        texts.begin(), texts.end(), [key](const std::string &a, const std::string &b) { return key(a) < key(b); });
    return texts;
}

TEST(SortKeys, numbersSortByValueNotByText)
{
    // As text "1102.00" < "150.00" < "9.50"; stored amounts are also padded with spaces.
    EXPECT_EQ(sorted({ "  1102.00", "150.00", "9.50", "-20.00", "1e3", "0" }, NumberSortKey),
        (std::vector<std::string> { "-20.00", "0", "9.50", "150.00", "1e3", "  1102.00" }));
}

TEST(SortKeys, datesSortByDayMonthYear)
{
    // As text "01-12-2026" < "05-03-2024" < "28-11-2025".
    EXPECT_EQ(sorted({ "28-11-2025", "05-03-2024", "01-12-2026", "5-3-2024", "31-12-2025" }, DateSortKey),
        (std::vector<std::string> { "05-03-2024", "5-3-2024", "28-11-2025", "31-12-2025", "01-12-2026" }));
}

TEST(SortKeys, cellsThatDoNotReadComeFirstInTheirOrder)
{
    EXPECT_EQ(sorted({ "15.00", "", "doce", "3.00", "   " }, NumberSortKey),
        (std::vector<std::string> { "", "doce", "   ", "3.00", "15.00" }));
    EXPECT_EQ(sorted({ "02-01-2025", "31-02-2025", "", "01-01-2025", "ayer" }, DateSortKey),
        (std::vector<std::string> { "31-02-2025", "", "ayer", "01-01-2025", "02-01-2025" }));
    // An unreadable cell is never after a readable one, whichever side it is on.
    EXPECT_TRUE(NumberSortKey("x") < NumberSortKey("-1e9"));
    EXPECT_FALSE(NumberSortKey("-1e9") < NumberSortKey("x"));
    EXPECT_FALSE(NumberSortKey("x") < NumberSortKey("y"));
}

} // namespace
