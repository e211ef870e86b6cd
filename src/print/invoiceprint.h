#pragma once

#include "store/datafiles.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class THTMLPRINT;
class TTXTDB;

// The printed invoice: which values go into which markers of the invoice template, and in which order.

// Header fields (table "factura.txt"), in the order they are filled.
inline constexpr std::array<std::string_view, 19> InvoiceHeaderFields = { "NRO_FACT", "FECHA_FACT", "FECHA_VENC",
    "COMPRADOR", "ENVIADO_A1", "ENVIADO_A2", "ENVIAR_POR", "TIPO_PAGO", "VENDEDOR", "OTROS", "SubTotal", "DESCUENTO",
    "IMPUESTO", "TOTAL", "COMENTA1", "COMENTA2", "COMENTA3", "CAJA_PAGO", "Saldo" };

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
};

// Takes the company details to print from the settings table's current record: the fields whose flag
// reads as a non-zero integer, in the order of CompanyPrintFields.
void ReadCompanyPrintValues(const TTXTDB &conf, InvoicePrintValues &values);

// Fills a loaded invoice template: the header, the line rows (the template's row repeated to the
// number of invoice lines) and their cells, then the company details.
void FillInvoicePage(THTMLPRINT &page, const InvoicePrintValues &values);
