#pragma once

#include "core/records/typedtable.h"
#include "core/store/linereader.h"
#include "core/store/txtdb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A data file's records read once, front to back, a block at a time: for code that reads every record once and
// keeps what it makes of them, never the file (the reports). The fields are located once, from the header; each
// record is handed out as its line, while its block is in the cache, and its width looked at on the way, so that
// the damage the whole table's read would find is known when the last record has been read.
class TableScan
{
public:
    // The file of `table` (only its name is taken; the table need not be open).
    explicit TableScan(const TypedTable &table);

    // Reads the header line. A missing, unreadable or empty file throws EFileError naming it, as
    // DataTable::open does; a damaged header does not (damage() says so, and no record is handed out).
    void open();

    const std::string &fileName() const { return m_header.fileName(); }
    bool hasField(FieldRef field) const { return m_header.FieldWidth(field.name) >= 0; }

    // One field of every record, located once (after open): its text, trimmed, in a record's line.
    class Column
    {
    public:
        explicit Column(TTXTDB::FieldPlace place)
            : m_place(place)
        {
        }
        std::string_view operator()(std::string_view line) const { return TTXTDB::FieldOfLine(line, m_place); }

    private:
        TTXTDB::FieldPlace m_place;
    };
    Column column(FieldRef field) const { return Column(m_header.PlaceOf(field.name)); }

    // Calls visit(line) for every record in file order (none when the header is damaged).
    template <class Visit> void forEachRecord(Visit visit)
    {
        if (!m_header.OpenedCleanly())
            return;
        std::string_view line;
        while (m_reader->next(line)) {
            m_header.CountWidthDamage(line, ++m_lineNumber, m_damage);
            visit(line);
        }
    }
    // A damaged header, or the first record of the wrong width among those read so far.
    TableDamage damage() const;

private:
    TTXTDB m_header; // the fields, and no record
    std::optional<LineReader> m_reader;
    RecordDamage m_damage;
    int32_t m_lineNumber = 1; // the header's
};
