#pragma once

#include "core/backup/copies.h"
#include "core/backup/restore.h"

#include <string>
#include <vector>

// Dated copies of the data and their restores. A copies folder the user chose is taken as he typed it; empty
// means the "copias" folder of the data.
class CopyStore
{
public:
    virtual ~CopyStore() = default;

    // The folder the copies go to, absolute.
    virtual std::string copiesFolder(const std::string &chosen) = 0;
    // Copies the data now to `destination`; returns 0 with the copy's path in `message`, or non-zero with why
    // not. Throws nothing.
    virtual int makeCopyNow(const std::string &destination, std::string &message) = 0;
    // The copies found in every folder the data's copies were written to, and in `current`, newest first.
    virtual std::vector<CopyInfo> listCopies(const std::string &current) = 0;
    // Puts the copy's data in place of the data, all or nothing, after a copy of the data as it was is written
    // to `copiesFolder` (RestoreCopy). Returns the path of that copy.
    virtual std::string restore(
        const std::string &copyPath, const std::string &copiesFolder, const RestoreProgress &progress)
        = 0;
};
