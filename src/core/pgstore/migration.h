#pragma once

#include "core/store/datafolder.h"

#include <string>

// What a migration copied, for the job to say.
struct MigrationCount
{
    int clients = 0;
    int products = 0;
    int categories = 0;
    int invoices = 0;
    int lines = 0;
    int pictures = 0;
    int linesOfNoInvoice = 0; // items.txt records no invoice reads as its lines: left in the folder only
};

// Copies the data folder into the empty database at `address`: the six files, the pictures of images/ and the
// logo's bytes, all in one transaction, so that the database holds either all of them or nothing. The files are
// read between two commits of a program open on the folder. Refused, writing nothing, with the reason as the
// exception's text (Spanish, ISO 8859-1): a file missing or damaged (EFileError), a value that is no amount or
// date (EConvertError), a key twice in a file, a database that already holds data or cannot be reached
// (EDatabaseError).
MigrationCount MigrateFolder(const DataFolder &folder, const std::string &address);

// The line the job prints: what was copied.
std::string MigrationText(const MigrationCount &count);
