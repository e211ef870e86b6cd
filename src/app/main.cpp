#include "app/principal.h"
#include "app/startup.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/pictures.h"
#include "forms/text.h"
#include "util/environment.h"

#include <clocale>

int main(int argc, char **argv)
{
    SetProgramCommandName(argc > 0 ? argv[0] : "");
    InitProgramEnvironment();
    ZeltravApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // amounts are written with "." whatever the user's locale
    QApplication::setWindowIcon(QIcon(LoadPixmapResource(QStringLiteral("mainicon"))));
    QApplication::setQuitOnLastWindowClosed(false); // only the main window ends the program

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
    DestroyForms();
    return result;
}
