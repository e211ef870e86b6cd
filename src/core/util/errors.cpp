#include "core/util/errors.h"

#include <cerrno>
#include <cstring>

std::string SystemErrorText(int errorNumber)
{
    // The causes a user meets, in the words of the rest of the program; any other in the system's words.
    switch (errorNumber) {
    case ENOENT:
        return "el archivo o la carpeta no existe";
    case EACCES:
    case EPERM:
        return "permiso denegado";
    case EROFS:
        return "el disco es de s\xF3lo lectura";
    case ENOSPC:
    case EDQUOT:
        return "no queda espacio en el disco";
    case EFBIG:
        return "el archivo es demasiado grande";
    case EISDIR:
        return "es una carpeta, no un archivo";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case EIO:
        return "error de lectura o escritura en el disco";
    default:
        return std::strerror(errorNumber);
    }
}

std::string FileErrorText(const std::string &what, const std::string &fileName, int errorNumber)
{
    return what + " " + fileName + ": " + SystemErrorText(errorNumber);
}
