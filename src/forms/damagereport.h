#pragma once

#include "core/datastore/filedamage.h"
#include "core/records/typedtable.h"

#include <span>
#include <string>

// Opens a data table for a window and says, in Spanish and naming the file, what is wrong with it:
// - a damaged header: the table keeps the fields it could read and refuses to be saved; said at every opening,
//   since it tells why the action writes nothing;
// - damaged records (a line of another width, a number field holding text that is not a number): the first
//   one is named by its line and field, with how many more there are; said once while the windows open when it
//   was said stay open. The records stay and a damaged number reads as 0; the table may still be saved, since
//   the lines nobody changes are written back byte for byte and saving a corrected record is how the user
//   mends it.
// Returns whether the table may be written (its header read cleanly). A missing, unreadable or empty file
// throws, as DataTable::open does. This is the one way a window opens a data file.
bool OpenTable(DataTable &table);
// The same for a list, which shows only some fields: of its records, only the number fields among `shown` and
// every line's width are looked at. The windows that show a whole record look at all of it.
bool OpenTable(DataTable &table, std::span<const FieldRef> shown);

// The report of a damage a table was found with.
void ReportTableDamage(const DataTable &table, const TableDamage &damage);
// The report of what the store found wrong with a file, said as OpenTable says it; returns whether the file may
// be written.
bool ReportDamage(const FileDamage &found);

// The same for the table a typed table holds.
inline bool OpenTable(TypedTable &table)
{
    return OpenTable(table.data());
}
inline bool OpenTable(TypedTable &table, std::span<const FieldRef> shown)
{
    return OpenTable(table.data(), shown);
}

// The report OpenTable gives for a damaged header.
void ReportBrokenHeader(const std::string &fileName);
