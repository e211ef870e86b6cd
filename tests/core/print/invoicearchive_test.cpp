// The PDFs kept of printed invoices: their names and versions, never an issued one overwritten, and failures that
// leave nothing half written.
#include "core/print/invoicearchive.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and
// version numbers begin again at the first.
class InvoiceArchiveTest : public ::testing::Test
{
protected:
    std::string dataDir() const { return m_dir.path().string(); }
    // Prints the page as Guardar-Imprimir does: the PDF (here its bytes name the page) kept unless it is there.
    std::string print(const std::string &number, const std::string &date, const std::string &page)
    {
        // The plan settles the path by comparing the page with the newest version kept; keeping
        // then writes the PDF only if that version is not there yet. The date is day-month-year
        // and only its year counts, as the folder.
        const InvoiceArchivePlan plan = PlanInvoiceArchive(dataDir(), number, InvoiceYear(date), page);
        KeepArchivedPdf(plan, "%PDF of " + page);
        // Relative to the data folder, so the tests can compare with fixed paths wherever the
        // temporary folder lies.
        return fs::relative(plan.pdf, m_dir.path()).string();
    }
    // Lists only names ending in .pdf, which leaves out the fingerprints beside them, as those end
    // in .huella. The folder must exist, or the iterator throws.
    std::vector<std::string> pdfsIn(const std::string &folder) const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_dir.path() / folder))
            if (entry.path().extension() == ".pdf")
                names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
    TemporaryFolder m_dir;
};

// The first version has the bare name and later ones add "-2", "-3" and so on, without padding. A
// date that does not exist, such as day 32 of month 13, throws instead of giving a year.
TEST(InvoiceArchiveNames, versionsAfterTheFirstCarryTheirNumber)
{
    EXPECT_EQ(ArchivedPdfName("00000123", 1), "FACTURA-00000123.pdf");
    EXPECT_EQ(ArchivedPdfName("00000123", 2), "FACTURA-00000123-2.pdf");
    EXPECT_EQ(ArchivedPdfName("00000123", 11), "FACTURA-00000123-11.pdf");
    EXPECT_EQ(InvoiceYear("05-03-2024"), 2024);
    EXPECT_EQ(InvoiceYear("31-12-1999"), 1999);
    EXPECT_THROW(InvoiceYear("32-13-2024"), EConvertError);
}

TEST_F(InvoiceArchiveTest, theSamePageAgainKeepsTheOneFile)
{
    EXPECT_EQ(print("00000123", "05-03-2024", "page A"), "facturas/2024/FACTURA-00000123.pdf");
    // Taken between the two prints: an unchanged time shows that the second one did not write the
    // file again, not even with the same bytes.
    const auto written = fs::last_write_time(m_dir.path() / "facturas/2024/FACTURA-00000123.pdf");
    EXPECT_EQ(print("00000123", "05-03-2024", "page A"), "facturas/2024/FACTURA-00000123.pdf");
    EXPECT_EQ(pdfsIn("facturas/2024"), std::vector<std::string> { "FACTURA-00000123.pdf" });
    EXPECT_EQ(fs::last_write_time(m_dir.path() / "facturas/2024/FACTURA-00000123.pdf"), written);
}

TEST_F(InvoiceArchiveTest, aChangedInvoiceGetsTheNextVersionAndTheEarlierStays)
{
    print("00000123", "05-03-2024", "page A");
    EXPECT_EQ(print("00000123", "05-03-2024", "page B"), "facturas/2024/FACTURA-00000123-2.pdf");
    // Page B matches the newest version, so the same name comes back and no third file is made.
    EXPECT_EQ(print("00000123", "05-03-2024", "page B"), "facturas/2024/FACTURA-00000123-2.pdf");
    // Back to what the first version showed is still a new document: only the newest is compared.
    EXPECT_EQ(print("00000123", "05-03-2024", "page A"), "facturas/2024/FACTURA-00000123-3.pdf");
    EXPECT_EQ(ReadWholeFile(m_dir.path() / "facturas/2024/FACTURA-00000123.pdf"), "%PDF of page A");
    EXPECT_EQ(ReadWholeFile(m_dir.path() / "facturas/2024/FACTURA-00000123-2.pdf"), "%PDF of page B");
    EXPECT_EQ(NewestArchivedPdf(dataDir(), "00000123", 2024),
        (m_dir.path() / "facturas/2024/FACTURA-00000123-3.pdf").string());
}

TEST_F(InvoiceArchiveTest, otherInvoicesAndYearsHaveTheirOwnFiles)
{
    print("00000123", "05-03-2024", "page A");
    EXPECT_EQ(print("00000124", "05-03-2024", "page A"), "facturas/2024/FACTURA-00000124.pdf");
    EXPECT_EQ(print("00000125", "01-01-2025", "page C"), "facturas/2025/FACTURA-00000125.pdf");
    EXPECT_EQ(pdfsIn("facturas/2024"), (std::vector<std::string> { "FACTURA-00000123.pdf", "FACTURA-00000124.pdf" }));
    // The 2025 folder exists by now, but it holds no PDF of this number, and the answer is an
    // empty string rather than an error.
    EXPECT_EQ(NewestArchivedPdf(dataDir(), "00000126", 2025), "");
}

// A PDF whose fingerprint was lost is never taken for the page: the next print makes a new version.
TEST_F(InvoiceArchiveTest, aPdfWithoutItsFingerprintIsNotOverwritten)
{
    print("00000123", "05-03-2024", "page A");
    // The fingerprint lies beside its PDF, under the PDF's name with a dot before it and .huella
    // after it. Without it there is nothing to compare page A with, so the same page gets version
    // 2.
    fs::remove(m_dir.path() / "facturas/2024/.FACTURA-00000123.pdf.huella");
    EXPECT_EQ(print("00000123", "05-03-2024", "page A"), "facturas/2024/FACTURA-00000123-2.pdf");
    EXPECT_EQ(ReadWholeFile(m_dir.path() / "facturas/2024/FACTURA-00000123.pdf"), "%PDF of page A");
}

// Stands in for the system's error number when the hook is set, so a full disk can be tested
// without filling one.
int diskFull()
{
    return ENOSPC;
}

TEST_F(InvoiceArchiveTest, aFullDiskNamesThePdfAndLeavesNothing)
{
    const InvoiceArchivePlan plan = PlanInvoiceArchive(dataDir(), "00000123", 2024, "page A");
    SetWriteFaultHook(diskFull);
    try {
        KeepArchivedPdf(plan, "%PDF");
        // ADD_FAILURE lets the test run on, where FAIL would return at once and leave the hook set
        // for the tests after this one.
        ADD_FAILURE() << "the write did not fail";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("FACTURA-00000123.pdf"), std::string::npos) << error.what();
        // The accented letter is a single byte, so the message is compared in a one-byte encoding.
        // The blank after it also ends the hex escape, which would otherwise take in any hex
        // digits that follow.
        EXPECT_NE(std::string(error.what()).find("La factura est\xE1 guardada"), std::string::npos);
    }
    // Must be cleared before the print below, which has to succeed.
    SetWriteFaultHook(nullptr);
    // The year folder has been made, but neither a PDF, a fingerprint nor a partial file remains
    // in it, so the next print still gets the first version's name.
    EXPECT_TRUE(fs::is_empty(m_dir.path() / "facturas/2024"));
    EXPECT_EQ(print("00000123", "05-03-2024", "page A"), "facturas/2024/FACTURA-00000123.pdf");
}

TEST_F(InvoiceArchiveTest, aFolderThatCannotBeMadeNamesThePdf)
{
    // A plain file with the folder's name makes creating the folder fail.
    std::ofstream(m_dir.path() / "facturas") << "a file where the folder should be";
    // Planning does not fail on the blocked path; the error comes only when the PDF is to be kept.
    const InvoiceArchivePlan plan = PlanInvoiceArchive(dataDir(), "00000123", 2024, "page A");
    try {
        KeepArchivedPdf(plan, "%PDF");
        ADD_FAILURE() << "the write did not fail";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("facturas/2024/FACTURA-00000123.pdf"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(fs::is_regular_file(m_dir.path() / "facturas"));
}

// Every file of the archive is read-only, and a save over one is refused also where the mode bits do not stop
// writes (root).
TEST_F(InvoiceArchiveTest, theArchivesFilesAreReadOnlyAndNotWrittenOver)
{
    print("00000123", "05-03-2024", "page A");
    // The whole set of mode bits is compared, so a file that anyone may write or execute fails.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const char *name : { "FACTURA-00000123.pdf", ".FACTURA-00000123.pdf.huella" })
        EXPECT_EQ(fs::status(m_dir.path() / "facturas/2024" / name).permissions(), readOnly) << name;
    const std::string pdf = (m_dir.path() / "facturas/2024/FACTURA-00000123.pdf").string();
    EXPECT_THROW(WriteBytesAtomically(pdf, "%PDF of invoice 4"), EFileError);
    EXPECT_EQ(ReadWholeFile(pdf), "%PDF of page A");
}

// A PDF removed by hand leaves its fingerprint behind, read-only: the next print still keeps its PDF.
TEST_F(InvoiceArchiveTest, aFingerprintWithoutItsPdfGivesWayToTheNextPrint)
{
    print("00000123", "05-03-2024", "page A");
    fs::remove(m_dir.path() / "facturas/2024/FACTURA-00000123.pdf");
    // The left-over fingerprint belongs to page A, and with no PDF beside it the number starts
    // again at the first version.
    EXPECT_EQ(print("00000123", "05-03-2024", "page B"), "facturas/2024/FACTURA-00000123.pdf");
    EXPECT_EQ(ReadWholeFile(m_dir.path() / "facturas/2024/FACTURA-00000123.pdf"), "%PDF of page B");
    // Holds only if the print before replaced the old fingerprint: one still describing page A
    // would not match page B, and this print would become version 2.
    EXPECT_EQ(print("00000123", "05-03-2024", "page B"), "facturas/2024/FACTURA-00000123.pdf") << "kept already";
}

// What a dialog may name to be written: nothing in the archive, however the path leads there.
TEST_F(InvoiceArchiveTest, noPathIntoTheArchiveMayBeWritten)
{
    print("00000002", "05-03-2026", "invoice 2");
    fs::create_directories(m_dir.path() / "temp");
    // Begins with the archive's own name, so a check that only compared the start of the path
    // would wrongly refuse it.
    fs::create_directories(m_dir.path() / "facturas-copia");
    // A second way into the archive, whose path does not mention facturas; the check has to follow
    // the link to see it.
    fs::create_directory_symlink(m_dir.path() / "facturas/2026", m_dir.path() / "enlace");
    struct Case
    {
        const char *path; // in the data folder
        bool refused;
    };
    // Refusal depends on where the path leads, not on the file being there: FACTURA-00000004.pdf
    // was never printed and is refused all the same. A file with an invoice's name outside the
    // archive is allowed, even in a folder that does not exist.
    const Case cases[] = {
        { "facturas/2026/FACTURA-00000002.pdf", true },
        { "facturas/2026/FACTURA-00000004.pdf", true },
        { "facturas/2026/.FACTURA-00000002.pdf.huella", true },
        { "facturas/otra.pdf", true },
        { "temp/../facturas/2026/FACTURA-00000002.pdf", true },
        { "enlace/FACTURA-00000002.pdf", true },
        { "temp/FACTURA-00000002.pdf", false },
        { "facturas-copia/FACTURA-00000002.pdf", false },
        { "facturas.pdf", false },
        { "no-existe/FACTURA-00000002.pdf", false },
    };
    for (const Case &item : cases) {
        const std::string file = dataDir() + "/" + item.path;
        const std::string refusal = ArchiveWriteRefusal(dataDir(), file);
        // An empty text means the file may be written; otherwise the text is the reason to show.
        EXPECT_EQ(!refusal.empty(), item.refused) << item.path << ": " << refusal;
        // Finding the text at position 0 means the refusal starts with it, naming the file just as
        // it was given and not the place it resolves to.
        if (item.refused)
            EXPECT_EQ(refusal.rfind("No se guarda " + file + ": la carpeta ", 0), 0u) << refusal;
    }
}

} // namespace
