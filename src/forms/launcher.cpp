#include "forms/launcher.h"

#include "forms/text.h"

#include <QProcess>
#include <QStringList>

namespace {
LauncherHook g_launcherHook;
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
        arguments << L1(args[i]); // ISO 8859-1 text like conf.txt; Qt encodes it for the system
    return QProcess::startDetached(L1(args.front()), arguments);
}
