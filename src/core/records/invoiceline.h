#pragma once

#include "core/records/typedtable.h"

#include <string>
#include <string_view>
#include <vector>

// items.txt: one line of an invoice, and the same line as the invoice editor's grid shows it. The grid's four
// columns come first, so that a grid line is written { code, desc, quantity, price }; the number and the cost
// are what only the file holds: the save fills them from the invoice and from the product sold.
struct InvoiceLine
{
    std::string code; // ITEM, grid column 0: a product code or empty
    std::string desc; // DESC, column 1
    std::string quantity; // CANTIDAD, column 2: the 9-character quantity text
    std::string price; // PRECIO, column 3: the 17-character price text
    std::string cost {}; // COSTO: the product's cost when the line was saved
    std::string number {}; // NRO_FACT: the invoice's number
};

class InvoiceLineTable : public TypedTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit InvoiceLineTable(const std::string &folder = {});

    InvoiceLine read(int32_t record) const;

    // The lines of an invoice are the first run of records with its number: records [first, first + count);
    // count 0 when no record has it. A later run of the same number is another invoice's leftover and stays.
    struct Run
    {
        int32_t first = 0;
        int32_t count = 0;
    };
    Run linesOf(std::string_view number) const;
    std::vector<InvoiceLine> readLinesOf(std::string_view number) const;

    // Adds the line at the end, every field of it; an empty cost leaves the field empty.
    int32_t append(const InvoiceLine &line);
    // Whether the run holds these lines already, field by field as holds() reads them, and is the number's only
    // run: saving them again would change nothing.
    bool runHolds(const Run &run, const std::vector<InvoiceLine> &lines) const;
    // Removes the run in memory (for a commit of several files).
    void dropRun(const Run &run) { m_table.dropRecords(run.first, run.count); }
};
