/*
 * Collects the company details the settings allow and fills a loaded template with one invoice's
 * values. FillInvoicePage reads what ReadCompanyPrintValues put in; loading and saving the page
 * stay with the caller.
 */
#include "print/invoiceprint.h"

#include "print/htmlprint.h"
#include "store/txtdb.h"

#include <algorithm>
#include <cstdint>

void ReadCompanyPrintValues(const TTXTDB &conf, InvoicePrintValues &values)
{
    values.companyTable = conf.FileName;
    values.company.clear();
    for (const CompanyPrintField &field : CompanyPrintFields)
        if (conf.GetFieldInt(field.flag) != 0)
            values.company.emplace_back(std::string(field.field), conf.GetField(field.field));
}

void FillInvoicePage(THTMLPRINT &page, const InvoicePrintValues &values)
{
    // TableName has to be set before each group of fills, as "SubTotal" is both a header field and
    // a cell field.
    page.TableName = "factura.txt";
    const size_t headerCount = std::min(values.header.size(), InvoiceHeaderFields.size());
    for (size_t i = 0; i < headerCount; ++i)
        page.FillField(values.header[i], InvoiceHeaderFields[i]);

    // The grid holds the titles, n lines and one empty row: the template's row is repeated n - 1 times.
    page.TableName = "items.txt";
    // Three invoice lines make a grid of 5 rows, so the template's row is repeated 2 times, before
    // the cells are filled.
    const auto rowCount = static_cast<int32_t>(values.grid.size());
    page.RepeatRows(rowCount - 3);
    for (int32_t row = 1; row < rowCount; ++row) {
        const std::vector<std::string> &cells = values.grid[row];
        const size_t columns = std::min(cells.size(), InvoiceCellFields.size());
        for (size_t column = 0; column < columns; ++column)
            page.FillCell(cells[column], InvoiceCellFields[column], row);
    }

    page.TableName = values.companyTable;
    for (const auto &[field, value] : values.company)
        page.FillField(value, field);
}
