// The catalogue of reports: the names the command line takes, the month a report proposes, the period as the
// page names it, and each name running its own report.
#include "core/reports/catalog.h"
#include "core/reports/stock.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

namespace {

// Checks the catalogue that leads from a command name to a report, along with the period helpers
// beside it. A name is looked up to a kind, the kind gives its catalogue entry, and a request
// built from it runs against a sample shop folder. The entries also say which reports take a
// period or a number of days. The remaining tests are pure calls on dates and names that need no
// files, and no test depends on another.
TEST(ReportCatalog, EveryCommandNameRunsItsOwnReport)
{
    const ShopFolder shop;
    // The literals are split after \xF3 because a hex escape takes every hex digit that follows,
    // and the d of "digo" is one.
    const std::vector<std::pair<std::string, std::string>> firstColumns = {
        { "ventas-mes", "Mes" },
        { "ventas-cliente", "Cliente" },
        { "ventas-producto",
            "C\xF3"
            "digo" },
        { "cobrar", "Cliente" },
        { "existencias",
            "C\xF3"
            "digo" },
        { "vencimientos",
            "C\xF3"
            "digo" },
    };
    // A report added to the catalogue without a row here fails at once.
    ASSERT_EQ(ReportCatalog().size(), firstColumns.size());
    std::vector<std::vector<std::string>> columnsSeen;
    for (const auto &[name, firstColumn] : firstColumns) {
        SCOPED_TRACE(name);
        const std::optional<ReportKind> kind = ReportKindNamed(name);
        // An assertion, not an expectation, since *kind is dereferenced next and an empty optional
        // must not be.
        ASSERT_TRUE(kind);
        EXPECT_EQ(ReportInfoOf(*kind).commandName, name);
        ReportRequest request { *kind, shop.path(), {}, shopToday(), kExpiringStockDays };
        const Report report = RunReport(request);
        EXPECT_FALSE(report.failed);
        ASSERT_FALSE(report.columns.empty());
        EXPECT_EQ(report.columns.front(), firstColumn);
        // The first column alone can't tell the reports apart: "Cliente" heads two of them and
        // "C\xF3digo" three. The full column lists are kept for the pairwise comparison below.
        columnsSeen.push_back(report.columns);
    }
    // No two names run the same report.
    for (size_t a = 0; a < columnsSeen.size(); ++a)
        for (size_t b = a + 1; b < columnsSeen.size(); ++b)
            EXPECT_NE(columnsSeen[a], columnsSeen[b]) << firstColumns[a].first << " / " << firstColumns[b].first;
}

TEST(ReportCatalog, UnknownNamesAreRefused)
{
    // The match is exact: no prefix, no other case, no trimming of the trailing space.
    for (const char *name : { "", "ventas", "Ventas-mes", "cobrar ", "--informe" })
        EXPECT_FALSE(ReportKindNamed(name)) << name;
}

TEST(ReportCatalog, OnlyTheSalesHaveAPeriodAndOnlyExpiryHasDays)
{
    for (const ReportInfo &info : ReportCatalog()) {
        const bool sales = info.kind == ReportKind::SalesByMonth || info.kind == ReportKind::SalesByClient
            || info.kind == ReportKind::SalesByProduct;
        // Equality checks both directions, so a sales report without a period fails just as
        // another report with one does.
        EXPECT_EQ(info.hasPeriod, sales) << info.commandName;
        EXPECT_EQ(info.hasDays, info.kind == ReportKind::ExpiringStock) << info.commandName;
    }
}

TEST(ReportCatalog, TheProposedPeriodIsTheWholeMonthOfTheDay)
{
    struct Case
    {
        TDate day;
        std::string from, to;
    };
    // Days at the start, middle and end of a month, since both ends must come from the month and
    // not from the day: 31-12-2026 stays in December, and February ends on 29 in 2024 but on 28 in
    // 2025.
    const Case cases[] = {
        { EncodeDate(2026, 12, 16), "01-12-2026", "31-12-2026" },
        { EncodeDate(2026, 12, 31), "01-12-2026", "31-12-2026" },
        { EncodeDate(2024, 2, 1), "01-02-2024", "29-02-2024" }, // leap year
        { EncodeDate(2025, 2, 28), "01-02-2025", "28-02-2025" },
        { EncodeDate(2025, 1, 31), "01-01-2025", "31-01-2025" },
    };
    for (const Case &c : cases) {
        const ReportPeriod month = MonthOf(c.day);
        EXPECT_EQ(DateToStr(month.from), c.from) << DateToStr(c.day);
        EXPECT_EQ(DateToStr(month.to), c.to) << DateToStr(c.day);
    }
}

TEST(ReportCatalog, PeriodTexts)
{
    const TDate from = EncodeDate(2024, 3, 1), to = EncodeDate(2024, 3, 31);
    EXPECT_EQ(PeriodText({ from, to }), "Del 01-03-2024 al 31-03-2024");
    // An end of 0 is open, so the text names only the other one; {} leaves both open.
    EXPECT_EQ(PeriodText({ from, 0 }), "Desde el 01-03-2024");
    EXPECT_EQ(PeriodText({ 0, to }), "Hasta el 31-03-2024");
    EXPECT_EQ(PeriodText({}), "Todas las fechas");
}

} // namespace
