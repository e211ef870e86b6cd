#pragma once

#include "core/records/fields.h"
#include "core/store/datafiles.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class THTMLPRINT;

// The printed invoice: which values go into which markers of the invoice template, and in which order.

// The invoice's values as the printed page shows them, each as the editor shows it right after a save.
struct InvoicePrintHeader
{
    std::string number;
    std::string date;
    std::string dueDate;
    std::string buyerName; // the buyer's name, not the code the invoice stores
    std::string shipTo1;
    std::string shipTo2;
    std::string sendBy;
    std::string paymentType;
    std::string seller;
    std::string otherCharges; // amount
    std::string subTotal; // amount
    std::string discount; // amount, not the percentage
    std::string tax; // amount, not the percentage
    std::string total; // amount
    std::string comment1;
    std::string comment2;
    std::string comment3;
    std::string paid; // amount
    std::string balance; // amount
    std::string buyerCode;
    std::string address1; // the buyer's address lines
    std::string address2;
};

// Which marker of the template (table "factura.txt") each value fills, in the order they are filled. Most
// markers are named after the field of factura.txt whose value they print; COMPRADOR shows the buyer's name,
// COD_COMPRADOR the code. Amounts are shown with two decimals, whatever was typed.
struct InvoicePrintMarker
{
    std::string_view name;
    std::string InvoicePrintHeader::*value;
    bool amount = false;
};
inline constexpr std::array<InvoicePrintMarker, 22> InvoicePrintMarkers = { {
    { InvoiceField::Number.name, &InvoicePrintHeader::number },
    { InvoiceField::Date.name, &InvoicePrintHeader::date },
    { InvoiceField::DueDate.name, &InvoicePrintHeader::dueDate },
    { InvoiceField::Buyer.name, &InvoicePrintHeader::buyerName },
    { InvoiceField::ShipTo1.name, &InvoicePrintHeader::shipTo1 },
    { InvoiceField::ShipTo2.name, &InvoicePrintHeader::shipTo2 },
    { InvoiceField::SendBy.name, &InvoicePrintHeader::sendBy },
    { InvoiceField::PaymentType.name, &InvoicePrintHeader::paymentType },
    { InvoiceField::Seller.name, &InvoicePrintHeader::seller },
    { InvoiceField::OtherCharges.name, &InvoicePrintHeader::otherCharges, true },
    { "SubTotal", &InvoicePrintHeader::subTotal, true },
    { InvoiceField::Discount.name, &InvoicePrintHeader::discount, true },
    { InvoiceField::Tax.name, &InvoicePrintHeader::tax, true },
    { InvoiceField::Total.name, &InvoicePrintHeader::total, true },
    { InvoiceField::Comment1.name, &InvoicePrintHeader::comment1 },
    { InvoiceField::Comment2.name, &InvoicePrintHeader::comment2 },
    { InvoiceField::Comment3.name, &InvoicePrintHeader::comment3 },
    { InvoiceField::Paid.name, &InvoicePrintHeader::paid, true },
    { "Saldo", &InvoicePrintHeader::balance, true },
    { "COD_COMPRADOR", &InvoicePrintHeader::buyerCode },
    { InvoiceField::Address1.name, &InvoicePrintHeader::address1 },
    { InvoiceField::Address2.name, &InvoicePrintHeader::address2 },
} };

// One line of the invoice as the editor's grid shows it: the numbers right-aligned with blanks as typed
// into the grid, the amount as the grid computed it.
struct InvoicePrintLine
{
    std::string code;
    std::string description;
    std::string quantity;
    std::string price;
    std::string amount; // quantity times price
};

// Which marker of the repeated row (table "items.txt") each value of a line fills, in the order they are filled.
struct InvoicePrintCell
{
    std::string_view name;
    std::string InvoicePrintLine::*value;
};
inline constexpr std::array<InvoicePrintCell, 5> InvoicePrintCells = { {
    { InvoiceLineField::Code.name, &InvoicePrintLine::code },
    { InvoiceLineField::Description.name, &InvoicePrintLine::description },
    { InvoiceLineField::Quantity.name, &InvoicePrintLine::quantity },
    { InvoiceLineField::Price.name, &InvoicePrintLine::price },
    { "SubTotal", &InvoicePrintLine::amount },
} };

struct InvoicePrintValues
{
    InvoicePrintHeader header;
    // The invoice's lines in the editor's order, one printed row each; not the empty line the save adds.
    std::vector<InvoicePrintLine> lines;
    std::string companyTable = std::string(kConfFile); // the settings table's file name, part of the company markers
    std::vector<std::pair<std::string, std::string>> company; // (field name, value) of the details to print
    std::string logoPng; // the company logo as PNG bytes when it is to be printed; empty for none
};

// The marker of the company logo's IMG on the page: "zeltrav01_" + the settings table's name + "_LOGO".
inline constexpr std::string_view kLogoField = ConfField::Logo.name;

// An amount as the page shows it: two decimals, no padding ("50" -> "50.00", an empty box -> "0.00"). A text
// that is no number stays as it is, rather than print a zero that nobody typed.
std::string PageAmount(std::string_view text);

// Writes the header's amounts (the markers marked as amounts) as PageAmount does.
void FormatPageAmounts(InvoicePrintValues &values);

// "data:image/png;base64,..." of the PNG bytes, for an IMG's src: a browser shows it with no file beside the page.
std::string PngDataUri(std::string_view png);

// Fills a loaded invoice template: the header, the line rows (the template's row repeated to the
// number of invoice lines) and their cells, then the company details and the logo. With no lines the
// template's row keeps its placeholders.
void FillInvoicePage(THTMLPRINT &page, const InvoicePrintValues &values);

// The page's title, which a PDF made of it carries as its own: "Factura 00000123 - company name" (without the
// dash and name when the company has none).
std::string InvoicePageTitle(std::string_view number, std::string_view companyName);
// What every page of the invoice's PDF says at its foot before its page number: "Factura 00000123".
std::string InvoicePageHead(std::string_view number);

// Writes the text, escaped for HTML, between the page's <title> and </title> (on one line); a page without a
// title stays as it is.
void FillPageTitle(THTMLPRINT &page, std::string_view title);
