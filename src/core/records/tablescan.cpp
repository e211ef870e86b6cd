/*
 * Starts a single forward pass over a file: open takes the header line from the reader, which
 * leaves the records for forEachRecord, and damage sums up both.
 */
#include "core/records/tablescan.h"

#include "core/util/errors.h"

TableScan::TableScan(const TypedTable &table)
    : m_header(table.fileName())
{
}

void TableScan::open()
{
    m_reader.emplace(fileName());
    std::string_view header;
    if (!m_reader->next(header))
        throw EFileError(EmptyTableText(fileName()));
    m_header.ReadHeader(header);
}

TableDamage TableScan::damage() const
{
    return TableDamageOf(fileName(), m_header.OpenedCleanly(), m_damage, m_header.recordWidth());
}
