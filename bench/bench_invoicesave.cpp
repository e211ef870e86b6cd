// Saving an invoice on ten busy years of data (50,000 invoices, 250,000 lines, 5,000 products), each
// figure beside the least a save of the same three files can cost: one raw atomic rewrite of factura.txt,
// items.txt and inventario.txt (write, fsync, rename), in the same run and on the same disk. The peak
// resident memory of a save is measured in a child process, beside the size of the three files.
//
// The folder is made under TMPDIR (or /tmp); point TMPDIR at the disk the data lives on.
#include "tenyears.h"

#include "core/invoicing/invoicesave.h"
#include "core/store/txtdb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const SavedFiles[] = { "factura.txt", "items.txt", "inventario.txt" };
constexpr int LinesPerInvoice = 10;

std::string invoiceNumber(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08d", value);
    return text;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 10-line invoice selling one unit of each product: new with this number, or a modification of the invoice
// with this number.
InvoiceToSave makeInvoice(bool isNew, int32_t number, const std::vector<std::string> &codes)
{
    InvoiceToSave invoice;
    invoice.isNew = isNew;
    invoice.openedNumber = isNew ? std::string() : invoiceNumber(number);
    InvoiceHeader &h = invoice.header;
    h.number = invoiceNumber(number);
    h.date = "15-12-2025";
    h.sendBy = "Paqueter\xED"
               "a";
    h.paymentType = "Efectivo";
    h.buyer = TenYearsClientCode(17);
    h.address1 = "Av. Ju\xE1rez 1200";
    h.address2 = "Centro";
    h.seller = "Mar\xED"
               "a";
    h.otherCharges = "0.00";
    h.discount = "0.00";
    h.tax = "16.00";
    h.total = "1160.00";
    h.paid = "1160.00";
    for (const std::string &code : codes)
        invoice.lines.push_back({ code, "Producto " + code, "     1.00", "           100.00" });
    return invoice;
}

// The ten years written once into a folder of their own, and the products an invoice can sell many times
// over: the ten with the most stock among those that may not be sold without stock, so that the stock
// check does its whole work and never refuses.
class Workspace
{
public:
    Workspace()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-bench-save-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
        WriteTenYears(TenYearsShippedDataDir(), m_dir);

        TTXTDB inventory(m_dir + "/inventario.txt");
        inventory.Open();
        std::vector<std::pair<double, std::string>> stocks;
        for (int32_t record = 1; record <= inventory.recordCount(); ++record) {
            inventory.setCurrent(record);
            if (inventory.GetFieldInt("FACT_SIN_EX") == 0)
                stocks.emplace_back(inventory.GetFieldFloat("CANT_ALM"), inventory.GetField("CODIGO"));
        }
        std::partial_sort(stocks.begin(), stocks.begin() + LinesPerInvoice, stocks.end(),
            [](const auto &a, const auto &b) { return a.first > b.first; });
        for (int i = 0; i < LinesPerInvoice; ++i)
            m_codes.push_back(stocks[static_cast<size_t>(i)].second);

        TTXTDB invoices(m_dir + "/factura.txt");
        invoices.Open();
        m_invoiceCount = invoices.recordCount();
        invoices.setCurrent(m_invoiceCount);
        if (invoices.GetField("NRO_FACT") != invoiceNumber(m_invoiceCount))
            throw std::runtime_error("the invoices are not numbered in file order");
    }
    ~Workspace() { std::filesystem::remove_all(m_dir); }

    const std::string &dir() const { return m_dir; }
    std::string file(const char *name) const { return m_dir + "/" + name; }
    int64_t savedFilesSize() const
    {
        int64_t size = 0;
        for (const char *name : SavedFiles)
            size += static_cast<int64_t>(std::filesystem::file_size(file(name)));
        return size;
    }

    // A new invoice with the next free number, or a modification of invoice `number` (the generator numbers
    // the invoices in file order, so it is also the invoice's record).
    InvoiceToSave newInvoice() { return makeInvoice(true, ++m_invoiceCount, m_codes); }
    InvoiceToSave modification(int32_t number) { return makeInvoice(false, number, m_codes); }
    const std::vector<std::string> &codes() const { return m_codes; }

private:
    std::string m_dir;
    std::vector<std::string> m_codes;
    int32_t m_invoiceCount = 0;
};

Workspace &workspace()
{
    static Workspace instance;
    return instance;
}

void saveOrSkip(benchmark::State &state, const InvoiceToSave &invoice)
{
    if (SaveInvoice(workspace().dir(), invoice).status != InvoiceSaveStatus::Saved)
        state.SkipWithError("the save was refused");
}

void labelWithSize(benchmark::State &state)
{
    state.counters["files_MB"] = static_cast<double>(workspace().savedFilesSize()) / 1e6;
}

// ---- The raw cost: the three files' bytes written beside them, flushed, renamed over them ----

void BM_RawAtomicRewriteOfThree(benchmark::State &state)
{
    Workspace &w = workspace();
    std::vector<std::pair<std::string, std::string>> files;
    for (const char *name : SavedFiles)
        files.emplace_back(w.file(name), readFile(w.file(name)));
    for (auto _ : state) {
        for (const auto &[path, bytes] : files)
            if (!RawAtomicRewrite(path, bytes))
                state.SkipWithError("raw rewrite failed");
    }
    labelWithSize(state);
}

// ---- The saves ----

void BM_SaveNewInvoice(benchmark::State &state)
{
    Workspace &w = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        const InvoiceToSave invoice = w.newInvoice();
        state.ResumeTiming();
        saveOrSkip(state, invoice);
    }
    labelWithSize(state);
}

// Each round modifies another invoice from the middle of the ten years: its old lines leave the middle of
// items.txt and the new ones go to the end.
void BM_SaveModifiedInvoice(benchmark::State &state)
{
    Workspace &w = workspace();
    int32_t number = 25000;
    for (auto _ : state) {
        state.PauseTiming();
        const InvoiceToSave invoice = w.modification(number++);
        state.ResumeTiming();
        saveOrSkip(state, invoice);
    }
    labelWithSize(state);
}

// ---- Peak resident memory of one save ----

// A field of /proc/self/status in kB, -1 when missing.
long statusKiB(const char *field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

constexpr const char *PeakOption = "--peak-of-one-save";

// The child's side: a fresh process (this program run again) that does one save and nothing else, so
// that its peak resident size (VmHWM) is the save's own on top of a bare program. Prints
// "<resident before> <peak>" in kB.
int peakOfOneSaveChild(int argc, char **argv)
{
    // argv: program, option, folder, "new" or "modified", number, the line codes
    if (argc < 5)
        return 2;
    const std::string folder = argv[2];
    const bool isNew = std::strcmp(argv[3], "new") == 0;
    const std::vector<std::string> codes(argv + 5, argv + argc);
    const InvoiceToSave invoice = makeInvoice(isNew, std::atoi(argv[4]), codes);
    const long before = statusKiB("VmRSS");
    if (SaveInvoice(folder, invoice).status != InvoiceSaveStatus::Saved)
        return 3;
    std::printf("%ld %ld\n", before, statusKiB("VmHWM"));
    return 0;
}

struct Peak
{
    long beforeKiB = -1;
    long peakKiB = -1;
};

Peak peakOfOneSave(bool isNew, int32_t number, const std::vector<std::string> &codes)
{
    std::vector<std::string> words = { "/proc/self/exe", PeakOption, workspace().dir(),
        isNew ? std::string("new") : std::string("modified"), std::to_string(number) };
    words.insert(words.end(), codes.begin(), codes.end());
    std::vector<char *> arguments;
    for (std::string &word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(channel[1], STDOUT_FILENO);
        ::close(channel[0]);
        ::close(channel[1]);
        ::execv("/proc/self/exe", arguments.data());
        ::_exit(127);
    }
    ::close(channel[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Peak peak;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(output.c_str(), "%ld %ld", &peak.beforeKiB, &peak.peakKiB) != 2)
        throw std::runtime_error("the measuring child failed");
    return peak;
}

void BM_SavePeakMemory(benchmark::State &state)
{
    Workspace &w = workspace();
    const bool isNew = state.range(0) == 0;
    Peak peak;
    for (auto _ : state) {
        const InvoiceToSave invoice = isNew ? w.newInvoice() : w.modification(30000);
        peak = peakOfOneSave(isNew, std::atoi(invoice.header.number.c_str()), w.codes());
    }
    state.counters["rss_before_MB"] = static_cast<double>(peak.beforeKiB) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peak.peakKiB) / 1024.0;
    state.counters["save_adds_MB"] = static_cast<double>(peak.peakKiB - peak.beforeKiB) / 1024.0;
    labelWithSize(state);
    state.SetLabel(isNew ? "new invoice" : "modified invoice");
}

} // namespace

BENCHMARK(BM_RawAtomicRewriteOfThree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SaveNewInvoice)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RawAtomicRewriteOfThree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SaveModifiedInvoice)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SavePeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], PeakOption) == 0)
        return peakOfOneSaveChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
