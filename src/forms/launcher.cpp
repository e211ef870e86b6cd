#include "forms/launcher.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {
LauncherHook g_launcherHook;

// Words are bytes as the system sees them; decodeName keeps them byte for byte on the way to exec.
QString systemText(const std::string &bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
} // namespace

void SetLauncherHook(LauncherHook hook)
{
    g_launcherHook = std::move(hook);
}

bool StartProcess(const std::vector<std::string> &args)
{
    if (g_launcherHook)
        return g_launcherHook(args);
    if (args.empty() || args.front().empty())
        return false;
    QStringList arguments;
    for (size_t i = 1; i < args.size(); ++i)
        arguments << systemText(args[i]);
    return QProcess::startDetached(systemText(args.front()), arguments);
}
