// The text index numbers texts in the order first met and finds them again after it has grown many times.
#include "core/util/textindex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextIndex, NumbersTextsInTheOrderFirstMetThroughEveryGrowth)
{
    TextIndex index;
    const int count = 10000;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            bool added = false;
            const std::string text = "PRD-" + std::to_string(i * 7919 % count);
            EXPECT_EQ(index.numberOf(text, added), static_cast<uint32_t>(i)) << text;
            EXPECT_EQ(added, round == 0) << text;
        }
    }
    ASSERT_EQ(index.size(), static_cast<uint32_t>(count));
    EXPECT_EQ(index.text(0), "PRD-0");
    EXPECT_EQ(index.text(1), "PRD-7919");
}

TEST(TextIndex, TextsAlikeButForLengthOrCaseAreDifferent)
{
    TextIndex index;
    bool added = false;
    const char *texts[] = { "", "A", "a", "A ", "AB", "\xD1" };
    for (uint32_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(index.numberOf(texts[i], added), i) << texts[i];
    EXPECT_EQ(index.numberOf("", added), 0u);
    EXPECT_FALSE(added);
}

} // namespace
