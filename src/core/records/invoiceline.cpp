/*
 * Finds, compares and adds the item lines that belong to an invoice number. linesOf locates the
 * block of neighbouring records that carry the number, and readLinesOf turns that block into
 * values. runHolds takes such a block and tells whether given lines match it. append puts one line
 * after all the others, so the lines of one invoice stay a single block only when they are
 * appended one after another.
 */
#include "core/records/invoiceline.h"

#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

InvoiceLineTable::InvoiceLineTable(const std::string &folder)
    : TypedTable(FolderFile(folder, std::string(kItemsFile)))
{
}

InvoiceLine InvoiceLineTable::read(int32_t record) const
{
    // The values follow the declaration order of InvoiceLine. All of them are strings, so two
    // swapped entries would still compile and put the text in the wrong member.
    return { m_table.text(record, InvoiceLineField::Code), m_table.text(record, InvoiceLineField::Description),
        m_table.text(record, InvoiceLineField::Quantity), m_table.text(record, InvoiceLineField::Price),
        m_table.text(record, InvoiceLineField::Cost), m_table.text(record, InvoiceLineField::Number) };
}

InvoiceLineTable::Run InvoiceLineTable::linesOf(std::string_view number) const
{
    Run run;
    run.first = m_table.find(InvoiceLineField::Number, number);
    if (run.first == 0)
        return run;
    // The run is followed by the number as stored in its first record, not by the argument, so a
    // difference in spelling that find accepts, such as blanks around the number, does not end the
    // run early.
    const std::string key = m_table.text(run.first, InvoiceLineField::Number);
    // first + count is the next record to test, and contains comes first so that the end of the
    // file stops the loop. With the number in records 5, 6, 7 and 9, count stops at 3 because
    // record 8 differs, and 9 stays out.
    while (contains(run.first + run.count) && m_table.text(run.first + run.count, InvoiceLineField::Number) == key)
        ++run.count;
    return run;
}

std::vector<InvoiceLine> InvoiceLineTable::readLinesOf(std::string_view number) const
{
    const Run run = linesOf(number);
    std::vector<InvoiceLine> lines;
    lines.reserve(static_cast<size_t>(run.count));
    // When the number is not found, first and count are both 0 and the loop does not run, so the
    // result is empty.
    for (int32_t record = run.first; record < run.first + run.count; ++record)
        lines.push_back(read(record));
    return lines;
}

bool InvoiceLineTable::runHolds(const Run &run, const std::vector<InvoiceLine> &lines) const
{
    // An empty run never counts as holding the lines, even when there are none to compare. Equal
    // sizes also keep the index into lines within range below.
    if (run.count == 0 || static_cast<size_t>(run.count) != lines.size())
        return false;
    for (int32_t i = 0; i < run.count; ++i) {
        const int32_t record = run.first + i;
        const InvoiceLine &line = lines[static_cast<size_t>(i)];
        if (!m_table.holds(record, InvoiceLineField::Code, line.code)
            || !m_table.holds(record, InvoiceLineField::Description, line.desc)
            || !m_table.holds(record, InvoiceLineField::Quantity, line.quantity)
            || !m_table.holds(record, InvoiceLineField::Price, line.price)
            || !m_table.holds(record, InvoiceLineField::Cost, line.cost))
            return false;
    }
    // The lines match; now the records after the run are searched for the same number. Those
    // before it need no look when the run comes from linesOf, which starts at the first match.
    const std::string key = m_table.text(run.first, InvoiceLineField::Number);
    for (int32_t record = run.first + run.count; contains(record); ++record)
        if (m_table.view(record, InvoiceLineField::Number) == key)
            return false;
    return true;
}

int32_t InvoiceLineTable::append(const InvoiceLine &line)
{
    const int32_t record = m_table.appendRecord();
    m_table.setText(record, InvoiceLineField::Number, line.number);
    m_table.setText(record, InvoiceLineField::Code, line.code);
    if (!line.cost.empty())
        m_table.setText(record, InvoiceLineField::Cost, line.cost);
    m_table.setText(record, InvoiceLineField::Description, line.desc);
    m_table.setText(record, InvoiceLineField::Quantity, line.quantity);
    m_table.setText(record, InvoiceLineField::Price, line.price);
    return record;
}
