// The PDF of a 40-line invoice made in the program (the page renderer plugin, Qt WebEngine) beside headless
// Chromium's --print-to-pdf of the same page in the same run. The first PDF after the program starts pays for
// starting the engine: it is timed once, before the benchmarks, beside one Chromium run (which starts a browser
// every time). BM_LaterPdf is every PDF after it; BM_ChromiumPdf the browser's. The memory of the program and of
// the engine's helper processes after the first PDF is printed too.
#include "core/print/invoiceprintjob.h"
#include "forms/pagerenderer.h"
#include "forms/plugins.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path g_page;
fs::path g_work;

// A program folder with the shipped template and settings, and the page of a 40-line invoice printed in it.
fs::path printFortyLines(const fs::path &folder)
{
    fs::create_directories(folder / "plantillas");
    fs::create_directories(folder / "temp");
    fs::copy_file(fs::path(ZELTRAV_DATA_DIR) / "plantillas/factura.html", folder / "plantillas/factura.html");
    fs::copy_file(fs::path(ZELTRAV_DATA_DIR) / "conf.txt", folder / "conf.txt");
    InvoicePrintValues values;
    values.header = { "00000123", "15-12-2026", "14-01-2027", "Cliente de prueba", "", "", "", "Contado", "01", "0.00",
        "800.00", "0.00", "0.00", "800.00", "", "", "", "0.00", "800.00", "C-001", "", "" };
    for (int line = 1; line <= 40; ++line)
        values.lines.push_back({ "COD-" + std::to_string(line),
            "Art\xED"
            "culo de prueba "
                + std::to_string(line),
            "2.00", "10.00", "20.00" });
    return PrintInvoicePage(values, folder.string()).page;
}

double renderInProgram()
{
    QElapsedTimer timer;
    timer.start();
    const RenderedPdf pdf = RenderPagePdf(QFile::decodeName(g_page.c_str()), "Factura 00000123");
    if (!pdf.error.isEmpty() || pdf.pdf.isEmpty()) {
        std::fprintf(stderr, "render failed: %s\n", qPrintable(pdf.error));
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e9;
}

double renderInChromium()
{
    const std::string command = "chromium --headless --no-sandbox --disable-gpu --no-first-run "
                                "--disable-background-networking --no-pdf-header-footer --user-data-dir='"
        + (g_work / "profile").string() + "' --print-to-pdf='" + (g_work / "chromium.pdf").string() + "' 'file://"
        + g_page.string() + "' >/dev/null 2>&1";
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "chromium failed\n");
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e9;
}

// Resident memory in MiB of a process, from /proc.
double residentMiB(const std::string &pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// The engine's helper processes: every process whose parent is this one or one of them.
double helpersResidentMiB()
{
    double total = 0;
    std::vector<std::string> parents = { std::to_string(::getpid()) };
    for (size_t next = 0; next < parents.size(); ++next)
        for (const auto &entry : fs::directory_iterator("/proc")) {
            const std::string pid = entry.path().filename().string();
            if (pid.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            const size_t close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            char state = 0;
            int parent = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2
                && std::to_string(parent) == parents[next]) {
                parents.push_back(pid);
                total += residentMiB(pid);
            }
        }
    return total;
}

void BM_LaterPdf(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(renderInProgram());
}
BENCHMARK(BM_LaterPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ChromiumPdf(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(renderInChromium());
}
BENCHMARK(BM_ChromiumPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetPluginFolder(QStringLiteral(ZELTRAV_PAGERENDERER_DIR));
    char pattern[] = "/tmp/zeltrav-bench-pdf-XXXXXX";
    g_work = fs::canonical(::mkdtemp(pattern));
    g_page = printFortyLines(g_work / "programa");

    const double before = residentMiB("self");
    const double first = renderInProgram();
    const double firstChromium = renderInChromium();
    std::printf("first PDF after start: %.0f ms in the program, %.0f ms in Chromium (ratio %.2f)\n", first * 1000,
        firstChromium * 1000, first / firstChromium);
    std::printf("memory: program %.0f MiB before the first PDF, %.0f MiB after; the engine's helper processes "
                "%.0f MiB\n",
        before, residentMiB("self"), helpersResidentMiB());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(g_work);
    return 0;
}
