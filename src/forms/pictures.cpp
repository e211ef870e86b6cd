/*
 * Turns XPM pictures into pixmaps from two sources: those compiled into the program, found through
 * a table of names built at the first lookup, and files on disk, read through Qt's image reader.
 * An unknown built-in name gives an empty pixmap, while a file that cannot be opened or decoded
 * ends in an EFileError.
 */
#include "forms/pictures.h"

#include "core/util/errors.h"
#include "forms/text.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>

namespace {

// Built-in pictures by lower-case name, from the compiled-in resources/images folder.
const QHash<QString, QString> &builtInPictures()
{
    static const QHash<QString, QString> pictures = [] {
        QHash<QString, QString> found;
        const QDir dir(QStringLiteral(":/images"));
        // Chopping four characters drops the extension: "Lupa.xpm" is kept under "lupa", which is
        // why the lookup puts its name in lower case too.
        for (const QString &file : dir.entryList({ QStringLiteral("*.xpm") }, QDir::Files))
            found.insert(file.chopped(4).toLower(), dir.filePath(file));
        return found;
    }();
    return pictures;
}

[[noreturn]] void throwPictureError(const QString &fileName, const QString &cause)
{
    throw EFileError(ToL1(QStringLiteral("No se puede leer la imagen %1: %2").arg(fileName, cause)));
}

} // namespace

QPixmap LoadPixmapResource(const QString &name)
{
    const QString path = builtInPictures().value(name.toLower());
    return path.isEmpty() ? QPixmap() : QPixmap(path, "XPM");
}

QPixmap LoadPixmapFile(const QString &fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        throwPictureError(
            fileName, fileName.isEmpty() ? QStringLiteral("no se indicó el archivo") : file.errorString());
    QImageReader reader(&file, "XPM");
    const QImage image = reader.read();
    if (image.isNull())
        throwPictureError(fileName, QStringLiteral("no es una imagen XPM válida"));
    return QPixmap::fromImage(image);
}
