#pragma once

#include <string>

class TTXTDB;

// Opens a data table for a window. A table whose header did not read cleanly is reported once, in Spanish,
// naming the file; it keeps what it could read, and the table itself refuses to be saved. Returns whether it
// opened cleanly. A missing, unreadable or empty file throws, as TTXTDB::Open does.
bool OpenTable(TTXTDB &table);

// The report OpenTable gives, for a table that core code opened and found damaged.
void ReportBrokenHeader(const std::string &fileName);
