#include "core/print/invoiceprintjob.h"

#include "core/print/htmlprint.h"
#include "core/records/companysettings.h"
#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/util/browser.h"
#include "core/util/errors.h"

#include <stdexcept>
#include <sys/stat.h>
#include <utility>

namespace {

const char *const TemplateName = "plantillas/factura.html";
const char *const TempFolderName = "temp";
const char *const PageName = "temp/print_factura.html";

std::string inDirectory(const std::string &directory, std::string_view name)
{
    std::string path = directory;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool isDirectory(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The browser and the company details to print, from the settings' only record. A table that did not open
// cleanly, holds no record or lacks the browser's fields would print an invoice with no company and start no
// browser, so it is refused.
struct Settings
{
    std::string navegador;
    std::string parametros;
    std::string logoFile; // empty when the logo is not printed
};

Settings readSettings(const std::string &programDir, InvoicePrintValues &values)
{
    CompanySettingsTable conf(programDir);
    conf.open();
    const std::string &fileName = conf.fileName();
    if (!conf.writable())
        throw EFileError(
            "No se puede leer " + fileName + ": su l\xEDnea de cabecera tiene un ancho de campo no v\xE1lido");
    if (!conf.hasRecord())
        throw EFileError(fileName
            + " no tiene ning\xFAn registro: guarde los datos de la empresa y el navegador en "
              "Configurar");
    for (const FieldRef field : { ConfField::Browser, ConfField::BrowserArguments })
        if (!conf.hasField(field))
            throw EFileError("No se puede leer " + fileName + ": falta el campo " + std::string(field.name));
    const CompanySettings settings = conf.read();
    values.company = settings.printedDetails();
    values.companyTable = std::string(kConfFile); // the markers carry the table's name, not its path
    return { settings.browser, settings.browserArguments, settings.printLogo ? settings.logo : "" };
}

} // namespace

InvoicePrintJob PrintInvoicePage(InvoicePrintValues values, const std::string &programDir,
    std::string_view programDirText, const PictureToPng &logoToPng)
{
    if (programDir.empty() || programDir.front() != '/')
        throw std::invalid_argument("PrintInvoicePage: the program directory must be absolute");
    const Settings settings = readSettings(programDir, values);
    FormatPageAmounts(values);
    if (!settings.logoFile.empty() && logoToPng)
        values.logoPng = logoToPng(
            settings.logoFile.front() == '/' ? settings.logoFile : inDirectory(programDir, settings.logoFile));

    const std::string tempFolder = inDirectory(programDir, TempFolderName);
    if (!isDirectory(tempFolder))
        throw EFileError("No existe la carpeta " + tempFolder + ", donde se escribe la factura para el navegador");

    THTMLPRINT page(inDirectory(programDir, TemplateName));
    page.Load();
    page.FileName = inDirectory(programDir, PageName);
    FillInvoicePage(page, values);
    page.Save();

    const std::string pageText
        = inDirectory(programDirText.empty() ? programDir : std::string(programDirText), PageName);
    return { page.FileName, BrowserCommand(settings.navegador, settings.parametros, pageText) };
}

std::string InvoicePrintFailedText(std::string_view cause)
{
    return "La factura est\xE1 guardada, pero no se ha podido imprimir.\n" + std::string(cause);
}

std::string BrowserNotStartedText(const InvoicePrintJob &job)
{
    const std::string program = job.browser.empty() ? std::string() : job.browser.front();
    const std::string page = job.browser.size() < 2 ? job.page : job.browser.back();
    std::string text = program.empty() ? std::string("No hay ning\xFAn navegador elegido.")
                                       : "No se puede iniciar el navegador \xAB" + program + "\xBB.";
    text += "\nLa factura se guard\xF3 en " + page + "; puede abrirla e imprimirla con otro navegador.";
    text += "\nRevise el navegador en Configurar.";
    return text;
}
