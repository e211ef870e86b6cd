#pragma once

#include "core/records/typedtable.h"

#include <string>

// What the store found wrong with a data file it opened, for the window to tell the user: a damaged header (the
// file refuses every write) or damaged records (the first one named; the records still read and may be saved).
struct FileDamage
{
    std::string file; // the absolute path: tells one file from another
    TableDamage damage; // its text names the file relative to the data folder, as the user knows it

    bool writable() const { return damage.kind != TableDamage::Kind::Header; }
};

// The damage of a table of the folder whose path is `folderPath`, named as above.
FileDamage DamageOf(const TypedTable &table, const TableDamage &damage, const std::string &folderPath);

// Reads the whole table (DataTable::open) of the folder whose path is `folderPath` and tells what is wrong with it.
inline FileDamage OpenAndExamine(TypedTable &table, const std::string &folderPath)
{
    table.open();
    return DamageOf(table, table.damage(), folderPath);
}
