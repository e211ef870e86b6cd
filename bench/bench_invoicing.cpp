// The invoice list and the invoice editor on ten busy years (50,000 invoices, 250,000 lines, 2,000 clients),
// each figure beside the raw read of the files it reads:
//   filling the list              beside reading factura.txt and clientes.txt;
//   opening an invoice to modify  beside reading factura.txt, items.txt and clientes.txt. The figure is a
//                                 whole opening and closing: the stock its lines give back on opening is taken
//                                 out again on closing, so every iteration starts from the same files; the
//                                 stock commits alone are measured too, and so is the raw cost of all the
//                                 bytes the opening and closing move: the three reads, and twice a read of
//                                 inventario.txt and its durable rewrite.
#include "core/datastore/store.h"
#include "core/invoicing/invoicesave.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/recordlistview.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "invoicing/invoicelistfilters.h"
#include "invoicing/productpicker.h"
#include "resources/zeltravstrconst.h"
#include "tenyears.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The whole file in one read, as fast as the bytes can come in.
std::string readWhole(const char *name)
{
    std::string bytes(std::filesystem::file_size(name), '\0');
    std::ifstream in(name, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_RawReadListFiles(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readWhole("factura.txt"));
        benchmark::DoNotOptimize(readWhole("clientes.txt"));
    }
}
BENCHMARK(BM_RawReadListFiles)->Unit(benchmark::kMillisecond);

// The list as the window fills it on showing, and the rows a shown list paints first.
void BM_FillInvoiceList(benchmark::State &state)
{
    for (auto _ : state) {
        Form8->FillList();
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 6; ++column)
                benchmark::DoNotOptimize(Form8->Listview1->recordModel()->cellText(row, column));
    }
    state.counters["rows"] = Form8->Listview1->rowCount();
}
BENCHMARK(BM_FillInvoiceList)->Unit(benchmark::kMillisecond);

// A keystroke in the search box of a filled list: the rows that hold every word typed, and the status line's
// count and sums of what is left. The list folds every row's texts for the search while it waits for the
// user after a fill; a keystroke typed before that is done (FirstKey) folds what is left, one typed after it
// (FirstKeyAfterAPause, a fifth of a second later) does not, nor do the next ones.
void BM_SearchInvoiceListFirstKeyAfterAPause(benchmark::State &state)
{
    RecordListModel *rows = Form8->Listview1->recordModel();
    for (auto _ : state) {
        state.PauseTiming();
        rows->setSearch(QString());
        Form8->FillList();
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 200)
            QCoreApplication::processEvents();
        state.ResumeTiming();
        rows->setSearch(QStringLiteral("a"));
    }
    state.counters["rows"] = rows->rowCount();
    rows->setSearch(QString());
}
BENCHMARK(BM_SearchInvoiceListFirstKeyAfterAPause)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SearchInvoiceListFirstKey(benchmark::State &state)
{
    RecordListModel *rows = Form8->Listview1->recordModel();
    for (auto _ : state) {
        state.PauseTiming();
        rows->setSearch(QString());
        Form8->FillList();
        state.ResumeTiming();
        rows->setSearch(QStringLiteral("a"));
    }
    state.counters["rows"] = rows->rowCount();
    rows->setSearch(QString());
}
BENCHMARK(BM_SearchInvoiceListFirstKey)->Unit(benchmark::kMillisecond);

void BM_SearchInvoiceListNextKey(benchmark::State &state)
{
    RecordListModel *rows = Form8->Listview1->recordModel();
    Form8->FillList();
    rows->setSearch(QStringLiteral("a"));
    bool longer = true;
    for (auto _ : state) {
        rows->setSearch(longer ? QStringLiteral("an") : QStringLiteral("a"));
        longer = !longer;
    }
    state.counters["rows"] = rows->rowCount();
    rows->setSearch(QString());
}
BENCHMARK(BM_SearchInvoiceListNextKey)->Unit(benchmark::kMillisecond);

// A click on the title of the totals: every invoice ordered by its total.
void BM_SortInvoiceListByTotal(benchmark::State &state)
{
    RecordListModel *rows = Form8->Listview1->recordModel();
    Form8->FillList();
    for (auto _ : state) {
        rows->sort(5, Qt::AscendingOrder);
        state.PauseTiming();
        rows->sort(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortInvoiceListByTotal)->Unit(benchmark::kMillisecond);

// A click on the title of the buyers' names: fifty thousand names in Spanish order, each different name put in
// order once.
void BM_SortInvoiceListByBuyer(benchmark::State &state)
{
    RecordListModel *rows = Form8->Listview1->recordModel();
    Form8->FillList();
    for (auto _ : state) {
        rows->sort(2, Qt::AscendingOrder);
        state.PauseTiming();
        rows->sort(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortInvoiceListByBuyer)->Unit(benchmark::kMillisecond);

// "Sólo con saldo" ticked: the invoices with a balance, and the status line's sums.
void BM_FilterInvoiceListWithBalance(benchmark::State &state)
{
    Form8->FillList();
    QCheckBox *withBalance = Form8->PanelFiltros->CheckSaldo;
    for (auto _ : state) {
        withBalance->setChecked(true);
        state.PauseTiming();
        state.counters["rows"] = Form8->Listview1->rowCount();
        withBalance->setChecked(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterInvoiceListWithBalance)->Unit(benchmark::kMillisecond);

void BM_RawReadModificationFiles(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readWhole("factura.txt"));
        benchmark::DoNotOptimize(readWhole("items.txt"));
        benchmark::DoNotOptimize(readWhole("clientes.txt"));
    }
}
BENCHMARK(BM_RawReadModificationFiles)->Unit(benchmark::kMillisecond);

// The bytes of a file written beside it, flushed, renamed over it and the rename flushed: the least a write
// that survives a power cut costs.
bool rewriteDurably(const char *name, const std::string &bytes)
{
    const std::string temporary = std::string(name) + ".raw";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0
        || ::close(fd) != 0 || ::rename(temporary.c_str(), name) != 0)
        return false;
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0;
}

void BM_RawModificationBytes(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readWhole("factura.txt"));
        benchmark::DoNotOptimize(readWhole("items.txt"));
        benchmark::DoNotOptimize(readWhole("clientes.txt"));
        for (int pass = 0; pass < 2; ++pass) // the stock given back on opening, taken out again on closing
            if (!rewriteDurably("inventario.txt", readWhole("inventario.txt")))
                state.SkipWithError("raw rewrite failed");
    }
}
BENCHMARK(BM_RawModificationBytes)->Unit(benchmark::kMillisecond);

// The invoice in the middle of the file, opened in the editor and closed with Cerrar.
void BM_OpenModification(benchmark::State &state)
{
    Form::SetModalHook([](Form *form) { static_cast<TForm9 *>(form)->ButtonCerrar->click(); });
    for (auto _ : state) {
        Form9->EditStored("00025000");
    }
    Form::SetModalHook(nullptr);
}
BENCHMARK(BM_OpenModification)->Unit(benchmark::kMillisecond);

// The part of the opening and closing that writes: the stock given back and taken out again, each an
// all-or-nothing commit of inventario.txt (written, flushed to disk, renamed).
void BM_StockGiveAndTakeBack(benchmark::State &state)
{
    const std::vector<InvoiceLine> lines = LoadInvoiceLines("", "00025000");
    for (auto _ : state)
        TakeBackStock("", GiveBackStock("", "00025000", lines));
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_StockGiveAndTakeBack)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

class NoProductPicker final : public ProductPicker
{
public:
    std::optional<std::string> pickProduct() override { return std::nullopt; }
    void showProduct(const std::string &) override { }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    char folder[] = "/tmp/zeltrav-bench-invoicing-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    WriteTenYears(TenYearsShippedDataDir(), folder);
    if (chdir(folder) != 0)
        return 1;
    // A message box would stop the measurement: every message is printed and answered.
    SetMessageHook([](MessageKind, const QString &, const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return true;
    });
    const std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(folder));
    Form8 = new TForm8(*store);
    NoProductPicker products; // the measured paths pick no product
    Form9 = new TForm9(*store, products);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete Form9;
    delete Form8;
    std::filesystem::remove_all(folder);
    return 0;
}
