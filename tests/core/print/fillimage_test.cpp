// Giving a marked image its picture: the source goes in as the image's src, escaped as an attribute value,
// and the fills that follow still find their places.
#include "core/print/invoiceprint.h"
#include "printcase.h"

#include <gtest/gtest.h>

namespace {

std::string inBody(const std::string &content)
{
    return "<html><body>\n" + content + "\n</body></html>";
}

class FillImageTest : public testing::TestWithParam<PrintCase>
{
};

TEST_P(FillImageTest, fillsThePage)
{
    const PrintCase &c = GetParam();
    EXPECT_EQ(filledPage(c.page, c.ops), c.expected);
}

const std::string logo = "<img class=\"logo\" alt=\"\" name=\"zeltrav01_t_LOGO\">";

const PrintCase imageCases[] = {
    { "SourceFollowsTheTagName", inBody(logo), { fillImage("data:image/png;base64,iVBO", "LOGO") },
        inBody("<img src=\"data:image/png;base64,iVBO\" class=\"logo\" alt=\"\" name=\"zeltrav01_t_LOGO\">") },
    { "TagNameInAnyCase", inBody("<IMG name=\"zeltrav01_t_LOGO\">"), { fillImage("a.png", "LOGO") },
        inBody("<IMG src=\"a.png\" name=\"zeltrav01_t_LOGO\">") },
    { "QuotesAndMarkupAreEscaped", inBody(logo), { fillImage("a\"b<c>&d", "LOGO") },
        inBody("<img src=\"a&quot;b&lt;c&gt;&amp;d\" class=\"logo\" alt=\"\" name=\"zeltrav01_t_LOGO\">") },
    { "OtherMarkerIsLeftAlone", inBody(logo), { fillImage("a.png", "FIRMA") }, inBody(logo) },
    { "OtherTableIsLeftAlone", inBody(logo), { useTable("u"), fillImage("a.png", "LOGO") }, inBody(logo) },
    { "AnAnchorIsNoImage", inBody("<a name=\"zeltrav01_t_LOGO\">XXXX</a>"), { fillImage("a.png", "LOGO") },
        inBody("<a name=\"zeltrav01_t_LOGO\">XXXX</a>") },
    { "OnlyTheFirstImage", inBody("<img name=\"zeltrav01_t_LOGO\">\n<img name=\"zeltrav01_t_LOGO\">"),
        { fillImage("a.png", "LOGO") },
        inBody("<img src=\"a.png\" name=\"zeltrav01_t_LOGO\">\n<img name=\"zeltrav01_t_LOGO\">") },
    { "FieldsFilledAfterTheImage", inBody(logo + "\n<a name=\"zeltrav01_t_F\">&nbsp;&nbsp;&nbsp;&nbsp;</a>"),
        { fillImage("data:image/png;base64,QUJD", "LOGO"), fillField("ab", "F") },
        inBody("<img src=\"data:image/png;base64,QUJD\" class=\"logo\" alt=\"\" name=\"zeltrav01_t_LOGO\">\n"
               "<a name=\"zeltrav01_t_F\">ab</a>") },
};
INSTANTIATE_TEST_SUITE_P(Images, FillImageTest, testing::ValuesIn(imageCases),
    [](const auto &info) { return std::string(info.param.name); });

// Base64 as RFC 4648 writes it, padding included, for every length of the last group.
TEST(PngDataUri, encodesTheBytesInBase64)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { std::string("\x89PNG\r\n\x1a\n\0\xff", 10), "iVBORw0KGgoA/w==" },
    };
    for (const auto &[bytes, base64] : cases)
        EXPECT_EQ(PngDataUri(bytes), "data:image/png;base64," + base64) << base64;
}

// The page's amounts: two decimals whatever was typed; a text that is no number is printed as it stands.
TEST(PageAmount, showsTwoDecimals)
{
    const std::pair<const char *, const char *> cases[] = {
        { "50", "50.00" },
        { "2000", "2000.00" },
        { "        300.00", "300.00" },
        { "12.5", "12.50" },
        { "-57.5", "-57.50" },
        { "", "0.00" },
        { "   ", "0.00" },
        { "0", "0.00" },
        { "12,50", "12,50" },
        { "abc", "abc" },
    };
    for (const auto &[typed, shown] : cases)
        EXPECT_EQ(PageAmount(typed), shown) << "\"" << typed << "\"";
}

// Numbers that are not amounts (the invoice number, a seller's number, a comment) keep their form.
TEST(PageAmount, onlyTheHeaderAmountsAreFormatted)
{
    InvoicePrintValues values;
    for (const InvoicePrintMarker &marker : InvoicePrintMarkers)
        values.header.*marker.value = "12";
    FormatPageAmounts(values);
    std::vector<std::string_view> formatted;
    for (const InvoicePrintMarker &marker : InvoicePrintMarkers)
        if (values.header.*marker.value != "12")
            formatted.push_back(marker.name);
    EXPECT_EQ(formatted,
        (std::vector<std::string_view> {
            "OTROS", "SubTotal", "DESCUENTO", "IMPUESTO", "TOTAL", "CAJA_PAGO", "Saldo" }));
    EXPECT_EQ(values.header.otherCharges, "12.00"); // OTROS
}

} // namespace
