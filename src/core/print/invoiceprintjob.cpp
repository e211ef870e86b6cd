/*
 * Takes an invoice from its values to a saved page and the command that shows it. The settings are
 * read first because they supply the company details, the logo's path and the browser. The folder
 * check comes before the template is loaded, and saving is the last step that can fail, so the
 * caller gets a job only for a page that was written.
 */
#include "core/print/invoiceprintjob.h"

#include "core/print/htmlprint.h"
#include "core/print/pagejob.h"
#include "core/store/datafiles.h"
#include "core/util/errors.h"

#include <stdexcept>
#include <utility>

namespace {

const char *const TemplateName = "plantillas/factura.html";
const char *const PageName = "temp/print_factura.html";

} // namespace

InvoicePrintJob PrintInvoicePage(InvoicePrintValues values, const std::string &programDir,
    std::string_view programDirText, const PictureToPng &logoToPng)
{
    if (programDir.empty() || programDir.front() != '/')
        throw std::invalid_argument("PrintInvoicePage: the program directory must be absolute");
    const CompanySettings settings = ReadPrintSettings(programDir);
    values.company = settings.printedDetails();
    values.companyTable = std::string(kConfFile); // the markers carry the table's name, not its path
    FormatPageAmounts(values);
    if (settings.printLogo && !settings.logo.empty() && logoToPng)
        values.logoPng
            = logoToPng(settings.logo.front() == '/' ? settings.logo : InDirectory(programDir, settings.logo));
    RequireTempFolder(programDir, "la factura");

    THTMLPRINT page(InDirectory(programDir, TemplateName));
    page.Load();
    const PagePrintJob job = BrowserJob(settings, programDir, programDirText, PageName);
    // Load has read the template by now; pointing FileName at the temp page makes Save write there
    // and leaves the template alone.
    page.FileName = job.page;
    FillInvoicePage(page, values);
    FillPageTitle(page, InvoicePageTitle(values.header.number, settings.name));
    page.Save();
    return job;
}

std::string InvoicePrintFailedText(std::string_view cause)
{
    return "La factura est\xE1 guardada, pero no se ha podido imprimir.\n" + std::string(cause);
}
