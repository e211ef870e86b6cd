// Finding rows by typed words: case and the accents of vowels do not count, ñ does, and every word must be in
// some shown column of the row.
#include "core/util/textsearch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(TextSearch, caseAndVowelAccentsDoNotCountButTheEnyeDoes)
{
    struct Case
    {
        std::string_view typed;
        std::string_view stored; // ISO 8859-1
        bool found;
    };
    const Case cases[] = {
        { "perez", "P\xE9rez", true },
        { "P\xC9REZ", "P\xE9rez", true },
        { "p\xE9rez", "PEREZ", true },
        { "pena", "Pe\xF1\x61", false },
        { "pe\xF1\x61", "PE\xD1\x41", true },
        { "PE\xD1\x41", "pe\xF1\x61", true },
        { "nino", "Ni\xF1o", false },
        { "guero", "G\xFC\x65ro", true },
        { "ZUNIGA", "Z\xFA\xF1iga", false },
        { "camion", "CAMI\xD3N", true },
        { "MAQUINA", "m\xE1quina", true },
        { "leon", "Le\xF3n", true },
        { "xyz", "Le\xF3n", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::string(c.stored));
        const std::string_view texts[] = { c.stored };
        EXPECT_EQ(TextSearch(c.typed).matches(texts), c.found);
    }
}

TEST(TextSearch, everyWordMustBeInSomeColumn)
{
    const std::string_view row[] = { "C-004",
        "Mar\xED"
        "a Guadalupe Ram\xEDrez Soto",
        "(442) 228-1234" };
    struct Case
    {
        std::string_view typed;
        bool found;
    };
    const Case cases[] = {
        { "", true }, // nothing typed finds every row
        { "   ", true }, { "ramirez", true }, { "soto guadalupe", true }, // in any order
        { "ramirez  c-004", true }, // across columns, two spaces between the words
        { "228 soto", true }, { "ramirez lopez", false }, // one word missing is enough to leave the row out
        { "soto-ramirez", false }, // a word is searched as typed, not split at other signs
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(TextSearch(c.typed).matches(row), c.found);
    }
}

TEST(TextSearch, foldingKeepsTheLengthAndTheOtherSigns)
{
    EXPECT_EQ(FoldForSearch("\xC1\xC9\xCD\xD3\xDA\xDC \xD1\xC7 A-1,5 \xD7"), "aeiouu \xF1\xE7 a-1,5 \xD7");
    EXPECT_EQ(
        TextSearch("  Ma\xF1\x41na  TEMPRANO ").words(), (std::vector<std::string> { "ma\xF1\x61na", "temprano" }));
}

} // namespace
