// The title given to a PDF after it was made: read back by pdfinfo, the document's own bytes untouched.
#include "core/print/pdftitle.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A small PDF as a maker writes one: an information dictionary with or without a title, one empty A4 page.
std::string MinimalPdf(const std::string &infoEntries)
{
    // Offsets are measured while the text grows, so the cross-reference table matches the bytes
    // whatever the length of the dictionary entries.
    std::string pdf = "%PDF-1.4\n";
    std::string offsets;
    // A cross-reference entry is exactly 20 bytes, and the last char is for the terminating zero.
    char entry[21];
    const std::string objects[] = {
        "1 0 obj\n<<" + infoEntries + ">>\nendobj\n",
        "2 0 obj\n<</Type /Catalog /Pages 3 0 R>>\nendobj\n",
        "3 0 obj\n<</Type /Pages /Kids [4 0 R] /Count 1>>\nendobj\n",
        "4 0 obj\n<</Type /Page /Parent 3 0 R /MediaBox [0 0 595 842]>>\nendobj\n",
    };
    for (const std::string &object : objects) {
        // The size before the object is appended is the offset where it starts: the first one
        // follows the 9-byte header and gets "0000000009 00000 n ".
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        offsets += entry;
        pdf += object;
    }
    // Taken before the table is appended, so that startxref points at the word "xref" itself.
    const size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n" + offsets;
    pdf += "trailer\n<</Size 5\n/Root 2 0 R\n/Info 1 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string PdfInfo(const std::string &pdf, const TemporaryFolder &dir)
{
    const std::string file = (dir.path() / "t.pdf").string();
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // pdfinfo opens it.
    std::ofstream(file, std::ios::binary) << pdf;
    const std::string out = (dir.path() / "t.txt").string();
    // Error output goes into the same file, so the caller can search the returned text for "Syntax
    // Error".
    EXPECT_EQ(std::system(("pdfinfo -enc UTF-8 '" + file + "' >'" + out + "' 2>&1").c_str()), 0);
    return ReadWholeFile(out);
}

TEST(PdfTitle, aReaderShowsTheTitleAndTheDocumentIsKeptBeforeIt)
{
    if (std::system("command -v pdfinfo >/dev/null") != 0)
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    TemporaryFolder dir;
    // The dictionary has its title last, first or not at all; the producer must survive in each
    // case.
    for (const std::string &entries : { std::string("/Producer (Skia/PDF m102)\n/Title (Factura)"),
             std::string("/Title (Factura)\n/Producer (Skia/PDF m102)"), std::string("/Producer (Skia/PDF m102)") }) {
        SCOPED_TRACE(entries);
        const std::string pdf = MinimalPdf(entries);
        // The title is ISO 8859-1 and the literal is cut after \xED and \xF1, because the "a" or
        // "e" that follows would be read as another hex digit. Its parentheses are also the
        // delimiters of a PDF string.
        const std::string titled = WithPdfTitle(pdf,
            "Factura 00000123 - Ferreter\xED"
            "a \xD1u\xF1"
            "ez & (Hijos)");
        EXPECT_EQ(titled.substr(0, pdf.size()), pdf);
        const std::string info = PdfInfo(titled, dir);
        EXPECT_NE(info.find("Title:           Factura 00000123 - Ferretería Ñuñez & (Hijos)\n"), std::string::npos)
            << info;
        EXPECT_NE(info.find("Producer:        Skia/PDF m102\n"), std::string::npos) << info;
        EXPECT_EQ(info.find("Syntax Error"), std::string::npos) << info;
    }
}

TEST(PdfTitle, aPdfWhoseEndCannotBeReadComesBackAsItWas)
{
    std::string withoutInfo = MinimalPdf("/Producer (x)");
    // The replacement is as long as the original, so the file keeps its offsets and differs only
    // in having no /Info in its trailer.
    withoutInfo.replace(withoutInfo.find("/Info"), 5, "/Note");
    for (const std::string &pdf : { std::string(), std::string("%PDF-1.5\nno trailer here\n"), withoutInfo })
        EXPECT_EQ(WithPdfTitle(pdf, "T"), pdf);
}

} // namespace
