/*
 * Holds the steps the invoice and report pages share: joining paths, reading usable settings,
 * checking the temp folder and building the browser's command. The first checks throw EFileError,
 * so a print stops before its page is filled. The last two functions word the messages for a
 * browser that fails after the page has been saved, and both read the job that BrowserJob built.
 */
#include "core/print/pagejob.h"

#include "core/records/fields.h"
#include "core/util/browser.h"
#include "core/util/errors.h"

#include <sys/stat.h>

std::string InDirectory(const std::string &directory, std::string_view name)
{
    // Adds a slash only where one is lacking: "/a" and "/a/" both give "/a/temp" for "temp". An
    // empty directory gives "/temp".
    std::string path = directory;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

CompanySettings ReadPrintSettings(const std::string &programDir)
{
    CompanySettingsTable conf(programDir);
    conf.open();
    const std::string &fileName = conf.fileName();
    // The tests below judge what open() found, so they must follow it and come before read().
    if (!conf.writable())
        throw EFileError(
            "No se puede leer " + fileName + ": su l\xEDnea de cabecera tiene un ancho de campo no v\xE1lido");
    if (!conf.hasRecord())
        throw EFileError(fileName
            + " no tiene ning\xFAn registro: guarde los datos de la empresa y el navegador en "
              "Configurar");
    for (const FieldRef field : { ConfField::Browser, ConfField::BrowserArguments })
        if (!conf.data().hasField(field))
            throw EFileError("No se puede leer " + fileName + ": falta el campo " + std::string(field.name));
    return conf.read();
}

void RequireTempFolder(const std::string &programDir, std::string_view whatIsWritten)
{
    const std::string tempFolder = InDirectory(programDir, "temp");
    struct stat info;
    // stat follows symbolic links, so a link to a folder passes, while a plain file named temp is
    // refused.
    if (::stat(tempFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw EFileError("No existe la carpeta " + tempFolder + ", donde se escribe " + std::string(whatIsWritten)
            + " para el navegador");
}

PagePrintJob BrowserJob(const CompanySettings &settings, const std::string &programDir, std::string_view programDirText,
    std::string_view pageName)
{
    // The same page is named twice: this text is for the command line, while the job's page keeps
    // the path as the file system names it.
    const std::string pageText
        = InDirectory(programDirText.empty() ? programDir : std::string(programDirText), pageName);
    return { InDirectory(programDir, pageName), BrowserCommand(settings.browser, settings.browserArguments, pageText) };
}

std::string BrowserNotStartedText(const PagePrintJob &job, std::string_view what)
{
    const std::string program = job.browser.empty() ? std::string() : job.browser.front();
    const std::string text = program.empty()
        ? std::string("No hay ning\xFAn navegador elegido.")
        : "No se puede iniciar el navegador \xAB" + program + "\xBB: el programa no existe o no se puede ejecutar.";
    return text + "\n" + PageLeftText(job, what);
}

std::string PageLeftText(const PagePrintJob &job, std::string_view what)
{
    // The page is the last word of the command, so with fewer than two words there is no page
    // among them and the job's own path is shown.
    const std::string page = job.browser.size() < 2 ? job.page : job.browser.back();
    return std::string(what) + " se guard\xF3 en " + page
        + "; puede abrirla e imprimirla con otro navegador.\nRevise el navegador en Configurar.";
}
