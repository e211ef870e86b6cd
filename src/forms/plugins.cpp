/*
 * Works out a plugin's file from the folder and the name, and keeps one loader per file for the
 * life of the application object. A folder set later gives another path and so another loader.
 */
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

QString PluginFile(const char *name)
{
    const QString folder = pluginFolder().isEmpty() ? QCoreApplication::applicationDirPath() : pluginFolder();
    return QDir::toNativeSeparators(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".so")));
}

QObject *LoadedPlugin(const char *name, const QString &what, QString *error)
{
    static QHash<QString, QPluginLoader *> loaders;
    const QString file = PluginFile(name);
    // A reference into the table, so the assignment below fills the entry itself.
    QPluginLoader *&loader = loaders[file];
    if (!loader)
        loader = new QPluginLoader(file, qApp);
    QObject *plugin = loader->instance();
    if (!plugin) {
        *error = QStringLiteral("No se puede iniciar %1 (%2): %3").arg(what, file, loader->errorString());
    }
    return plugin;
}
