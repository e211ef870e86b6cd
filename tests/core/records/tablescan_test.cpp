// A table's records read once as a stream: the fields and the damage of the whole table's read.
#include "core/records/category.h"
#include "core/records/datatable.h"
#include "core/records/tablescan.h"
#include "core/util/errors.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads small inventory tables through a one-pass scan and holds it to what the ordinary
// whole-table read returns for the same bytes. The fixture writes a file, then walks it in a fixed
// order: open, look up the columns, visit the records, ask for the damage. Its results come back
// as plain vectors, so they can be compared record by record with a DataTable opened on the same
// path. Damaged headers are reported as damage, while an empty or absent file throws from open.
const FieldRef kCode { "CODIGO" };
const FieldRef kStock { "CANT_ALM" };
const std::string kHeader = "INVENTARIO CODIGO-A6 CANT_ALM-N8\n";

class TableScanTest : public ::testing::Test
{
protected:
    // A table over a file of these bytes (any typed table gives its file's name alike).
    std::string write(const std::string &bytes)
    {
        const std::string file = (m_dir.path() / "tabla.txt").string();
        // Binary mode keeps the \r\n cases as written, and trunc lets the loop over files reuse
        // one path. The stream is a temporary, so it is closed before the path is returned to a
        // reader.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }
    struct Scanned
    {
        std::vector<std::string> codes;
        std::vector<std::string> stocks;
        TableDamage damage;
    };
    // Must also work on a damaged header: the columns are still looked up and the pass still runs,
    // but the callback is never called and both vectors stay empty.
    Scanned scan(const std::string &file)
    {
        TypedTable table(file);
        TableScan scan(table);
        scan.open();
        Scanned scanned;
        const TableScan::Column codes = scan.column(kCode), stocks = scan.column(kStock);
        scan.forEachRecord([&](std::string_view line) {
            // A string_view owns no bytes, so each field is copied into a string that outlives the
            // callback.
            scanned.codes.emplace_back(codes(line));
            scanned.stocks.emplace_back(stocks(line));
        });
        scanned.damage = scan.damage();
        return scanned;
    }
    TemporaryFolder m_dir;
};

TEST_F(TableScanTest, ReadsTheFieldsAndTheDamageTheWholeReadFinds)
{
    const std::vector<std::string> files = {
        kHeader + "A1       12.50\nB2        3.00\n",
        kHeader + "A1       12.50\nB2     3\n\nC3        1.00   \n", // short, empty and long lines
        kHeader + "A1        doce\n", // not a number: no damage to a report, which counts it as zero
        "INVENTARIO CODIGO-A6 CANT_ALM-N8 DESC-A4\r\nA1       12.50abcd\r\nB2\r\n",
    };
    for (const std::string &bytes : files) {
        SCOPED_TRACE(bytes);
        const std::string file = write(bytes);
        DataTable whole(file);
        whole.open();
        const Scanned scanned = scan(file);
        // Stops here on a mismatch, because the loop below indexes the vectors up to count().
        ASSERT_EQ(scanned.codes.size(), static_cast<size_t>(whole.count()));
        for (int32_t record = 1; record <= whole.count(); ++record) {
            // Records count from 1 and the vector from 0, so record 1 is compared with codes[0].
            EXPECT_EQ(scanned.codes[record - 1], whole.text(record, kCode));
            EXPECT_EQ(scanned.stocks[record - 1], whole.text(record, kStock));
        }
        const TableDamage expected = whole.damage({});
        EXPECT_EQ(scanned.damage.kind, expected.kind);
        EXPECT_EQ(scanned.damage.text, expected.text);
    }
}

TEST_F(TableScanTest, ADamagedHeaderHandsOutNoRecord)
{
    // CANT_ALM lacks the type and width that CODIGO-A6 carries; the record itself would fit the
    // sound header, 6 + 8 = 14 bytes.
    const Scanned scanned = scan(write("INVENTARIO CODIGO-A6 CANT_ALM\nA1       12.50\n"));
    EXPECT_TRUE(scanned.codes.empty());
    EXPECT_EQ(scanned.damage.kind, TableDamage::Kind::Header);
    EXPECT_NE(scanned.damage.text.find("cabecera"), std::string::npos) << scanned.damage.text;
}

TEST_F(TableScanTest, AnEmptyOrMissingFileIsAFileErrorAsTheWholeReadsIs)
{
    const std::string empty = write("");
    TypedTable table(empty);
    TableScan scan(table);
    // Only open() may throw: a throw from either constructor falls outside the expectation and
    // fails the test.
    EXPECT_THROW(scan.open(), EFileError);
    TypedTable missing((m_dir.path() / "no.txt").string());
    TableScan none(missing);
    EXPECT_THROW(none.open(), EFileError);
}

} // namespace
