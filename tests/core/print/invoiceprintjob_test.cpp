// The print job: from the values the editor shows after a save to the page in temp/ and the browser's
// argument list, and every way it can fail without leaving a page behind.
#include "core/print/invoiceprintjob.h"
#include "core/store/txtdb.h"
#include "core/util/errors.h"
#include "printfiles.h"
#include "sampleinvoice.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

const fs::path shippedData = ZELTRAV_DATA_DIR;

// A program directory as the print needs it: the shipped template and conf.txt, an empty temp/.
class PrintDir
{
public:
    explicit PrintDir(const std::string &name = "programa")
        : m_path(m_scratch.path() / name)
    {
        fs::create_directories(m_path / "plantillas");
        fs::create_directories(m_path / "temp");
        fs::copy_file(shippedData / "plantillas" / "factura.html", m_path / "plantillas" / "factura.html");
        fs::copy_file(shippedData / "conf.txt", m_path / "conf.txt");
    }
    const fs::path &path() const { return m_path; }
    fs::path page() const { return m_path / "temp" / "print_factura.html"; }

    // Changes fields of conf.txt's record.
    void setConf(const std::vector<std::pair<std::string, std::string>> &fields) const
    {
        TTXTDB conf((m_path / "conf.txt").string());
        ASSERT_EQ(conf.Open(), 0);
        conf.setCurrent(1);
        for (const auto &[name, value] : fields)
            conf.SetField(name, value);
        conf.Save();
    }
    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    InvoicePrintJob print(const InvoicePrintValues &values) const { return PrintInvoicePage(values, m_path.string()); }

private:
    TemporaryFolder m_scratch;
    fs::path m_path;
};

std::vector<std::string> filesIn(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct CommandCase
{
    const char *name;
    std::string folder; // the program directory's own name
    std::string navegador;
    std::string parametros;
    std::vector<std::string> words; // the browser's words before the page
};

class PrintCommandTest : public testing::TestWithParam<CommandCase>
{
};

// The page goes last as one word of its own, the absolute path without a scheme, whatever the folder's name.
TEST_P(PrintCommandTest, browserGetsItsWordsThenThePage)
{
    const CommandCase &c = GetParam();
    PrintDir dir(c.folder);
    dir.setConf({ { "NAVEGADOR", c.navegador }, { "PARAMETROS", c.parametros } });
    const InvoicePrintJob job = dir.print(sampleInvoice(2));

    std::vector<std::string> expected = c.words;
    expected.push_back(dir.page().string());
    EXPECT_EQ(job.browser, expected);
    EXPECT_EQ(job.page, dir.page().string());
    EXPECT_NE(ReadWholeFile(dir.page()).find("00000137"), std::string::npos);
}

const CommandCase commandCases[] = {
    { "NoParameters", "programa", "/usr/bin/chromium", "", { "/usr/bin/chromium" } },
    { "BareName", "programa", "firefox", "", { "firefox" } },
    { "QuotedWords", "programa", "/usr/bin/chromium",
        "--new-window \"--user-data-dir=/tmp/perfil de caja\" 'modo  claro'",
        { "/usr/bin/chromium", "--new-window", "--user-data-dir=/tmp/perfil de caja", "modo  claro" } },
    { "BlankInProgramDir", "mi programa", "/usr/bin/chromium", "", { "/usr/bin/chromium" } },
    { "QuotesInProgramDir", "caja \"2\" 'b'", "/usr/bin/chromium", "--incognito",
        { "/usr/bin/chromium", "--incognito" } },
    { "QuotedBrowserPath", "programa", "\"/opt/mi navegador/nav\"", "-p", { "/opt/mi navegador/nav", "-p" } },
};
INSTANTIATE_TEST_SUITE_P(Settings, PrintCommandTest, testing::ValuesIn(commandCases),
    [](const auto &info) { return std::string(info.param.name); });

// A directory whose system name is not the text the launcher takes: the file goes where the system says,
// the browser gets the text.
TEST(PrintInvoicePage, pageArgumentUsesTheDirectoryAsText)
{
    PrintDir dir;
    const InvoicePrintJob job = PrintInvoicePage(sampleInvoice(1), dir.path().string(), "/datos/caj\xF3n");
    EXPECT_EQ(job.browser.back(), "/datos/caj\xF3n/temp/print_factura.html");
    EXPECT_EQ(job.page, dir.page().string());
    EXPECT_TRUE(fs::exists(dir.page()));
}

TEST(PrintInvoicePage, programDirectoryMustBeAbsolute)
{
    EXPECT_THROW(PrintInvoicePage(sampleInvoice(1), "programa"), std::invalid_argument);
}

class PrintLinesTest : public testing::TestWithParam<int>
{
};

// One line leaves the template's row alone; three lines repeat it twice; each row gets its line in order.
TEST_P(PrintLinesTest, pageHoldsOneRowPerLine)
{
    const int lineCount = GetParam();
    PrintDir dir;
    const InvoicePrintValues values = sampleInvoice(lineCount);
    dir.print(values);
    const std::string page = ReadWholeFile(dir.page());

    EXPECT_EQ(occurrences(page, "name=\"zeltrav01_items.txt_ITEM\""), static_cast<size_t>(lineCount));
    size_t from = 0;
    for (int row = 1; row <= lineCount; ++row) {
        const std::string code = ">" + values.lines[row - 1].code + "</a>";
        const size_t at = page.find(code, from);
        ASSERT_NE(at, std::string::npos) << "row " << row << " missing or out of order";
        from = at + 1;
    }
    EXPECT_EQ(occurrences(page, "<tr"), occurrences(page, "</tr>"));
}

INSTANTIATE_TEST_SUITE_P(Lines, PrintLinesTest, testing::Values(1, 3));

// The company details come from conf.txt: those whose flag is set replace their placeholder, the others
// keep it. conf.txt is named by its path, yet its markers are those of "conf.txt".
TEST(PrintInvoicePage, companyDetailsFollowTheirFlags)
{
    PrintDir dir;
    dir.setConf({ { "PNOMBRE", "1" }, { "PSLOGAN", "0" }, { "PDIR1", "1" }, { "PCIUDAD", "0" }, { "PTEL", "1" },
        { "PEMAIL", "0" }, { "TEL", "Tel. (442) 212-4580" } });
    dir.print(sampleInvoice(1));
    const std::string page = ReadWholeFile(dir.page());

    TTXTDB conf((dir.path() / "conf.txt").string());
    conf.Open();
    for (const auto &[field, shown] : std::vector<std::pair<std::string, bool>> { { "NOMBRE", true },
             { "SLOGAN", false }, { "DIR1", true }, { "CIUDAD", false }, { "TEL", true }, { "EMAIL", false } }) {
        const std::string filled = "name=\"zeltrav01_conf.txt_" + field + "\">" + conf.GetField(field) + "</a>";
        EXPECT_EQ(page.find(filled) != std::string::npos, shown) << field;
    }
    EXPECT_NE(page.find("name=\"zeltrav01_conf.txt_SLOGAN\">&nbsp;&nbsp;&nbsp;"), std::string::npos);
}

// A template that lacks a marker prints without that value and says nothing.
TEST(PrintInvoicePage, missingMarkerLeavesItsValueOut)
{
    PrintDir dir;
    std::string page = ReadWholeFile(dir.path() / "plantillas" / "factura.html");
    for (const std::string marker : { "zeltrav01_factura.txt_VENDEDOR", "zeltrav01_conf.txt_SLOGAN" }) {
        const size_t at = page.find(marker);
        ASSERT_NE(at, std::string::npos);
        page.replace(at, marker.size(), "sin_marca");
    }
    dir.write("plantillas/factura.html", page);
    InvoicePrintValues values = sampleInvoice(1);
    dir.print(values);
    const std::string printed = ReadWholeFile(dir.page());
    EXPECT_EQ(printed.find(">JMR<"), std::string::npos);
    EXPECT_EQ(printed.find(">Todo para su obra"), std::string::npos);
    EXPECT_NE(printed.find(">00000137<"), std::string::npos);
}

// The page as the browser prints it, from a program directory with a blank in its name opened the way the
// browser gets it: the invoice number, the buyer, every line, the totals and the company details whose flag
// is set; not those whose flag is clear.
TEST(PrintInvoicePage, browserPrintsThePage)
{
    PrintDir dir("mi programa");
    dir.setConf({ { "PNOMBRE", "1" }, { "PSLOGAN", "0" }, { "PDIR1", "1" }, { "PCIUDAD", "0" }, { "PTEL", "1" },
        { "PEMAIL", "1" } });
    const InvoicePrintValues values = sampleInvoice(3);
    const InvoicePrintJob job = dir.print(values);
    const std::string text = printedText(job.browser.back(), dir.path() / "render");
    ASSERT_FALSE(text.empty());

    auto shows = [&](const std::string &value) { return findValue(text, latin1ToUtf8(value)) != std::string::npos; };
    EXPECT_TRUE(shows(values.header.number)) << "invoice number";
    EXPECT_TRUE(shows(values.header.buyerName)) << "buyer";
    size_t from = 0;
    for (int row = 1; row <= 3; ++row) {
        for (const std::string &cell : printedCells(values.lines[row - 1])) {
            const size_t at = findValue(text, latin1ToUtf8(cell), from);
            ASSERT_NE(at, std::string::npos) << "row " << row << ": \"" << cell << "\" missing or out of order";
            from = at + 1;
        }
    }
    for (const InvoicePrintMarker &marker :
        InvoicePrintMarkers) // others, sub-total, discount, tax, total, paid, balance
        if (marker.amount) {
            EXPECT_TRUE(shows(values.header.*marker.value)) << marker.name << " " << values.header.*marker.value;
        }

    TTXTDB conf((dir.path() / "conf.txt").string());
    conf.Open();
    for (const char *field : { "NOMBRE", "DIR1", "TEL", "EMAIL" })
        EXPECT_TRUE(shows(conf.GetField(field))) << field;
    EXPECT_EQ(text.find(latin1ToUtf8(conf.GetField("SLOGAN"))), std::string::npos) << "slogan printed";
    EXPECT_EQ(text.find("C.P. 76000"), std::string::npos) << "city printed";
    EXPECT_EQ(text.find("zeltrav01"), std::string::npos);
}

// The amounts as typed into their boxes ("50", "2000") are printed with two decimals.
TEST(PrintInvoicePage, amountsShowTwoDecimals)
{
    PrintDir dir;
    InvoicePrintValues values = sampleInvoice(1);
    values.header.otherCharges = "50"; // OTROS
    values.header.paid = "2000"; // CAJA_PAGO
    values.header.balance = "  1234.5"; // Saldo
    dir.print(values);
    const std::string page = ReadWholeFile(dir.page());
    EXPECT_NE(page.find("zeltrav01_factura.txt_OTROS\">50.00</a>"), std::string::npos);
    EXPECT_NE(page.find("zeltrav01_factura.txt_CAJA_PAGO\">2000.00</a>"), std::string::npos);
    EXPECT_NE(page.find("zeltrav01_factura.txt_Saldo\">1234.50</a>"), std::string::npos);
    EXPECT_NE(page.find("zeltrav01_factura.txt_NRO_FACT\">00000137</a>"), std::string::npos);
}

struct LogoCase
{
    const char *name;
    std::string plogo;
    std::string logo; // LOGO in conf.txt; "@" stands for the program directory
    std::string png; // what the converter returns
    std::string askedFor; // the file the converter must be asked for ("" when it must not be asked)
    bool embedded;
};

class PrintLogoTest : public testing::TestWithParam<LogoCase>
{
};

// The logo is printed only when its flag is set and its file could be turned into a PNG; a relative LOGO is
// found in the program directory.
TEST_P(PrintLogoTest, logoFollowsItsFlag)
{
    const LogoCase &c = GetParam();
    PrintDir dir;
    auto atDir = [&](std::string text) {
        if (const size_t at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, dir.path().string());
        return text;
    };
    dir.setConf({ { "PLOGO", c.plogo }, { "LOGO", atDir(c.logo) } });
    std::vector<std::string> asked;
    PrintInvoicePage(sampleInvoice(1), dir.path().string(), {}, [&](const std::string &file) {
        asked.push_back(file);
        return c.png;
    });
    EXPECT_EQ(asked, c.askedFor.empty() ? std::vector<std::string> {} : std::vector { atDir(c.askedFor) });
    const std::string page = ReadWholeFile(dir.page());
    const std::string image
        = "<img src=\"" + PngDataUri(c.png) + "\" class=\"logo\" alt=\"\" name=\"zeltrav01_conf.txt_LOGO\">";
    EXPECT_EQ(page.find(image) != std::string::npos, c.embedded) << page.substr(page.find("<header"), 200);
    EXPECT_EQ(occurrences(page, "src="), c.embedded ? 1u : 0u);
}

const LogoCase logoCases[] = {
    { "FlagSet", "1", "@/logo.xpm", "\x89PNG-bytes", "@/logo.xpm", true },
    { "RelativeName", "1", "logo.xpm", "\x89PNG-bytes", "@/logo.xpm", true },
    { "FlagClear", "0", "@/logo.xpm", "\x89PNG-bytes", "", false },
    { "NoFileNamed", "1", "", "\x89PNG-bytes", "", false },
    { "Unreadable", "1", "@/logo.xpm", "", "@/logo.xpm", false },
};
INSTANTIATE_TEST_SUITE_P(Settings, PrintLogoTest, testing::ValuesIn(logoCases),
    [](const auto &info) { return std::string(info.param.name); });

struct FailureCase
{
    const char *name;
    std::function<void(const PrintDir &)> breakIt;
    std::string named; // what the error's text must name
};

class PrintFailureTest : public testing::TestWithParam<FailureCase>
{
};

// Each failure is one error naming the file; the page of an earlier print stays as it was, no new page and
// no temporary file is left in temp/.
TEST_P(PrintFailureTest, throwsNamingTheFileAndWritesNoPage)
{
    const FailureCase &c = GetParam();
    PrintDir dir;
    const std::string earlier = "<html><body>factura anterior</body></html>\n";
    if (fs::is_directory(dir.path() / "temp"))
        dir.write("temp/print_factura.html", earlier);
    c.breakIt(dir);
    const std::vector<std::string> before
        = fs::is_directory(dir.path() / "temp") ? filesIn(dir.path() / "temp") : std::vector<std::string> {};
    try {
        dir.print(sampleInvoice(3));
        FAIL() << "the print went through";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
    if (fs::is_directory(dir.path() / "temp")) {
        EXPECT_EQ(filesIn(dir.path() / "temp"), before);
        if (fs::is_regular_file(dir.page())) {
            EXPECT_EQ(ReadWholeFile(dir.page()), earlier);
        }
    }
}

const FailureCase failureCases[] = {
    { "MissingTemplate", [](const PrintDir &d) { fs::remove(d.path() / "plantillas" / "factura.html"); },
        "plantillas/factura.html" },
    { "TemplateWithoutEnd",
        [](const PrintDir &d) {
            d.write("plantillas/factura.html", "<html><body>\n<a name=\"zeltrav01_factura.txt_NRO_FACT\">XX</a>\n");
        },
        "plantillas/factura.html" },
    { "MissingTempFolder", [](const PrintDir &d) { fs::remove_all(d.path() / "temp"); }, "/temp" },
    { "TempIsAFile",
        [](const PrintDir &d) {
            fs::remove_all(d.path() / "temp");
            d.write("temp", "no soy una carpeta");
        },
        "/temp" },
    { "PageCannotBeReplaced",
        [](const PrintDir &d) {
            fs::remove(d.page());
            fs::create_directories(d.page() / "ocupado");
        },
        "temp/print_factura.html" },
    { "MissingConf", [](const PrintDir &d) { fs::remove(d.path() / "conf.txt"); }, "conf.txt" },
    { "EmptyConf", [](const PrintDir &d) { d.write("conf.txt", ""); }, "conf.txt" },
    { "ConfWithoutRecord",
        [](const PrintDir &d) {
            const std::string conf = ReadWholeFile(d.path() / "conf.txt");
            d.write("conf.txt", conf.substr(0, conf.find('\n') + 1));
        },
        "conf.txt no tiene ning\xFAn registro" },
    { "ConfWithBadWidth",
        [](const PrintDir &d) {
            std::string conf = ReadWholeFile(d.path() / "conf.txt");
            conf.replace(conf.find("SLOGAN-A30"), 10, "SLOGAN-Axx");
            d.write("conf.txt", conf);
        },
        "conf.txt" },
    { "ConfWithoutBrowserField",
        [](const PrintDir &d) {
            std::string conf = ReadWholeFile(d.path() / "conf.txt");
            conf.replace(conf.find("NAVEGADOR-A60"), 13, "NAVEGANTE-A60");
            d.write("conf.txt", conf);
        },
        "NAVEGADOR" },
};
INSTANTIATE_TEST_SUITE_P(Broken, PrintFailureTest, testing::ValuesIn(failureCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintMessages, browserNotStartedNamesTheCommandAndThePage)
{
    InvoicePrintJob job { "/opt/caja/temp/print_factura.html",
        { "/usr/bin/navegador", "--nueva", "/opt/caja/temp/print_factura.html" } };
    const std::string text = BrowserNotStartedText(job);
    EXPECT_NE(text.find("\xAB/usr/bin/navegador\xBB"), std::string::npos) << text;
    EXPECT_NE(text.find("/opt/caja/temp/print_factura.html"), std::string::npos) << text;

    job.browser = { "", "/opt/caja/temp/print_factura.html" };
    const std::string none = BrowserNotStartedText(job);
    EXPECT_EQ(none.find("\xAB\xBB"), std::string::npos) << none;
    EXPECT_NE(none.find("/opt/caja/temp/print_factura.html"), std::string::npos) << none;

    EXPECT_NE(
        InvoicePrintFailedText("No se puede abrir conf.txt").find("No se puede abrir conf.txt"), std::string::npos);
}

} // namespace
