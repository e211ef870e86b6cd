/*
 * Keeps one PDF per distinct page of an invoice, in a folder for each year, and does not write
 * over one already there. PlanInvoiceArchive comes first: it hashes the filled page and picks
 * either the newest PDF, when its stored fingerprint matches, or the next free version.
 * KeepArchivedPdf then carries out that plan with the finished PDF bytes. The two share no state
 * but the plan and the files on disk. ArchiveWriteRefusal keeps other saves out of the same
 * folders.
 */
#include "core/print/invoicearchive.h"

#include "core/print/pagejob.h"
#include "core/store/textfile.h"
#include "core/util/dates.h"
#include "core/util/errors.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

const char *const ArchiveFolderName = "facturas";
const char *const FingerprintSuffix = ".huella";

bool FileExists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// 64-bit FNV-1a: enough to tell one filled page of an invoice from another.
std::string Fingerprint(std::string_view bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte such as 0xE1 would otherwise widen to a
        // negative number and flip all the upper bits of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    // The byte count is part of the fingerprint, so two pages must agree in both hash and length
    // to count as the same.
    return std::string(text) + ' ' + std::to_string(bytes.size());
}

// "/d/facturas/2024/FACTURA-7.pdf" gives "/d/facturas/2024/.FACTURA-7.pdf.huella". For a name
// without a slash, npos + 1 wraps to 0, so the folder part is empty and the whole name is kept.
std::string FingerprintFileOf(const std::string &pdf)
{
    const size_t slash = pdf.rfind('/');
    return pdf.substr(0, slash + 1) + '.' + pdf.substr(slash + 1) + FingerprintSuffix;
}

std::string ReadFingerprint(const std::string &fileName)
{
    try {
        const std::vector<std::string> lines = ReadTextLines(fileName);
        // An empty file gives "", which equals no fingerprint, since those hold at least a blank
        // and a count.
        return lines.empty() ? std::string() : lines.front();
    } catch (const EFileError &) {
        return {}; // a PDF without its fingerprint is never taken for this page
    }
}

// The last version kept (0: none yet). Versions are numbered without gaps.
int32_t NewestVersion(const std::string &folder, std::string_view number)
{
    int32_t version = 0;
    while (FileExists(InDirectory(folder, ArchivedPdfName(number, version + 1))))
        ++version;
    return version;
}

void MakeFolder(const std::string &folder, const std::string &pdf)
{
    // mkdir makes a single level, so the parent must exist. A folder already there counts as
    // success, as it is for the second invoice of a year.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throw EFileError(
            ArchiveFailedText(pdf, "no se puede crear la carpeta " + folder + ": " + std::strerror(errno)));
}

// Written files of the archive are read-only: nobody replaces an issued document by mistake.
const mode_t ArchivedFileMode = 0444;

void WriteReadOnly(const std::string &fileName, std::string_view bytes)
{
    WriteFileAtomically(fileName, [bytes](int fd) {
        const int error = WriteAllBytes(fd, bytes);
        // Gives 0 or an errno value. The mode is changed only after a complete write, so a write
        // error is not hidden by a later one.
        return error != 0 || ::fchmod(fd, ArchivedFileMode) == 0 ? error : errno;
    });
}

// The real path of `path`, or of its folder when the file is not there yet ("" when neither is).
std::string RealPath(const std::string &path)
{
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real))
        return real;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || !::realpath(path.substr(0, slash).c_str(), real))
        return {};
    return std::string(real) + path.substr(slash);
}

bool IsWithin(const std::string &path, const std::string &folder)
{
    // The added slash keeps "/d/facturas2/x.pdf" out of "/d/facturas". An unresolved, empty folder
    // must hold nothing: with it, the test would be for "/" and match every absolute path.
    return !folder.empty() && (path == folder || path.starts_with(folder + '/'));
}

} // namespace

int32_t InvoiceYear(std::string_view date)
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    DecodeDate(StrToDate(date), year, month, day);
    return year;
}

std::string InvoiceArchiveFolder(const std::string &dataDir, int32_t year)
{
    return InDirectory(InDirectory(dataDir, ArchiveFolderName), std::to_string(year));
}

// The first version has no suffix: number 7 gives "FACTURA-7.pdf", then "FACTURA-7-2.pdf".
std::string ArchivedPdfName(std::string_view number, int32_t version)
{
    std::string name = "FACTURA-" + std::string(number);
    if (version > 1)
        name += "-" + std::to_string(version);
    return name + ".pdf";
}

InvoiceArchivePlan PlanInvoiceArchive(
    const std::string &dataDir, std::string_view number, int32_t year, std::string_view pageBytes)
{
    const std::string folder = InvoiceArchiveFolder(dataDir, year);
    InvoiceArchivePlan plan;
    plan.fingerprint = Fingerprint(pageBytes);
    const int32_t newest = NewestVersion(folder, number);
    if (newest > 0) {
        const std::string newestPdf = InDirectory(folder, ArchivedPdfName(number, newest));
        // Just the newest version is compared: a page that changes from A to B and back to A
        // becomes version 3, not version 1 again.
        if (ReadFingerprint(FingerprintFileOf(newestPdf)) == plan.fingerprint) {
            plan.pdf = newestPdf;
            plan.fingerprintFile = FingerprintFileOf(newestPdf);
            plan.alreadyKept = true;
            return plan;
        }
    }
    plan.pdf = InDirectory(folder, ArchivedPdfName(number, newest + 1));
    plan.fingerprintFile = FingerprintFileOf(plan.pdf);
    return plan;
}

void KeepArchivedPdf(const InvoiceArchivePlan &plan, std::string_view pdfBytes)
{
    if (plan.alreadyKept)
        return;
    // The plan may be older than the folder's present contents, so the name is checked again
    // before anything is written.
    if (FileExists(plan.pdf))
        throw EFileError(ArchiveFailedText(plan.pdf, "ya existe y no se sobrescribe"));
    const std::string folder = plan.pdf.substr(0, plan.pdf.rfind('/'));
    // The parent, common to all years, has to be made before the year's folder.
    MakeFolder(folder.substr(0, folder.rfind('/')), plan.pdf);
    MakeFolder(folder, plan.pdf);
    // The fingerprint goes first: a PDF is only ever seen with the page it was made of. When the PDF then fails,
    // its fingerprint goes too. One left by a PDF removed by hand belongs to no PDF.
    std::remove(plan.fingerprintFile.c_str());
    try {
        WriteReadOnly(plan.fingerprintFile, plan.fingerprint + "\n");
    } catch (const EFileError &error) {
        throw EFileError(ArchiveFailedText(plan.pdf, error.what()));
    }
    try {
        WriteReadOnly(plan.pdf, pdfBytes);
    } catch (const EFileError &error) {
        std::remove(plan.fingerprintFile.c_str());
        throw EFileError(ArchiveFailedText(plan.pdf, error.what()));
    }
}

std::string NewestArchivedPdf(const std::string &dataDir, std::string_view number, int32_t year)
{
    const std::string folder = InvoiceArchiveFolder(dataDir, year);
    const int32_t newest = NewestVersion(folder, number);
    return newest == 0 ? std::string() : InDirectory(folder, ArchivedPdfName(number, newest));
}

std::string ArchiveWriteRefusal(const std::string &dataDir, const std::string &file)
{
    // Both sides are compared as real paths, so a file reached through a link or ".." is still
    // recognised as inside the archive.
    const std::string archive = RealPath(InDirectory(dataDir, ArchiveFolderName));
    if (IsWithin(RealPath(file), archive))
        return "No se guarda " + file + ": la carpeta " + archive
            + " guarda los PDF de las facturas emitidas, que no se sobrescriben ni se tocan a mano. Elija otra "
              "carpeta.";
    // Empty text means that the file may be written.
    return {};
}

std::string ArchiveFailedText(std::string_view pdf, std::string_view cause)
{
    return "La factura est\xE1 guardada, pero no se ha podido guardar su PDF " + std::string(pdf) + ".\n"
        + std::string(cause);
}
