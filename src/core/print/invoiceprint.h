#pragma once

#include "core/store/datafiles.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class THTMLPRINT;
class TTXTDB;

// The printed invoice: which values go into which markers of the invoice template, and in which order.

// Header fields (table "factura.txt"), in the order they are filled. COMPRADOR shows the buyer's name;
// COD_COMPRADOR the buyer's code, DIR1 and DIR2 the buyer's address lines.
inline constexpr std::array<std::string_view, 22> InvoiceHeaderFields = { "NRO_FACT", "FECHA_FACT", "FECHA_VENC",
    "COMPRADOR", "ENVIADO_A1", "ENVIADO_A2", "ENVIAR_POR", "TIPO_PAGO", "VENDEDOR", "OTROS", "SubTotal", "DESCUENTO",
    "IMPUESTO", "TOTAL", "COMENTA1", "COMENTA2", "COMENTA3", "CAJA_PAGO", "Saldo", "COD_COMPRADOR", "DIR1", "DIR2" };

// The header fields that hold amounts: the page shows them with two decimals, whatever was typed.
inline constexpr std::array<std::string_view, 7> InvoiceAmountFields
    = { "OTROS", "SubTotal", "DESCUENTO", "IMPUESTO", "TOTAL", "CAJA_PAGO", "Saldo" };

// Cells of the repeated row (table "items.txt"), by grid column 0 to 4.
inline constexpr std::array<std::string_view, 5> InvoiceCellFields
    = { "ITEM", "DESC", "CANTIDAD", "PRECIO", "SubTotal" };

// Company details: each field is printed only when its flag in the settings is set.
struct CompanyPrintField
{
    std::string_view flag;
    std::string_view field;
};
inline constexpr std::array<CompanyPrintField, 6> CompanyPrintFields = { { { "PNOMBRE", "NOMBRE" },
    { "PSLOGAN", "SLOGAN" }, { "PDIR1", "DIR1" }, { "PCIUDAD", "CIUDAD" }, { "PTEL", "TEL" }, { "PEMAIL", "EMAIL" } } };

struct InvoicePrintValues
{
    std::vector<std::string> header; // one text per InvoiceHeaderFields entry, in that order
    // The lines grid as the editor shows it after a save: row 0 the titles, then one row per invoice line
    // and the empty row the save adds; each row's cells by column.
    std::vector<std::vector<std::string>> grid;
    std::string companyTable = std::string(kConfFile); // the settings table's file name, part of the company markers
    std::vector<std::pair<std::string, std::string>> company; // (field name, value) of the details to print
    std::string logoPng; // the company logo as PNG bytes when it is to be printed; empty for none
};

// The marker of the company logo's IMG on the page: "zeltrav01_" + the settings table's name + "_LOGO".
inline constexpr std::string_view kLogoField = "LOGO";

// An amount as the page shows it: two decimals, no padding ("50" -> "50.00", an empty box -> "0.00"). A text
// that is no number stays as it is, rather than print a zero that nobody typed.
std::string PageAmount(std::string_view text);

// Writes the header's amounts (InvoiceAmountFields) as PageAmount does.
void FormatPageAmounts(InvoicePrintValues &values);

// "data:image/png;base64,..." of the PNG bytes, for an IMG's src: a browser shows it with no file beside the page.
std::string PngDataUri(std::string_view png);

// Takes the company details to print from the settings table's current record: the fields whose flag
// reads as a non-zero integer, in the order of CompanyPrintFields.
void ReadCompanyPrintValues(const TTXTDB &conf, InvoicePrintValues &values);

// Fills a loaded invoice template: the header, the line rows (the template's row repeated to the
// number of invoice lines) and their cells, then the company details and the logo.
void FillInvoicePage(THTMLPRINT &page, const InvoicePrintValues &values);
