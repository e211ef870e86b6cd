// The printed invoice as a browser prints it: the shipped template filled like a real print, turned into a
// PDF by headless Chromium and read back with pdftotext. Chromium and poppler-utils are installed by the
// test set-up, so a missing tool is a failure, not a skip.
#include "print/htmlprint.h"
#include "print/invoiceprint.h"
#include "sampleinvoice.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string latin1ToUtf8(const std::string &text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The value as a whole word (blanks or the page's ends around it), searched from `from`.
size_t findWord(const std::string &text, const std::string &word, size_t from)
{
    for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || isSpace(text[at - 1]);
        const size_t end = at + word.size();
        if (startOk && (end == text.size() || isSpace(text[end])))
            return at;
    }
    return std::string::npos;
}

// Finds the words of the value one after the other from `from`, so that a value the page wraps onto a
// second line is still found; returns the position of its last word.
size_t findValue(const std::string &text, const std::string &value, size_t from)
{
    size_t at = std::string::npos;
    size_t start = value.find_first_not_of(' ');
    while (start != std::string::npos) {
        const size_t end = std::min(value.find(' ', start), value.size());
        at = findWord(text, value.substr(start, end - start), from);
        if (at == std::string::npos)
            return at;
        from = at + 1;
        start = value.find_first_not_of(' ', end);
    }
    return at;
}

// A folder for the page, the PDF and the browser's own profile.
class RenderDir : public TemporaryFolder
{
public:
    RenderDir()
        : TemporaryFolder("zeltrav-render")
    {
        fs::create_directories(path() / "profile");
    }
};

int run(const std::string &command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Prints the page to a PDF with headless Chromium and returns the PDF's text, pages separated by "\f".
std::string printedText(const fs::path &page, const fs::path &dir)
{
    const fs::path pdf = dir / (page.stem().string() + ".pdf");
    const std::string chromium = "timeout 180 /usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic "
                                 "--no-first-run --disable-background-networking --disable-component-update "
                                 "--disable-sync --no-pdf-header-footer --user-data-dir="
        + (dir / "profile").string() + " --print-to-pdf=" + pdf.string() + " file://" + page.string() + " >"
        + (dir / "chromium.log").string() + " 2>&1";
    EXPECT_EQ(run(chromium), 0) << "chromium failed:\n" << ReadWholeFile(dir / "chromium.log");
    EXPECT_TRUE(fs::exists(pdf)) << "no PDF from chromium:\n" << ReadWholeFile(dir / "chromium.log");
    const fs::path text = dir / (page.stem().string() + ".txt");
    EXPECT_EQ(run("pdftotext -layout -enc UTF-8 " + pdf.string() + " " + text.string()), 0) << "pdftotext failed";
    return ReadWholeFile(text);
}

class InvoiceRenderTest : public testing::TestWithParam<int>
{
};

TEST_P(InvoiceRenderTest, pdfShowsEveryValueInOrder)
{
    const int lineCount = GetParam();
    RenderDir dir;
    const InvoicePrintValues values = sampleInvoice(lineCount);
    THTMLPRINT page(std::string(ZELTRAV_DATA_DIR) + "/plantillas/factura.html");
    page.Load();
    page.FileName = (dir.path() / ("factura_" + std::to_string(lineCount) + ".html")).string();
    FillInvoicePage(page, values);
    page.Save();

    const std::string text = printedText(page.FileName, dir.path());
    ASSERT_FALSE(text.empty());

    // Groups of values that stand one below or beside the other in the layout, each in reading order.
    auto header = [&](size_t i) { return values.header[i]; };
    auto company = [&](size_t i) { return values.company[i].second; };
    const std::vector<std::vector<std::string>> groups = {
        { company(0), company(1), company(2), company(3), company(4), company(5) },
        { header(0), header(1), header(2) }, // number, date, due date
        { header(3) }, // buyer
        { header(4), header(5) }, // ship-to lines
        { header(8), header(7), header(6) }, // seller, payment, dispatch
        { header(14), header(15) }, // comments
        { header(9), header(10), header(11), header(12), header(13), header(17), header(18) }, // totals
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
        for (const std::string &cell : values.grid[row]) {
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
