// The shipped invoice template and the filling of a printed invoice.
#include "core/print/htmlprint.h"
#include "core/print/invoiceprint.h"
#include "core/records/companysettings.h"
#include "printcase.h"
#include "sampleinvoice.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

// ZELTRAV_DATA_DIR has to be a string literal supplied by the build, so the tests read the
// template from the data directory and not from a copy.
const std::string templatePath = std::string(ZELTRAV_DATA_DIR) + "/plantillas/factura.html";

// Returns a fresh page by value, so a test can fill its Lines without affecting another test.
THTMLPRINT loadedTemplate()
{
    THTMLPRINT page(templatePath);
    page.Load();
    return page;
}

// Turns the four entities back into characters, one entity after the other. "&amp;" has to come
// last: the text "&amp;lt;" then gives "&lt;", whereas decoding it first would go on to a wrong
// "<".
std::string decoded(std::string text)
{
    for (const auto &[entity, character] :
        { std::pair { "&nbsp;", " " }, { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" } }) {
        // The search resumes one past the replaced spot, so a decoded "&" is not read again as the
        // start of another entity.
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// Removes blanks at the end only; leading ones align numbers and must survive. A value of nothing
// but blanks becomes empty.
std::string rightTrimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Every anchor of the page in document order: its marker and its text as the browser shows it.
std::vector<std::pair<std::string, std::string>> anchors(const std::vector<std::string> &lines)
{
    const std::string page = joinPage(lines);
    // Matches only anchors whose sole attribute is the name and whose text contains no tag; others
    // are left out of the result.
    static const std::regex anchor(R"re(<a name="([^"]*)">([^<]*)</a>)re");
    std::vector<std::pair<std::string, std::string>> found;
    // The iterator keeps references into page and anchor, so both must be named objects that
    // outlive the loop.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), anchor); it != std::sregex_iterator(); ++it)
        found.emplace_back((*it)[1], decoded((*it)[2]));
    return found;
}

// Gives the text of the first anchor with this marker. Item markers repeat once per row, so for
// them this is the first row's cell.
std::string textOf(const std::vector<std::pair<std::string, std::string>> &found, const std::string &marker)
{
    for (const auto &[name, text] : found)
        if (name == marker)
            return text;
    // A visible text instead of an empty string, so that a missing marker cannot pass for an empty
    // value.
    return "(no anchor " + marker + ")";
}

struct Placeholder
{
    const char *table;
    const char *field;
    size_t minimum; // the longest value the field shows
};

// The table belongs to the key: DIR1 and SubTotal each occur under two tables, DIR1 with 60
// characters in one and 40 in the other.
const Placeholder placeholders[] = {
    { "factura.txt", "NRO_FACT", 8 },
    { "factura.txt", "FECHA_FACT", 10 },
    { "factura.txt", "FECHA_VENC", 10 },
    { "factura.txt", "COMPRADOR", 60 },
    { "factura.txt", "ENVIADO_A1", 60 },
    { "factura.txt", "ENVIADO_A2", 60 },
    { "factura.txt", "ENVIAR_POR", 12 },
    { "factura.txt", "TIPO_PAGO", 12 },
    { "factura.txt", "VENDEDOR", 5 },
    { "factura.txt", "OTROS", 9 },
    { "factura.txt", "SubTotal", 17 },
    { "factura.txt", "DESCUENTO", 17 },
    { "factura.txt", "IMPUESTO", 17 },
    { "factura.txt", "TOTAL", 17 },
    { "factura.txt", "COMENTA1", 30 },
    { "factura.txt", "COMENTA2", 30 },
    { "factura.txt", "COMENTA3", 30 },
    { "factura.txt", "CAJA_PAGO", 17 },
    { "factura.txt", "Saldo", 17 },
    { "factura.txt", "COD_COMPRADOR", 14 },
    { "factura.txt", "DIR1", 60 },
    { "factura.txt", "DIR2", 60 },
    { "conf.txt", "NOMBRE", 60 },
    { "conf.txt", "SLOGAN", 30 },
    { "conf.txt", "DIR1", 40 },
    { "conf.txt", "CIUDAD", 40 },
    { "conf.txt", "TEL", 40 },
    { "conf.txt", "EMAIL", 60 },
    { "items.txt", "ITEM", 14 },
    { "items.txt", "DESC", 60 },
    { "items.txt", "CANTIDAD", 9 },
    { "items.txt", "PRECIO", 17 },
    { "items.txt", "SubTotal", 17 },
};

class InvoiceTemplatePlaceholder : public testing::TestWithParam<Placeholder>
{
};

// Each marker is in the template once, and its placeholder holds the longest value of its field.
TEST_P(InvoiceTemplatePlaceholder, isThereOnceAndLongEnough)
{
    const Placeholder &p = GetParam();
    const std::string marker = std::string("zeltrav01_") + p.table + "_" + p.field;
    THTMLPRINT page = loadedTemplate();
    const std::string text = joinPage(page.Lines);
    // The closing quote and bracket keep a longer marker that begins with the same text from being
    // counted.
    const std::string attribute = "name=\"" + marker + "\">";
    const size_t first = text.find(attribute);
    ASSERT_NE(first, std::string::npos) << marker;
    EXPECT_EQ(text.find(attribute, first + 1), std::string::npos) << marker << " twice";

    page.TableName = p.table;
    // At 200 characters the value exceeds every minimum in the list (60 at most), so a short
    // result comes from the placeholder and not from the value. A "W" needs no entity, so decoding
    // leaves the length alone.
    const std::string longValue(200, 'W');
    if (std::string(p.table) == "items.txt")
        page.FillCell(longValue, p.field, 1);
    else
        page.FillField(longValue, p.field);
    EXPECT_GE(textOf(anchors(page.Lines), marker).size(), p.minimum) << marker;
}

// Test names may hold only letters, digits and underscores, hence "factura_txt_DIR1". The table in
// the name keeps it apart from "conf_txt_DIR1".
INSTANTIATE_TEST_SUITE_P(Markers, InvoiceTemplatePlaceholder, testing::ValuesIn(placeholders), [](const auto &info) {
    std::string name = std::string(info.param.table) + "_" + info.param.field;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

TEST(InvoiceTemplate, followsTheTemplateRules)
{
    const THTMLPRINT page = loadedTemplate();
    ASSERT_FALSE(page.Lines.empty());
    EXPECT_FALSE(page.Lines.front().empty());
    for (size_t i = 0; i < page.Lines.size(); ++i)
        EXPECT_FALSE(page.Lines[i].empty()) << "empty line " << i + 1;
    const std::string text = joinPage(page.Lines);
    EXPECT_NE(text.find("charset=ISO-8859-1"), std::string::npos);
    EXPECT_NE(text.find("size: A4"), std::string::npos);
    EXPECT_NE(text.find("Descripci\xF3n"), std::string::npos) << "accents are ISO 8859-1 bytes";
    EXPECT_EQ(text.find("\xC3\xB3"), std::string::npos) << "no UTF-8";
    // This marker ends right after the table name, with no field; it must stand ahead of the table
    // body.
    EXPECT_LT(text.find("zeltrav01_items.txt\">"), text.find("<tbody>"));
    EXPECT_LT(text.rfind("zeltrav01_"), text.find("</body>"));
}

class InvoicePageTest : public testing::TestWithParam<int>
{
};

TEST_P(InvoicePageTest, showsEveryValueInItsPlace)
{
    const int lineCount = GetParam();
    const InvoicePrintValues values = sampleInvoice(lineCount);
    THTMLPRINT page = loadedTemplate();
    FillInvoicePage(page, values);
    const auto found = anchors(page.Lines);

    // Each marker carries a pointer to its header member, so one loop compares them all. Only the
    // expected side is trimmed: the page itself must not show trailing blanks.
    for (const InvoicePrintMarker &marker : InvoicePrintMarkers)
        EXPECT_EQ(textOf(found, "zeltrav01_factura.txt_" + std::string(marker.name)),
            rightTrimmed(values.header.*marker.value))
            << marker.name;
    for (const auto &[field, value] : values.company)
        EXPECT_EQ(textOf(found, "zeltrav01_conf.txt_" + field), value) << field;

    // The line cells, row after row in the lines' order.
    std::vector<std::string> cells;
    // The prefix ends in an underscore, which leaves out the marker of the table itself.
    for (const auto &[name, text] : found)
        if (name.rfind("zeltrav01_items.txt_", 0) == 0)
            cells.push_back(text);
    std::vector<std::string> expected;
    for (int row = 1; row <= lineCount; ++row)
        for (const std::string &cell : printedCells(values.lines[row - 1]))
            expected.push_back(rightTrimmed(cell));
    // Comparing whole lists also catches an extra, missing or swapped cell, which lookups by
    // marker would not see.
    EXPECT_EQ(cells, expected);
}

// One line needs just a single row, while 3 and 40 need the row repeated.
INSTANTIATE_TEST_SUITE_P(Lines, InvoicePageTest, testing::Values(1, 3, 40));

TEST(InvoicePage, quantityKeepsItsLeadingBlanks)
{
    InvoicePrintValues values = sampleInvoice(1);
    // Width 9 puts five blanks before "2.00". Browsers collapse runs of plain blanks, so the page
    // alternates them: blank, &nbsp;, blank, &nbsp;, blank.
    values.lines[0].quantity = fixed2(2, 9);
    THTMLPRINT page = loadedTemplate();
    FillInvoicePage(page, values);
    EXPECT_NE(joinPage(page.Lines).find("\"zeltrav01_items.txt_CANTIDAD\"> &nbsp; &nbsp; 2.00</a>"), std::string::npos);
}

// Only the company details whose flag is set are filled; the others keep their blank placeholder.
TEST(InvoicePage, companyDetailsFollowTheirFlags)
{
    TemporaryFolder dir;
    // The settings are opened from a copy named conf.txt in a scratch folder, which leaves the
    // fixture untouched.
    std::filesystem::copy_file(
        std::string(ZELTRAV_FIXTURES_DIR) + "/print/conf_impresion.txt", dir.path() / "conf.txt");
    CompanySettingsTable conf(dir.path().string());
    conf.open();
    ASSERT_TRUE(conf.writable());
    InvoicePrintValues values = sampleInvoice(1);
    values.company = conf.read().printedDetails();
    // SLOGAN and CIUDAD are absent from the list because their flags are clear. The name is split
    // after \xED since a hex escape would otherwise swallow the following "a" as another digit.
    EXPECT_EQ(values.company,
        (std::vector<std::pair<std::string, std::string>> { { "NOMBRE",
                                                                "Ferreter\xED"
                                                                "a y Papeler\xED"
                                                                "a La Llave Dorada" },
            { "DIR1", "Av. Ju\xE1rez Norte 147, Col. Centro" }, { "TEL", "Tel. (442) 212-4580" },
            { "EMAIL", "ventas@llavedorada.com.mx" } }));

    values.companyTable = "conf.txt";
    THTMLPRINT page = loadedTemplate();
    FillInvoicePage(page, values);
    const auto found = anchors(page.Lines);
    EXPECT_EQ(textOf(found, "zeltrav01_conf.txt_NOMBRE"),
        "Ferreter\xED"
        "a y Papeler\xED"
        "a La Llave Dorada");
    // An unfilled placeholder decodes to blanks over its full width, here 30 and below 40, the
    // same widths the placeholder list asks for.
    EXPECT_EQ(textOf(found, "zeltrav01_conf.txt_SLOGAN"), std::string(30, ' '));
    EXPECT_EQ(textOf(found, "zeltrav01_conf.txt_CIUDAD"), std::string(40, ' '));
}

} // namespace
