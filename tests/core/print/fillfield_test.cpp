// Filling single fields: placeholder lengths, blank runs, line joins, markers and escaping.
#include "printcase.h"

#include <gtest/gtest.h>

namespace {

// One &nbsp; counts as one character of placeholder, so nbsp(8) makes room for eight characters of
// a value. A count of zero gives an empty text, which a fill passes over.
std::string nbsp(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "&nbsp;";
    return text;
}

// An anchor of the field in the table "t" around its text.
std::string anchor(const std::string &field, const std::string &text)
{
    return "<a name=\"zeltrav01_t_" + field + "\">" + text + "</a>";
}

// The closing body tag matters as much as the content: a fill whose marker is missing scans on to
// it, and without it the scan ends in an error.
std::string inBody(const std::string &content)
{
    return "<html><body>\n" + content + "\n</body></html>";
}

// One fixture serves the four tables of cases below, each instantiated under its own prefix.
class FillFieldTest : public testing::TestWithParam<PrintCase>
{
};

TEST_P(FillFieldTest, fillsThePage)
{
    const PrintCase &c = GetParam();
    // The whole page is compared, not just the field, so a fill that disturbs a neighbouring tag
    // or line break fails as well. The operations of a case run in order on the same page.
    EXPECT_EQ(filledPage(c.page, c.ops), c.expected);
}

// The placeholder's length caps the value, and the cut comes before trailing blanks are dropped: "
// 2.00" in five places keeps its five blanks, which then go, leaving nothing. What the value does
// not cover is dropped if it is &nbsp; but stays if it is visible, so "abc" over eight X gives
// "abcXXXXX". Runs of blanks alternate a blank with &nbsp;, starting with the blank, because HTML
// would collapse plain ones: four become " &nbsp; &nbsp;".
const PrintCase placeholderCases[] = {
    { "OneNbspKeepsOneCharacter", inBody(anchor("F", nbsp(1))), { fillField("12345", "F") }, inBody(anchor("F", "1")) },
    { "NbspPlaceholderIsDropped", inBody(anchor("F", nbsp(8))), { fillField("abc", "F") }, inBody(anchor("F", "abc")) },
    { "VisiblePlaceholderRestStays", inBody(anchor("F", "XXXXXXXX")), { fillField("abc", "F") },
        inBody(anchor("F", "abcXXXXX")) },
    { "EmptyValueLeavesVisiblePlaceholder", inBody(anchor("F", "XXXXXXXX")), { fillField("", "F") },
        inBody(anchor("F", "XXXXXXXX")) },
    { "EmptyValueEmptiesNbspPlaceholder", inBody(anchor("F", nbsp(4))), { fillField("", "F") },
        inBody(anchor("F", "")) },
    { "InnerBlankRunKeepsItsWidth", inBody(anchor("F", nbsp(12))), { fillField("a    b", "F") },
        inBody(anchor("F", "a &nbsp; &nbsp;b")) },
    { "OddBlankRunEndsWithBlank", inBody(anchor("F", nbsp(12))), { fillField("a   b", "F") },
        inBody(anchor("F", "a &nbsp; b")) },
    { "RightAlignedNumberKeepsLeadingBlanks", inBody(anchor("F", nbsp(9))), { fillField("     2.00", "F") },
        inBody(anchor("F", " &nbsp; &nbsp; 2.00")) },
    { "ShortPlaceholderLosesTheDigitsFirst", inBody(anchor("F", nbsp(5))), { fillField("     2.00", "F") },
        inBody(anchor("F", "")) },
    { "TrailingBlanksOfValueGo", inBody(anchor("F", nbsp(8))), { fillField("ab   ", "F") }, inBody(anchor("F", "ab")) },
    { "LeadingBlanksOfPlaceholderAreNotCounted", inBody(anchor("F", "   XY")), { fillField("abcd", "F") },
        inBody(anchor("F", "ab")) },
    { "TabsAreNotBlanks", inBody(anchor("F", nbsp(8))), { fillField("a\t\tb", "F") }, inBody(anchor("F", "a\t\tb")) },
};
// The lambda makes the case name the end of the test name. GoogleTest needs these names unique
// within a suite and made of letters and digits, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Placeholders, FillFieldTest, testing::ValuesIn(placeholderCases),
    [](const auto &info) { return std::string(info.param.name); });

// Text broken over lines is counted as if joined: "XX", a break and "YY" are five characters, so
// "12345678" is cut to "12345", and the break before the end tag adds nothing. Breaks in the value
// turn into blanks one character at a time, so "\r\n" is a run of two and comes out as " &nbsp;".
// The fill for MISSING must stop at a </body> that ends the page without running off it.
const PrintCase lineCases[] = {
    { "EndTagOnNextLineIsJoined", inBody("<p><a name=\"zeltrav01_t_F\">" + nbsp(4) + "\n</a></p>"),
        { fillField("abc", "F") }, inBody("<p>" + anchor("F", "abc") + "</p>") },
    { "TextOnALineOfItsOwnIsReplacedThere", inBody("<a name=\"zeltrav01_t_F\">\n" + nbsp(4) + "\n</a>"),
        { fillField("abc", "F") }, inBody("<a name=\"zeltrav01_t_F\">\nabc</a>") },
    { "TextOverTwoLinesCountsOneBlankPerBreak", inBody("<a name=\"zeltrav01_t_F\">XX\nYY\n</a>"),
        { fillField("12345678", "F") }, inBody(anchor("F", "12345")) },
    { "ValueLineBreakBecomesBlank", inBody(anchor("F", nbsp(8))), { fillField("ab\r\ncd", "F") },
        inBody(anchor("F", "ab &nbsp;cd")) },
    { "EndBodyOnTheLastCharacter", "<html><body>\n" + anchor("F", nbsp(3)) + "\n</body>",
        { fillField("ab", "F"), fillField("ab", "MISSING") }, "<html><body>\n" + anchor("F", "ab") + "\n</body>" },
    { "EmptyFirstLineIsSkipped", "\n<body>" + anchor("F", nbsp(3)) + "</body>", { fillField("ab", "F") },
        "\n<body>" + anchor("F", "ab") + "</body>" },
};
INSTANTIATE_TEST_SUITE_P(
    Lines, FillFieldTest, testing::ValuesIn(lineCases), [](const auto &info) { return std::string(info.param.name); });

// Must stay above markerCases, which copies it: globals of one file are initialised in the order
// they are written.
const std::string twoAnchors = inBody(anchor("F", nbsp(4)) + anchor("F", nbsp(4)));

// A fill takes the first matching anchor that still has text. After "ab" the first anchor has only
// two characters left, so "xyz" is cut to "xy" there, while an emptied anchor lets the next fill
// reach the second one. Tag and attribute names match in either case, but the marker must match
// exactly.
const PrintCase markerCases[] = {
    { "FirstOfTwoAnchorsOnly", twoAnchors, { fillField("ab", "F") }, inBody(anchor("F", "ab") + anchor("F", nbsp(4))) },
    { "SecondFillOverwritesTheFirstAgain", twoAnchors, { fillField("ab", "F"), fillField("xyz", "F") },
        inBody(anchor("F", "xy") + anchor("F", nbsp(4))) },
    { "EmptiedAnchorIsPassedOver", twoAnchors, { fillField("", "F"), fillField("cd", "F") },
        inBody(anchor("F", "") + anchor("F", "cd")) },
    { "UpperCaseTagAndAttribute", inBody("<A NAME=\"zeltrav01_t_F\">" + nbsp(3) + "</A>"), { fillField("ab", "F") },
        inBody("<A NAME=\"zeltrav01_t_F\">ab</A>") },
    { "MixedCaseAttribute", inBody("<a Name=\"zeltrav01_t_F\">" + nbsp(3) + "</a>"), { fillField("ab", "F") },
        inBody("<a Name=\"zeltrav01_t_F\">ab</a>") },
    { "MarkerCaseMatters", inBody("<a name=\"ZELTRAV01_T_F\">" + nbsp(3) + "</a>"), { fillField("ab", "F") },
        inBody("<a name=\"ZELTRAV01_T_F\">" + nbsp(3) + "</a>") },
    { "FieldNameCaseMatters", inBody(anchor("SubTotal", nbsp(3))), { fillField("ab", "SUBTOTAL") },
        inBody(anchor("SubTotal", nbsp(3))) },
    { "OtherTableNameIsOtherMarker", inBody(anchor("F", nbsp(3))), { useTable("u"), fillField("ab", "F") },
        inBody(anchor("F", nbsp(3))) },
    { "NameMustBeTheLastAttribute", inBody("<a name=\"zeltrav01_t_F\" class=\"x\">" + nbsp(3) + "</a>"),
        { fillField("ab", "F") }, inBody("<a name=\"zeltrav01_t_F\" class=\"x\">" + nbsp(3) + "</a>") },
    { "NameAfterOtherAttributes", inBody("<a class=\"x\" name=\"zeltrav01_t_F\">" + nbsp(3) + "</a>"),
        { fillField("ab", "F") }, inBody("<a class=\"x\" name=\"zeltrav01_t_F\">ab</a>") },
    { "UnquotedValueEndsAtBlank", inBody("<a name=zeltrav01_t_F >" + nbsp(3) + "</a>"), { fillField("ab", "F") },
        inBody("<a name=zeltrav01_t_F >ab</a>") },
    { "QuotedValueIsTrimmed", inBody("<a name=\" zeltrav01_t_F \">" + nbsp(3) + "</a>"), { fillField("ab", "F") },
        inBody("<a name=\" zeltrav01_t_F \">ab</a>") },
    { "AnchorWithoutTextIsNotFilled", inBody(anchor("F", "")), { fillField("ab", "F") }, inBody(anchor("F", "")) },
    { "AnchorAfterEndOfBodyIsNotFilled", "<body></body>" + anchor("F", nbsp(3)) + "<p>", { fillField("ab", "F") },
        "<body></body>" + anchor("F", nbsp(3)) + "<p>" },
    { "MissingMarkerChangesNothing", inBody(anchor("F", nbsp(3))), { fillField("ab", "G") },
        inBody(anchor("F", nbsp(3))) },
};
INSTANTIATE_TEST_SUITE_P(Markers, FillFieldTest, testing::ValuesIn(markerCases),
    [](const auto &info) { return std::string(info.param.name); });

// Length is counted in characters of the value, before escaping: five "<" in three places give
// three &lt;, so no entity is cut in half. On a refill the "&lt;" already on the page counts as
// four characters, which is why "abcdefgh" ends as "abcd".
const PrintCase escapeCases[] = {
    { "MarkupCharactersBecomeEntities", inBody(anchor("F", nbsp(12))), { fillField("a<b>&c", "F") },
        inBody(anchor("F", "a&lt;b&gt;&amp;c")) },
    { "ValueIsCutBeforeEscaping", inBody(anchor("F", nbsp(3))), { fillField("<<<<<", "F") },
        inBody(anchor("F", "&lt;&lt;&lt;")) },
    { "EntityInValueIsShownAsTyped", inBody(anchor("F", nbsp(8))), { fillField("&nbsp;x", "F") },
        inBody(anchor("F", "&amp;nbsp;x")) },
    { "EscapedBlankRunStillKeepsWidth", inBody(anchor("F", nbsp(8))), { fillField("<  >", "F") },
        inBody(anchor("F", "&lt; &nbsp;&gt;")) },
    // A value that looks like an anchor must not become one: the real G is filled afterwards.
    { "ValueCannotInjectAnAnchor", inBody(anchor("F", nbsp(40)) + anchor("G", nbsp(4))),
        { fillField("<a name=\"zeltrav01_t_G\">x", "F"), fillField("ok", "G") },
        inBody(anchor("F", "&lt;a name=\"zeltrav01_t_G\"&gt;x") + anchor("G", "ok")) },
    // Refilling an escaped value reads its entities back as placeholder text, without decoding them.
    { "RefillOverEscapedText", inBody(anchor("F", nbsp(4))), { fillField("<", "F"), fillField("abcdefgh", "F") },
        inBody(anchor("F", "abcd")) },
};
INSTANTIATE_TEST_SUITE_P(Escaping, FillFieldTest, testing::ValuesIn(escapeCases),
    [](const auto &info) { return std::string(info.param.name); });

// The page has an anchor for F only, so this fill finds no place for its value, and FieldName must
// be set all the same.
TEST(FillField, remembersTheFieldName)
{
    THTMLPRINT printer("p.html");
    printer.Lines = splitPage(inBody(anchor("F", nbsp(3))));
    printer.TableName = "t";
    printer.FillField("x", "NRO_FACT");
    EXPECT_EQ(printer.FieldName, "NRO_FACT");
}

} // namespace
