/*
 * Turns the values of one invoice into text in the template's markers. FillInvoicePage sets the
 * page's TableName before each group of markers, then takes names and order from the constexpr
 * tables of member pointers. It writes amounts as it finds them, so FormatPageAmounts has to run
 * before it for the header to show two decimals. FillPageTitle goes round the markers and edits
 * the page's lines directly.
 */
#include "core/print/invoiceprint.h"

#include "core/print/htmlprint.h"
#include "core/util/amounts.h"
#include "core/util/strings.h"

#include <cstdint>

std::string PageAmount(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    double ignored = 0;
    // Empty text skips the number test and goes on to be formatted as zero. Text that fails the
    // test is returned untrimmed, with its own blanks.
    if (!trimmed.empty() && !TryParseNumber(trimmed, ignored))
        return std::string(text);
    return FormatAmount(trimmed, 0, 2);
}

void FormatPageAmounts(InvoicePrintValues &values)
{
    for (const InvoicePrintMarker &marker : InvoicePrintMarkers)
        if (marker.amount)
            values.header.*marker.value = PageAmount(values.header.*marker.value);
}

std::string PngDataUri(std::string_view png)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string uri = "data:image/png;base64,";
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    uri.reserve(uri.size() + (png.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < png.size(); i += 3) {
        // The casts to uint8_t keep a byte of 0x80 or above from being sign-extended over the
        // other bits of the group.
        const uint32_t group = static_cast<uint8_t>(png[i]) << 16 | static_cast<uint8_t>(png[i + 1]) << 8
            | static_cast<uint8_t>(png[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            uri += digits[(group >> shift) & 0x3F];
    }
    // One or two bytes are left over here. The single byte 0x4D gives the indexes 19 and 16, so
    // "TQ" and then "==" as padding.
    if (const size_t rest = png.size() - i; rest > 0) {
        uint32_t group = static_cast<uint8_t>(png[i]) << 16;
        if (rest == 2)
            group |= static_cast<uint8_t>(png[i + 1]) << 8;
        uri += digits[(group >> 18) & 0x3F];
        uri += digits[(group >> 12) & 0x3F];
        uri += rest == 2 ? digits[(group >> 6) & 0x3F] : '=';
        uri += '=';
    }
    return uri;
}

void FillInvoicePage(THTMLPRINT &page, const InvoicePrintValues &values)
{
    // SubTotal is a marker of both the header and the rows, so the table name has to be switched
    // before each group.
    page.TableName = kFacturaFile;
    for (const InvoicePrintMarker &marker : InvoicePrintMarkers)
        page.FillField(values.header.*marker.value, marker.name);

    // The template holds one row: it is repeated once per line after the first.
    page.TableName = kItemsFile;
    const auto lineCount = static_cast<int32_t>(values.lines.size());
    // Three lines need two copies besides the template's own row. FillCell counts rows from 1, the
    // vector from 0.
    page.RepeatRows(lineCount - 1);
    for (int32_t row = 1; row <= lineCount; ++row)
        for (const InvoicePrintCell &cell : InvoicePrintCells)
            page.FillCell(values.lines[row - 1].*cell.value, cell.name, row);

    page.TableName = values.companyTable;
    for (const auto &[field, value] : values.company)
        page.FillField(value, field);
    // Last: the picture makes a long line that every later scan would walk through.
    if (!values.logoPng.empty())
        page.FillImage(PngDataUri(values.logoPng), kLogoField);
}

std::string InvoicePageHead(std::string_view number)
{
    return "Factura " + std::string(number);
}

std::string InvoicePageTitle(std::string_view number, std::string_view companyName)
{
    std::string title = InvoicePageHead(number);
    if (!companyName.empty())
        title += " - " + std::string(companyName);
    return title;
}

void FillPageTitle(THTMLPRINT &page, std::string_view title)
{
    std::string escaped;
    for (const char c : title) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    const std::string_view open = "<title>";
    for (std::string &line : page.Lines) {
        const size_t start = line.find(open);
        if (start == std::string::npos)
            continue;
        const size_t end = line.find("</title>", start);
        if (end == std::string::npos)
            return;
        // Replaces just what stands between the tags, so other text on the line survives; an empty
        // title element simply receives the text.
        line.replace(start + open.size(), end - start - open.size(), escaped);
        return;
    }
}
