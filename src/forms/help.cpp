#include "forms/help.h"

#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"
#include "core/util/browser.h"
#include "forms/dialogs.h"
#include "forms/launcher.h"
#include "forms/damagereport.h"
#include "forms/text.h"

void ShowHelp(Store &store, const QString &anchor)
{
    const StoredSettings stored = store.settings().read();
    ReportDamage(stored.damage);
    const CompanySettings &settings = stored.values; // a file without its record names no browser
    const std::string &navegador = settings.browser;
    const std::string &parametros = settings.browserArguments;
    if (navegador.empty()) {
        ShowError(QStringLiteral("No hay ningún navegador configurado para mostrar la ayuda.\n"
                                 "Elíjalo en Configurar."));
        return;
    }
    // The folder's path comes from the system in its own encoding; the command is ISO 8859-1 text.
    const std::string page = HelpPageUrl(ToL1(SystemText(store.folder().path())), ToL1(anchor));
    const std::vector<std::string> command = BrowserCommand(navegador, parametros, page);
    if (!StartProcess(command, "Revise el navegador en Configurar."))
        ShowError(QStringLiteral("No se puede iniciar el navegador «%1».\nRevise el navegador en Configurar.")
                      .arg(L1(command.empty() ? std::string() : command.front())));
}
