#pragma once

#include <QPixmap>
#include <QString>

// A built-in picture by name, letter case ignored; an empty picture for an unknown name.
QPixmap LoadPixmapResource(const QString &name);

// An XPM picture from a file. Throws EFileError naming the file when it is missing, unreadable or not XPM.
QPixmap LoadPixmapFile(const QString &fileName);
