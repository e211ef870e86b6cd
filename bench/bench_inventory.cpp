// The inventory on generated data (5,000 products, 2,000 clients of which every tenth is a provider), each
// figure beside the raw read of the same files: filling the inventory list (the table read and the model
// filled, then the cells of the first screen asked for, as the first paint does), and the data the product
// editor reads when it opens a product (providers from clientes.txt in one pass, the categories, the record).
#include "core/datastore/liststore.h"
#include "core/datastore/store.h"
#include "core/inventory/productrules.h"
#include "core/records/category.h"
#include "core/records/product.h"
#include "forms/recordlistmodel.h"
#include "inventory/inventario.h"
#include "tenyears.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string &dataDir()
{
    static const GeneratedFolder dir { [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-bench-inventory-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        TenYearsSize size;
        size.invoices = 1000; // the invoice files are not read here
        size.lines = 1000;
        WriteTenYears(TenYearsShippedDataDir(), pattern, 1, size);
        return pattern;
    }() };
    return dir.path;
}

// The list filled as the inventory window fills it: the rows read through the store.
void fill(RecordListModel &model)
{
    static const std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(dataDir()));
    model.clear();
    model.show(store->lists().products(model.shownFields()));
}

std::string file(const char *name)
{
    return dataDir() + "/" + name;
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

void BM_RawReadInventory(benchmark::State &state)
{
    const std::string path = file("inventario.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(readBytes(path));
}
BENCHMARK(BM_RawReadInventory)->Unit(benchmark::kMillisecond);

// What showing the list costs: the file read into the model, and the first screen's cells (20 rows).
void BM_InventoryListFill(benchmark::State &state)
{
    const std::string path = file("inventario.txt");
    RecordListModel model(InventoryListColumns());
    for (auto _ : state) {
        fill(model);
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.cellText(row, column));
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_InventoryListFill)->Unit(benchmark::kMillisecond);

// Every cell of every row, as scrolling through the whole list asks for them.
void BM_InventoryListEveryCell(benchmark::State &state)
{
    const std::string path = file("inventario.txt");
    RecordListModel model(InventoryListColumns());
    fill(model);
    for (auto _ : state)
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.cellText(row, column));
}
BENCHMARK(BM_InventoryListEveryCell)->Unit(benchmark::kMillisecond);

// A keystroke in the search box: the first after a fill folds every row's texts, the next ones do not.
void BM_InventorySearchFirstKey(benchmark::State &state)
{
    const std::string path = file("inventario.txt");
    RecordListModel model(InventoryListColumns());
    for (auto _ : state) {
        state.PauseTiming();
        model.setSearch(QString());
        fill(model);
        state.ResumeTiming();
        model.setSearch(QStringLiteral("a"));
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_InventorySearchFirstKey)->Unit(benchmark::kMillisecond);

void BM_InventorySearchNextKey(benchmark::State &state)
{
    RecordListModel model(InventoryListColumns());
    fill(model);
    model.setSearch(QStringLiteral("a"));
    bool longer = true;
    for (auto _ : state) {
        model.setSearch(longer ? QStringLiteral("an") : QStringLiteral("a"));
        longer = !longer;
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_InventorySearchNextKey)->Unit(benchmark::kMillisecond);

// A click on a column's title: descriptions in Spanish order, and stock by value.
void BM_InventorySort(benchmark::State &state)
{
    RecordListModel model(InventoryListColumns());
    fill(model);
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        model.sort(column, Qt::AscendingOrder);
        state.PauseTiming();
        model.sort(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InventorySort)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RawReadEditorFiles(benchmark::State &state)
{
    const std::string clients = file("clientes.txt"), categories = file("categoria.txt"),
                      inventory = file("inventario.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readBytes(clients));
        benchmark::DoNotOptimize(readBytes(categories));
        benchmark::DoNotOptimize(readBytes(inventory));
    }
}
BENCHMARK(BM_RawReadEditorFiles)->Unit(benchmark::kMillisecond);

// Opening a product: the providers and every name in one pass over clientes.txt, the categories, and one
// record's fields (the last product).
void BM_EditorOpenData(benchmark::State &state)
{
    ProviderDirectory providers;
    for (auto _ : state) {
        ClientTable clientTable(dataDir());
        clientTable.open();
        providers.read(clientTable);
        CategoryTable categoryTable(dataDir());
        categoryTable.open();
        benchmark::DoNotOptimize(categoryTable.readAll());
        ProductTable products(dataDir());
        products.open();
        const Product product = products.read(products.count());
        benchmark::DoNotOptimize(product);
        LocationMarks marks;
        marks.read(product);
        for (int slot = 0; slot < 3; ++slot)
            benchmark::DoNotOptimize(providers.nameOf(providers.providerCodes[static_cast<size_t>(slot)]));
    }
    state.counters["providers"] = static_cast<double>(providers.providerCodes.size());
}
BENCHMARK(BM_EditorOpenData)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
