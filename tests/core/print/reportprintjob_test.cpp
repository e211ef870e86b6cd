// A report's printed page: the shop's receivables filled into the shipped report template, the page written to
// temp/ and opened in the browser, read back as the browser prints it, and the ways it fails without a page.
#include "core/print/htmlprint.h"
#include "core/print/reportprintjob.h"
#include "core/reports/receivables.h"
#include "core/reports/sales.h"
#include "core/store/txtdb.h"
#include "core/util/errors.h"
#include "../reports/reportfolder.h"
#include "printfiles.h"
#include "support/chromiumpdf.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path shippedData = ZELTRAV_DATA_DIR;

class ReportPrintDir
{
public:
    ReportPrintDir()
        : m_path(m_scratch.path() / "mi programa")
    {
        fs::create_directories(m_path / "plantillas");
        fs::create_directories(m_path / "temp");
        fs::copy_file(shippedData / "plantillas" / "informe.html", m_path / "plantillas" / "informe.html");
        fs::copy_file(shippedData / "conf.txt", m_path / "conf.txt");
    }
    const fs::path &path() const { return m_path; }
    fs::path page() const { return m_path / "temp" / "print_informe.html"; }
    std::string companyName() const
    {
        TTXTDB conf((m_path / "conf.txt").string());
        conf.Open();
        conf.setCurrent(1);
        return conf.GetField("NOMBRE");
    }

private:
    TemporaryFolder m_scratch;
    fs::path m_path;
};

ReportPageHeading shopHeading()
{
    return { "", "Cuentas por cobrar", "Al 15-06-2025", shopToday() };
}

TEST(PrintReportPage, theBrowserPrintsTheHeadingEveryRowTheTotalAndTheNotes)
{
    const ShopFolder shop;
    const Report report = Receivables(shop.path(), shopToday());
    ASSERT_FALSE(report.notes.empty()) << "the shop has a total that is not a number";
    ReportPrintDir dir;
    const PagePrintJob job = PrintReportPage(report, shopHeading(), dir.path().string());
    EXPECT_EQ(job.page, dir.page().string());
    ASSERT_FALSE(job.browser.empty());
    EXPECT_EQ(job.browser.back(), dir.page().string());

    const std::string text = printedText(dir.page(), dir.path() / "render");
    ASSERT_FALSE(text.empty());
    size_t from = 0;
    for (const std::string &value : { dir.companyName(), std::string("Cuentas por cobrar"),
             std::string("Al 15-06-2025"), std::string("Emitido el 15-06-2025") }) {
        const size_t at = findValue(text, latin1ToUtf8(value), from);
        ASSERT_NE(at, std::string::npos) << value;
    }
    for (const std::string &title : report.columns) {
        from = findValue(text, latin1ToUtf8(title), from);
        ASSERT_NE(from, std::string::npos) << "title " << title << " missing or out of order";
    }
    std::vector<ReportRow> rows = report.rows;
    rows.push_back(*report.total);
    for (const ReportRow &row : rows)
        for (const ReportCell &cell : row) {
            if (cell.shown().empty())
                continue;
            const size_t at = findValue(text, latin1ToUtf8(cell.shown()), from);
            ASSERT_NE(at, std::string::npos) << "\"" << cell.shown() << "\" missing or out of order";
            from = at;
        }
    for (const std::string &note : report.notes)
        EXPECT_NE(findValue(text, latin1ToUtf8(note), from), std::string::npos) << note;
    EXPECT_EQ(text.find("zeltrav01"), std::string::npos);
}

// The template holds nine columns: those a report does not use are left with both texts empty, which the page
// hides, while a used cell with nothing to show (the total row's name) keeps its place with a no-break space,
// so that no value slides into the column on its left.
TEST(PrintReportPage, unusedColumnsAreEmptyAndEmptyCellsKeepTheirPlace)
{
    const ShopFolder shop;
    struct Case
    {
        Report report;
        size_t columns;
    };
    const std::vector<Case> cases = {
        { Receivables(shop.path(), shopToday()), 9 }, // with A favor
        { SalesByProduct(shop.path(), {}), 6 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns);
        ASSERT_EQ(c.report.columns.size(), c.columns);
        TemporaryFolder dir;
        THTMLPRINT page((shippedData / "plantillas" / "informe.html").string());
        page.Load();
        page.FileName = (dir.path() / "informe.html").string();
        FillReportPage(page, c.report, shopHeading());
        page.Save();
        const std::string html = ReadWholeFile(page.FileName);
        for (size_t column = 1; column <= kReportPageColumns; ++column) {
            const size_t emptyAnchors = occurrences(html, "zeltrav01_filas_T" + std::to_string(column) + "\"></a>")
                + occurrences(html, "zeltrav01_filas_N" + std::to_string(column) + "\"></a>");
            // A used cell is a text or a number: one of its two texts is empty in every row; both when unused.
            const size_t expected = (column <= c.columns ? 1 : 2) * c.report.rows.size();
            EXPECT_EQ(emptyAnchors, expected) << "column " << column;
        }
        if (c.report.total) {
            // "Total;;...": the empty name of the total row holds a no-break space.
            EXPECT_NE(html.find("zeltrav01_total_T2\">\xA0</a>"), std::string::npos);
        }
    }
}

TEST(PrintReportPage, failuresNameTheFileAndLeaveNoPage)
{
    const ShopFolder shop;
    const Report report = Receivables(shop.path(), shopToday());
    struct Case
    {
        const char *name;
        std::function<void(const ReportPrintDir &)> spoil;
        std::string named;
    };
    const std::vector<Case> cases = {
        { "no template", [](const ReportPrintDir &d) { fs::remove(d.path() / "plantillas" / "informe.html"); },
            "informe.html" },
        { "no temp folder", [](const ReportPrintDir &d) { fs::remove_all(d.path() / "temp"); }, "temp" },
        { "no conf.txt", [](const ReportPrintDir &d) { fs::remove(d.path() / "conf.txt"); }, "conf.txt" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportPrintDir dir;
        c.spoil(dir);
        try {
            PrintReportPage(report, shopHeading(), dir.path().string());
            ADD_FAILURE() << "printed";
        } catch (const EFileError &error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(dir.page()));
    }
}

} // namespace
