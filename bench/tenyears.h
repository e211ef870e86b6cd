#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <string>

// Ten busy years of a small business, generated for the benchmarks: the six data files written into a
// folder with the header lines of the shipped files (so every width is the program's own). The same seed
// always gives the same bytes.
//
//   WriteTenYears(TenYearsShippedDataDir(), "/tmp/tenyears");
//
// clientes.txt holds `clients` records (every tenth a "Proveedor"), inventario.txt `products`,
// factura.txt `invoices` numbered 00000001 upwards in date order over 2016-2025, items.txt `lines` records
// in which each invoice's lines form one contiguous run (1 to 9 lines each, in invoice order), plus
// categoria.txt and the shipped conf.txt.
struct TenYearsSize
{
    int32_t clients = 2000;
    int32_t products = 5000;
    int32_t invoices = 50000;
    int32_t lines = 250000; // at least `invoices`, at most 9 * `invoices`
};

// The shipped data folder of the source tree, whose header lines the generator copies.
std::string TenYearsShippedDataDir();

// Writes the six files into targetDir (which must exist), replacing files of the same names.
void WriteTenYears(
    const std::string &shippedDataDir, const std::string &targetDir, uint64_t seed = 1, const TenYearsSize &size = {});

// The codes the generator gives: "C-0001" (clients and providers alike, 1-based) and "PRD-00001".
std::string TenYearsClientCode(int32_t index);
std::string TenYearsProductCode(int32_t index);

// The raw cost a benchmark sets a save or a restore beside: the bytes written to a new file beside path, flushed
// and renamed over it, nothing else. False when a step fails.
bool RawAtomicRewrite(const std::string &path, const std::string &bytes);

// A folder of generated data, removed with everything in it when it goes (at the benchmark's end).
struct GeneratedFolder
{
    std::string path;
    ~GeneratedFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
