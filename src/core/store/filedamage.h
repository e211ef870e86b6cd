#pragma once

#include "core/records/datatable.h"

#include <string>

// What the store found wrong with a data file it read: the window says it (the store shows nothing itself).
// Empty (no damage) when the file read cleanly.
struct FileDamage
{
    std::string fileName;
    TableDamage damage;
};

// Reads the whole table (DataTable::open) and tells what is wrong with it.
inline FileDamage OpenAndExamine(DataTable &table)
{
    table.open();
    return { table.fileName(), table.damage() };
}
