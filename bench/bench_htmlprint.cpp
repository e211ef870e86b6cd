// Printing an invoice of 100, 500 and 1,000 lines through the shipped template: load, fill the header,
// repeat the row, fill every cell, save. Beside it, the raw cost of writing the same page once, and the
// same fill with the cells taken last row first, which makes every cell a scan from the first line.
// BM_PrintJob is the whole print as the invoice editor runs it after a save (settings read, template
// filled, page written, browser command built); BM_TemplatePass is one scan of the template from its
// first tag to its end, the cost of a single fill that finds nothing.
#include "core/print/htmlprint.h"
#include "core/print/invoiceprint.h"
#include "core/print/invoiceprintjob.h"
#include "core/store/textfile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string templatePath = std::string(ZELTRAV_DATA_DIR) + "/plantillas/factura.html";

std::string padded(double value, size_t width)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

InvoicePrintValues invoice(int lineCount)
{
    InvoicePrintValues values;
    for (int line = 0; line < lineCount; ++line) {
        const double quantity = 1 + line % 9;
        const double price = 10.25 + line;
        values.lines.push_back({ "COD-" + std::to_string(line),
            "Art\xED"
            "culo de prueba n\xFAmero "
                + std::to_string(line),
            padded(quantity, 9), padded(price, 17), padded(quantity * price, 17) });
    }
    values.header = { .number = "00000137",
        .date = "05-03-2024",
        .dueDate = "04-04-2024",
        .buyerName = "Constructora Hern\xE1ndez",
        .shipTo1 = "Calle 58",
        .shipTo2 = "Quer\xE9taro",
        .sendBy = "Paqueter\xED"
                  "a",
        .paymentType = "Cr\xE9"
                       "dito",
        .seller = "JMR",
        .otherCharges = "150.00",
        .subTotal = "1000.00",
        .discount = "-50.00",
        .tax = "152.00",
        .total = "1102.00",
        .comment1 = "Entrega en obra",
        .comment2 = "",
        .comment3 = "",
        .paid = "        300.00",
        .balance = "802.00",
        .buyerCode = "C-0137",
        .address1 = "Av. Constituyentes 12",
        .address2 = "Quer\xE9taro" };
    values.company = { { "NOMBRE",
                           "Ferreter\xED"
                           "a La Llave Dorada" },
        { "TEL", "Tel. (442) 212-4580" } };
    return values;
}

class OutputDir
{
public:
    OutputDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltrav-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~OutputDir() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Fills the invoice as the print does, with the cells in the given row order.
void fillInvoice(THTMLPRINT &page, const InvoicePrintValues &values, bool lastRowFirst)
{
    if (!lastRowFirst) {
        FillInvoicePage(page, values);
        return;
    }
    InvoicePrintValues headerOnly = values;
    headerOnly.lines.clear();
    FillInvoicePage(page, headerOnly);
    page.TableName = "items.txt";
    const auto lineCount = static_cast<int32_t>(values.lines.size());
    page.RepeatRows(lineCount - 1);
    for (int32_t row = lineCount; row >= 1; --row)
        for (const InvoicePrintCell &cell : InvoicePrintCells)
            page.FillCell(values.lines[row - 1].*cell.value, cell.name, row);
}

void printInvoice(benchmark::State &state, bool lastRowFirst)
{
    const InvoicePrintValues values = invoice(static_cast<int>(state.range(0)));
    OutputDir dir;
    size_t bytes = 0;
    for (auto _ : state) {
        THTMLPRINT page(templatePath);
        page.Load();
        page.FileName = dir.file("print_factura.html");
        fillInvoice(page, values, lastRowFirst);
        page.Save();
        bytes = 0;
        for (const std::string &line : page.Lines)
            bytes += line.size() + 1;
    }
    state.counters["page_KiB"] = static_cast<double>(bytes) / 1024;
    state.counters["lines"] = static_cast<double>(state.range(0));
}

void BM_PrintInvoice(benchmark::State &state)
{
    printInvoice(state, false);
}

void BM_PrintInvoiceLastRowFirst(benchmark::State &state)
{
    printInvoice(state, true);
}

// The raw cost: writing the finished page once, as Save does.
void BM_WritePage(benchmark::State &state)
{
    THTMLPRINT page(templatePath);
    page.Load();
    FillInvoicePage(page, invoice(static_cast<int>(state.range(0))));
    OutputDir dir;
    const std::string file = dir.file("print_factura.html");
    for (auto _ : state)
        WriteTextLinesAtomically(file, page.Lines);
}

// A program directory for the print job: the shipped template and settings, an empty temp/.
class ProgramDir
{
public:
    ProgramDir()
    {
        namespace fs = std::filesystem;
        const fs::path data = ZELTRAV_DATA_DIR;
        fs::create_directories(fs::path(m_dir.file("plantillas")));
        fs::create_directories(fs::path(m_dir.file("temp")));
        fs::copy_file(data / "plantillas" / "factura.html", m_dir.file("plantillas/factura.html"));
        fs::copy_file(data / "conf.txt", m_dir.file("conf.txt"));
    }
    std::string path() const { return m_dir.file(""); }

private:
    OutputDir m_dir;
};

void BM_PrintJob(benchmark::State &state)
{
    const InvoicePrintValues values = invoice(static_cast<int>(state.range(0)));
    ProgramDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(PrintInvoicePage(values, dir.path()));
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// One pass over the template: a fill whose marker is not there scans every tag to the end of the body.
void BM_TemplatePass(benchmark::State &state)
{
    THTMLPRINT page(templatePath);
    page.Load();
    page.TableName = "factura.txt";
    for (auto _ : state)
        page.FillField("x", "NO_EXISTE");
}

} // namespace

BENCHMARK(BM_PrintJob)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplatePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintInvoice)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintInvoiceLastRowFirst)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePage)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
