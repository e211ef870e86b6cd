#include "app/startupcopy.h"

#include "core/backup/copies.h"
#include "core/backup/keeping.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "forms/dialogs.h"
#include "forms/text.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

namespace {

// Joined by FinishStartupCopy, or at the latest when the program ends whatever way it ends.
std::jthread g_worker;

std::string todayText()
{
    const CopyStamp now = LocalStamp(std::time(nullptr));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

bool warnedToday(const std::string &warningFile)
{
    try {
        const std::vector<std::string> lines = ReadTextLines(warningFile);
        return !lines.empty() && lines.front() == todayText();
    } catch (const std::exception &) {
        return false; // never warned, or the note cannot be read: warn
    }
}

// The marker sits in the data folder, not beside the copies: the copies' folder is often what fails (a USB
// stick not plugged in), and the data folder can always be written while the program holds its lock there.
void reportFailure(const std::string &dataFolder, const std::string &destination, const std::string &cause)
{
    const std::string warningFile = FolderFile(dataFolder, kCopyWarningFile);
    if (warnedToday(warningFile))
        return;
    try {
        WriteTextLinesAtomically(warningFile, { todayText() });
    } catch (const std::exception &) {
        // Said again at the next start, then: better than never.
    }
    ShowError(QStringLiteral("No se pudo hacer la copia de seguridad de los datos en la carpeta %1:\n%2")
                  .arg(SystemText(destination), L1(cause)));
}

// Whether a copy is due is asked here too: the copies' folder may be a slow network folder.
void writeCopy(std::shared_ptr<const DataSnapshot> snapshot, std::string dataFolder, std::string destination)
{
    try {
        if (!CopyIsDue(dataFolder, destination, snapshot->taken))
            return;
        WriteCopy(*snapshot, destination);
        RemoveOldCopies(destination, LocalStamp(snapshot->taken));
    } catch (const std::exception &error) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return; // the program is ending: nobody to tell
        QMetaObject::invokeMethod(
            app,
            [dataFolder, destination, cause = std::string(error.what())] {
                reportFailure(dataFolder, destination, cause);
            },
            Qt::QueuedConnection);
    }
}

} // namespace

void StartStartupCopy(const std::string &dataFolder)
{
    FinishStartupCopy(); // one copy at a time
    const std::string destination = CopiesFolderOf(dataFolder);
    try {
        // Holding the files open costs next to nothing, so the snapshot is taken whether or not a copy is due.
        auto snapshot = std::make_shared<const DataSnapshot>(TakeSnapshot(dataFolder));
        g_worker = std::jthread(writeCopy, std::move(snapshot), dataFolder, destination);
    } catch (const std::exception &error) {
        reportFailure(dataFolder, destination, error.what());
    }
}

void FinishStartupCopy()
{
    if (g_worker.joinable())
        g_worker.join();
}
