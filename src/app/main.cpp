#include "app/principal.h"
#include "app/startup.h"
#include "app/startupcopy.h"
#include "core/invoicing/invoicesave.h"
#include "core/jobs/commandline.h"
#include "core/jobs/display.h"
#include "core/reports/csv.h"
#include "core/store/datafolder.h"
#include "core/datastore/store.h"
#include "core/util/environment.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/exportfile.h"
#include "forms/pictures.h"
#include "forms/text.h"
#include "forms/translations.h"

#include <QDate>
#include <QFileInfo>

#include <clocale>
#include <filesystem>
#include <iostream>

namespace {

// Chooses the data folder (filled on the first start of an installed program) by its absolute address, makes it the
// working directory (which the windows still name as ""), takes its lock and settles what a killed program left half
// done. Returns the store of that folder; none, after saying why, when the program cannot work there.
std::unique_ptr<Store> openDataFolder(DataFolderLock &lock)
{
    try {
        const DataFolder folder(PrepareDataFolder(ProgramDirectory(),
            QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()).toStdString(),
            qgetenv("XDG_DATA_HOME").toStdString(), qgetenv("HOME").toStdString()));
        SetDataFolder(folder.path());
        InitProgramEnvironment();
        if (!lock.Acquire(folder.path())) {
            ShowError(QStringLiteral("El programa ya está abierto en esta carpeta."));
            return nullptr;
        }
        // An invoice save or a modification that a dead program left half done is settled before any
        // window reads a file.
        for (const std::string &message : RecoverDataFolder(folder.path()))
            ShowInfo(L1(message));
        StartStartupCopy(folder.path());
        return MakeTextFileStore(folder);
    } catch (const std::exception &error) {
        ShowError(L1(error.what()));
        return nullptr;
    }
}

// Runs a job of the command line (a report as CSV...) with no window and no display, and says on the standard error
// what went wrong.
int runCommandLineJob(const std::vector<std::string> &arguments)
{
    JobEnvironment environment;
    environment.dataFolder = [] {
        std::error_code error;
        const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
        const std::string executable = error ? std::string("zeltrav") : running.filename().string();
        return PrepareDataFolder(
            ProgramDirectory(), executable, qgetenv("XDG_DATA_HOME").toStdString(), qgetenv("HOME").toStdString());
    };
    const QDate today = QDate::currentDate();
    environment.today = EncodeDate(today.year(), today.month(), today.day());
    environment.decimalPoint = SystemDecimalPoint();
    const JobOutcome outcome = RunCommandLineJob(arguments, environment);
    if (!outcome.output.empty())
        std::cout << Latin1ToUtf8(outcome.output) << '\n';
    for (const std::string &message : outcome.messages)
        std::cerr << Latin1ToUtf8(message) << '\n';
    return outcome.status;
}

// Without a display the windowing library would abort with a message in English: say it in Spanish instead.
bool hasDisplay()
{
    const std::string problem = NoDisplayProblem(qgetenv("QT_QPA_PLATFORM").toStdString(),
        qgetenv("DISPLAY").toStdString(), qgetenv("WAYLAND_DISPLAY").toStdString());
    if (!problem.empty())
        std::cerr << Latin1ToUtf8(problem) << '\n';
    return problem.empty();
}

} // namespace

int main(int argc, char **argv)
{
    SetProgramCommandName(argc > 0 ? argv[0] : "");
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (IsCommandLineJob(arguments))
        return runCommandLineJob(arguments);
    if (!hasDisplay())
        return 1;
    ZeltravApplication app(argc, argv);
    LoadQtTranslations();
    std::setlocale(LC_NUMERIC, "C"); // amounts are written with "." whatever the user's locale
    QApplication::setWindowIcon(QIcon(LoadPixmapResource(QStringLiteral("mainicon"))));
    QApplication::setQuitOnLastWindowClosed(false); // only the main window ends the program

    DataFolderLock lock; // held until the program ends
    const std::unique_ptr<Store> store = openDataFolder(lock);
    if (!store)
        return 1;
    ShowMainWindowFirst(*store);
    const int result = app.exec();
    FinishStartupCopy();
    DestroyForms();
    return result;
}
