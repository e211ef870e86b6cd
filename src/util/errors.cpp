/*
 * Builds file error messages that end in the system's text for an errno.
 */
#include "util/errors.h"

#include <cstring>

std::string FileErrorText(const std::string &what, const std::string &fileName, int errorNumber)
{
    return what + " " + fileName + ": " + std::strerror(errorNumber);
}
