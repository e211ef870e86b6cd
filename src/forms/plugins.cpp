#include "forms/plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

namespace {

QString &pluginFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void SetPluginFolder(const QString &folder)
{
    pluginFolder() = folder;
}

QObject *LoadedPlugin(const char *name, const QString &what, QString *error)
{
    static QHash<QString, QPluginLoader *> loaders;
    const QString folder = pluginFolder().isEmpty() ? QCoreApplication::applicationDirPath() : pluginFolder();
    const QString file = QDir(folder).filePath(QLatin1String(name));
    QPluginLoader *&loader = loaders[file];
    if (!loader)
        loader = new QPluginLoader(file, qApp);
    QObject *plugin = loader->instance();
    if (!plugin) {
        // A library that is not found leaves the loader without a file name: the message names the one looked for.
        const QString tried = loader->fileName().isEmpty() ? file + QStringLiteral(".so") : loader->fileName();
        *error = QStringLiteral("No se puede iniciar %1 (%2): %3")
                     .arg(what, QDir::toNativeSeparators(tried), loader->errorString());
    }
    return plugin;
}
