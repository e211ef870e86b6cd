#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The PDF kept of every invoice printed: facturas/AAAA/FACTURA-00000123.pdf in the data folder (AAAA the
// invoice's year). An issued document is never overwritten: the same invoice printed again with nothing changed
// keeps its one file, and a changed one gets FACTURA-00000123-2.pdf, then -3 and so on.
//
// Whether anything changed is known from the filled page the PDF was made of: a fingerprint of its bytes is kept
// beside each PDF in a hidden file (.FACTURA-00000123.pdf.huella). The PDF's own bytes carry the moment it was
// made, so they cannot tell.

struct InvoiceArchivePlan
{
    std::string pdf; // absolute path of the PDF for this page
    std::string fingerprintFile; // the hidden file beside it
    std::string fingerprint; // of the page's bytes
    bool alreadyKept = false; // the newest PDF of the invoice was made of this very page: nothing to write
};

// The year a date "DD-MM-AAAA" names; throws EConvertError for a date that is not one.
int32_t InvoiceYear(std::string_view date);

// The folder facturas/AAAA of the data folder.
std::string InvoiceArchiveFolder(const std::string &dataDir, int32_t year);

// The file name of a version: FACTURA-<number>.pdf for the first, FACTURA-<number>-<version>.pdf after.
std::string ArchivedPdfName(std::string_view number, int32_t version);

// Where the page's PDF goes, or that it is there already. Reads only.
InvoiceArchivePlan PlanInvoiceArchive(
    const std::string &dataDir, std::string_view number, int32_t year, std::string_view pageBytes);

// Writes the PDF and its fingerprint, each atomically and read-only (0444), making the folders it needs. Never
// replaces a PDF that is there. Throws EFileError naming the PDF and the cause; nothing half written is left then.
void KeepArchivedPdf(const InvoiceArchivePlan &plan, std::string_view pdfBytes);

// The newest PDF kept of the invoice ("" when there is none).
std::string NewestArchivedPdf(const std::string &dataDir, std::string_view number, int32_t year);

// Why the program must not write `file`, a path a dialog returned: it lies in the data folder's archive of invoices
// (by its real path, whatever links or ".." lead there), where only the archive adds files. "" when it may be
// written. Root ignores the archive's read-only modes; this check does not.
std::string ArchiveWriteRefusal(const std::string &dataDir, const std::string &file);

// The message for a PDF that could not be kept, around the cause.
std::string ArchiveFailedText(std::string_view pdf, std::string_view cause);
