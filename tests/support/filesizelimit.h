#pragma once

#include <sys/resource.h>

#include <cstdint>

// Lowers the system's file size limit of the test process, so that writing a file past that size fails with
// EFBIG ("file too large") as it would on a real system limit. Restored by restore() or at destruction.
class FileSizeLimit
{
public:
    FileSizeLimit() = default;
    ~FileSizeLimit() { restore(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be lowered.
    bool lowerTo(uint64_t bytes);
    void restore();

private:
    rlimit m_saved {};
    bool m_lowered = false;
};
