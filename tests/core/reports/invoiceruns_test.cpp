// The one-pass lines of every invoice agree with the invoice editor's own reading, number by number, on files
// with split runs, repeated numbers and lines of no invoice.
#include "core/records/invoiceline.h"
#include "core/reports/invoiceruns.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FirstRunsOfInvoices, AgreeWithTheEditorsLinesOfEveryNumber)
{
    const std::vector<std::vector<std::string>> files = {
        {}, { "1" }, { "1", "1", "2", "2", "1" }, // 1 split in two: its second run is a leftover
        { "3", "1", "3", "3", "1", "1", "2" }, { "1", "1", "1" }, { "2", "", "", "2" }, // lines without a number
    };
    for (const std::vector<std::string> &numbers : files) {
        std::string trace;
        for (const std::string &number : numbers)
            trace += "[" + number + "]";
        SCOPED_TRACE(trace);
        const TempDir dir;
        std::vector<Fields> lines;
        for (const std::string &number : numbers)
            lines.push_back(lineFields(number, "A", "a", "1.00", "1.00", ""));
        writeTable(dir.path().string(), "items.txt", lines);
        InvoiceLineTable items(dir.path().string());
        items.open();

        const std::vector<InvoiceRun> runs = FirstRunsOfInvoices(items);
        std::set<std::string> distinct(numbers.begin(), numbers.end());
        EXPECT_EQ(runs.size(), distinct.size());
        for (const InvoiceRun &run : runs) {
            const InvoiceLineTable::Run editors = items.linesOf(run.number);
            EXPECT_EQ(run.run.first, editors.first) << run.number;
            EXPECT_EQ(run.run.count, editors.count) << run.number;
            distinct.erase(std::string(run.number));
        }
        EXPECT_TRUE(distinct.empty());
    }
}

} // namespace
