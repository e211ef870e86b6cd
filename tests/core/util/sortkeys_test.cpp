// The order of number and date columns: by value, not by their text, with cells that do not read first.
#include "core/util/sortkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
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

// The list's sort: the same order as a stable comparison sort both ways, ties in their places' order, on keys
// with negatives, both zeros, ties, huge values and unreadable cells, and on many keys with many ties.
TEST(SortKeys, orderByKeysIsAStableSortBothWays)
{
    const SortKey unreadable;
    std::vector<SortKey> keys = { { true, 3.5 }, unreadable, { true, -2 }, { true, 0.0 }, { true, -0.0 }, { true, 3.5 },
        { true, 1e300 }, { true, -1e300 }, unreadable, { true, -2 }, { true, 0.001 } };
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i)
        keys.push_back(i % 17 == 0 ? unreadable : SortKey { true, static_cast<double>(random() % 300) / 4 - 30 });
    for (const bool descending : { false, true }) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        std::vector<int32_t> expected(keys.size());
        std::iota(expected.begin(), expected.end(), 1);
        std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
            const SortKey &keyA = keys[static_cast<size_t>(a - 1)], &keyB = keys[static_cast<size_t>(b - 1)];
            return descending ? keyB < keyA : keyA < keyB;
        });
        EXPECT_EQ(OrderByKeys(keys, descending), expected);
    }
    EXPECT_EQ(OrderByKeys({}, false), std::vector<int32_t>());
    const std::vector<SortKey> three = { { true, 2 }, unreadable, { true, 1 } };
    EXPECT_EQ(OrderByKeys(three, false), (std::vector<int32_t> { 2, 3, 1 }));
    EXPECT_EQ(OrderByKeys(three, true), (std::vector<int32_t> { 1, 3, 2 }));
}

} // namespace

// Codes as a person orders them: the numbers inside them by value.
TEST(SortKeys, codesSortNaturally)
{
    std::vector<std::string> codes
        = { "C10", "C-010", "C2", "C-2", "B100", "C1", "C02", "c1", "C", "C10A", "C10-B", "10", "9", "C001X" };
    std::sort(codes.begin(), codes.end(), NaturalLess);
    const std::vector<std::string> expected
        = { "9", "10", "B100", "C", "C-2", "C-010", "C1", "C001X", "C02", "C2", "C10", "C10-B", "C10A", "c1" };
    EXPECT_EQ(codes, expected);
    EXPECT_FALSE(NaturalLess("C2", "C2"));
    EXPECT_TRUE(NaturalLess("C2", "C10"));
    EXPECT_FALSE(NaturalLess("C10", "C2"));
}
