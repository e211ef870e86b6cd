// Repeating the body of the marked table and filling its cells.
#include "printcase.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// The anchor's name joins the table "t" and the field "C", which is how fillCell(text, "C", row)
// finds it while TableName is "t".
std::string cellAnchor(const std::string &text)
{
    return "<a name=\"zeltrav01_t_C\">" + text + "</a>";
}

// Three no-break spaces are the room of the cell. A shorter text leaves none of them behind: "a"
// gives an anchor holding just "a".
const std::string blankCell = cellAnchor("&nbsp;&nbsp;&nbsp;");
// Three lines with the final newline included, so that copies can be concatenated. These constants
// are built from one another and must stay in this order, since they are initialized from top to
// bottom.
const std::string rowLines = "<tr>\n<td>" + blankCell + "</td>\n</tr>\n";

// The body tags on lines of their own, three lines between them.
const std::string threeLineBody = "<body>\n<table name=\"zeltrav01_t\">\n<tbody>\n" + rowLines
    + "</tbody>\n</table>\n"
      "</body>";

// The rows must bring their own final newline, or the end tag of the body would land on the last
// row's line. With rowLines as argument the result equals threeLineBody.
std::string withRows(const std::string &rows)
{
    return "<body>\n<table name=\"zeltrav01_t\">\n<tbody>\n" + rows + "</tbody>\n</table>\n</body>";
}

// Has the same line breaks as rowLines, so an expected page differs from its template only in the
// text of the anchors.
std::string filledRow(const std::string &text)
{
    return "<tr>\n<td>" + cellAnchor(text) + "</td>\n</tr>\n";
}

// One fixture serves both tables of cases below; each INSTANTIATE_TEST_SUITE_P runs the same test
// body over its own array.
class RowsTest : public testing::TestWithParam<PrintCase>
{
};

// Compares the whole page, so a change outside the intended rows or cells fails the case as well.
TEST_P(RowsTest, fillsThePage)
{
    const PrintCase &c = GetParam();
    EXPECT_EQ(filledPage(c.page, c.ops), c.expected);
}

// Has no line break at all, so a copy of the row has to be inserted within the line.
const std::string oneLineTable = "<body><table name=\"zeltrav01_t\"><tbody><tr><td>x</td></tr></tbody></table></body>";

// The number given to repeatRows counts the copies added, not the final rows: 2 turns one row into
// three. The copies go before the end tag of the body and keep the way it was broken into lines.
// When the row starts on the tbody line, a copy starts right behind the previous "</tr>", giving
// "</tr><tr>"; when it starts on a line of its own, so does the copy. Blanks after the row and
// empty lines within it stay in the original and are missing from the copy. A table counts as
// named only if the name is its last attribute.
const PrintCase repeatCases[] = {
    { "ZeroLeavesThePage", threeLineBody, { repeatRows(0) }, threeLineBody },
    { "NegativeLeavesThePage", threeLineBody, { repeatRows(-1) }, threeLineBody },
    { "TwoAddsTwoCopiesBeforeTheEndTag", threeLineBody, { repeatRows(2) }, withRows(rowLines + rowLines + rowLines) },
    { "OneLineBodyRepeatsOnItsLine", oneLineTable, { repeatRows(2) },
        "<body><table name=\"zeltrav01_t\"><tbody><tr><td>x</td></tr><tr><td>x</td></tr><tr><td>x</td></tr>"
        "</tbody></table></body>" },
    { "BodyStartingOnTheTbodyLine",
        "<body><table name=\"zeltrav01_t\"><tbody><tr>\n<td>x</td>\n</tr>\n</tbody></table></body>", { repeatRows(2) },
        "<body><table name=\"zeltrav01_t\"><tbody><tr>\n<td>x</td>\n</tr><tr>\n<td>x</td>\n</tr><tr>\n<td>x</td>\n"
        "</tr>\n</tbody></table></body>" },
    { "EndTbodyOnTheBodysLastLine", "<body><table name=\"zeltrav01_t\"><tbody>\n<tr><td>x</td></tr></tbody></table>",
        { repeatRows(1) },
        "<body><table name=\"zeltrav01_t\"><tbody>\n<tr><td>x</td></tr>\n<tr><td>x</td></tr></tbody></table>" },
    { "BlanksAfterTheBodyStayOnItsLine", withRows("<tr><td>x</td></tr>  \n"), { repeatRows(1) },
        withRows("<tr><td>x</td></tr>  \n<tr><td>x</td></tr>\n") },
    { "EmptyLinesInTheBodyAreNotCopied", withRows("<tr>\n\n<td>x</td></tr>\n"), { repeatRows(1) },
        withRows("<tr>\n\n<td>x</td></tr>\n<tr>\n<td>x</td></tr>\n") },
    { "UpperCaseTags", "<BODY><TABLE NAME=\"zeltrav01_t\"><TBODY><TR></TR></TBODY></TABLE></BODY>", { repeatRows(1) },
        "<BODY><TABLE NAME=\"zeltrav01_t\"><TBODY><TR></TR><TR></TR></TBODY></TABLE></BODY>" },
    { "NameNotLastAttributeIsNotTheTable",
        "<body><table name=\"zeltrav01_t\" border=\"1\"><tbody><tr></tr></tbody></table></body>", { repeatRows(1) },
        "<body><table name=\"zeltrav01_t\" border=\"1\"><tbody><tr></tr></tbody></table></body>" },
    { "OtherTableIsNotRepeated", "<body><table><tbody><tr>a</tr></tbody></table>" + withRows("<tr>b</tr>\n"),
        { repeatRows(1) }, "<body><table><tbody><tr>a</tr></tbody></table>" + withRows("<tr>b</tr>\n<tr>b</tr>\n") },
    { "TableAfterTheNamedOneIsNotRepeated",
        "<body><table name=\"zeltrav01_t\"><tr></tr></table><table><tbody><tr></tr></tbody></table></body>",
        { repeatRows(1) },
        "<body><table name=\"zeltrav01_t\"><tr></tr></table><table><tbody><tr></tr></tbody></table></body>" },
    { "NestedTableIsCopiedWhole", withRows("<tr><td><table><tbody><tr><td>y</td></tr></tbody></table></td></tr>\n"),
        { repeatRows(1) },
        withRows("<tr><td><table><tbody><tr><td>y</td></tr></tbody></table></td></tr>\n"
                 "<tr><td><table><tbody><tr><td>y</td></tr></tbody></table></td></tr>\n") },
    { "NamedTableInsideAnother", "<body><table><tr><td>" + withRows("<tr>z</tr>\n") + "</td></tr></table>",
        { repeatRows(1) }, "<body><table><tr><td>" + withRows("<tr>z</tr>\n<tr>z</tr>\n") + "</td></tr></table>" },
    { "EmptyBodyStaysEmpty", "<body><table name=\"zeltrav01_t\"><tbody></tbody></table></body>", { repeatRows(3) },
        "<body><table name=\"zeltrav01_t\"><tbody></tbody></table></body>" },
    { "OtherTableName", threeLineBody, { useTable("u"), repeatRows(2) }, threeLineBody },
};
// The case's name becomes part of the test's name, so it must be unique within the array and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(RepeatRows, RowsTest, testing::ValuesIn(repeatCases),
    [](const auto &info) { return std::string(info.param.name); });

// The same anchor name stands in the head and in the body, which separates the two fills: FillCell
// counts from the first body row, while FillField takes the first anchor of the page, here the one
// in the head.
const std::string headedTable = "<body>\n<table name=\"zeltrav01_t\">\n<thead><tr><th>" + blankCell
    + "</th></tr></thead>\n<tbody>\n" + rowLines + "</tbody>\n</table>\n</body>";

// The table "t" and after it the table "u", each with one cell "C".
std::string twoTables(const std::string &cellT, const std::string &cellU)
{
    // The second anchor is written out because cellAnchor always names the table "t".
    return "<table name=\"zeltrav01_t\"><tbody><tr><td>" + cellAnchor(cellT)
        + "</td></tr></tbody></table>\n<table name=\"zeltrav01_u\"><tbody><tr><td><a name=\"zeltrav01_u_C\">" + cellU
        + "</a></td></tr></tbody></table>";
}

// Rows count from 1, and a row outside the body changes nothing: after repeatRows(1) there are two
// rows, so row 3 has no cell. An anchor without text still counts as a row but has no room to
// fill, which is why "b" lands in the second row. A fill overwrites character by character and
// ordinary characters beyond it remain: "x" over "abc" gives "xbc". Anchors in another table are
// not counted, even under the same name.
const PrintCase cellCases[] = {
    { "RowsInOrderAfterRepeat", threeLineBody, { repeatRows(1), fillCell("a", "C", 1), fillCell("b", "C", 2) },
        withRows(filledRow("a") + filledRow("b")) },
    { "RowBeyondTheRowsFillsNothing", threeLineBody, { repeatRows(1), fillCell("c", "C", 3) },
        withRows(rowLines + rowLines) },
    { "RowZeroFillsNothing", threeLineBody, { fillCell("c", "C", 0), fillCell("c", "C", -1) }, threeLineBody },
    { "RowsInReverseOrder", threeLineBody,
        { repeatRows(2), fillCell("c", "C", 3), fillCell("b", "C", 2), fillCell("a", "C", 1) },
        withRows(filledRow("a") + filledRow("b") + filledRow("c")) },
    { "HeadAnchorIsNotCounted", headedTable, { fillCell("a", "C", 1) },
        "<body>\n<table name=\"zeltrav01_t\">\n<thead><tr><th>" + blankCell + "</th></tr></thead>\n<tbody>\n"
            + filledRow("a") + "</tbody>\n</table>\n</body>" },
    { "FieldFillsTheFirstAnchorAnywhere", headedTable, { fillField("a", "C") },
        "<body>\n<table name=\"zeltrav01_t\">\n<thead><tr><th>" + cellAnchor("a") + "</th></tr></thead>\n<tbody>\n"
            + rowLines + "</tbody>\n</table>\n</body>" },
    { "AnchorOutsideTheTableIsNotCounted", threeLineBody + "\n<table><tbody>" + rowLines + "</tbody></table>",
        { fillCell("a", "C", 2) }, threeLineBody + "\n<table><tbody>" + rowLines + "</tbody></table>" },
    { "EmptyCellIsCountedButNotFilled", withRows(filledRow("") + rowLines),
        { fillCell("a", "C", 1), fillCell("b", "C", 2) }, withRows(filledRow("") + filledRow("b")) },
    { "RefillOfACell", threeLineBody, { fillCell("abc", "C", 1), fillCell("x", "C", 1) }, withRows(filledRow("xbc")) },
    { "NotTheNamedTable", "<body><table name=\"zeltrav01_t\" id=\"x\"><tbody>" + rowLines + "</tbody></table></body>",
        { fillCell("a", "C", 1) },
        "<body><table name=\"zeltrav01_t\" id=\"x\"><tbody>" + rowLines + "</tbody></table></body>" },
    { "CellsOfTwoTables", "<body>" + twoTables("&nbsp;&nbsp;&nbsp;", "&nbsp;&nbsp;") + "</body>",
        { fillCell("a", "C", 1), useTable("u"), fillCell("b", "C", 1), useTable("t"), fillCell("c", "C", 1) },
        "<body>" + twoTables("c", "b") + "</body>" },
};
// Shares the fixture with the suite above, so the prefix FillCell is what tells the two sets of
// tests apart.
INSTANTIATE_TEST_SUITE_P(
    FillCell, RowsTest, testing::ValuesIn(cellCases), [](const auto &info) { return std::string(info.param.name); });

std::string readFixture(const std::string &name)
{
    std::string text = ReadWholeFile(std::string(ZELTRAV_FIXTURES_DIR) + "/print/" + name);
    // Pages built in these tests end without a newline. One final newline is dropped, since
    // splitPage would turn it into an extra empty line and the comparison with a filled page would
    // fail.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST(RepeatRows, twoCopiesOfAThreeLineBodyAreSixLinesBeforeTheEndTag)
{
    THTMLPRINT printer("tabla.html");
    printer.Lines = splitPage(readFixture("tabla_tres_lineas.html"));
    printer.TableName = "t";
    // A copy of the lines, because RepeatRows changes printer.Lines in place and the original body
    // is needed for the comparison.
    const std::vector<std::string> before = printer.Lines;
    printer.RepeatRows(2);

    // Two copies of three lines make six. This is an ASSERT because the iterator arithmetic below
    // steps back six lines from the end tag.
    ASSERT_EQ(printer.Lines.size(), before.size() + 6);
    const auto endBody = std::find(printer.Lines.begin(), printer.Lines.end(), "</tbody>");
    ASSERT_NE(endBody, printer.Lines.end());
    // The fixture must keep its body in the lines with index 5 to 7; a line added above it shifts
    // this range.
    const std::vector<std::string> body(before.begin() + 5, before.begin() + 8);
    // Counts backwards from the end tag: copy 1 is the three lines just before it, copy 2 the
    // three before those.
    for (int copy = 1; copy <= 2; ++copy)
        EXPECT_EQ(std::vector<std::string>(endBody - 3 * copy, endBody - 3 * (copy - 1)), body);
}

TEST(FillCell, fillsTheFixtureRowByRow)
{
    THTMLPRINT printer("tabla.html");
    printer.Lines = splitPage(readFixture("tabla_tres_lineas.html"));
    printer.TableName = "t";
    // The amounts carry leading blanks, which must appear in the filled fixture the way the filler
    // writes blanks.
    runOps(printer,
        { repeatRows(2), fillCell("A-1", "ITEM", 1), fillCell("     2.00", "CANT", 1), fillCell("B-22", "ITEM", 2),
            fillCell("    12.50", "CANT", 2) });
    EXPECT_EQ(joinPage(printer.Lines), readFixture("tabla_tres_lineas_llena.html"));
}

// Cells filled in any order give the same page as cells filled on a fresh filler each, which always
// scans from the first line: remembering where the last fill stopped must not change what is filled.
TEST(FillCell, orderOfFillsDoesNotChangeThePage)
{
    // Room for twelve characters, more than the longest text used here: "A  12 <&>" has nine.
    const std::string twelve = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    // Each field has its room in a different form: A on the line of its anchor, B on a line of its
    // own inside the anchor, and C as ordinary characters instead of no-break spaces.
    const std::string rows = "<tr>\n<td><a name=\"zeltrav01_t_A\">" + twelve
        + "</a></td>"
          "<td><a name=\"zeltrav01_t_B\">\n"
        + twelve
        + "\n</a></td>\n"
          "<td><a name=\"zeltrav01_t_C\">XXXXXXXXXXXX</a></td>\n</tr>\n";
    const std::string page = withRows(rows);
    std::vector<PrintOp> cells;
    // Goes one row further than the eleven that repeatRows(10) produces, so fills that find no row
    // are mixed in with the others.
    for (int row = 1; row <= 12; ++row)
        for (const char *field : { "A", "B", "C" })
            cells.push_back(fillCell(std::string(field) + "  " + std::to_string(row) + " <&>", field, row));

    // Only the lines pass from one printer to the next, so nothing a printer remembers can
    // influence the following fill. TableName has to be set each time for the same reason.
    auto fillFresh = [&](std::vector<PrintOp> ops) {
        std::vector<std::string> lines = splitPage(page);
        for (const PrintOp &op : ops) {
            THTMLPRINT printer("p.html");
            printer.Lines = lines;
            printer.TableName = "t";
            runOps(printer, { op });
            lines = printer.Lines;
        }
        return joinPage(lines);
    };
    // The repeat must stay the first operation, because the cells of rows 2 to 11 exist only after
    // it; the reordering below therefore starts at the second element.
    std::vector<PrintOp> ops = { repeatRows(10) };
    ops.insert(ops.end(), cells.begin(), cells.end());
    const std::string expected = fillFresh(ops);
    // The expected page comes from the filler itself, so it is checked first. Of two blanks the
    // second is written as a no-break space, and < & > are escaped. In C, nine characters over
    // twelve X leave three of them.
    ASSERT_NE(expected.find(">A &nbsp;11 &lt;&amp;&gt;</a>"), std::string::npos);
    ASSERT_NE(expected.find("\nB &nbsp;11 &lt;&amp;&gt;</a>"), std::string::npos);
    ASSERT_NE(expected.find(">C &nbsp;11 &lt;&amp;&gt;XXX</a>"), std::string::npos);
    ASSERT_EQ(expected.find("&nbsp;12"), std::string::npos) << "row 12 is beyond the 11 rows";

    EXPECT_EQ(filledPage(page, ops), expected) << "rows in order";
    // The last rows now come first, and row 12, which does not exist, is tried before any row is
    // filled.
    std::reverse(ops.begin() + 1, ops.end());
    EXPECT_EQ(filledPage(page, ops), expected) << "rows in reverse order";
    // The fixed seed repeats the same orders on every run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        // Each round shuffles the order left by the previous one; the expected page is the same
        // for all of them.
        std::shuffle(ops.begin() + 1, ops.end(), random);
        EXPECT_EQ(filledPage(page, ops), expected) << "shuffled, round " << round;
    }
}

} // namespace
