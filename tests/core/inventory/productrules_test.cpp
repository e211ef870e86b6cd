// The product rules that need no window.
#include "core/inventory/productrules.h"
#include "core/records/product.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace {

// Checks the price calculation, the item lookup, the choice of picture name and the location
// marks. The first three are plain functions tried with tables of inputs. The marks are also taken
// through a product and a table file and back, since what matters there is how stored coordinates
// are read and then stored again.
TEST(ProductPrice, isCostPlusTheMarkUpInTwoDecimalsRightAlignedIn14)
{
    struct Case
    {
        const char *cost;
        const char *markUp;
        const char *price;
    };
    // 10 plus 25 per cent is 12.50, five characters after nine spaces. A cost that is not a number
    // gives 0.00 whatever the mark-up. The last case doubles 12345678901.00 to 24691357802.00,
    // which fills the 14 characters exactly.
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
    // The literal is split because A is a hexadecimal digit and would otherwise be read as part of
    // the \xD1 escape.
    const std::vector<std::string> items = { "P-001", "martillo",
        "\xD1"
        "ANDU" };
    EXPECT_EQ(FindItemIgnoringAsciiCase(items, "p-001"), 0);
    EXPECT_EQ(FindItemIgnoringAsciiCase(items, "MARTILLO"), 1);
    // In Latin-1 the two bytes differ by 0x20, just as ASCII capitals and small letters do, so
    // folding case by that bit alone would wrongly match them.
    EXPECT_EQ(FindItemIgnoringAsciiCase(items,
                  "\xF1"
                  "andu"),
        -1); // Ñ is not an ASCII letter
    // The whole item must match; a beginning of it is not enough.
    EXPECT_EQ(FindItemIgnoringAsciiCase(items, "martill"), -1);
}

// The stored name stays while it is the one that chose the entry; another entry is stored as the list names it.
TEST(PictureNameToStoreTest, keepsTheStoredNameOnlyForItsOwnEntry)
{
    struct Case
    {
        const char *chosen;
        const char *stored;
        const char *expected;
    };
    // The stored spelling wins only when it equals the chosen entry apart from ASCII case:
    // martillo with MARTILLO stored gives MARTILLO, while sierra gives sierra. Seleccione is
    // returned as it stands, whether or not a name was stored.
    const Case cases[] = {
        { "martillo", "MARTILLO", "MARTILLO" }, { "martillo", "martillo", "martillo" },
        { "sierra", "MARTILLO", "sierra" }, { "Seleccione", "no_existe", "Seleccione" },
        { "Seleccione", "", "Seleccione" },
        { "\xF1"
          "andu",
            "\xD1"
            "ANDU",
            "\xF1"
            "andu" }, // Ñ is not an ASCII letter
    };
    for (const Case &c : cases)
        EXPECT_EQ(PictureNameToStore(c.chosen, c.stored), c.expected) << c.chosen << " / " << c.stored;
}

TEST(LocationMarksTest, takeThreePointsAndClearToNone)
{
    LocationMarks marks;
    EXPECT_TRUE(marks.add(1, 2));
    EXPECT_TRUE(marks.add(3, 4));
    EXPECT_TRUE(marks.add(5, 6));
    // A fourth point is refused and leaves the three already there as they were.
    EXPECT_FALSE(marks.add(7, 8));
    EXPECT_EQ(marks.count, 3);
    EXPECT_EQ(marks.points[2], (LocationMarks::Point { 5, 6 }));
    marks.clear();
    EXPECT_EQ(marks.count, 0);
    // Clearing resets the points as well as the count, so no old coordinates are left to be
    // stored.
    EXPECT_EQ(marks.points[0], (LocationMarks::Point {}));
    EXPECT_FALSE(marks.add(0, 0)) << "the corner pixel would be stored as no mark";
    EXPECT_EQ(marks.count, 0);
}

// A stored 0, 0 is no mark: what a product's six coordinates show when it is opened, and store again.
TEST(LocationMarksTest, aStoredZeroZeroIsNoMark)
{
    using Points = std::array<LocationMarks::Point, 3>;
    struct Case
    {
        const char *name;
        Points stored;
        uint8_t count;
        Points shown;
    };
    // Reading closes the gaps: 10,20 then 0,0 then 50,60 is shown as two marks, with 50,60 moved
    // to second place. Only a pair of zeros is no mark, so 0,7 and 9,0 both count.
    const Case cases[] = {
        { "three", { { { 10, 20 }, { 30, 40 }, { 50, 60 } } }, 3, { { { 10, 20 }, { 30, 40 }, { 50, 60 } } } },
        { "two", { { { 10, 20 }, { 30, 40 }, { 0, 0 } } }, 2, { { { 10, 20 }, { 30, 40 }, { 0, 0 } } } },
        { "none", { { { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 0, { { { 0, 0 }, { 0, 0 }, { 0, 0 } } } },
        { "firstAndThird", { { { 10, 20 }, { 0, 0 }, { 50, 60 } } }, 2, { { { 10, 20 }, { 50, 60 }, { 0, 0 } } } },
        { "onlyThird", { { { 0, 0 }, { 0, 0 }, { 50, 60 } } }, 1, { { { 50, 60 }, { 0, 0 }, { 0, 0 } } } },
        { "onTheEdges", { { { 0, 7 }, { 9, 0 }, { 0, 0 } } }, 2, { { { 0, 7 }, { 9, 0 }, { 0, 0 } } } },
    };
    TemporaryFolder dir;
    const std::string file = (dir.path() / "inventario.txt").string();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new file: a header of six columns and one record of 30 spaces,
        // five for each column. That blank record is what read(1) and write(1) work on.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "INVENTARIO UBI1_X-I5 UBI1_Y-I5 UBI2_X-I5 UBI2_Y-I5 UBI3_X-I5 UBI3_Y-I5\n"
            << std::string(30, ' ') << "\n";
        ProductTable table(dir.path().string());
        table.open();
        Product product = table.read(1);
        LocationMarks stored;
        // Set directly, without add, so that gaps can be stored. The count stays 0 here and the
        // points are written all the same.
        stored.points = c.stored;
        stored.write(product);
        table.write(1, product);
        LocationMarks shown;
        shown.read(table.read(1));
        EXPECT_EQ(shown.count, c.count);
        EXPECT_EQ(shown.points, c.shown);
        // Stored again, the marks come first and the places not marked stay 0, 0.
        shown.write(product);
        table.write(1, product);
        // A new object, so the points compared come from the file and not from the marks just
        // written.
        LocationMarks reread;
        reread.read(table.read(1));
        EXPECT_EQ(reread.points, c.shown);
    }
}

} // namespace
