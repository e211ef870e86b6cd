// Copies of ten busy years (57 MB of data files and the shipped pictures): a copy beside `tar czf` of the same
// files in the same run, the snapshot alone (what the first window's thread spends at start), the listing of a
// copy's counts, and a restore beside a raw atomic rewrite of the six files and beside `tar xzf` of the same
// copy with a flush of each file, whole (with the copy of the current data it makes first) and without that
// copy; the peak memory of a restore beside the data's size, and of a hostile copy refused.
#include "core/backup/copies.h"
#include "core/backup/restore.h"
#include "tenyears.h"

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string makeFolder(const char *name)
{
    std::string pattern = (fs::temp_directory_path() / name).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// The data folder: the ten years and the shipped pictures.
const std::string &dataDir()
{
    static const GeneratedFolder dir { [] {
        const std::string folder = makeFolder("zeltrav-bench-backup-XXXXXX");
        WriteTenYears(TenYearsShippedDataDir(), folder);
        fs::copy(
            fs::path(TenYearsShippedDataDir()) / "images", fs::path(folder) / "images", fs::copy_options::recursive);
        return folder;
    }() };
    return dir.path;
}

// Where copies go; emptied after each measured round.
const std::string &outDir()
{
    static const GeneratedFolder dir { makeFolder("zeltrav-bench-backup-out-XXXXXX") };
    return dir.path;
}

void emptyOutDir()
{
    for (const auto &entry : fs::directory_iterator(outDir()))
        fs::remove_all(entry.path());
}

double dataMegabytes()
{
    double bytes = 0;
    for (const auto &entry : fs::recursive_directory_iterator(dataDir()))
        if (entry.is_regular_file())
            bytes += static_cast<double>(entry.file_size());
    return bytes / 1e6;
}

double outMegabytes()
{
    double bytes = 0;
    for (const auto &entry : fs::directory_iterator(outDir()))
        if (entry.is_regular_file())
            bytes += static_cast<double>(entry.file_size());
    return bytes / 1e6;
}

// Runs `make` once a round, the archive it leaves in the output folder measured and removed outside the time.
void measureArchive(benchmark::State &state, const std::function<bool()> &make)
{
    double size = 0;
    for (auto _ : state) {
        if (!make())
            state.SkipWithError("the archive was not made");
        state.PauseTiming();
        size = outMegabytes();
        emptyOutDir();
        state.ResumeTiming();
    }
    state.counters["data_MB"] = dataMegabytes();
    state.counters["archive_MB"] = size;
}

void BM_TarCzf(benchmark::State &state)
{
    std::string members;
    for (const std::string &name : CopiedDataFiles())
        members += " " + name;
    const std::string command = "tar czf " + outDir() + "/tar.tar.gz -C " + dataDir() + members + " images";
    measureArchive(state, [&] { return std::system(command.c_str()) == 0; });
}

void BM_Copy(benchmark::State &state)
{
    measureArchive(state, [] { return !WriteCopy(TakeSnapshot(dataDir()), outDir()).empty(); });
}

void BM_SnapshotOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TakeSnapshot(dataDir()));
}

// Two copies that differ in every data file (one byte of each one's last line), made once: restoring them in
// turn rewrites all six files every time, as a restore of an older day's data does; the pictures are the same.
// (The bench changes the files in place, which the program never does.)
const std::vector<std::string> &copyPaths()
{
    static const GeneratedFolder dir { makeFolder("zeltrav-bench-backup-copy-XXXXXX") };
    static const std::vector<std::string> paths = [] {
        const std::string first = WriteCopy(TakeSnapshot(dataDir()), dir.path);
        for (const std::string &name : CopiedDataFiles()) {
            std::fstream file(dataDir() + "/" + name, std::ios::in | std::ios::out | std::ios::binary);
            file.seekg(-2, std::ios::end);
            const char last = static_cast<char>(file.get());
            file.seekp(-2, std::ios::end);
            file.put(last == 'x' ? 'y' : 'x');
        }
        return std::vector<std::string> { first, WriteCopy(TakeSnapshot(dataDir()), dir.path) };
    }();
    return paths;
}

const std::string &copyPath()
{
    return copyPaths().front();
}

void BM_ListCopyCounts(benchmark::State &state)
{
    for (auto _ : state) {
        CopyInfo copy;
        copy.path = copyPath();
        ReadCopyCounts(copy);
        benchmark::DoNotOptimize(copy.invoices);
    }
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_RawAtomicRewriteOfSix(benchmark::State &state)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string &name : CopiedDataFiles())
        files.emplace_back(dataDir() + "/" + name, readFile(dataDir() + "/" + name));
    for (auto _ : state) {
        for (const auto &[path, bytes] : files)
            if (!RawAtomicRewrite(path, bytes))
                state.SkipWithError("raw rewrite failed");
    }
}

// What a user would do by hand: unpack the same copy with `tar xzf` into an empty folder and flush each file it
// wrote. The yardstick of a restore.
void BM_TarXzfAndFlush(benchmark::State &state)
{
    size_t turn = 0;
    for (auto _ : state) {
        const std::string command = "tar xzf " + copyPaths()[turn++ % 2] + " -C " + outDir();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("tar failed");
        for (const auto &entry : fs::recursive_directory_iterator(outDir()))
            if (entry.is_regular_file()) {
                const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || ::fsync(fd) != 0)
                    state.SkipWithError("flush failed");
                ::close(fd);
            }
        state.PauseTiming();
        emptyOutDir();
        state.ResumeTiming();
    }
}

// Read and checked whole, a copy of the current data written first, then the commit.
void BM_Restore(benchmark::State &state)
{
    size_t turn = 0;
    for (auto _ : state) {
        RestoreCopy(dataDir(), copyPaths()[turn++ % 2], outDir());
        state.PauseTiming();
        emptyOutDir();
        state.ResumeTiming();
    }
}

// The same without the copy of the current data: unpacked and checked, then the commit.
void BM_RestoreWithoutItsCopyFirst(benchmark::State &state)
{
    size_t turn = 0;
    for (auto _ : state)
        PutCopyInPlace(dataDir(), copyPaths()[turn++ % 2]);
}

void BM_ReadCopy(benchmark::State &state)
{
    copyPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCopy(copyPath()));
}

// The memory a restore takes, beside the data set's size: one restore in a child process of its own, whose
// resident size is read before it begins and at its peak. A hostile copy (a member of 2 GB of zeros, a few MB
// compressed) must be refused with little memory too.
double restoreRiseMegabytes(const std::string &copy)
{
    int answer[2];
    if (::pipe(answer) != 0)
        std::abort();
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0;
        long resident = 0;
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(statm);
        }
        const double before = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
        try {
            RestoreCopy(dataDir(), copy, outDir());
        } catch (const std::exception &) {
            // the hostile copy: refused, as it must be
        }
        struct rusage usage = {};
        ::getrusage(RUSAGE_SELF, &usage);
        const double rise = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6 - before;
        (void)!::write(answer[1], &rise, sizeof rise);
        ::_exit(0);
    }
    double rise = -1;
    (void)!::read(answer[0], &rise, sizeof rise);
    ::waitpid(child, nullptr, 0);
    ::close(answer[0]);
    ::close(answer[1]);
    return rise;
}

const std::string &hostileCopy()
{
    static const GeneratedFolder dir { makeFolder("zeltrav-bench-backup-hostile-XXXXXX") };
    static const std::string path = [] {
        const std::string file = dir.path + "/zeltrav-2026-01-01-000000.tar.gz";
        archive *a = archive_write_new();
        archive_write_add_filter_gzip(a);
        archive_write_set_filter_option(a, "gzip", "compression-level", "1");
        archive_write_set_format_pax_restricted(a);
        archive_write_open_filename(a, file.c_str());
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, "items.txt");
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, 2000ll << 20);
        archive_write_header(a, entry);
        const std::string zeros(1 << 20, '\0');
        for (int i = 0; i < 2000; ++i)
            archive_write_data(a, zeros.data(), zeros.size());
        archive_entry_free(entry);
        archive_write_close(a);
        archive_write_free(a);
        return file;
    }();
    return path;
}

void BM_RestorePeakMemory(benchmark::State &state)
{
    double rise = 0;
    for (auto _ : state) {
        rise = restoreRiseMegabytes(copyPath());
        state.PauseTiming();
        emptyOutDir();
        state.ResumeTiming();
    }
    state.counters["data_MB"] = dataMegabytes();
    state.counters["peak_rise_MB"] = rise;
    state.counters["peak_per_data"] = rise / dataMegabytes();
}

void BM_HostileCopyPeakMemory(benchmark::State &state)
{
    hostileCopy();
    double rise = 0;
    for (auto _ : state)
        rise = restoreRiseMegabytes(hostileCopy());
    state.counters["copy_MB"] = static_cast<double>(fs::file_size(hostileCopy())) / 1e6;
    state.counters["member_MB"] = 2000.0 * (1 << 20) / 1e6;
    state.counters["peak_rise_MB"] = rise;
}

BENCHMARK(BM_TarCzf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_SnapshotOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListCopyCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawAtomicRewriteOfSix)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReadCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarXzfAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RestoreWithoutItsCopyFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RestorePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_HostileCopyPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    dataDir(); // generated before the first measurement
    copyPaths();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
