#pragma once

#include "core/records/invoiceline.h"

#include <string_view>
#include <vector>

// The lines of every invoice of items.txt as the invoice editor finds them one number at a time
// (InvoiceLineTable::linesOf: the first run of records holding the number; a later run of the same number is
// another invoice's leftover), found in one pass over the file. The numbers are views into the table, valid
// while it is unchanged.
struct InvoiceRun
{
    std::string_view number;
    InvoiceLineTable::Run run;
};

// Every number's first run, in file order.
std::vector<InvoiceRun> FirstRunsOfInvoices(const InvoiceLineTable &items);
