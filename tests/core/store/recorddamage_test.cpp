// Damaged records: a line of another width than the record, or a field typed N or I whose text does not read
// as a number (and so reads as 0). Found in one look over the table, named by line and field, counted once per
// line; the table may still be saved without losing a byte of what it could not read.
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "core/util/strings.h"

#include "storetestutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = RecordDamage::Kind;

// The fixtures share one header: CODIGO-A8 DESC-A20 CANT_ALM-N9 PROD_TIPO-I2 PRECIO1-N12, 51 bytes a record.
constexpr int32_t kFixtureWidth = 51;

struct FixtureCase
{
    const char *fixture;
    Kind kind;
    int32_t line; // in the file: the header is line 1
    const char *field;
    const char *text;
    int32_t width;
    int32_t more;
};

void PrintTo(const FixtureCase &item, std::ostream *out)
{
    *out << item.fixture;
}

class RecordDamageFixtureTest : public ::testing::TestWithParam<FixtureCase>
{
};

TEST_P(RecordDamageFixtureTest, theFirstDamageIsNamedAndTheRestCounted)
{
    const FixtureCase &item = GetParam();
    TempDir dir;
    TTXTDB table(copyFixture(dir, item.fixture));
    ASSERT_EQ(table.Open(), 0);
    ASSERT_EQ(table.recordWidth(), kFixtureWidth);
    const RecordDamage damage = table.FindRecordDamage();
    EXPECT_EQ(damage.kind, item.kind);
    EXPECT_EQ(static_cast<bool>(damage), item.kind != Kind::None);
    EXPECT_EQ(damage.line, item.line);
    EXPECT_EQ(damage.field, item.field);
    EXPECT_EQ(damage.text, item.text);
    EXPECT_EQ(damage.width, item.width);
    EXPECT_EQ(damage.more, item.more);
    EXPECT_EQ(table.recordCount(), item.kind == Kind::None ? 3 : 4) << "every record stays";
}

const FixtureCase kFixtureCases[] = {
    // Cut in CANT_ALM; a line two bytes long follows.
    { "damaged_short_line.txt", Kind::Width, 3, "CANT_ALM", "", 30, 1 },
    // A description typed two bytes over its width: the fields after it read shifted.
    { "damaged_long_line.txt", Kind::Width, 4, "", "", 53, 0 },
    // "sesenta" in CANT_ALM; "12,50" (a decimal comma) follows.
    { "damaged_text_in_number.txt", Kind::Number, 3, "CANT_ALM", "sesenta", 0, 1 },
    { "damaged_text_in_integer.txt", Kind::Number, 4, "PROD_TIPO", "si", 0, 0 },
    // Empty numeric fields are zero, numbers with blanks around them as stored read whole: no damage.
    { "numbers_empty_and_padded.txt", Kind::None, 0, "", "", 0, 0 },
};
INSTANTIATE_TEST_SUITE_P(Fixtures, RecordDamageFixtureTest, ::testing::ValuesIn(kFixtureCases));

// One record holding `text` in a field of that type, as the file would hold it.
RecordDamage damageOfField(char type, const std::string &text)
{
    TempDir dir;
    const std::string header = std::string("T CODIGO-A2 VALOR-") + type + "20 FIN-A1\n";
    std::string value = text;
    value.resize(20, ' ');
    writeBytes(dir.file("t.txt"), header + "C1" + value + "x\n");
    TTXTDB table(dir.file("t.txt"));
    EXPECT_EQ(table.Open(), 0);
    return table.FindRecordDamage();
}

// A value is damaged exactly when it is not empty and the field's reading (GetFieldFloat for N, GetFieldInt
// for I) does not take it: the quick look agrees with the strict reading on the forms the program stores and
// on the ones it does not.
TEST(RecordDamage, aNumericFieldIsDamagedExactlyWhenItsReadingRefusesIt)
{
    struct Case
    {
        char type;
        const char *text;
        bool damaged;
    };
    const Case cases[] = {
        { 'N', "12.50", false },
        { 'N', "        12.50", false }, // right-aligned as the stock is written
        { 'N', "-5", false },
        { 'N', "+5", false },
        { 'N', "0", false },
        { 'N', "", false },
        { 'N', "   ", false },
        { 'N', "1e3", false }, // the long real form reads whole
        { 'N', "12345678901234567890", false }, // more digits than the quick look takes: read in full
        { 'N', "sesenta", true },
        { 'N', "12,50", true }, // a decimal comma reads as 0
        { 'N', "1.2.3", true },
        { 'N', "12 50", true },
        { 'N', "-", true },
        { 'N', ".", true },
        { 'N', "inf", true },
        { 'N', "0x10", true },
        { 'N', "1e", true },
        { 'I', "1", false },
        { 'I', " -1", false },
        { 'I', "2147483647", false },
        { 'I', "", false },
        { 'I', "1.5", true }, // an integer field reads 0 from it
        { 'I', "2147483648", true }, // too large for the field's reading
        { 'I', "uno", true },
        { 'I', "+-5", true },
        { 'A', "sesenta", false }, // text fields and dates hold any text
        { 'D', "mañana", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + " \"" + c.text + "\"");
        const RecordDamage damage = damageOfField(c.type, c.text);
        EXPECT_EQ(static_cast<bool>(damage), c.damaged);
        if (c.type == 'N' || c.type == 'I') {
            double real = 0;
            int32_t integer = 0;
            const std::string_view trimmed = Trimmed(c.text);
            const bool reads = c.type == 'N' ? TryParseNumber(trimmed, real) : TryParseInteger(trimmed, integer);
            EXPECT_EQ(c.damaged, !trimmed.empty() && !reads) << "the table of cases disagrees with the reading";
        }
        if (damage) {
            EXPECT_EQ(damage.kind, Kind::Number);
            EXPECT_EQ(damage.field, "VALOR");
            EXPECT_EQ(damage.text, std::string(Trimmed(c.text)));
        }
    }
}

// A line counts once however much is wrong in it, so that one shifted line does not read as many damages.
TEST(RecordDamage, eachLineCountsOnce)
{
    TempDir dir;
    writeBytes(dir.file("t.txt"),
        "T A-N3 B-N3 C-I2\n"
        "abcdefgh\n" // all three fields bad
        "1  2  3 \n" // good
        "xx yy zz\n" // all three bad
        "1  2  3 4\n" // long, and its numbers fine
        "\n"); // empty: short
    TTXTDB table(dir.file("t.txt"));
    ASSERT_EQ(table.Open(), 0);
    const RecordDamage damage = table.FindRecordDamage();
    EXPECT_EQ(damage.kind, Kind::Number);
    EXPECT_EQ(damage.line, 2);
    EXPECT_EQ(damage.field, "A");
    EXPECT_EQ(damage.text, "abc");
    EXPECT_EQ(damage.more, 3);
}

// A list looks only at the number fields it shows, and at every line's width.
TEST(RecordDamage, aListLooksAtTheFieldsItShows)
{
    TempDir dir;
    TTXTDB table(copyFixture(dir, "damaged_text_in_number.txt")); // CANT_ALM on lines 3 and 5
    ASSERT_EQ(table.Open(), 0);
    EXPECT_FALSE(table.FindRecordDamage({ "CODIGO", "PRECIO1" }));
    const RecordDamage shown = table.FindRecordDamage({ "cant_alm" }); // names found as the table finds them
    EXPECT_EQ(shown.line, 3);
    EXPECT_EQ(shown.more, 1);

    TTXTDB cut(copyFixture(dir, "damaged_short_line.txt"));
    ASSERT_EQ(cut.Open(), 0);
    const RecordDamage widths = cut.FindRecordDamage({});
    EXPECT_EQ(widths.kind, Kind::Width);
    EXPECT_EQ(widths.line, 3);
    EXPECT_EQ(widths.more, 1);
}

// The second field of a name is never read (the first wins): its text is nobody's number.
TEST(RecordDamage, onlyTheFieldThatIsReadIsLookedAt)
{
    TempDir dir;
    writeBytes(dir.file("t.txt"), "T A-N3 A-N3\n12 abc\n");
    TTXTDB table(dir.file("t.txt"));
    ASSERT_EQ(table.Open(), 0);
    EXPECT_FALSE(table.FindRecordDamage());
}

// Damaged records do not make a table read-only: what nobody changed is written back as it was read (a short
// line is not padded, a long one not cut, a bad number not turned into 0), and a record set right is how the
// damage is mended.
TEST(RecordDamage, aDamagedTableSavesWithoutLosingWhatItCouldNotRead)
{
    for (const char *name : { "damaged_short_line.txt", "damaged_long_line.txt", "damaged_text_in_number.txt" }) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string file = copyFixture(dir, name);
        const std::vector<std::string> before = linesByHand(ReadWholeFile(file));
        TTXTDB table(file);
        ASSERT_EQ(table.Open(), 0);
        ASSERT_TRUE(table.FindRecordDamage());
        table.setCurrent(1); // a good record, changed
        table.SetField("PRECIO1", "1.75");
        table.Save();
        std::vector<std::string> after = linesByHand(ReadWholeFile(file));
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after[1].substr(39), "1.75        ");
        after[1] = before[1];
        EXPECT_EQ(after, before) << "every other line is written back byte for byte";
    }

    TempDir dir;
    TTXTDB table(copyFixture(dir, "damaged_text_in_number.txt"));
    ASSERT_EQ(table.Open(), 0);
    for (int32_t record : { 2, 4 }) {
        table.setCurrent(record);
        table.SetField("CANT_ALM", "60.00");
    }
    table.Save();
    ASSERT_EQ(table.Open(), 0);
    EXPECT_FALSE(table.FindRecordDamage());
    table.setCurrent(2);
    EXPECT_EQ(table.GetField("DESC"), "Tuerca");
    EXPECT_EQ(table.GetFieldInt("PROD_TIPO"), 1);
}

} // namespace
