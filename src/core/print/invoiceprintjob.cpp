#include "core/print/invoiceprintjob.h"

#include "core/print/htmlprint.h"
#include "core/store/txtdb.h"
#include "core/util/browser.h"
#include "core/util/errors.h"

#include <stdexcept>
#include <sys/stat.h>
#include <utility>

namespace {

const char *const TemplateName = "plantillas/factura.html";
const char *const TempFolderName = "temp";
const char *const PageName = "temp/print_factura.html";
const char *const SettingsName = "conf.txt";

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
// cleanly or holds no record would hand out its "I" and "X" marks as a browser named "I" and as company
// details, so it is refused.
struct Settings
{
    std::string navegador;
    std::string parametros;
    std::string logoFile; // empty when the logo is not printed
};

Settings readSettings(const std::string &fileName, InvoicePrintValues &values)
{
    TTXTDB conf(fileName);
    if (conf.Open() != 0)
        throw EFileError(
            "No se puede leer " + fileName + ": su l\xEDnea de cabecera tiene un ancho de campo no v\xE1lido");
    if (conf.RecordCount < 1)
        throw EFileError(fileName
            + " no tiene ning\xFAn registro: guarde los datos de la empresa y el navegador en "
              "Configurar");
    for (const char *field : { "NAVEGADOR", "PARAMETROS" })
        if (conf.FieldWidth(field) < 0)
            throw EFileError("No se puede leer " + fileName + ": falta el campo " + field);
    conf.Current = 1;
    ReadCompanyPrintValues(conf, values);
    values.companyTable = SettingsName; // the markers carry the table's name, not its path
    const bool printLogo = conf.FieldWidth("PLOGO") >= 0 && conf.GetFieldInt("PLOGO") != 0;
    return { conf.GetField("NAVEGADOR"), conf.GetField("PARAMETROS"), printLogo ? conf.GetField("LOGO") : "" };
}

} // namespace

InvoicePrintJob PrintInvoicePage(InvoicePrintValues values, const std::string &programDir,
    std::string_view programDirText, const PictureToPng &logoToPng)
{
    if (programDir.empty() || programDir.front() != '/')
        throw std::invalid_argument("PrintInvoicePage: the program directory must be absolute");
    const Settings settings = readSettings(inDirectory(programDir, SettingsName), values);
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
