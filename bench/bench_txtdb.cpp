// The text table on large generated files, each figure beside the raw cost of the same file: a plain read
// of the whole file into memory, and an atomic rewrite of the same bytes (temporary file, fsync, rename).
#include "core/store/txtdb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One field of a fixed-width table. Widths count bytes, and a record is its fields laid end to end
// with no separator, so the order and widths in a list of these fix the offset of each field.
struct Column
{
    const char *name;
    int width;
    char type = 'A'; // the type letter of the shipped header: N and I fields are looked at for damage
};

// Left-aligns a value in its field. The resize also cuts a value longer than the width, so the
// result has exactly that many bytes and the fields after it stay in their columns.
std::string padded(std::string value, int width)
{
    value.resize(static_cast<size_t>(width), ' ');
    return value;
}

// Right-aligns an amount given in cents, zero or more: 1999 in 17 columns is twelve blanks and
// "19.99". A text wider than the field comes back whole and would push the later fields along, so
// callers must pick amounts that fit.
std::string amount(long cents, int width)
{
    // The extra "0" keeps two decimals when fewer than ten cents are left over: 1005 becomes
    // "10.05", not "10.5".
    std::string text = std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    // The max stops a text wider than the field from giving a negative count, which would turn
    // into a huge size_t.
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
}

// A table file with what the benchmarks need to know about it. The bytes stay in memory after the
// file is written: the raw rewrites write them out again, the field scan reads them directly, and
// their size gives the throughput. Both makers fill it by position, so the order of the members
// matters.
struct GeneratedTable
{
    std::string path;
    std::string bytes;
    const char *keyField; // searched by Find
    std::string lastKey; // held only by the last record
    const char *readField; // read by the GetField loop
    int readColumn; // 0-based column and width of readField, for the raw scan
    int readWidth;
};

// Builds the first line of a table, the label and then each field as name, type letter and width:
// "ITEMS NRO_FACT-A8 ITEM-A14 ..." for the invoice lines.
std::string headerOf(const char *label, const std::vector<Column> &columns)
{
    std::string header = label;
    for (const Column &c : columns)
        header += std::string(" ") + c.name + "-" + c.type + std::to_string(c.width);
    return header + "\n";
}

// 250,000 invoice lines, a few per invoice; the last invoice has one line.
GeneratedTable makeItems(const std::string &dir)
{
    const std::vector<Column> columns = { { "NRO_FACT", 8 }, { "ITEM", 14 }, { "DESC", 60 }, { "CANTIDAD", 9, 'N' },
        { "PRECIO", 17, 'N' }, { "COSTO", 17, 'N' } };
    // PRECIO starts at byte 91, the sum of the widths before it (8 + 14 + 60 + 9). The two numbers
    // are written by hand and must follow any change to the columns above.
    GeneratedTable t { dir + "/items.txt", headerOf("ITEMS", columns), "NRO_FACT", "", "PRECIO", 91, 17 };
    const int lines = 250000;
    // A record is 125 bytes of fields and a newline; the spare 100 covers the header.
    t.bytes.reserve(static_cast<size_t>(lines) * 126 + 100);
    int invoice = 1;
    for (int i = 0; i < lines; ++i) {
        // A new invoice starts every five lines, and the very last line gets one of its own, so
        // its number is found nowhere else. The counter is raised before its first use: the file
        // runs from 00000002 to 00050002, and 00050001 is left with four lines.
        if (i % 5 == 0 || i == lines - 1)
            ++invoice;
        char number[16];
        std::snprintf(number, sizeof number, "%08d", invoice);
        t.bytes += number;
        // Codes repeat every 5,000 lines, P0 to P4999, the same codes the inventory table holds.
        t.bytes += padded("P" + std::to_string(i % 5000), 14);
        // The accented letters are single bytes, so the 60 columns hold as counted. The literal is
        // split after \xED because the "a" that follows is a hexadecimal digit and would be taken
        // into the escape.
        t.bytes += padded("Producto de ferreter\xED"
                          "a n\xFAmero "
                + std::to_string(i % 5000),
            60);
        t.bytes += amount(100 + i % 900, 9);
        t.bytes += amount(1999 + i % 77777, 17);
        t.bytes += padded(std::to_string(10 + i % 300) + ".50", 17);
        t.bytes += '\n';
        if (i == lines - 1)
            t.lastKey = number;
    }
    return t;
}

// 5,000 products with every field of the inventory file.
GeneratedTable makeInventory(const std::string &dir)
{
    const std::vector<Column> columns = {
        { "CODIGO", 14 },
        { "DESC", 60 },
        { "COSTO", 17, 'N' },
        { "INCREMENTO1", 6, 'N' },
        { "INCREMENTO2", 6, 'N' },
        { "PRECIO1", 17, 'N' },
        { "PRECIO2", 17, 'N' },
        { "COD_FAB", 24 },
        { "PROD_TIPO", 2, 'I' },
        { "FACT_SIN_EX", 1, 'I' },
        { "CANT_ALM", 17, 'N' },
        { "CANT_MINI", 17, 'N' },
        { "AVISAR_F_E", 1, 'I' },
        { "F_EXP", 10 },
        { "COMENTARIO1", 30 },
        { "COMENTARIO2", 30 },
        { "COMENTARIO3", 30 },
        { "UBICACION", 20 },
        { "UBI1_X", 5, 'I' },
        { "UBI1_Y", 5, 'I' },
        { "UBI2_X", 5, 'I' },
        { "UBI2_Y", 5, 'I' },
        { "UBI3_X", 5, 'I' },
        { "UBI3_Y", 5, 'I' },
        { "COD_CATEG", 14 },
        { "PROVEEDOR1", 14 },
        { "PROVEEDOR2", 14 },
        { "PROVEEDOR3", 14 },
        { "IMAGEN", 30 },
        { "ULT_VEN", 10 },
    };
    // Adds up every width but the last, which gives the offset of ULT_VEN, the field read back:
    // 435 in a record of 445 bytes.
    int lastColumn = 0;
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        lastColumn += columns[i].width;
    GeneratedTable t { dir + "/inventario.txt", headerOf("INVENTARIO", columns), "CODIGO", "", "ULT_VEN", lastColumn,
        10 };
    const int products = 5000;
    for (int i = 0; i < products; ++i) {
        const std::string code = "P" + std::to_string(i);
        std::string line;
        for (const Column &c : columns) {
            const std::string name = c.name;
            std::string value;
            if (name == "CODIGO")
                value = code;
            else if (name == "DESC")
                value = "Producto de ferreter\xED"
                        "a n\xFAmero "
                    + std::to_string(i);
            else if (name == "F_EXP" || name == "ULT_VEN")
                value = "15-0" + std::to_string(1 + i % 9) + "-2026";
            else if (c.width >= 9)
                value = amount(1000 + i * 7 % 99999, c.width);
            else
                value = std::to_string(i % 10);
            line += padded(value, c.width);
        }
        t.bytes += line + "\n";
        // Overwritten by each product, so it ends as P4999, the code of the last record.
        t.lastKey = code;
    }
    return t;
}

// Creates or replaces a file in a single write; a short write counts as a failure, like an error
// of open or close. Nothing is flushed to disk here, since this only prepares the data.
void writeFile(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0)
        throw std::runtime_error("cannot write " + path);
}

// The temporary folder with both generated tables, removed with everything in it on destruction.
// The tables are not changed after construction, so references from table() stay valid as long as
// the object lives.
class Workspace
{
public:
    Workspace()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the pattern holds the real folder name
        // afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
        // The order is the benchmarks' argument: 0 is items.txt and 1 is inventario.txt, as name()
        // also assumes.
        m_tables.push_back(makeItems(m_dir));
        m_tables.push_back(makeInventory(m_dir));
        for (const GeneratedTable &t : m_tables)
            writeFile(t.path, t.bytes);
    }
    ~Workspace() { std::filesystem::remove_all(m_dir); }
    const GeneratedTable &table(int64_t index) const { return m_tables[static_cast<size_t>(index)]; }

private:
    std::string m_dir;
    std::vector<GeneratedTable> m_tables;
};

// Built on the first call and kept until the program exits, so the tables are generated once
// however often the library calls a benchmark function. Benchmarks call it ahead of their timed
// loop, which keeps the generation out of the figures.
const Workspace &workspace()
{
    static const Workspace instance;
    return instance;
}

void name(benchmark::State &state)
{
    state.SetLabel(state.range(0) == 0 ? "items.txt" : "inventario.txt");
}

// ---- The raw costs ----

std::unique_ptr<char[]> rawRead(const std::string &path, size_t &size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info = {};
    ::fstat(fd, &info);
    size = static_cast<size_t>(info.st_size);
    // A plain new char[] leaves the buffer uninitialised; make_unique would zero it first and add
    // that to the cost of the read.
    std::unique_ptr<char[]> buffer(new char[size]);
    size_t done = 0;
    // One read may return fewer bytes than asked for, so it goes on until the size is reached, or
    // until end of file or an error.
    while (done < size) {
        const ssize_t n = ::read(fd, buffer.get() + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return buffer;
}

void BM_RawRead(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    for (auto _ : state) {
        size_t size = 0;
        auto buffer = rawRead(t.path, size);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.bytes.size()));
    name(state);
}

// The least any reader of this interface pays: the plain read, then one string per line.
void BM_RawReadIntoLines(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    for (auto _ : state) {
        size_t size = 0;
        auto buffer = rawRead(t.path, size);
        std::vector<std::string> lines;
        // Every line must end in a newline, the last one included, as the generators write them:
        // the result of memchr is used without a check. The strings leave the newline out.
        for (const char *p = buffer.get(), *end = p + size; p < end;) {
            const char *newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            lines.emplace_back(p, newline);
            p = newline + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.bytes.size()));
    name(state);
}

// The same bytes written to a temporary file, flushed and renamed over the file; with the directory flushed
// too when durableRename (a save does that, so that the rename itself survives a power cut).
void rawAtomicWrite(benchmark::State &state, bool durableRename)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    // Beside the target, so the rename stays within one file system and replaces the file in one
    // step. The bytes are those the table was generated with, so later benchmarks find the same
    // contents.
    const std::string temporary = t.path + ".raw";
    const std::string directory = std::filesystem::path(t.path).parent_path().string();
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, t.bytes.data(), t.bytes.size()) != static_cast<ssize_t>(t.bytes.size()))
            state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), t.path.c_str());
        if (durableRename) {
            const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(dir);
            ::close(dir);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.bytes.size()));
    name(state);
}

void BM_RawAtomicWrite(benchmark::State &state)
{
    rawAtomicWrite(state, false);
}

void BM_RawAtomicWriteDurable(benchmark::State &state)
{
    rawAtomicWrite(state, true);
}

// The field of every record read straight from the bytes in memory: what a field loop costs at best.
void BM_RawFieldScan(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    for (auto _ : state) {
        size_t checksum = 0;
        // Skips the header line.
        const char *p = std::strchr(t.bytes.data(), '\n') + 1;
        const char *end = t.bytes.data() + t.bytes.size();
        while (p < end) {
            const char *newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            // The field is cut out by its byte offset, then stripped of blanks on both sides
            // because amounts are right-aligned and dates are not. The first PRECIO is "19.99"
            // after twelve blanks and adds 5 to the checksum.
            std::string_view field(p + t.readColumn, static_cast<size_t>(t.readWidth));
            while (!field.empty() && field.front() == ' ')
                field.remove_prefix(1);
            while (!field.empty() && field.back() == ' ')
                field.remove_suffix(1);
            // The copy into a string is deliberate: it counts the making of a value per record,
            // not just the finding of it.
            checksum += std::string(field).size();
            p = newline + 1;
        }
        benchmark::DoNotOptimize(checksum);
    }
    name(state);
}

// ---- The table ----

void BM_Open(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    for (auto _ : state) {
        // A new table each time, so making and destroying it are timed along with the read.
        TTXTDB table(t.path);
        benchmark::DoNotOptimize(table.Open());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.bytes.size()));
    name(state);
}

// Opening as a window does: the read, then the look over every record for damaged lines and numbers.
void BM_OpenAndFindRecordDamage(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    // Declared outside the loop so that the counter below can use the last iteration's result.
    RecordDamage damage;
    for (auto _ : state) {
        TTXTDB table(t.path);
        benchmark::DoNotOptimize(table.Open());
        damage = table.FindRecordDamage();
        benchmark::DoNotOptimize(damage);
    }
    state.counters["damaged_lines"] = damage ? 1 + damage.more : 0; // none: the generated data is sound
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.bytes.size()));
    name(state);
}

void BM_Save(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    TTXTDB table(t.path);
    // Opened once, before the timing, so that the figure holds the saves alone. The raw cost to
    // set beside it is BM_RawAtomicWriteDurable, which flushes the directory too.
    table.Open();
    for (auto _ : state)
        table.Save();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.bytes.size()));
    name(state);
}

void BM_FindLast(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    TTXTDB table(t.path);
    table.Open();
    for (auto _ : state) {
        // Back to the first record, so that no iteration starts on the match of the one before.
        table.setCurrent(1);
        // Find leaves the match as the current record. Records count from 1, so the last one's
        // number equals recordCount(); stopping anywhere else would mean that less than the whole
        // table was searched.
        if (!table.Find(t.keyField, t.lastKey) || table.current() != table.recordCount())
            state.SkipWithError("the last record was not found");
    }
    name(state);
}

// The counterpart of BM_RawFieldScan through the table: the same field of the same records, by
// name. GetField reads the current record, so setCurrent has to come first.
void BM_GetFieldEveryRecord(benchmark::State &state)
{
    const GeneratedTable &t = workspace().table(state.range(0));
    TTXTDB table(t.path);
    table.Open();
    for (auto _ : state) {
        size_t checksum = 0;
        for (int32_t record = 1; record <= table.recordCount(); ++record) {
            table.setCurrent(record);
            checksum += table.GetField(t.readField).size();
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * table.recordCount());
    name(state);
}

// One field read by name, first and last field of the inventory header: the lookup does not walk the list.
void BM_GetFieldByPosition(benchmark::State &state)
{
    // The argument picks the field here, not the table, which is always the inventory; hence the
    // label is the field's name and name() is not used.
    const GeneratedTable &t = workspace().table(1);
    TTXTDB table(t.path);
    table.Open();
    table.setCurrent(table.recordCount() / 2);
    // The second name is in lower case where the header has ULT_VEN, so the two runs differ in
    // letter case as well as in position.
    const std::string field = state.range(0) == 0 ? "CODIGO" : "ult_ven";
    for (auto _ : state)
        benchmark::DoNotOptimize(table.GetField(field));
    state.SetLabel(field);
}

} // namespace

// Wall-clock time, because reads and flushes spend part of their time waiting for the disk, which
// CPU time would not show.
BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadIntoLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndFindRecordDamage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawAtomicWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawAtomicWriteDurable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindLast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawFieldScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetFieldEveryRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// A single lookup in memory, so it keeps the library's default of nanoseconds and CPU time.
BENCHMARK(BM_GetFieldByPosition)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
