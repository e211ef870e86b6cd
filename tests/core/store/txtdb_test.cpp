/*
 * Runs TTXTDB on small text tables, in which a header line gives a label and the name, type and
 * width of each field, and each later line is a record of fixed columns. A table is opened first,
 * which loads the lines, parses the header and picks the current record; fields are then read and
 * written in that record, and Save puts the lines back into the file. The tests compare the lines
 * in memory and the bytes on disk. Many are lists of cases run by one loop, mostly with a new
 * temporary directory for each case, so that one case does not see the file of another.
 */
#include "core/store/txtdb.h"
#include "core/util/errors.h"

#include "storetestutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps the result of Open beside the table, since a header with a bad field gives -2 and still
// leaves a table that can be read. The pointer lets the struct be returned without moving the
// table itself.
struct OpenedTable
{
    std::unique_ptr<TTXTDB> table;
    int32_t openResult = 0;
};

// Writes the bytes as given, so a test decides on every line end and blank itself. An exception
// from Open goes through to the test; tests that expect one from the first Open build the table
// themselves. The name is needed only when two tables share a directory.
OpenedTable openText(const TempDir &dir, const std::string &content, const std::string &name = "t.txt")
{
    writeBytes(dir.file(name), content);
    OpenedTable opened { std::make_unique<TTXTDB>(dir.file(name)), 0 };
    opened.openResult = opened.table->Open();
    return opened;
}

// ---- Header ----

struct FieldExpectation
{
    std::string name;
    // -1 stands for a name the header lacks, -2 for a field that is listed but whose token is bad.
    int32_t width;
    std::optional<char> type; // none for a name the header lacks
};

struct HeaderCase
{
    const char *what;
    std::string header;
    int32_t openResult;
    std::string label;
    // The sum of the widths of the good fields; a bad field adds nothing.
    int32_t recordWidth;
    size_t listedFields; // entries in FieldNames, the bad one included
    std::vector<FieldExpectation> fields;
};

// The name runs to the first dash, the next byte is the type and the rest must be a width. Parsing
// stops at the first bad token: in "L A-A8 B-A9x C-A5", A counts 8, B is listed with -2, and C is
// as unknown as a name never written. So the record width is 8, two fields are listed and Open
// gives -2. Equal names each keep their columns, as 3 + 5 + 7 = 15 shows, but a lookup finds only
// the first.
TEST(TxtdbHeader, ParsesTokensWidthsAndBadFields)
{
    const std::vector<HeaderCase> cases = {
        { "plain", "CLIENTES CODIGO-A8 NOMBRE-A20", 0, "CLIENTES", 28, 2,
            { { "CODIGO", 8, 'A' }, { "NOMBRE", 20, 'A' } } },
        { "the label is never a field", "CODIGO-A8 NOMBRE-A20", 0, "CODIGO-A8", 20, 1,
            { { "CODIGO", -1, std::nullopt }, { "NOMBRE", 20, 'A' } } },
        { "label only", "CONF", 0, "CONF", 0, 0, { { "CONF", -1, std::nullopt } } },
        { "any type letter, zero width", std::string("L A-a0 B-Z3 C-\xF1") + "2", 0, "L", 5, 3,
            { { "A", 0, 'a' }, { "B", 3, 'Z' }, { "C", 2, '\xF1' } } },
        { "digit then letter", "L A-A8 B-A9x C-A5", -2, "L", 8, 2,
            { { "A", 8, 'A' }, { "B", -2, 'A' }, { "C", -1, std::nullopt } } },
        { "no dash", "L A-A8 B C-A5", -2, "L", 8, 2, { { "B", -2, '\0' }, { "C", -1, std::nullopt } } },
        { "nothing after the dash", "L A-A8 B- C-A5", -2, "L", 8, 2, { { "B", -2, '\0' }, { "C", -1, std::nullopt } } },
        { "type letter without width", "L A-A8 B-A C-A5", -2, "L", 8, 2, { { "B", -2, 'A' } } },
        { "empty name", "L A-A8 -A3 C-A5", -2, "L", 8, 2, { { "C", -1, std::nullopt } } },
        { "negative width", "L A-A8 B-A-5", -2, "L", 8, 2, { { "B", -2, 'A' } } },
        { "width past the int range", "L A-A8 B-A99999999999", -2, "L", 8, 2, { { "B", -2, 'A' } } },
        { "absurdly wide record", "L A-A8 B-A2000000", -2, "L", 8, 2, { { "B", -2, 'A' } } },
        { "the first of two names wins", "L A-A3 a-B5 A-C7", 0, "L", 15, 3, { { "A", 3, 'A' }, { "a", 3, 'A' } } },
        { "the name ends at the first dash", "L NRO-FACT-A8", -2, "L", 0, 1, { { "NRO", -2, 'F' } } },
        { "two spaces make a token starting with a space", "L A-A8  B-A4", 0, "L", 12, 2,
            { { "B", -1, std::nullopt }, { " B", 4, 'A' } } },
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // No record is needed here, as widths and types come from the header alone.
        const OpenedTable opened = openText(dir, c.header + "\n");
        const TTXTDB &t = *opened.table;
        EXPECT_EQ(opened.openResult, c.openResult);
        EXPECT_EQ(t.headerLabel(), c.label);
        EXPECT_EQ(t.recordWidth(), c.recordWidth);
        EXPECT_EQ(t.fieldNames().size(), c.listedFields);
        EXPECT_EQ(t.fieldTypes().size(), c.listedFields);
        EXPECT_EQ(t.fieldWidths().size(), c.listedFields);
        for (const FieldExpectation &f : c.fields) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(t.FieldWidth(f.name), f.width);
            EXPECT_EQ(t.FieldType(f.name), f.type);
        }
    }
}

TEST(TxtdbHeader, NamesIgnoreTheCaseOfPlainLettersOnly)
{
    TempDir dir;
    // The widths 3, 4 and 2 cut the record into "abc", "defg" and "hi", so the value read tells
    // which field a name found.
    const OpenedTable opened = openText(dir, "L CODIGO-A3 A\xD1O-A4 NRO_FACT-A2\nabcdefghi\n");
    const TTXTDB &t = *opened.table;
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        { "CODIGO", "abc" },
        { "codigo", "abc" },
        { "CoDiGo", "abc" },
        { "a\xD1o", "defg" },
        { "nro_fact", "hi" },
        // Only a to z fold: the Latin-1 letters keep their case, blanks and prefixes are other names.
        { "A\xF1O", std::nullopt },
        { "CODIGO ", std::nullopt },
        { "COD", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name);
        if (expected)
            EXPECT_EQ(t.GetField(name), *expected);
        else
            EXPECT_THROW(t.GetField(name), EMissingField);
    }
}

// ---- Reading records ----

TEST(TxtdbRead, FixtureRecordsReadTrimmedAndLineEndsDoNotMatter)
{
    struct Read
    {
        int32_t record;
        const char *field;
        std::string expected;
    };
    // Some strings are split after \xED because a hex escape takes in every hex digit that
    // follows, and the next letter, a, is one.
    const std::vector<Read> reads = {
        { 1, "CODIGO", "C001" },
        { 1, "NOMBRE",
            "Ferreter\xED"
            "a L\xF3pez" },
        { 1, "TEL", "555-1234" }, { 2, "CATEGORIA", "Proveedor" }, // fills its field exactly
        { 2, "TEL", "" }, { 3, "NOMBRE", "Juan P\xE9rez" }, // leading spaces are lost
        { 3, "TEL", "555 98 76" }, // inner spaces stay
        { 4, "CODIGO", "" }, // an empty line is a record of empty fields
        { 4, "TEL", "" },
        { 5, "NOMBRE",
            "Ana Mar\xED"
            "a" }, // tabs at both ends are blanks too
    };
    // Both files must give the same values, so a CR left at the end of a line would show up in the
    // last field or in the record count.
    for (const char *name : { "clientes.txt", "clientes_crlf.txt" }) {
        SCOPED_TRACE(name);
        TTXTDB t(fixture(name));
        ASSERT_EQ(t.Open(), 0);
        EXPECT_EQ(t.recordCount(), 5);
        EXPECT_EQ(t.current(), 1);
        EXPECT_EQ(t.recordWidth(), 68);
        for (const Read &r : reads) {
            SCOPED_TRACE(std::to_string(r.record) + " " + r.field);
            // GetField reads the current record, so it has to be moved first; FieldView is told
            // its record and does not depend on this.
            t.setCurrent(r.record);
            EXPECT_EQ(t.GetField(r.field), r.expected);
            // The views a list reads every record's field with, by name and by a place looked up once.
            EXPECT_EQ(t.FieldView(r.record, r.field), r.expected);
            EXPECT_EQ(t.FieldView(r.record, t.PlaceOf(r.field)), r.expected);
        }
        // A view gives an empty string where GetField would throw: for an unknown name, for record
        // 0 and for record 6 of 5.
        EXPECT_EQ(t.FieldView(1, t.PlaceOf("NO_HAY")), "");
        EXPECT_EQ(t.FieldView(0, t.PlaceOf("CODIGO")), "");
        EXPECT_EQ(t.FieldView(6, "CODIGO"), "");
    }
}

TEST(TxtdbRead, CrLfAndCrFilesSaveWithLfOnly)
{
    const std::string lf = ReadWholeFile(fixture("clientes.txt"));
    // Made from the LF file, so the expected result of the save is known: the very bytes it came
    // from.
    std::string cr = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    for (const std::string &content : { ReadWholeFile(fixture("clientes_crlf.txt")), cr }) {
        TempDir dir;
        OpenedTable opened = openText(dir, content);
        EXPECT_EQ(opened.table->recordCount(), 5);
        // Nothing was changed, and still the save writes every line again with LF.
        opened.table->Save();
        EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), lf);
    }
}

TEST(TxtdbRead, ARecordThatIsNotThereNeverBecomesCurrent)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A3\nabc\ndef\n");
    TTXTDB &t = *opened.table;
    // The last record, not the first, is made current, so a refused call that fell back to record
    // 1 would be noticed. The extreme values would overflow in a check that adds or subtracts one
    // before it compares.
    t.setCurrent(2);
    for (const int32_t current : { 0, -1, 3, INT32_MAX, INT32_MIN }) {
        SCOPED_TRACE(current);
        EXPECT_THROW(t.setCurrent(current), std::out_of_range);
        EXPECT_EQ(t.current(), 2);
        EXPECT_EQ(t.GetField("A"), "def");
    }
    EXPECT_THROW(t.GetField("NOPE"), EMissingField);
}

TEST(TxtdbRead, ATableWithoutRecordsHasNoFieldToRead)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A3\n");
    const TTXTDB &t = *opened.table;
    // 0 means that there is no current record. The field is in the header, yet reading it throws
    // the same error as an unknown name, so a caller can't take a missing record for an empty
    // value.
    EXPECT_EQ(t.current(), 0);
    EXPECT_THROW(t.GetField("A"), EMissingField);
    EXPECT_THROW(t.GetFieldInt("A"), EMissingField);
    EXPECT_THROW(t.GetFieldFloat("A"), EMissingField);
    // No failure is added after the call, since the checks above already require it to throw.
    try {
        t.GetField("A");
    } catch (const EMissingField &e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("t.txt")), std::string::npos) << "names the file";
        // The blanks make this look for the name as a word of its own, not for a letter A
        // somewhere in the path.
        EXPECT_NE(std::string(e.what()).find(" A "), std::string::npos) << "names the field";
    }
}

// The whole trimmed text has to be a number that fits, or the result is 0. So "12a" is not 12,
// "1.5" read as an integer is 0 and not 1, and "2147483648" is 0 as an integer but keeps its value
// as a real. A caller can't tell a stored 0 from text that is no number.
TEST(TxtdbRead, NumbersAreReadStrictly)
{
    struct NumberCase
    {
        std::string text;
        int32_t asInt;
        double asFloat;
    };
    const std::vector<NumberCase> cases = {
        { "12", 12, 12 },
        { "-7", -7, -7 },
        { "00000012", 12, 12 },
        { "1.5", 0, 1.5 },
        { "-0.25", 0, -0.25 },
        { "1.5e2", 0, 150 },
        { "12a", 0, 0 },
        { "1,5", 0, 0 },
        { "", 0, 0 },
        { "-", 0, 0 },
        { ".", 0, 0 },
        { "2147483647", INT32_MAX, 2147483647.0 },
        { "2147483648", 0, 2147483648.0 },
        { "-2147483648", INT32_MIN, -2147483648.0 },
        { "inf", 0, 0 },
        { "nan", 0, 0 },
        { "0x10", 0, 0 },
        { "1 2", 0, 0 },
        { "+7", 7, 7 },
        { "+-5", 0, 0 },
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        TempDir dir;
        // The record line is shorter than the field, or even empty; the read then takes what there
        // is.
        OpenedTable opened = openText(dir, "L N-A20\n" + c.text + "\n");
        EXPECT_EQ(opened.table->GetFieldInt("N"), c.asInt);
        // Exact comparison works here because a double holds each expected value without rounding.
        EXPECT_EQ(opened.table->GetFieldFloat("N"), c.asFloat);
    }
}

TEST(TxtdbRead, UnknownAndBadFieldsReadAsTheRulesSay)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L N-A3 B-A2x\n123456\n");
    const TTXTDB &t = *opened.table;
    // -2 does not stop the test of the reads below: the lines are loaded, and the fields before
    // the bad one have their columns.
    ASSERT_EQ(opened.openResult, -2);
    EXPECT_THROW(t.GetField("X1"), EMissingField);
    EXPECT_THROW(t.GetFieldInt("X1"), EMissingField);
    EXPECT_THROW(t.GetFieldFloat("X1"), EMissingField);
    EXPECT_EQ(t.FieldWidth("X1"), -1);
    EXPECT_EQ(t.FieldType("X1"), std::nullopt);
    // The field with the bad width is listed but holds nothing; the good one before it works.
    EXPECT_EQ(t.GetField("B"), "");
    EXPECT_EQ(t.GetFieldInt("N"), 123);
}

// ---- Writing fields ----

TEST(TxtdbWrite, ValuesArePaddedOrCutToTheirWidth)
{
    // Field B lies in columns 2 to 7, between two bytes of A and three of C, so a value stored too
    // long or too short would damage or shift its neighbours.
    struct WriteCase
    {
        std::string value;
        std::string storedField; // the 6 bytes of field B in the line
        std::string readBack;
    };
    // Cutting and padding happen when the value is stored, trimming when it is read. So "  ab"
    // keeps its leading blanks in the line but comes back as "ab", and "abcdefgh" loses its last
    // two letters for good.
    const std::vector<WriteCase> cases = {
        { "abcdef", "abcdef", "abcdef" }, { "abcdefgh", "abcdef", "abcdef" }, { "ab", "ab    ", "ab" },
        { "  ab", "  ab  ", "ab" }, { "a b", "a b   ", "a b" }, { "", "      ", "" },
        { "\xF1\xE1", "\xF1\xE1    ", "\xF1\xE1" },
        { "a\nb\rc", "a b c ", "a b c" }, // a line end would split the record when read again
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        OpenedTable opened = openText(dir, "L A-A2 B-A6 C-A3\nxxyyyyyyzzz\n");
        TTXTDB &t = *opened.table;
        // The small letter shows that a write finds its field without regard to case, as a read
        // does.
        t.SetField("b", c.value);
        EXPECT_EQ(t.lines()[1], "xx" + c.storedField + "zzz");
        EXPECT_EQ(t.GetField("B"), c.readBack);
        t.Save();
        EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), "L A-A2 B-A6 C-A3\nxx" + c.storedField + "zzz\n");
    }
}

// The fields take 8 + 20 + 9 + 12 = 49 columns. A line that ends early is filled with blanks up to
// that width, whichever field is written: setting DESC in record 3 puts Clavo at column 8 and
// blanks behind it to column 48. Without the filling, a value would land right after the short
// text and be read as part of another field.
TEST(TxtdbWrite, ShortLinesArePaddedSoEveryFieldKeepsItsColumn)
{
    struct PadCase
    {
        int32_t record;
        const char *field;
        const char *value;
        std::string expectedLine;
    };
    // Columns: CODIGO 0-7, DESC 8-27, CANT_ALM 28-36, PRECIO1 37-48.
    const std::vector<PadCase> cases = {
        { 2, "PRECIO1", "2.75", "A2      Tuerca                       2.75        " },
        { 3, "DESC", "Clavo", "A3      Clavo                                    " },
        { 3, "CODIGO", "B3", "B3                                               " },
        { 4, "CANT_ALM", "7.5", "A4      Arandela plana      7.5                  " },
        { 1, "PRECIO1", "1.60", "A1      Tornillo            10.00    1.60        " },
    };
    for (const PadCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + " " + c.field);
        TempDir dir;
        TTXTDB t(copyFixture(dir, "short_lines.txt"));
        ASSERT_EQ(t.Open(), 0);
        t.setCurrent(c.record);
        // Read before the write, to show afterwards that the first column did not move.
        const std::string codigo = t.GetField("CODIGO");
        t.SetField(c.field, c.value);
        EXPECT_EQ(t.lines()[static_cast<size_t>(c.record)], c.expectedLine);
        EXPECT_EQ(t.lines()[static_cast<size_t>(c.record)].size(), static_cast<size_t>(t.recordWidth()));
        EXPECT_EQ(t.GetField(c.field), c.value);
        // When CODIGO itself is the field written, the old value is of course gone.
        if (std::string(c.field) != "CODIGO") {
            EXPECT_EQ(t.GetField("CODIGO"), codigo);
        }
    }
}

TEST(TxtdbWrite, LongerLinesKeepTheirTail)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A2 B-A2\nxxyyTAIL\n");
    // The two fields cover 4 columns. B becomes "q" and a blank, and the four bytes after it,
    // which belong to no field, stay where they were.
    opened.table->SetField("B", "q");
    EXPECT_EQ(opened.table->lines()[1], "xxq TAIL");
}

TEST(TxtdbWrite, WritesThatCannotLandChangeNothing)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A3 B-A2x\nabc\n");
    TTXTDB &t = *opened.table;
    const std::vector<std::string> before = t.lines();
    // Setters pass over an unknown field in silence, while the getters throw EMissingField for it.
    // Code that relies on a write has to know that the field exists.
    t.SetField("NOPE", "zzz");
    t.SetFieldInt("NOPE", 5);
    t.SetField("B", "zzz"); // the field whose width is bad
    EXPECT_EQ(t.lines(), before);

    OpenedTable empty = openText(dir, "L A-A3\n", "empty.txt"); // no record to write into
    empty.table->SetField("A", "zzz");
    empty.table->SetFieldFloat("A", 1.0);
    EXPECT_EQ(empty.table->lines(), std::vector<std::string>({ "L A-A3" }));
}

TEST(TxtdbWrite, IntegersAndRealsWriteTheirText)
{
    // An integer is stored as text and cut like any other: 123456 in a field 3 wide becomes 123,
    // so the width decides whether a number comes back whole.
    struct IntCase
    {
        int32_t value;
        int32_t width;
        std::string stored;
    };
    const std::vector<IntCase> ints = {
        { 0, 12, "0" },
        { 42, 12, "42" },
        { -42, 12, "-42" },
        { INT32_MIN, 12, "-2147483648" },
        { INT32_MAX, 12, "2147483647" },
        { 123456, 3, "123" },
    };
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        // The second line end makes one empty record, which the write then fills up to the field's
        // width.
        OpenedTable opened = openText(dir, "L N-A" + std::to_string(c.width) + "\n\n");
        opened.table->SetFieldInt("N", c.value);
        EXPECT_EQ(opened.table->GetField("N"), c.stored);
        EXPECT_EQ(opened.table->lines()[1].size(), static_cast<size_t>(c.width));
    }
    // The value must come back exactly equal, so the text needs enough digits to name the same
    // double; -0.1, for example, has no exact binary form. The field is 30 wide so that cutting
    // plays no part.
    for (const double value : { 0.0, 1.5, -0.1, 12345.67, 1e-300 }) {
        SCOPED_TRACE(value);
        TempDir dir;
        OpenedTable opened = openText(dir, "L F-A30\n\n");
        opened.table->SetFieldFloat("F", value);
        EXPECT_EQ(opened.table->GetFieldFloat("F"), value);
    }
}

// ---- Records ----

TEST(TxtdbRecords, HeaderOnlyTableThenAddRecord)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "CATEGORIAS PRODUCTO-A14 NOTA-A6\n");
    TTXTDB &t = *opened.table;
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.current(), 0);
    EXPECT_THROW(t.GetField("PRODUCTO"), EMissingField);
    // An empty key matches an empty field, but here there is no record to hold one.
    EXPECT_FALSE(t.Find("PRODUCTO", ""));

    // The new record becomes current at once, so the SetField that follows goes into it without a
    // setCurrent.
    t.AddRecord();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.current(), 1);
    EXPECT_EQ(t.GetField("PRODUCTO"), "");
    EXPECT_EQ(t.GetField("NOTA"), "");
    t.SetField("PRODUCTO",
        "Ferreter\xED"
        "a");
    t.AddRecord();
    EXPECT_EQ(t.current(), 2);
    t.SetField("PRODUCTO", "Pinturas");
    t.Save();
    // Each record fills all 20 columns, though NOTA was never set: 10 letters and 10 blanks, then
    // 8 letters and 12 blanks.
    EXPECT_EQ(ReadWholeFile(dir.file("t.txt")),
        "CATEGORIAS PRODUCTO-A14 NOTA-A6\n"
        "Ferreter\xED"
        "a" + std::string(10, ' ')
            + "\n"
              "Pinturas"
            + std::string(12, ' ') + "\n");
}

// The file is compared without any call to Save, because the delete writes it itself. The current
// number stays the same, so the following record slides into it: deleting 2 of 3 leaves 2 current,
// which now reads "c". Deleting 3 of 3 steps back to 2, and deleting the only record leaves 0.
TEST(TxtdbRecords, DeleteRecordSavesAtOnceAndKeepsCurrentInTheTable)
{
    struct DeleteCase
    {
        const char *what;
        std::string content;
        int32_t current; // 0: the table has none
        bool deleted;
        std::string fileAfter;
        int32_t recordCountAfter;
        int32_t currentAfter;
        std::optional<std::string> currentReads; // GetField("A") after the delete; none when nothing is current
    };
    const std::string header = "L A-A1\n";
    const std::vector<DeleteCase> cases = {
        { "middle record", header + "a\nb\nc\n", 2, true, header + "a\nc\n", 2, 2, "c" },
        { "first record", header + "a\nb\nc\n", 1, true, header + "b\nc\n", 2, 1, "b" },
        { "last record: the new last is current", header + "a\nb\nc\n", 3, true, header + "a\nb\n", 2, 2, "b" },
        { "only record", header + "a\n", 1, true, header, 0, 0, std::nullopt },
        { "header only", header, 0, false, header, 0, 0, std::nullopt },
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OpenedTable opened = openText(dir, c.content);
        TTXTDB &t = *opened.table;
        // 0 can't be passed on, since setCurrent throws for a record that is not there.
        if (c.current != 0)
            t.setCurrent(c.current);
        // False means that there was nothing to delete; it is no error, and the file keeps its
        // bytes.
        EXPECT_EQ(t.DeleteRecord(), c.deleted);
        EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), c.fileAfter);
        EXPECT_EQ(t.recordCount(), c.recordCountAfter);
        // One line more than there are records, for the header.
        EXPECT_EQ(t.lines().size(), static_cast<size_t>(c.recordCountAfter + 1));
        EXPECT_EQ(t.current(), c.currentAfter);
        if (c.currentReads)
            EXPECT_EQ(t.GetField("A"), *c.currentReads);
        else
            EXPECT_THROW(t.GetField("A"), EMissingField);
    }
}

// Find starts at record 1 wherever the current record is, so from record 5 the key P-07 leads to
// 3. A match becomes the current record; without one the current record stays. Blanks and tabs
// around the key are dropped, but its case counts, while the case of the field name does not.
TEST(TxtdbRecords, FindTakesTheFirstExactMatchOfTheTrimmedKey)
{
    struct FindCase
    {
        const char *what;
        int32_t currentBefore;
        const char *field;
        std::string key;
        bool found;
        int32_t currentAfter;
    };
    // Records: 1 C001, 2 c001, 3 P-07 (twice the same code in 3 and 5), 4 empty code.
    const std::string content = "L CODIGO-A6 NOMBRE-A8\n"
                                "C001  Ana     \n"
                                "c001  Beto    \n"
                                "P-07  Carla   \n"
                                "      Dora    \n"
                                "P-07  Eva     \n";
    // The last two cases keep an unknown field apart from an empty one: an empty key finds record
    // 4 in CODIGO, but nothing in a field that the header lacks.
    const std::vector<FindCase> cases = {
        { "exact key", 1, "CODIGO", "P-07", true, 3 },
        { "the first of two equal keys", 5, "CODIGO", "P-07", true, 3 },
        { "key with blanks around it", 1, "codigo", " \tc001  ", true, 2 },
        { "case differs", 2, "CODIGO", "p-07", false, 2 },
        { "value in another field", 4, "CODIGO", "Ana", false, 4 },
        { "empty key finds the empty field", 1, "CODIGO", "", true, 4 },
        { "key longer than the field", 1, "NOMBRE", "Carla Ruiz", false, 1 },
        { "from the last record still searches from the first", 5, "NOMBRE", "Eva", true, 5 },
        { "unknown field matches nothing", 3, "NOPE", "X", false, 3 },
        { "unknown field, an empty key", 3, "NOPE", "", false, 3 },
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OpenedTable opened = openText(dir, content);
        TTXTDB &t = *opened.table;
        t.setCurrent(c.currentBefore);
        EXPECT_EQ(t.Find(c.field, c.key), c.found);
        EXPECT_EQ(t.current(), c.currentAfter);
    }
}

// ---- Errors ----

TEST(TxtdbErrors, OpenFailuresNameTheFile)
{
    // The % in the expected text stands for the full path, which is known only once the temporary
    // directory exists.
    struct OpenFailure
    {
        const char *what;
        std::string fileName; // relative to the temporary directory
        std::string expectedCause;
    };
    const std::vector<OpenFailure> cases = {
        { "missing file", "clientes.txt", "No se puede abrir %: el archivo o la carpeta no existe" },
        { "missing directory", "nada/clientes.txt", "No se puede abrir %: el archivo o la carpeta no existe" },
        { "empty file", "vacio.txt", "No se puede abrir %: el archivo est\xE1 vac\xEDo, sin l\xEDnea de cabecera" },
        { "a directory", "carpeta", "No se puede leer %: es una carpeta, no un archivo" },
    };
    TempDir dir;
    writeBytes(dir.file("vacio.txt"), "");
    // A directory can exist under the table's name, and it gets a message of its own instead of
    // passing for an empty or missing file.
    std::filesystem::create_directory(dir.path() / "carpeta");
    for (const OpenFailure &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(c.fileName);
        std::string expected = c.expectedCause;
        expected.replace(expected.find('%'), 1, path);
        TTXTDB t(path);
        try {
            t.Open();
            ADD_FAILURE() << "Open did not throw";
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        // After a failed Open the table is empty but usable: its counts can be asked for and give
        // 0.
        EXPECT_EQ(t.recordCount(), 0);
        EXPECT_EQ(t.current(), 0);
        EXPECT_TRUE(t.lines().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "clientes.txt")); // never created
}

// A table that was never opened has no lines, so a save that went ahead would replace a good file
// with an empty one. AddRecord does nothing without a header, so it can't make such a table look
// filled.
TEST(TxtdbErrors, SaveWithoutOpenLeavesTheFileAlone)
{
    TempDir dir;
    writeBytes(dir.file("conf.txt"), "CONF NOMBRE-A10\nMi empresa\n");
    TTXTDB t(dir.file("conf.txt"));
    t.AddRecord(); // no header to add a record under
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.current(), 0);
    EXPECT_THROW(t.Save(), EFileError);
    EXPECT_EQ(ReadWholeFile(dir.file("conf.txt")), "CONF NOMBRE-A10\nMi empresa\n");
}

TEST(TxtdbErrors, ATableThatDidNotOpenCleanlyIsNeverWritten)
{
    // A damaged width ("3O" for "30"): the fields after it are not read, so a save would drop them from every
    // record. A read that failed leaves the lines of an earlier read, which are not the file any more.
    const std::string damaged = "CLIENTES CODIGO-A3 NOMBRE-A3O TEL-A4\nC01Ana                           5551\n";
    struct Case
    {
        const char *what;
        // The whole sequence of calls that must end in an EFileError.
        std::function<void(TTXTDB &)> change;
    };
    const std::vector<Case> cases = {
        { "save", [](TTXTDB &t) { t.Save(); } },
        { "new record then save",
            [](TTXTDB &t) {
                // The new record is made in memory only; the file must keep its bytes all the
                // same.
                t.AddRecord();
                t.SetField("CODIGO", "C02");
                t.Save();
            } },
        { "delete", [](TTXTDB &t) { t.DeleteRecord(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OpenedTable opened = openText(dir, damaged);
        EXPECT_EQ(opened.openResult, -2);
        EXPECT_FALSE(opened.table->OpenedCleanly());
        try {
            c.change(*opened.table);
            ADD_FAILURE() << "the table was written";
        } catch (const EFileError &e) {
            // The text is compared only up to the colon, which leaves the wording of the cause
            // free.
            EXPECT_NE(std::string(e.what()).find("No se puede escribir " + dir.file("t.txt") + ": "), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), damaged);
    }

    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A1\na\n");
    TTXTDB &t = *opened.table;
    EXPECT_TRUE(t.OpenedCleanly());
    // From here the lines in memory belong to a file that is gone. The failed Open takes away the
    // right to write, so Save must not bring the file back from them.
    std::filesystem::remove(dir.file("t.txt"));
    EXPECT_THROW(t.Open(), EFileError);
    EXPECT_THROW(t.Save(), EFileError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("t.txt")));
    writeBytes(dir.file("t.txt"), "L A-A1\nb\n");
    ASSERT_EQ(t.Open(), 0); // read whole again: writable again
    t.SetField("A", "c");
    t.Save();
    EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), "L A-A1\nc\n");
}

TEST(TxtdbErrors, AFileMadeReadOnlyIsRefusedNotReplaced)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A1\na\n");
    TTXTDB &t = *opened.table;
    // Taking away write access to the file leaves the directory as it was. On POSIX systems a
    // rename over a read-only file needs write access only to the directory, so a save that
    // replaces the file has to look at the file's own permissions to refuse.
    std::filesystem::permissions(dir.file("t.txt"),
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // The change in memory succeeds; only the save is refused.
    t.SetField("A", "b");
    try {
        t.Save();
        ADD_FAILURE() << "Save did not throw";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()), "No se puede escribir " + t.fileName() + ": el archivo es de s\xF3lo lectura");
    }
    EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), "L A-A1\na\n");
    // A single entry in the directory, the table itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a new version left behind";
}

TEST(TxtdbErrors, SaveIntoAMissingDirectoryNamesTheFile)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A1\na\n");
    TTXTDB &t = *opened.table;
    try {
        // The failure must come as an EFileError, and the directory that is missing must not be
        // created on the way.
        t.SaveAs(dir.file("no_existe/conf.txt"));
        ADD_FAILURE() << "Save did not throw";
    } catch (const EFileError &e) {
        EXPECT_EQ(
            std::string(e.what()), "No se puede escribir " + t.fileName() + ": el archivo o la carpeta no existe");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no_existe"));
}

// Everything from the first read has to go. The old header had A and B with widths 1 and 2; if its
// fields stayed, A would still be found and the record width would be more than 1. The current
// record is valid for the new lines and reads "z", the first of them.
TEST(TxtdbErrors, OpeningAgainReadsTheFileAsItIsNow)
{
    TempDir dir;
    OpenedTable opened = openText(dir, "L A-A1 B-A2\nabc\n");
    TTXTDB &t = *opened.table;
    writeBytes(dir.file("t.txt"), "M B-A1\nz\ny\n");
    EXPECT_EQ(t.Open(), 0);
    EXPECT_EQ(t.headerLabel(), "M");
    EXPECT_EQ(t.fieldNames(), std::vector<std::string>({ "B" }));
    EXPECT_EQ(t.FieldWidth("A"), -1);
    EXPECT_EQ(t.recordWidth(), 1);
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.GetField("B"), "z");
}

} // namespace
