#include "forms/launcher.h"

#include "core/util/browser.h"
#include "forms/dialogs.h"
#include "forms/text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>

namespace {

LauncherHook g_launcherHook;

// How long a started program is watched for an early end: a browser that refuses to run ends well within it.
constexpr int kWatchMilliseconds = 2000;

// A started program, watched for a moment; then left to run on its own, and to outlive this program. Its error
// output goes to a file that is removed once the watch is over.
class WatchedProcess : public QObject
{
public:
    WatchedProcess(const std::vector<std::string> &args, std::string earlyExitNote)
        : m_note(std::move(earlyExitNote))
    {
        QStringList arguments;
        for (size_t i = 1; i < args.size(); ++i)
            arguments << L1(args[i]); // ISO 8859-1 text like conf.txt; Qt encodes it for the system
        m_program = args.front();
        m_process.setProgram(L1(m_program));
        m_process.setArguments(arguments);
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_errors.setFileTemplate(QDir::tempPath() + QStringLiteral("/zeltrav-navegador-XXXXXX"));
        if (m_errors.open())
            m_process.setStandardErrorFile(m_errors.fileName());
        else
            m_process.setStandardErrorFile(QProcess::nullDevice());
    }

    bool start()
    {
        m_process.start();
        if (!m_process.waitForStarted())
            return false;
        QObject::connect(&m_process, &QProcess::finished, this, [this] { ended(); });
        QTimer::singleShot(kWatchMilliseconds, this, [this] { watchOver(); });
        return true;
    }

private:
    void ended()
    {
        if (m_watching && (m_process.exitStatus() == QProcess::CrashExit || m_process.exitCode() != 0)) {
            m_watching = false;
            const QString said = QString::fromLocal8Bit(m_errors.readAll());
            std::string text = EarlyExitText(
                m_program, m_process.exitCode(), m_process.exitStatus() == QProcess::CrashExit, ToL1(said));
            if (!m_note.empty())
                text += "\n" + m_note;
            ShowError(L1(text));
        }
        deleteLater();
    }

    // Still running, or ended well: no more watching, and the error output is no longer kept.
    void watchOver()
    {
        m_watching = false;
        m_errors.close();
        m_errors.remove(); // a running program writes on into the removed file, which goes when it ends
    }

    QProcess m_process;
    QTemporaryFile m_errors;
    std::string m_program;
    std::string m_note;
    bool m_watching = true;
};

} // namespace

void SetLauncherHook(LauncherHook hook)
{
    g_launcherHook = std::move(hook);
}

bool StartProcess(const std::vector<std::string> &args, const std::string &earlyExitNote)
{
    if (g_launcherHook)
        return g_launcherHook(args);
    if (args.empty() || args.front().empty())
        return false;
    // Not a child of any window: a program still running when this one ends is left running, never killed.
    auto *watched = new WatchedProcess(args, earlyExitNote);
    if (!watched->start()) {
        delete watched;
        return false;
    }
    return true;
}
