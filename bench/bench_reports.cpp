// The reports on ten busy years (50,000 invoices, 250,000 lines, 5,000 products, 2,000 clients), each over the
// whole ten years beside the raw read of the files it reads, in the same run, the CSV of the largest, and the invoices
// exported as a CSV and as a workbook. Each report's counters give its peak memory growth (measured once, in a child
// process of its own) beside the size of the files it reads.
#include "core/records/datatable.h"
#include "core/reports/csv.h"
#include "core/reports/receivables.h"
#include "core/reports/sales.h"
#include "core/reports/stock.h"
#include "core/reports/tableexport.h"
#include "core/reports/xlsx.h"
#include "core/util/dates.h"
#include "tenyears.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string &dataDir()
{
    static const GeneratedFolder dir { [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-bench-reports-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        WriteTenYears(TenYearsShippedDataDir(), pattern);
        return pattern;
    }() };
    return dir.path;
}

// The raw read: the whole file into memory in one read, nothing else.
std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void rawRead(benchmark::State &state, const std::vector<std::string> &files)
{
    for (auto _ : state)
        for (const std::string &name : files)
            benchmark::DoNotOptimize(readBytes(dataDir() + "/" + name));
}

double megabytes(const std::vector<std::string> &files)
{
    double bytes = 0;
    for (const std::string &name : files)
        bytes += static_cast<double>(std::filesystem::file_size(dataDir() + "/" + name));
    return bytes / 1e6;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKilobytes(const std::string &name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

// How much the peak resident memory of a child grows over what it starts with while it makes the report, in
// MB. The child's peak is reset first (a child inherits its parent's).
double peakGrowthMegabytes(const std::function<Report()> &make)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        malloc_trim(0); // the parent's freed memory would otherwise be reused unseen
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS");
        benchmark::DoNotOptimize(make());
        const long grownKilobytes = statusKilobytes("VmHWM") - before;
        (void)!write(pipeEnds[1], &grownKilobytes, sizeof grownKilobytes);
        _exit(0);
    }
    close(pipeEnds[1]);
    long grownKilobytes = -1000;
    (void)!read(pipeEnds[0], &grownKilobytes, sizeof grownKilobytes);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return static_cast<double>(grownKilobytes) / 1000;
}

void report(benchmark::State &state, const std::vector<std::string> &files, const std::function<Report()> &make)
{
    const double peak = peakGrowthMegabytes(make);
    size_t rows = 0;
    for (auto _ : state) {
        const Report made = make();
        rows = made.rows.size();
        if (made.failed)
            state.SkipWithError(made.notes.at(0).c_str());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["files_MB"] = megabytes(files);
    state.counters["peak_MB"] = peak;
}

const TDate kToday = EncodeDate(2026, 1, 1);

const std::vector<std::string> kInvoices = { "factura.txt" };
const std::vector<std::string> kInvoicesClients = { "factura.txt", "clientes.txt" };
const std::vector<std::string> kSalesLines = { "factura.txt", "items.txt", "inventario.txt" };
const std::vector<std::string> kProductsClients = { "inventario.txt", "clientes.txt" };
const std::vector<std::string> kProducts = { "inventario.txt" };

void BM_RawReadInvoices(benchmark::State &state)
{
    rawRead(state, kInvoices);
}
// The records' own reading of the same files with the look for damaged lines that every report makes first
// (which also splits the lines): the least any report through the records costs.
void openRead(benchmark::State &state, const std::vector<std::string> &files)
{
    for (auto _ : state) {
        for (const std::string &name : files) {
            DataTable table(dataDir() + "/" + name);
            table.open();
            benchmark::DoNotOptimize(table.damage({}).text);
        }
    }
}
void BM_OpenInvoices(benchmark::State &state)
{
    openRead(state, kInvoices);
}
// The records' read and a view of the three fields the month report reads, of every invoice, and nothing else:
// what reading fields by name costs beside the read.
void BM_ViewThreeFieldsOfEveryInvoice(benchmark::State &state)
{
    for (auto _ : state) {
        DataTable table(dataDir() + "/factura.txt");
        table.open();
        benchmark::DoNotOptimize(table.damage({}).text);
        size_t bytes = 0;
        for (int32_t record = 1; record <= table.count(); ++record)
            for (const char *name : { "FECHA_FACT", "TOTAL", "CAJA_PAGO" })
                bytes += table.view(record, FieldRef { name }).size();
        benchmark::DoNotOptimize(bytes);
    }
}
void BM_SalesByMonth(benchmark::State &state)
{
    report(state, kInvoices, [] { return SalesByMonth(dataDir(), {}); });
}
void BM_OpenInvoicesOf(benchmark::State &state)
{
    report(state, kInvoices, [] { return OpenInvoicesOf(dataDir(), TenYearsClientCode(1), kToday); });
}
void BM_RawReadInvoicesClients(benchmark::State &state)
{
    rawRead(state, kInvoicesClients);
}
void BM_OpenInvoicesClients(benchmark::State &state)
{
    openRead(state, kInvoicesClients);
}
void BM_SalesByClient(benchmark::State &state)
{
    report(state, kInvoicesClients, [] { return SalesByClient(dataDir(), {}); });
}
void BM_Receivables(benchmark::State &state)
{
    report(state, kInvoicesClients, [] { return Receivables(dataDir(), kToday); });
}
void BM_RawReadSalesLines(benchmark::State &state)
{
    rawRead(state, kSalesLines);
}
void BM_OpenSalesLines(benchmark::State &state)
{
    openRead(state, kSalesLines);
}
void BM_SalesByProduct(benchmark::State &state)
{
    report(state, kSalesLines, [] { return SalesByProduct(dataDir(), {}); });
}
void BM_RawReadProductsClients(benchmark::State &state)
{
    rawRead(state, kProductsClients);
}
void BM_OpenProductsClients(benchmark::State &state)
{
    openRead(state, kProductsClients);
}
void BM_LowStock(benchmark::State &state)
{
    report(state, kProductsClients, [] { return LowStock(dataDir()); });
}
void BM_RawReadProducts(benchmark::State &state)
{
    rawRead(state, kProducts);
}
void BM_OpenProducts(benchmark::State &state)
{
    openRead(state, kProducts);
}
void BM_ExpiringStock(benchmark::State &state)
{
    report(state, kProducts, [] { return ExpiringStock(dataDir(), kToday, kExpiringStockDays); });
}

// The longest CSV: one row per month of ten years would be short; the products' report has one per product sold.
void BM_SalesByProductCsv(benchmark::State &state)
{
    const Report made = SalesByProduct(dataDir(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportCsv(made));
    state.counters["rows"] = static_cast<double>(made.rows.size());
}

// Ten years of invoices (50,000 rows) exported as the list's Exportar or --exportar does it: the table read, then
// the file written, as a CSV and as a workbook. The workbook aims at no more than three times the CSV's time and
// 64 MB more peak memory (its rows go to disk as they are written).
void exportInvoices(benchmark::State &state, const std::function<void(const std::string &, const Report &)> &write)
{
    const std::string file = dataDir() + "/export.out";
    const auto exportOnce = [&] {
        Report made = ExportInvoices(dataDir());
        write(file, made);
        return made;
    };
    report(state, kInvoicesClients, exportOnce);
}

void BM_InvoicesExportCsv(benchmark::State &state)
{
    exportInvoices(state, [](const std::string &file, const Report &made) { WriteReportCsv(file, made); });
}

void BM_InvoicesExportXlsx(benchmark::State &state)
{
    exportInvoices(state, WriteReportXlsx);
}

BENCHMARK(BM_RawReadInvoices)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenInvoices)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewThreeFieldsOfEveryInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesByMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenInvoicesOf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadInvoicesClients)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenInvoicesClients)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesByClient)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Receivables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadSalesLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenSalesLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesByProduct)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadProductsClients)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenProductsClients)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LowStock)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadProducts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenProducts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpiringStock)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesByProductCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoicesExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoicesExportXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    dataDir(); // generated before the first measurement
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
