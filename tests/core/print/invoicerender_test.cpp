// The printed invoice as a browser prints it: the shipped template filled like a real print, turned into a
// PDF by headless Chromium and read back with pdftotext. Chromium and poppler-utils are installed by the
// test set-up, so a missing tool is a failure, not a skip.
#include "core/print/htmlprint.h"
#include "core/print/invoiceprint.h"
#include "printfiles.h"
#include "sampleinvoice.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class InvoiceRenderTest : public testing::TestWithParam<int>
{
};

TEST_P(InvoiceRenderTest, pdfShowsEveryValueInOrder)
{
    const int lineCount = GetParam();
    TemporaryFolder dir;
    const InvoicePrintValues values = sampleInvoice(lineCount);
    THTMLPRINT page(std::string(ZELTRAV_DATA_DIR) + "/plantillas/factura.html");
    page.Load();
    page.FileName = (dir.path() / ("factura_" + std::to_string(lineCount) + ".html")).string();
    FillInvoicePage(page, values);
    page.Save();

    const std::string text = printedText(page.FileName, dir.path());
    ASSERT_FALSE(text.empty());

    // Groups of values that stand one below or beside the other in the layout, each in reading order.
    const InvoicePrintHeader &h = values.header;
    auto company = [&](size_t i) { return values.company[i].second; };
    const std::vector<std::vector<std::string>> groups = {
        { company(0), company(1), company(2), company(3), company(4), company(5) },
        { h.number, h.date, h.dueDate },
        { h.buyerName, h.buyerCode, h.address1, h.address2 },
        { h.shipTo1, h.shipTo2 },
        { h.seller, h.paymentType, h.sendBy },
        { h.comment1, h.comment2 },
        { h.otherCharges, h.subTotal, h.discount, h.tax, h.total, h.paid, h.balance },
    };
    for (const auto &group : groups) {
        size_t from = 0;
        for (const std::string &value : group) {
            const size_t at = findValue(text, latin1ToUtf8(value), from);
            ASSERT_NE(at, std::string::npos) << "\"" << value << "\" missing or out of order in:\n" << text;
            from = at + 1;
        }
    }
    // The lines: every cell, row after row, across pages.
    size_t from = 0;
    for (int row = 1; row <= lineCount; ++row) {
        for (const std::string &cell : printedCells(values.lines[row - 1])) {
            const size_t at = findValue(text, latin1ToUtf8(cell), from);
            ASSERT_NE(at, std::string::npos) << "row " << row << ": \"" << cell << "\" missing or out of order";
            from = at + 1;
        }
    }
    EXPECT_EQ(text.find("&nbsp;"), std::string::npos);
    EXPECT_EQ(text.find("&lt;"), std::string::npos);
    EXPECT_EQ(text.find("zeltrav01"), std::string::npos);

    // A typical invoice fits on one page; a long one flows on, the column titles on every page.
    const auto pages = static_cast<size_t>(std::count(text.begin(), text.end(), '\f'));
    size_t titles = 0;
    for (size_t at = text.find("Precio unitario"); at != std::string::npos; at = text.find("Precio unitario", at + 1))
        ++titles;
    if (lineCount <= 3)
        EXPECT_EQ(pages, 1u);
    else
        EXPECT_GE(pages, 2u);
    EXPECT_EQ(titles, pages);
}

INSTANTIATE_TEST_SUITE_P(Lines, InvoiceRenderTest, testing::Values(1, 3, 40));

} // namespace
