// Products of inventario.txt through their typed table: every field lands in its member, writing back leaves the
// bytes as they were, and the code and the last sale are never written by the editor's write.
#include "core/records/product.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class ProductTableTest : public ::testing::Test
{
protected:
    void SetUp() override { writeFile(ReadWholeFile(ZELTRAV_FIXTURES_DIR "/inventory/inventario.txt")); }
    void writeFile(const std::string &bytes) { std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes; }
    std::string file() const { return (m_dir.path() / "inventario.txt").string(); }
    std::string folder() const { return m_dir.path().string(); }
    // The bytes of a line of the file (0 is the header).
    std::string line(int index) const
    {
        const std::string bytes = ReadWholeFile(file());
        size_t begin = 0;
        for (int i = 0; i < index; ++i)
            begin = bytes.find('\n', begin) + 1;
        return bytes.substr(begin, bytes.find('\n', begin) - begin);
    }
    TemporaryFolder m_dir;
};

TEST_F(ProductTableTest, StoredFieldsLandInTheirMembers)
{
    ProductTable table(folder());
    table.open();
    const Product p = table.read(1);
    struct Case
    {
        const char *member;
        std::string read;
        std::string stored;
    };
    const Case cases[] = {
        { "code", p.code, "MART-16OZ" },
        { "description", p.description,
            "Martillo de u\xF1"
            "a 16 oz" },
        { "cost", p.cost, "140.00" },
        { "markup1", p.markup1, "35.00" },
        { "markup2", p.markup2, "25.00" },
        { "price1", p.price1, "199.99" },
        { "price2", p.price2, "175.00" },
        { "makerCode", p.makerCode, "MU-16F" },
        { "stock", p.stock, "16.00" },
        { "minimumStock", p.minimumStock, "5.00" },
        { "expiry", p.expiry, "31-12-2027" },
        { "comment1", p.comment1, "Mango de fibra" },
        { "comment2", p.comment2, "Cabeza forjada" },
        { "comment3", p.comment3,
            "Garant\xED"
            "a 1 a\xF1"
            "o" },
        { "location", p.location, "Pasillo 3" },
        { "category", p.category, "HERRAMIENTAS" },
        { "provider1", p.provider1, "p-001" },
        { "provider2", p.provider2, "C-001" },
        { "provider3", p.provider3, "X-001" },
        { "picture", p.picture, "MARTILLO" },
        { "lastSale", p.lastSale, "01-12-2026" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.read, c.stored) << c.member;
    EXPECT_EQ(p.type, 0);
    EXPECT_TRUE(p.sellWithoutStock);
    EXPECT_TRUE(p.warnExpiry);
    EXPECT_EQ(p.location1, (LocationPoint { 10, 20 }));
    EXPECT_EQ(p.location2, (LocationPoint { 30, 40 }));
    EXPECT_EQ(p.location3, (LocationPoint { 50, 60 }));
}

// Numbers that are not there or not numbers read as 0, texts of a record or field that is not there as empty.
TEST_F(ProductTableTest, MissingAndDamagedFieldsReadAsZeroOrEmpty)
{
    writeFile("INVENTARIO CODIGO-A6 PROD_TIPO-I2 FACT_SIN_EX-I1 UBI1_X-I5 UBI1_Y-I5\n"
              "A1    x y  ab   7    \n"
              "B2     1131   12   \n");
    ProductTable table(folder());
    table.open();
    struct Case
    {
        int32_t record;
        const char *code;
        int32_t type;
        bool sellWithoutStock;
        LocationPoint location1;
    };
    const Case cases[] = {
        { 1, "A1", 0, false, { 0, 7 } },
        { 2, "B2", 1, true, { 31, 12 } },
        { 3, "", 0, false, {} }, // past the end
        { 0, "", 0, false, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const Product p = table.read(c.record);
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.sellWithoutStock, c.sellWithoutStock);
        EXPECT_EQ(p.location1, c.location1);
        EXPECT_EQ(p.description, ""); // a field the header lacks
        EXPECT_EQ(p.picture, "");
    }
}

TEST_F(ProductTableTest, WritingBackWhatWasReadKeepsEveryByte)
{
    const std::string before = ReadWholeFile(file());
    ProductTable table(folder());
    table.open();
    table.write(1, table.read(1));
    table.save();
    EXPECT_EQ(ReadWholeFile(file()), before);
}

// A number read and written back unchanged keeps its bytes (" 7" stays right-aligned), and a blank one, which
// reads as 0, stays blank: a product accepted untouched is written back byte for byte.
TEST_F(ProductTableTest, WrittenNumbersKeepTheirBytesAndBlankStaysBlank)
{
    ProductTable table(folder());
    table.open();
    for (int32_t record = 1; record <= table.count(); ++record)
        table.write(record, table.read(record));
    table.save();
    const size_t typeAt = 161, pointsAt = 319;
    struct Case
    {
        int line;
        const char *type;
        const char *points;
    };
    const Case cases[] = {
        { 1, "0 ", "10   20   30   40   50   60   " },
        { 3, "  ", "                              " },
        { 4, "-1", "                              " },
        { 5, " 7", "                              " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const std::string bytes = line(c.line);
        EXPECT_EQ(bytes.size(), 455u);
        EXPECT_EQ(bytes.substr(typeAt, 2), c.type);
        EXPECT_EQ(bytes.substr(pointsAt, 30), c.points);
    }
}

TEST_F(ProductTableTest, WriteChangesTheEditorsFieldsAndKeepsTheCodeAndLastSale)
{
    const std::string before = ReadWholeFile(file());
    ProductTable table(folder());
    table.open();
    Product p = table.read(1);
    p.code = "OTRO";
    p.lastSale = "01-01-2000";
    p.description = std::string(70, 'd'); // cut to the field's 60
    p.stock = "3.00";
    p.type = -1;
    p.sellWithoutStock = false;
    p.location2 = {};
    table.write(1, p);
    table.save();

    ProductTable reread(folder());
    reread.open();
    const Product stored = reread.read(1);
    EXPECT_EQ(stored.code, "MART-16OZ");
    EXPECT_EQ(stored.lastSale, "01-12-2026");
    EXPECT_EQ(stored.description, std::string(60, 'd'));
    EXPECT_EQ(stored.stock, "3.00");
    EXPECT_EQ(stored.type, -1);
    EXPECT_FALSE(stored.sellWithoutStock);
    EXPECT_EQ(stored.location2, LocationPoint {});
    EXPECT_EQ(stored.location3, (LocationPoint { 50, 60 }));
    EXPECT_EQ(line(1).size(), 455u);
    // The other records are untouched.
    EXPECT_EQ(ReadWholeFile(file()).substr(ReadWholeFile(file()).find(line(2))), before.substr(before.find(line(2))));
}

TEST_F(ProductTableTest, AppendedProductHasItsCodeAndNoLastSale)
{
    ProductTable table(folder());
    table.open();
    const std::string first = line(1);
    Product p = table.read(1);
    EXPECT_EQ(table.append(p), 7);
    table.save();
    // The same bytes as the product it copies, but for the last sale, which only an invoice writes.
    EXPECT_EQ(line(7), first.substr(0, first.size() - 10) + std::string(10, ' '));
}

// A new record's blanks were never a stored value: a copy of a product with blank numbers holds them as 0.
TEST_F(ProductTableTest, AnAppendedProductWritesItsZeros)
{
    ProductTable table(folder());
    table.open();
    EXPECT_EQ(table.append(table.read(3)), 7);
    table.save();
    const size_t typeAt = 161, pointsAt = 319;
    EXPECT_EQ(line(7).substr(typeAt, 2), "0 ");
    EXPECT_EQ(line(7).substr(pointsAt, 30), "0    0    0    0    0    0    ");
}

TEST_F(ProductTableTest, FindByCodeAndRemove)
{
    ProductTable table(folder());
    table.open();
    struct Case
    {
        const char *code;
        int32_t record;
    };
    const Case cases[] = { { "TORN-1/4", 3 }, { " SERV-INST ", 2 }, { "serv-inst", 0 }, { "NADA", 0 }, { "", 0 } };
    for (const Case &c : cases)
        EXPECT_EQ(table.findCode(c.code), c.record) << c.code;
    EXPECT_EQ(table.code(3), "TORN-1/4");
    EXPECT_EQ(table.code(9), "");

    const std::string third = line(3);
    ASSERT_TRUE(table.remove(2));
    EXPECT_EQ(line(2), third);
    ProductTable reread(folder());
    reread.open();
    EXPECT_EQ(reread.count(), 5);
    EXPECT_EQ(reread.findCode("SERV-INST"), 0);
}

} // namespace
