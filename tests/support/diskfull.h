#pragma once

#include "store/textfile.h"

#include <cerrno>

// Makes every write of a new version of a data file fail as on a full disk (ENOSPC), from fill() until clear()
// or the end of the object. The program's own write path runs; only the system's answer is replaced.
class DiskFull
{
public:
    DiskFull() = default;
    ~DiskFull() { clear(); }
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

    void fill()
    {
        SetWriteFaultHook([] { return ENOSPC; });
    }
    void clear() { SetWriteFaultHook(nullptr); }
};
