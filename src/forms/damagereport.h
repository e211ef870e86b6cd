#pragma once

#include "core/datastore/filedamage.h"

// Says, in Spanish and naming the file, what the store found wrong with a data file a window reads:
// - a damaged header: the file keeps the fields that could be read and refuses to be saved; said at every
//   reading, since it tells why the action writes nothing;
// - damaged records (a line of another width, a number field holding text that is not a number): the first
//   one is named by its line and field, with how many more there are; said once while the windows open when it
//   was said stay open. The records stay and a damaged number reads as 0; the file may still be saved, since
//   the lines nobody changes are written back byte for byte and saving a corrected record is how the user
//   mends it.
// Returns whether the file may be written (its header read cleanly).
bool ReportDamage(const FileDamage &found);
