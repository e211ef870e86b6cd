#include "core/records/invoiceline.h"

#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

InvoiceLineTable::InvoiceLineTable(const std::string &folder)
    : DataTable(FolderFile(folder, std::string(kItemsFile)))
{
}

InvoiceLine InvoiceLineTable::read(int32_t record) const
{
    return { text(record, InvoiceLineField::Code), text(record, InvoiceLineField::Description),
        text(record, InvoiceLineField::Quantity), text(record, InvoiceLineField::Price),
        text(record, InvoiceLineField::Cost), text(record, InvoiceLineField::Number) };
}

InvoiceLineTable::Run InvoiceLineTable::linesOf(std::string_view number) const
{
    Run run;
    run.first = find(InvoiceLineField::Number, number);
    if (run.first == 0)
        return run;
    const std::string key = text(run.first, InvoiceLineField::Number);
    while (contains(run.first + run.count) && text(run.first + run.count, InvoiceLineField::Number) == key)
        ++run.count;
    return run;
}

std::vector<InvoiceLine> InvoiceLineTable::readLinesOf(std::string_view number) const
{
    const Run run = linesOf(number);
    std::vector<InvoiceLine> lines;
    lines.reserve(static_cast<size_t>(run.count));
    for (int32_t record = run.first; record < run.first + run.count; ++record)
        lines.push_back(read(record));
    return lines;
}

bool InvoiceLineTable::runHolds(const Run &run, const std::vector<InvoiceLine> &lines) const
{
    if (run.count == 0 || static_cast<size_t>(run.count) != lines.size())
        return false;
    for (int32_t i = 0; i < run.count; ++i) {
        const int32_t record = run.first + i;
        const InvoiceLine &line = lines[static_cast<size_t>(i)];
        if (!holds(record, InvoiceLineField::Code, line.code)
            || !holds(record, InvoiceLineField::Description, line.desc)
            || !holds(record, InvoiceLineField::Quantity, line.quantity)
            || !holds(record, InvoiceLineField::Price, line.price) || !holds(record, InvoiceLineField::Cost, line.cost))
            return false;
    }
    const std::string key = text(run.first, InvoiceLineField::Number);
    for (int32_t record = run.first + run.count; contains(record); ++record)
        if (view(record, InvoiceLineField::Number) == key)
            return false;
    return true;
}

int32_t InvoiceLineTable::append(const InvoiceLine &line)
{
    const int32_t record = appendRecord();
    setText(record, InvoiceLineField::Number, line.number);
    setText(record, InvoiceLineField::Code, line.code);
    if (!line.cost.empty())
        setText(record, InvoiceLineField::Cost, line.cost);
    setText(record, InvoiceLineField::Description, line.desc);
    setText(record, InvoiceLineField::Quantity, line.quantity);
    setText(record, InvoiceLineField::Price, line.price);
    return record;
}
