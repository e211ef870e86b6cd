// Reading and writing the page, and scans that run off the end of a template that breaks its rules.
#include "printcase.h"
#include "printfiles.h"
#include "support/testfiles.h"

#include "core/util/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The slash at the end lets the tests append a bare file name.
const std::string fixtures = std::string(ZELTRAV_FIXTURES_DIR) + "/print/";

// Load strips the line ends, whichever kind they are, and Save puts a single LF after each line,
// the last one included.
TEST(HtmlPrintFiles, loadsEveryLineEndAndSavesWithLf)
{
    TemporaryFolder dir;
    THTMLPRINT printer(fixtures + "saltos_mixtos.html");
    printer.Load();
    EXPECT_EQ(printer.Lines,
        (std::vector<std::string> { "<html>", "<body>", "", "<p><a name=\"zeltrav01_t_F\">&nbsp;&nbsp;&nbsp;&nbsp;</a>",
            "<a name=\"zeltrav01_t_G\">XXXX</a></p>", "</body>", "</html>" }));
    printer.TableName = "t";
    printer.FillField("ab", "F");
    // A single byte outside ASCII takes one of the four places, leaving three X, and reaches the
    // file unchanged.
    printer.FillField("\xF1", "G");
    // FileName serves both Load and Save, so it has to be moved to the temporary folder before
    // saving, or the fixture itself would be the target.
    printer.FileName = (dir.path() / "print_factura.html").string();
    printer.Save();
    EXPECT_EQ(ReadWholeFile(dir.path() / "print_factura.html"),
        "<html>\n<body>\n\n<p><a name=\"zeltrav01_t_F\">ab</a>\n<a name=\"zeltrav01_t_G\">\xF1XXX</a></p>\n"
        "</body>\n</html>\n");
}

TEST(HtmlPrintFiles, missingTemplateIsAFileErrorNamingIt)
{
    THTMLPRINT printer(fixtures + "no_existe.html");
    // Put there beforehand to show that a failed Load leaves the lines already held untouched.
    printer.Lines = { "<body>" };
    try {
        printer.Load();
        FAIL() << "Load of a missing file went through";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("no_existe.html"), std::string::npos) << error.what();
    }
    EXPECT_EQ(printer.Lines, std::vector<std::string> { "<body>" });
}

TEST(HtmlPrintFiles, unwritableOutputIsAFileErrorAndWritesNothing)
{
    TemporaryFolder dir;
    THTMLPRINT printer((dir.path() / "no_dir" / "print_factura.html").string());
    printer.Lines = { "<body></body>" };
    EXPECT_THROW(printer.Save(), EFileError);
    // Save must not create the parent folder on its way to failing.
    EXPECT_FALSE(fs::exists(dir.path() / "no_dir"));
}

// A scan past the last line throws an error naming the template that was loaded, even when FileName
// already names the output; what was filled before stays in Lines.
TEST(HtmlPrintFiles, scanOffTheEndNamesTheTemplate)
{
    TemporaryFolder dir;
    const fs::path templ = dir.path() / "sin_fin.html";
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before Load reads it. The page has no </body> on purpose.
    std::ofstream(templ) << "<html><body>\n<a name=\"zeltrav01_t_F\">&nbsp;&nbsp;</a>\n<p>sin cierre\n";
    THTMLPRINT printer(templ.string());
    printer.Load();
    printer.FileName = (dir.path() / "print_factura.html").string();
    printer.TableName = "t";
    // This fill succeeds in spite of the missing end tag, because the scan stops at the marker it
    // finds; only the search for G goes on past the last line.
    printer.FillField("ok", "F");
    try {
        printer.FillField("x", "G");
        FAIL() << "the scan ran off the end without an error";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("sin_fin.html"), std::string::npos) << error.what();
    }
    EXPECT_EQ(printer.Lines[1], "<a name=\"zeltrav01_t_F\">ok</a>");
}

// A page that breaks one rule of the templates, and the single operation whose scan then runs off
// its end.
struct OffEndCase
{
    const char *name;
    std::string page;
    PrintOp op;
};

class ScanOffEndTest : public testing::TestWithParam<OffEndCase>
{
};

TEST_P(ScanOffEndTest, throwsAFileError)
{
    const OffEndCase &c = GetParam();
    // An exception of another type fails the test too, not only a missing one.
    EXPECT_THROW(filledPage(c.page, { c.op }), EFileError);
}

// Each page lacks the character or tag the scan is waiting for. An unquoted name ends at a blank,
// so "zeltrav01_t_F>XX" is read on as part of the value. The last two pages have their whole
// table, yet the operations still need </body> after it.
const OffEndCase offEndCases[] = {
    { "NoEndOfBody", "<html><body>\n<p>texto</p>\n</html>", fillField("x", "F") },
    { "UnterminatedQuotedValue", "<body><a name=\"zeltrav01_t_F>XX</a>\n</body>", fillField("x", "F") },
    { "UnquotedValueWithoutBlank", "<body><a name=zeltrav01_t_F>XX</a></body>", fillField("x", "F") },
    { "UnterminatedTagName", "<body></body", fillField("x", "F") },
    { "TextWithoutTags", "solo texto", fillField("x", "F") },
    { "OnlyEmptyLines", "\n\n", fillField("x", "F") },
    { "BodyWithoutEndTbody", "<body><table name=\"zeltrav01_t\"><tbody><tr></tr></table></body>", repeatRows(1) },
    { "RepeatWithoutEndOfBody", "<body><table><tbody><tr></tr></tbody></table>", repeatRows(1) },
    { "CellWithoutEndOfBody", "<body><table name=\"zeltrav01_t\"><tbody><tr></tr></tbody></table>",
        fillCell("x", "C", 1) },
};
INSTANTIATE_TEST_SUITE_P(Templates, ScanOffEndTest, testing::ValuesIn(offEndCases),
    [](const auto &info) { return std::string(info.param.name); });

// Nothing is loaded, so Lines is empty and each operation that has to scan must report it instead
// of reading a first line that does not exist.
TEST(HtmlPrintFiles, emptyDocumentThrows)
{
    THTMLPRINT printer("vacia.html");
    printer.TableName = "t";
    EXPECT_THROW(printer.FillField("x", "F"), EFileError);
    EXPECT_THROW(printer.FillCell("x", "F", 1), EFileError);
    EXPECT_THROW(printer.RepeatRows(1), EFileError);
    printer.RepeatRows(0); // nothing to do: no scan
}

} // namespace
