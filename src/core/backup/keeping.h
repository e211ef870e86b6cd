#pragma once

#include "core/backup/copies.h"

#include <set>
#include <string>
#include <vector>

// Which copies go: a copy stays when it is at most 48 hours old, or the newest of one of the 14 newest days that
// have a copy, or the newest of its month for the 12 months up to now's (the current month included); a copy
// made before a restore (named in beforeRestore) stays 30 days whatever else. Returns the others, oldest first.
std::vector<CopyStamp> CopiesToRemove(
    const std::vector<CopyStamp> &copies, const CopyStamp &now, const std::set<CopyStamp> &beforeRestore = {});

// Removes from the folder the copies the rule lets go. Returns the paths removed; a copy that cannot be
// removed throws EFileError naming it (those before it are gone).
std::vector<std::string> RemoveOldCopies(const std::string &destination, const CopyStamp &now);
