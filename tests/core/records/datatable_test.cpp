// Reading and writing records through the typed tables: no marker text reaches a caller, numbers are looked up
// by field, damage is told once per kind.
#include "core/records/category.h"
#include "core/records/datatable.h"
#include "core/records/fields.h"
#include "core/util/errors.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const FieldRef kCode { "CODIGO" };
const FieldRef kStock { "CANT_ALM" };
// None of the headers written below has this field, so it stands for a lookup that must fail
// quietly.
const FieldRef kMissing { "NOEXISTE" };

class DataTableTest : public ::testing::Test
{
protected:
    // Binary mode keeps "\n" as one byte on any platform, since the tests compare exact bytes. The
    // stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before a table opens the returned path. Truncating lets a loop reuse one file name.
    std::string write(const std::string &name, const std::string &bytes)
    {
        const std::string file = (m_dir.path() / name).string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }
    // Goes to the disk and not to the table, so a test can tell a change held in memory from one
    // already written.
    std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TemporaryFolder m_dir;
};

// A6 and N8 give a record of 6 + 8 = 14 characters before its line end. In "A1       12.50" the
// code is padded on its right and the stock on its left.
const std::string kHeader = "INVENTARIO CODIGO-A6 CANT_ALM-N8\n";
const std::string kTwoProducts = kHeader
    + "A1       12.50\n"
      "B2        3.00\n";

TEST_F(DataTableTest, FieldsOutsideTheTableReadEmptyNotAsMarkers)
{
    DataTable table(write("inventario.txt", kTwoProducts));
    table.open();
    ASSERT_EQ(table.count(), 2);
    struct Case
    {
        const char *what;
        int32_t record;
        FieldRef field;
        std::string text;
        double number;
    };
    // Records count from 1, so with two stored both 0 and 3 lie outside the table. They must read
    // as empty text and 0, just as an unknown field does in a record that exists.
    const Case cases[] = {
        { "first record", 1, kCode, "A1", 0 },
        { "a number", 2, kStock, "3.00", 3.0 },
        { "record 0", 0, kCode, "", 0 },
        { "past the end", 3, kStock, "", 0 },
        { "unknown field", 1, kMissing, "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table.text(c.record, c.field), c.text);
        // The code is text, and the 0 in its rows is a filler, so the number is compared for the
        // other fields.
        if (c.field.name != kCode.name) {
            EXPECT_DOUBLE_EQ(table.number(c.record, c.field), c.number);
        }
    }
}

TEST_F(DataTableTest, FindGivesTheFirstRecordOrZero)
{
    // The third record repeats B2 with another stock, so a result of 2 below shows that the search
    // stops at the first match.
    DataTable table(write("inventario.txt", kTwoProducts + "B2        9.00\n"));
    table.open();
    EXPECT_EQ(table.find(kCode, "B2"), 2);
    // Blanks around the wanted text do not count: " A1 " finds the stored "A1".
    EXPECT_EQ(table.find(kCode, " A1 "), 1);
    EXPECT_EQ(table.find(kCode, "C3"), 0);
    EXPECT_EQ(table.find(kMissing, "A1"), 0);

    // With no records even an empty text finds nothing, so 0 stays unambiguous as "not found".
    DataTable empty(write("vacio.txt", kHeader));
    empty.open();
    EXPECT_EQ(empty.find(kCode, ""), 0);
}

TEST_F(DataTableTest, RemoveWritesAtOnceAndDropWritesNothing)
{
    const std::string file = write("inventario.txt", kTwoProducts);
    DataTable table(file);
    table.open();
    table.dropRecord(1);
    EXPECT_EQ(table.count(), 1);
    // The records after a dropped one move up: B2 was record 2 and is now record 1. A record
    // number kept from before the drop would point at the wrong line.
    EXPECT_EQ(table.text(1, kCode), "B2");
    EXPECT_EQ(read(file), kTwoProducts);

    // The drop was never saved, so a fresh table still finds both products in the file. Removing
    // record 3 therefore fails as past the end, while removing record 1 reaches the file without a
    // call to save().
    DataTable again(file);
    again.open();
    EXPECT_FALSE(again.remove(3));
    EXPECT_TRUE(again.remove(1));
    EXPECT_EQ(read(file), kHeader + "B2        3.00\n");
}

TEST_F(DataTableTest, AppendedRecordIsWrittenAtTheEnd)
{
    const std::string file = write("inventario.txt", kTwoProducts);
    DataTable table(file);
    table.open();
    const int32_t record = table.appendRecord();
    EXPECT_EQ(record, 3);
    table.setText(record, kCode, "C3");
    // The value fills the 8 characters and its leading blanks are kept, so the new line matches
    // the right-aligned ones. A shorter text would be stored from the left.
    table.setText(record, kStock, "    1.00");
    table.setText(9, kCode, "never"); // no such record: nothing changes
    table.save();
    EXPECT_EQ(read(file), kTwoProducts + "C3        1.00\n");
}

TEST_F(DataTableTest, DamageIsTheHeaderFirstThenTheRecords)
{
    // CANT_ALM has no type and width here, so the layout of a record is unknown. open() still
    // accepts the file and reports the damage, but both ways to write, save() and
    // openForWriting(), throw.
    DataTable broken(write("roto.txt", "INVENTARIO CODIGO-A6 CANT_ALM\nA1       12.50\n"));
    broken.open();
    EXPECT_FALSE(broken.writable());
    EXPECT_EQ(broken.damage().kind, TableDamage::Kind::Header);
    EXPECT_THROW(broken.save(), EFileError);
    DataTable refused(broken.fileName());
    EXPECT_THROW(refused.openForWriting(), EFileError);

    // The header is sound and "doce" is no number in an N8 field. Damage in a record, unlike
    // damage in the header, leaves the table writable.
    DataTable records(write("danado.txt", kHeader + "A1        doce\nB2        3.00\n"));
    records.open();
    EXPECT_TRUE(records.writable());
    const TableDamage damage = records.damage();
    EXPECT_EQ(damage.kind, TableDamage::Kind::Records);
    EXPECT_NE(damage.text.find("CANT_ALM"), std::string::npos) << damage.text;
    // A list that shows only the code does not look at the stock's numbers.
    const FieldRef shown[] = { kCode };
    EXPECT_FALSE(records.damage(shown));

    DataTable clean(write("limpio.txt", kTwoProducts));
    clean.open();
    EXPECT_FALSE(clean.damage());
}

TEST_F(DataTableTest, CategoriesReadInFileOrder)
{
    write("categoria.txt", "CATEGORIAS PRODUCTO-A14\nBebidas       \nLimpieza      \n");
    // The table takes the folder and finds categoria.txt in it by itself, so the name written
    // above must match. The names come back without the padding to 14 characters.
    CategoryTable categories(m_dir.path().string());
    categories.open();
    const std::vector<Category> all = categories.readAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Bebidas");
    EXPECT_EQ(all[1].name, "Limpieza");
}

// A value that says what the field holds already leaves the bytes as stored; any other is written padded.
TEST_F(DataTableTest, AValueTheFieldHoldsAlreadyLeavesItsBytes)
{
    const std::string header = "T CODIGO-A6 CANT_ALM-N8 FECHA-D10\n";
    const auto line = [](std::string code, std::string stock, std::string date) {
        code.resize(6, ' ');
        stock.resize(8, ' ');
        date.resize(10, ' ');
        return code + stock + date + "\n";
    };
    const FieldRef date { "FECHA" };
    // Three values stored in a form that a new write would not give: a code with a leading blank,
    // a stock without decimals and a date without zeros. Any needless rewrite would show in the
    // bytes.
    const std::string odd = line(" a1", "  5", "5-3-2026");
    struct Case
    {
        std::string stored;
        FieldRef field;
        const char *value;
        std::string written;
    };
    // "Holds already" depends on the field's type. Text is compared without outer blanks but with
    // its case, so "a1" equals " a1" and "A1" does not. Numbers compare by value, so "5.00" equals
    // "  5", and dates by day, so 05-03-2026 equals 5-3-2026. Neither "abc" nor a blank stock
    // counts as holding 0, so a zero is written over them.
    const Case cases[] = {
        { odd, kCode, "a1", odd },
        { odd, kStock, "5.00", odd },
        { odd, kStock, "    5.0", odd },
        { odd, date, "05-03-2026", odd },
        { odd, kCode, "A1", line("A1", "  5", "5-3-2026") },
        { odd, kStock, "5.01", line(" a1", "5.01", "5-3-2026") },
        { odd, date, "06-03-2026", line(" a1", "  5", "06-03-2026") },
        { line("a1", "abc", ""), kStock, "0", line("a1", "0", "") },
        { line("a1", "", ""), kStock, "0.00", line("a1", "0.00", "") },
        { line("a1", "", ""), date, "", line("a1", "", "") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field.name) + " := " + c.value);
        const std::string file = write("t.txt", header + c.stored);
        DataTable table(file);
        table.open();
        table.setText(1, c.field, c.value);
        table.save();
        EXPECT_EQ(read(file), header + c.written);
    }
}

// The low table says where a damage is; the words the user reads are the records' own.
TEST(DamageText, theMessageNamesTheFileTheLineAndTheField)
{
    const int32_t kRecordWidth = 51;
    using Kind = RecordDamage::Kind;
    struct Case
    {
        RecordDamage damage;
        const char *expected;
    };
    // The members are the kind, the line, the length found, the field, its text and how many more
    // damages there are. A line of 30 characters against 51 is cut inside a field, which is named;
    // one of 53 is too long and names none. A count of 0 leaves out the closing "y ... más", and a
    // default damage gives no text. The literals are split after \xF1 because the "ad" that
    // follows would be read as more hex digits.
    const Case cases[] = {
        { { Kind::Number, 3, 0, "CANT_ALM", "sesenta", 0 },
            "El archivo inventario.txt tiene registros da\xF1"
            "ados: l\xEDnea 3, campo CANT_ALM: \xABsesenta\xBB no es un "
            "n\xFAmero" },
        { { Kind::Number, 12, 0, "PROD_TIPO", "si", 4 },
            "El archivo inventario.txt tiene registros da\xF1"
            "ados: l\xEDnea 12, campo PROD_TIPO: \xABsi\xBB no es un "
            "n\xFAmero (y 4 m\xE1s)" },
        { { Kind::Width, 3, 30, "CANT_ALM", "", 1 },
            "El archivo inventario.txt tiene registros da\xF1"
            "ados: l\xEDnea 3: tiene 30 caracteres y un registro "
            "tiene 51, se corta en el campo CANT_ALM (y 1 m\xE1s)" },
        { { Kind::Width, 4, 53, "", "", 0 },
            "El archivo inventario.txt tiene registros da\xF1"
            "ados: l\xEDnea 4: tiene 53 caracteres y un registro "
            "tiene 51" },
        { {}, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(RecordDamageText("inventario.txt", c.damage, kRecordWidth), c.expected);
    }
}

} // namespace
