#include "core/reports/invoiceruns.h"

#include "core/records/fields.h"

#include <unordered_set>

std::vector<InvoiceRun> FirstRunsOfInvoices(const InvoiceLineTable &items)
{
    std::vector<InvoiceRun> runs;
    std::unordered_set<std::string_view> seen;
    seen.reserve(static_cast<size_t>(items.count()));
    const int32_t count = items.count();
    for (int32_t record = 1; record <= count;) {
        const std::string_view number = items.view(record, InvoiceLineField::Number);
        int32_t end = record + 1;
        while (end <= count && items.view(end, InvoiceLineField::Number) == number)
            ++end;
        if (seen.insert(number).second)
            runs.push_back({ number, { record, end - record } });
        record = end;
    }
    return runs;
}
