/*
 * Checks that FileErrorText joins an action, a file name and the cause of an errno value as
 * "action file: cause". The causes are compared word for word, and a value outside the table must
 * still add something after the colon.
 */
#include "core/util/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

TEST(FileErrorText, CommonCausesAreSpanish)
{
    struct Case
    {
        int error;
        std::string cause;
    };
    // The texts are ISO 8859-1 bytes, "\xF3" being ó. EACCES and EPERM share one cause, as do
    // ENOSPC and EDQUOT.
    const Case cases[] = {
        { ENOENT, "el archivo o la carpeta no existe" },
        { EACCES, "permiso denegado" },
        { EPERM, "permiso denegado" },
        { EROFS, "el disco es de s\xF3lo lectura" },
        { ENOSPC, "no queda espacio en el disco" },
        { EDQUOT, "no queda espacio en el disco" },
        { EFBIG, "el archivo es demasiado grande" },
        { EISDIR, "es una carpeta, no un archivo" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(
            FileErrorText("No se puede escribir", "conf.txt", c.error), "No se puede escribir conf.txt: " + c.cause);
    }
    // A rare cause still says something.
    EXPECT_GT(FileErrorText("No se puede leer", "a.txt", EXDEV).size(), std::string("No se puede leer a.txt: ").size());
}

} // namespace
