// A report that meets a missing or damaged file shows nothing, with one message naming the file; a value that is
// not a number is no damage.
#include "core/reports/receivables.h"
#include "core/reports/sales.h"
#include "core/reports/stock.h"
#include "core/reports/tableexport.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Pairs a report with the files it depends on. Each listed file is damaged in turn and must make
// the report fail, so listing a file the report ignores breaks the test, while leaving one out
// only loses its cases.
struct ReportUse
{
    const char *name;
    // Takes just the data folder; the lambdas fix the other arguments (an empty period, the shop's
    // day, client C-002, 30 days) so that one loop can run every report.
    std::function<Report(const std::string &)> make;
    std::vector<std::string> files; // the files it reads
};

const std::vector<ReportUse> &reportUses()
{
    static const std::vector<ReportUse> uses = {
        { "ventas por mes", [](const std::string &f) { return SalesByMonth(f, {}); }, { "factura.txt" } },
        { "ventas por cliente", [](const std::string &f) { return SalesByClient(f, {}); },
            { "factura.txt", "clientes.txt" } },
        { "ventas por producto", [](const std::string &f) { return SalesByProduct(f, {}); },
            { "factura.txt", "items.txt", "inventario.txt" } },
        { "cobrar", [](const std::string &f) { return Receivables(f, shopToday()); },
            { "factura.txt", "clientes.txt" } },
        { "facturas abiertas", [](const std::string &f) { return OpenInvoicesOf(f, "C-002", shopToday()); },
            { "factura.txt" } },
        { "existencias", [](const std::string &f) { return LowStock(f); }, { "inventario.txt", "clientes.txt" } },
        { "vencimientos", [](const std::string &f) { return ExpiringStock(f, shopToday(), 30); },
            { "inventario.txt" } },
        { "exportar clientes", [](const std::string &f) { return ExportClients(f); }, { "clientes.txt" } },
        { "exportar inventario", [](const std::string &f) { return ExportProducts(f); }, { "inventario.txt" } },
        { "exportar facturas", [](const std::string &f) { return ExportInvoices(f); },
            { "factura.txt", "clientes.txt" } },
        { "exportar l\xEDneas", [](const std::string &f) { return ExportInvoiceLines(f); },
            { "factura.txt", "items.txt" } },
    };
    return uses;
}

struct Damage
{
    const char *name;
    // Gets the path of a file that is already written and intact: two of the damages read its
    // bytes back and alter them.
    std::function<void(const std::string &path)> apply;
};

const std::vector<Damage> &damages()
{
    static const std::vector<Damage> list = {
        { "missing", [](const std::string &path) { std::filesystem::remove(path); } },
        { "empty", [](const std::string &path) { writeBytes(path, ""); } },
        { "broken header",
            [](const std::string &path) {
                std::string bytes = ReadWholeFile(path);
                // Puts an extra word after the first space, so a header starting "TABLA OTRO-A5"
                // would become "TABLA ROTO-Q OTRO-A5". With no space, npos + 1 wraps to 0 and the
                // word goes in front.
                bytes.insert(bytes.find(' ') + 1, "ROTO-Q ");
                writeBytes(path, bytes);
            } },
        { "a line cut short", [](const std::string &path) { writeBytes(path, ReadWholeFile(path) + "0000\n"); } },
        // A clean header that lacks the fields the report reads: every value would read as empty.
        { "a header without its fields", [](const std::string &path) { writeBytes(path, "TABLA OTRO-A5\n"); } },
        { "only a label", [](const std::string &path) { writeBytes(path, "roto\n"); } },
    };
    return list;
}

// Crosses 18 pairs of report and file with 6 damages, 108 cases in all.
TEST(ReportFailure, MissingOrDamagedFileShowsNothingButItsName)
{
    for (const ReportUse &use : reportUses()) {
        // Without this check on an intact folder, a report that is always empty would pass the
        // empty-rows check below.
        ASSERT_FALSE(use.make(ShopFolder().path()).rows.empty()) << use.name; // the shop gives rows
        for (const std::string &file : use.files) {
            for (const Damage &damage : damages()) {
                SCOPED_TRACE(std::string(use.name) + ", " + file + " " + damage.name);
                // A fresh folder for each damage keeps exactly one file broken at a time.
                const ShopFolder shop;
                damage.apply(shop.file(file));
                const Report report = use.make(shop.path());
                EXPECT_TRUE(report.failed);
                EXPECT_TRUE(report.rows.empty());
                EXPECT_FALSE(report.total);
                // Exactly one note: remarks on values are dropped too, such as the one the total
                // "doce" gives SalesByMonth on an intact shop. ASSERT, because notes[0] is read
                // next.
                ASSERT_EQ(report.notes.size(), 1u);
                EXPECT_NE(report.notes[0].find(file), std::string::npos) << report.notes[0];
                EXPECT_FALSE(report.columns.empty());
            }
        }
    }
}

TEST(ReportFailure, FilesAReportDoesNotReadDoNotStopIt)
{
    const ShopFolder shop;
    std::filesystem::remove(shop.file("items.txt"));
    std::filesystem::remove(shop.file("inventario.txt"));
    std::filesystem::remove(shop.file("clientes.txt"));
    const Report report = SalesByMonth(shop.path(), {});
    EXPECT_FALSE(report.failed);
    // January to May 2025, with March at zero, plus the "Sin fecha" row for invoice 00000005.
    EXPECT_EQ(report.rows.size(), 6u);
}

} // namespace
