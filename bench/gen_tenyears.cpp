// Writes the ten-year benchmark data into a folder: gen_tenyears <folder> [seed]
#include "tenyears.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

int main(int argc, char **argv)
{
    // The seed is optional; strtoull turns text that does not start with a number into 0, while
    // leaving the argument out gives seed 1.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <folder> [seed]\n", argv[0]);
        return 2;
    }
    try {
        // WriteTenYears does not create its target folder, so this comes first.
        std::filesystem::create_directories(argv[1]);
        WriteTenYears(TenYearsShippedDataDir(), argv[1], argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
