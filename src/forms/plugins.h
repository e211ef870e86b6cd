#pragma once

#include <QString>

class QObject;

// The program's plugins (zeltrav_pagerenderer, zeltrav_pagepreview) live beside the executable and are loaded the
// first time they are needed, then kept loaded.

// Where plugins are looked for; by default (empty) the executable's folder.
void SetPluginFolder(const QString &folder);

// The plugin's file, as a message names it.
QString PluginFile(const char *name);

// The plugin's object, or null with *error naming `what` (in Spanish: "el generador de PDF"), the file and the cause.
QObject *LoadedPlugin(const char *name, const QString &what, QString *error);
