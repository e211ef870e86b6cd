// The data tree that ships with the program: every table opens, holds whole values, keeps its fixed
// record width, is ISO 8859-1, and the sample business is consistent across its files.

#include "core/store/datafiles.h"
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "core/util/dates.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Test names and failure messages show the file, not the bytes of the parameter.
void PrintTo(const DataFile &file, std::ostream *out)
{
    *out << file.fileName;
}

namespace {

const std::string DataDir = ZELTRAV_DATA_DIR;

std::string dataPath(std::string_view name)
{
    return DataDir + "/" + std::string(name);
}

std::unique_ptr<TTXTDB> openTable(std::string_view name)
{
    auto table = std::make_unique<TTXTDB>(dataPath(name));
    // EXPECT, as an ASSERT needs a function returning void. A table that fails to open is reported
    // and still returned, so the caller goes on with it.
    EXPECT_EQ(table->Open(), 0) << name;
    return table;
}

// Calls check(record number) with Current on each record of the table.
template <typename Check> void forEachRecord(TTXTDB &table, Check check)
{
    // Records count from 1 up to and including recordCount. An empty table gives no call, so a
    // test that needs records must check the count itself.
    for (int32_t n = 1; n <= table.recordCount(); ++n) {
        table.setCurrent(n);
        check(n);
    }
}

// The first place where the bytes hold a UTF-8 multi-byte sequence, or npos.
size_t utf8SequenceAt(const std::string &bytes)
{
    // Writing the bound as i + 1 copes with an empty string, where size() - 1 would wrap to a huge
    // number.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        // An o with acute accent before n is F3 6E in ISO 8859-1 and passes; in UTF-8 the letter
        // is C3 B3 and is reported.
        if (lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF)
            return i;
    }
    return std::string::npos;
}

// C1 control bytes never stand for a character in ISO 8859-1 text.
size_t controlByteAt(const std::string &bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast, a letter such as F3 would be negative where char is signed and count
        // as below 0x20. LF and tab pass, CR does not.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F || (c >= 0x80 && c <= 0x9F))
            return i;
    }
    return std::string::npos;
}

std::string fileParamName(const testing::TestParamInfo<DataFile> &info)
{
    // gtest takes only letters, digits and underscores in a parameter name, so items.txt becomes
    // items_txt.
    std::string name(info.param.fileName);
    for (char &c : name)
        if (c == '.')
            c = '_';
    return name;
}

// ------------------------------------------------------------------------------------------------
// Every table, the same checks.

class ShippedTable : public testing::TestWithParam<DataFile>
{
};

// The loop checks the fields that kDataFiles lists, and the count then catches a column the file
// has beyond them. A new column therefore has to be added in both places.
TEST_P(ShippedTable, everyFieldExistsWideEnoughForItsLongestValue)
{
    const DataFile &file = GetParam();
    auto table = openTable(file.fileName);
    for (const DataField &field : file.fields)
        EXPECT_GE(table->FieldWidth(field.name), field.longest) << file.fileName << " " << field.name;
    EXPECT_EQ(table->fieldNames().size(), file.fields.size()) << file.fileName << ": fields the program never uses";
}

TEST_P(ShippedTable, headerUsesSingleSpacesAndRecordsHaveTheRecordWidth)
{
    const DataFile &file = GetParam();
    const std::string bytes = ReadWholeFile(dataPath(file.fileName));
    ASSERT_FALSE(bytes.empty());
    // getline gives the same last line with or without its LF, so the closing LF has to be checked
    // on the raw bytes.
    EXPECT_EQ(bytes.back(), '\n') << "the last line ends with LF";
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "LF line ends only";

    auto table = openTable(file.fileName);
    EXPECT_GT(table->recordCount(), 0) << "the sample business fills every table";
    std::istringstream lines(bytes);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header.find("  "), std::string::npos) << header;
    EXPECT_NE(header.back(), ' ');

    // Starts at 1 for the header already read: a header and 3 records end at 4, and 4 - 1 is the
    // record count. Widths are compared without the LF, which getline drops.
    int32_t lineNumber = 1;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        EXPECT_EQ(static_cast<int32_t>(line.size()), table->recordWidth()) << file.fileName << " line " << lineNumber;
    }
    EXPECT_EQ(lineNumber - 1, table->recordCount());
}

TEST_P(ShippedTable, isIso88591)
{
    const DataFile &file = GetParam();
    const std::string bytes = ReadWholeFile(dataPath(file.fileName));
    EXPECT_EQ(utf8SequenceAt(bytes), std::string::npos) << file.fileName << " holds UTF-8";
    EXPECT_EQ(controlByteAt(bytes), std::string::npos) << file.fileName;
}

// Each entry of kDataFiles gets its own run of the three tests, so a new table is covered once it
// is listed there.
INSTANTIATE_TEST_SUITE_P(DataFiles, ShippedTable, testing::ValuesIn(kDataFiles), fileParamName);

// ------------------------------------------------------------------------------------------------
// Dates and codes, as the windows write them.

struct DateField
{
    std::string_view fileName;
    std::string_view field;
};

class ShippedDates : public testing::TestWithParam<DateField>
{
};

TEST_P(ShippedDates, areEmptyOrDayMonthYear)
{
    const DateField &param = GetParam();
    auto table = openTable(param.fileName);
    forEachRecord(*table, [&](int32_t n) {
        const std::string text = table->GetField(param.field);
        if (text.empty())
            return;
        TDate date = 0;
        ASSERT_TRUE(TryStrToDate(text, date)) << param.field << " of record " << n << ": " << text;
        // Writing the date back must give the same text, so a spelling that parses but is not the
        // one DateToStr writes fails too.
        EXPECT_EQ(DateToStr(date), text) << param.field << " of record " << n;
    });
}

INSTANTIATE_TEST_SUITE_P(DataFiles, ShippedDates,
    testing::Values(DateField { kClientesFile, "FECHAC" }, DateField { kInventarioFile, "F_EXP" },
        DateField { kInventarioFile, "ULT_VEN" }, DateField { kFacturaFile, "FECHA_FACT" },
        DateField { kFacturaFile, "FECHA_VENC" }),
    [](const testing::TestParamInfo<DateField> &info) {
        // Test names must be unique and two of the files appear twice, so the field is part of the
        // name.
        return std::string(info.param.fileName.substr(0, info.param.fileName.find('.'))) + "_"
            + std::string(info.param.field);
    });

// 0xD1 is the capital N with tilde in ISO 8859-1. AB-12 passes; ab-12, AB 12 and an empty code do
// not.
bool isCodeText(const std::string &code)
{
    if (code.empty())
        return false;
    for (char c : code) {
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && std::string_view("()*+-/_\xD1").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

class ShippedCodes : public testing::TestWithParam<std::string_view>
{
};

TEST_P(ShippedCodes, areUniqueUpperCaseCodeTexts)
{
    auto table = openTable(GetParam());
    // The set lives for one table, so a client and a product may share a code, but two records of
    // the same file may not.
    std::set<std::string> seen;
    forEachRecord(*table, [&](int32_t n) {
        const std::string code = table->GetField("CODIGO");
        EXPECT_TRUE(isCodeText(code)) << "record " << n << ": " << code;
        EXPECT_TRUE(seen.insert(code).second) << "duplicate " << code;
    });
}

INSTANTIATE_TEST_SUITE_P(DataFiles, ShippedCodes, testing::Values(kClientesFile, kInventarioFile),
    [](const testing::TestParamInfo<std::string_view> &info) {
        return std::string(info.param.substr(0, info.param.find('.')));
    });

// ------------------------------------------------------------------------------------------------
// The settings.

TEST(ShippedConf, holdsExactlyOneRecordThatNeedsNoLogoFile)
{
    auto conf = openTable(kConfFile);
    // The reads below make no setCurrent, so they rely on Open leaving the single record current.
    ASSERT_EQ(conf->recordCount(), 1);
    EXPECT_FALSE(conf->GetField("NOMBRE").empty());
    EXPECT_FALSE(conf->GetField("NAVEGADOR").empty());
    for (std::string_view flag : { "PNOMBRE", "PSLOGAN", "PDIR1", "PCIUDAD", "PTEL", "PEMAIL" })
        EXPECT_EQ(conf->GetFieldInt(flag), 1) << flag;
    // The program's directory is not known before installation, so no logo path can ship.
    EXPECT_EQ(conf->GetFieldInt("PLOGO"), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dataPath("logo_empresa.xpm")));
}

// ------------------------------------------------------------------------------------------------
// The inventory shows every case the invoice editor warns about.

const TDate SampleDay = EncodeDate(2026, 12, 15);

TEST(ShippedInventory, holdsLowStockExpiredAndServiceProducts)
{
    auto inventory = openTable(kInventarioFile);
    int lowStock = 0, outOfStock = 0, expired = 0, services = 0;
    // A service returns early and takes no part in the stock and expiry counts. Another product
    // can count twice, once for its stock and once for its expiry.
    forEachRecord(*inventory, [&](int32_t) {
        if (inventory->GetFieldInt("PROD_TIPO") == 1) {
            ++services;
            EXPECT_NE(inventory->GetFieldInt("FACT_SIN_EX"), 0) << "a service is sold without stock";
            return;
        }
        const double stock = inventory->GetFieldFloat("CANT_ALM");
        // With a minimum of 5, a stock of 0 is out, 5 is low and 6 is neither. Without this test
        // first, 0 would count as low.
        if (stock <= 0)
            ++outOfStock;
        else if (stock <= inventory->GetFieldFloat("CANT_MINI"))
            ++lowStock;
        const std::string expiry = inventory->GetField("F_EXP");
        // The test for empty text comes before StrToDate, which needs a date to convert. Comparing
        // with the fixed SampleDay keeps the result the same whatever day the test runs; expiry on
        // SampleDay itself does not count.
        if (inventory->GetFieldInt("AVISAR_F_E") != 0 && !expiry.empty() && StrToDate(expiry) < SampleDay)
            ++expired;
    });
    EXPECT_GE(inventory->recordCount(), 20);
    EXPECT_GE(lowStock, 1);
    EXPECT_GE(outOfStock, 1);
    EXPECT_GE(expired, 1);
    EXPECT_EQ(services, 1);
}

// The number of columns and rows of an XPM file, from its values line.
std::pair<int, int> xpmSize(const std::string &fileName)
{
    std::istringstream lines(ReadWholeFile(fileName));
    for (std::string line; std::getline(lines, line);) {
        // The comment and declaration lines at the top do not begin with a quote and are skipped.
        // The values line starts with columns and rows, so a quote followed by 320 200 16 1 gives
        // 320 and 200. A file without such a line gives 0 and 0, which the callers refuse.
        if (line.empty() || line[0] != '"')
            continue;
        int columns = 0, rows = 0;
        if (std::sscanf(line.c_str(), "\"%d %d", &columns, &rows) == 2)
            return { columns, rows };
    }
    return { 0, 0 };
}

TEST(ShippedInventory, picturesAndLocationMarksExist)
{
    const auto [planWidth, planHeight] = xpmSize(dataPath(kLocationPictureFile));
    ASSERT_GT(planWidth, 0);
    ASSERT_GT(planHeight, 0);

    auto inventory = openTable(kInventarioFile);
    forEachRecord(*inventory, [&](int32_t n) {
        const std::string picture = inventory->GetField("IMAGEN");
        const std::string pictureFile = dataPath(kImagesDir) + "/" + picture + ".xpm";
        EXPECT_TRUE(std::filesystem::is_regular_file(pictureFile)) << "record " << n << ": " << picture;
        EXPECT_GT(xpmSize(pictureFile).first, 0) << pictureFile;
        for (int mark = 1; mark <= 3; ++mark) {
            const std::string i = std::to_string(mark);
            // On a plan 300 wide, x may be 0 to 295: 295 + 4 is 299 and passes, 296 + 4 is 300 and
            // fails.
            const int32_t x = inventory->GetFieldInt("UBI" + i + "_X");
            const int32_t y = inventory->GetFieldInt("UBI" + i + "_Y");
            // The mark is a 4-pixel square whose top-left corner is the point.
            EXPECT_TRUE(x >= 0 && x + 4 < planWidth && y >= 0 && y + 4 < planHeight)
                << "record " << n << " mark " << mark << ": " << x << ", " << y;
        }
    });
}

// An empty category takes every record, and that test comes first so that a table without a
// CATEGORIA field is not asked for one. The set drops duplicates, so its size counts distinct
// values. The table opened here is its own, which leaves the caller's current record where it was.
std::set<std::string> valuesOf(std::string_view fileName, std::string_view field, std::string_view category = {})
{
    auto table = openTable(fileName);
    std::set<std::string> values;
    forEachRecord(*table, [&](int32_t) {
        if (category.empty() || table->GetField("CATEGORIA") == category)
            values.insert(table->GetField(field));
    });
    return values;
}

TEST(ShippedInventory, categoriesAndProvidersComeFromTheirTables)
{
    const auto categories = valuesOf(kCategoriaFile, "PRODUCTO");
    const auto providers = valuesOf(kClientesFile, "CODIGO", "Proveedor");
    EXPECT_EQ(providers.size(), 3u);
    EXPECT_GE(valuesOf(kClientesFile, "CODIGO", "Cliente").size(), 12u);

    auto inventory = openTable(kInventarioFile);
    forEachRecord(*inventory, [&](int32_t n) {
        // A category has no placeholder that passes, as a provider slot has: it must stand in the
        // category table.
        EXPECT_TRUE(categories.count(inventory->GetField("COD_CATEG"))) << "record " << n;
        for (std::string_view slot : { "PROVEEDOR1", "PROVEEDOR2", "PROVEEDOR3" }) {
            const std::string code = inventory->GetField(slot);
            // "Seleccione" is what the product editor stores for a slot left unchosen.
            EXPECT_TRUE(code == "Seleccione" || providers.count(code)) << "record " << n << " " << slot << ": " << code;
        }
    });
}

// ------------------------------------------------------------------------------------------------
// The sample invoice.

// The untrimmed bytes of a field of the current record, as they stand in the file.
std::string rawField(const TTXTDB &table, std::string_view name)
{
    // The column is the sum of the widths before the field: with 8, 14 and 30, the third field
    // starts at 22. lines() is indexed by the record number, which starts at 1, so entry 0 is not
    // a record. An unknown name gives an empty string.
    size_t column = 0;
    for (size_t i = 0; i < table.fieldNames().size(); ++i) {
        const size_t width = std::stoul(table.fieldWidths()[i]);
        if (table.fieldNames()[i] == name)
            return table.lines().at(static_cast<size_t>(table.current())).substr(column, width);
        column += width;
    }
    return {};
}

struct InvoiceLine
{
    std::string item;
    double amount;
};

std::map<std::string, std::vector<InvoiceLine>> invoiceLines()
{
    auto items = openTable(kItemsFile);
    std::map<std::string, std::vector<InvoiceLine>> lines;
    // Numbers A, A, B pass, while A, A, B, A fails at the fourth record: it differs from the
    // previous one but already has lines. The test has to run before lines[number], which creates
    // the entry.
    std::string previous;
    forEachRecord(*items, [&](int32_t n) {
        const std::string number = items->GetField("NRO_FACT");
        // The invoice editor reads one run of consecutive lines per invoice.
        EXPECT_TRUE(number == previous || !lines.count(number)) << "record " << n << " splits invoice " << number;
        previous = number;
        lines[number].push_back({ items->GetField("ITEM"),
            ParseAmount(items->GetField("CANTIDAD")) * ParseAmount(items->GetField("PRECIO")) });
    });
    return lines;
}

// std::round takes halves away from zero, so a negative discount rounds like a positive one:
// -12.346 gives -12.35 and 12.346 gives 12.35.
double cents(double value)
{
    return std::round(value * 100) / 100;
}

TEST(ShippedInvoices, linesBelongToInvoicesAndProducts)
{
    const auto numbers = valuesOf(kFacturaFile, "NRO_FACT");
    const auto products = valuesOf(kInventarioFile, "CODIGO");
    // This finds lines without an invoice; the reverse, an invoice without lines, is caught by the
    // ASSERT in the next test.
    for (const auto &[number, lines] : invoiceLines()) {
        EXPECT_TRUE(numbers.count(number)) << "lines of a missing invoice " << number;
        for (const InvoiceLine &line : lines)
            EXPECT_TRUE(products.count(line.item)) << number << ": " << line.item;
    }

    auto items = openTable(kItemsFile);
    forEachRecord(*items, [&](int32_t n) {
        // Quantity and price as the invoice grid writes them: two decimals, right-aligned in 9 and 17.
        for (const auto &[field, width] :
            { std::pair<std::string_view, int32_t> { "CANTIDAD", 9 }, { "PRECIO", 17 } }) {
            // The field may be wider than the number in it, so only the first 9 or 17 bytes are
            // compared. Formatting them again must change nothing, which checks decimals and
            // padding in one step.
            const std::string stored = rawField(*items, field).substr(0, static_cast<size_t>(width));
            EXPECT_EQ(stored, FormatAmount(stored, width, 2)) << "record " << n << " " << field;
        }
    });
}

TEST(ShippedInvoices, totalFollowsFromLinesOthersDiscountAndTax)
{
    const auto lines = invoiceLines();
    const auto clients = valuesOf(kClientesFile, "CODIGO", "Cliente");
    auto invoices = openTable(kFacturaFile);
    forEachRecord(*invoices, [&](int32_t n) {
        const std::string number = invoices->GetField("NRO_FACT");
        EXPECT_EQ(number.size(), 8u);
        EXPECT_TRUE(clients.count(invoices->GetField("COMPRADOR"))) << number;
        ASSERT_TRUE(lines.count(number)) << number;

        // As the invoice editor computes it: sub-total = lines + other charges; discount and tax
        // are percentages of the sub-total, each rounded to cents.
        double subTotal = invoices->GetFieldFloat("OTROS");
        for (const InvoiceLine &line : lines.at(number))
            subTotal += line.amount;
        // Lines of 100 and 50 with OTROS 10 give a sub-total of 160. DESCUENTO 10 then gives -16
        // and IMPUESTO 16 gives 25.60, so the total is 169.60. The discount carries its own minus
        // sign, which is why it is added below, and it does not lower the base of the tax.
        const double discount = cents(-subTotal * invoices->GetFieldFloat("DESCUENTO") / 100);
        const double tax = cents(subTotal * invoices->GetFieldFloat("IMPUESTO") / 100);
        // Compared as text, so the stored total must match in its format as well as its value.
        EXPECT_EQ(invoices->GetField("TOTAL"), FormatAmount(FloatToText(subTotal + discount + tax), 0, 2))
            << "record " << n;
    });
}

// ------------------------------------------------------------------------------------------------
// The help document opens at every window's anchor.

TEST(ShippedHelp, isIso88591WithAnAnchorForEveryWindow)
{
    const std::string html = ReadWholeFile(dataPath(kHelpFile));
    EXPECT_EQ(utf8SequenceAt(html), std::string::npos);
    EXPECT_NE(html.find("charset=\"ISO-8859-1\""), std::string::npos);
    for (std::string_view anchor : { "3.1._La_ventana_de_configuraciones", "4._Opciones_basicas",
             "5._Creando_un_cliente_o_proveedor_nuevo", "6._Creando_un_producto_nuevo", "7._Creando_una_factura" }) {
        // The quotes make the match exact, so a longer anchor that begins the same does not pass.
        // Both the id and the name form are required.
        EXPECT_NE(html.find("id=\"" + std::string(anchor) + "\""), std::string::npos) << anchor;
        EXPECT_NE(html.find("name=\"" + std::string(anchor) + "\""), std::string::npos) << anchor;
    }
}

TEST(ShippedTree, holdsTheFoldersThePrintAndTheEditorsUse)
{
    // A plain file of that name does not pass, and one missing folder does not stop the check of
    // the others.
    for (std::string_view dir : { "ayuda", "plantillas", "temp", "images" })
        EXPECT_TRUE(std::filesystem::is_directory(dataPath(dir))) << dir;
}

} // namespace
