#include "forms/help.h"

#include "core/records/companysettings.h"
#include "core/util/browser.h"
#include "core/util/environment.h"
#include "forms/dialogs.h"
#include "forms/launcher.h"
#include "forms/opentable.h"
#include "forms/text.h"

void ShowHelp(const QString &anchor)
{
    CompanySettingsTable conf; // read at every call: a browser changed in the settings counts at once
    OpenTable(conf);
    const CompanySettings settings = conf.read(); // a file without its record names no browser
    const std::string &navegador = settings.browser;
    const std::string &parametros = settings.browserArguments;
    if (navegador.empty()) {
        ShowError(QStringLiteral("No hay ningún navegador configurado para mostrar la ayuda.\n"
                                 "Elíjalo en Configurar."));
        return;
    }
    // The working directory comes from the system in its own encoding; the command is ISO 8859-1 text.
    const std::string page = HelpPageUrl(ToL1(SystemText(WorkingDirectory())), ToL1(anchor));
    const std::vector<std::string> command = BrowserCommand(navegador, parametros, page);
    if (!StartProcess(command, "Revise el navegador en Configurar."))
        ShowError(QStringLiteral("No se puede iniciar el navegador «%1».\nRevise el navegador en Configurar.")
                      .arg(L1(command.empty() ? std::string() : command.front())));
}
