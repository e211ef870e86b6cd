#include "app/principal.h"
#include "app/startup.h"
#include "app/startupcopy.h"
#include "core/invoicing/invoicesave.h"
#include "core/store/datafolder.h"
#include "core/util/environment.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/pictures.h"
#include "forms/text.h"
#include "forms/translations.h"

#include <QFileInfo>

#include <clocale>

namespace {

// Chooses the data folder (filled on the first start of an installed program), makes it the working directory
// takes its lock and settles what a killed program left half done. False, after saying why, when the program cannot
// work there.
bool openDataFolder(DataFolderLock &lock)
{
    try {
        const std::string folder = PrepareDataFolder(ProgramDirectory(),
            QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()).toStdString(),
            qgetenv("XDG_DATA_HOME").toStdString(), qgetenv("HOME").toStdString());
        SetDataFolder(folder);
        InitProgramEnvironment();
        if (!lock.Acquire(folder)) {
            ShowError(QStringLiteral("El programa ya está abierto en esta carpeta."));
            return false;
        }
        // An invoice save or a modification that a dead program left half done is settled before any
        // window reads a file.
        for (const std::string &message : RecoverDataFolder(""))
            ShowInfo(L1(message));
        StartStartupCopy(folder);
        return true;
    } catch (const std::exception &error) {
        ShowError(L1(error.what()));
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    SetProgramCommandName(argc > 0 ? argv[0] : "");
    ZeltravApplication app(argc, argv);
    LoadQtTranslations();
    std::setlocale(LC_NUMERIC, "C"); // amounts are written with "." whatever the user's locale
    QApplication::setWindowIcon(QIcon(LoadPixmapResource(QStringLiteral("mainicon"))));
    QApplication::setQuitOnLastWindowClosed(false); // only the main window ends the program

    DataFolderLock lock; // held until the program ends
    if (!openDataFolder(lock))
        return 1;
    try {
        CreateForms();
    } catch (const std::exception &error) {
        // Without its data files (conf.txt above all) the program cannot start.
        ShowError(L1(error.what()));
        DestroyForms();
        return 1;
    }
    Form1->show();
    const int result = app.exec();
    FinishStartupCopy();
    DestroyForms();
    return result;
}
