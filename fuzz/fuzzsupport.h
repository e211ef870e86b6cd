#pragma once

// What every fuzz target needs: a check that aborts, so that the fuzzer keeps the input that broke a promise, and a
// folder of its own for the files each input is written to.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// A new folder named after `name`, on tmpfs where there is one (every input writes and flushes files, and a disk
// would slow the run down), removed with everything in it when the object goes.
class FuzzFolder
{
public:
    explicit FuzzFolder(const std::string &name)
    {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
        std::string pattern = (base / (name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzFolder(const FuzzFolder &) = delete;
    FuzzFolder &operator=(const FuzzFolder &) = delete;

    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};
