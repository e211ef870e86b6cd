// An invoice of several sheets as it is kept and shown: every page names the invoice and its page number, and a
// product code stays whole on its line.
#include "invoicing/invoicingtest.h"

#include "core/print/invoiceprintjob.h"
#include "forms/pagerenderer.h"
#include "invoicing/invoicepdf.h"
#include "support/chromiumpdf.h"

#include <QDir>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The pages of pdftotext's text, split at its form feeds.
std::vector<std::string> pagesOf(const std::string &text)
{
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos)
        pages.push_back(text.substr(start));
    return pages;
}

} // namespace

// Forty lines with the longest codes take two sheets: each says "Factura 00000123 — Página N de 2" at its foot,
// in the PDF kept in facturas/AAAA/, with its title still there; no code is cut at a hyphen.
TEST_F(InvoicingTest, everySheetOfAnInvoiceNamesItAndItsPageAndCodesStayWhole)
{
    seams.useRealPageRenderer();
    std::vector<std::string> codes;
    for (int line = 1; line <= 40; ++line)
        codes.push_back((line % 2 ? "LLAVE-COMB-" : "DESARM-PL-1/") + std::to_string(line));
    const InvoicePrintValues values = manyLineInvoice("00000123", codes, "Juego de llaves", "595.00");
    const std::string dataDir = dir.path().toStdString();
    const InvoicePrintJob job = PrintInvoicePage(values, dataDir);
    const QString kept = ArchiveInvoicePdf(dataDir, job.page, "00000123", "15-12-2026", "Factura 00000123 - Tienda");
    ASSERT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    const fs::path pdf = fs::path(dataDir) / "facturas/2026/FACTURA-00000123.pdf";
    ASSERT_EQ(kept.toStdString(), pdf.string());

    const std::vector<std::string> pages = pagesOf(pdfText(pdf));
    ASSERT_EQ(pages.size(), 2u);
    for (size_t page = 0; page < pages.size(); ++page) {
        const std::string foot = "Factura 00000123 — Página " + std::to_string(page + 1) + " de 2";
        EXPECT_NE(pages[page].find(foot), std::string::npos) << "no \"" << foot << "\" on:\n" << pages[page];
    }
    const std::string text = pages[0] + pages[1];
    for (const std::string &code : codes)
        EXPECT_NE(findValue(text, code), std::string::npos) << code << " cut or missing in:\n" << text;
    EXPECT_EQ(pdfInfoField(pdfInfo(pdf), "Title"), "Factura 00000123 - Tienda");
    EXPECT_EQ(pdfInfoField(pdfInfo(pdf), "Page size"), "594.96 x 841.92 pts (A4)");
}
