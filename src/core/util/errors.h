#pragma once

#include <stdexcept>
#include <string>

// Errors the core raises. Their what() names the file (where there is one) and the cause,
// in ISO 8859-1 like every text of the core.

// A data file, template or picture that cannot be read or written.
class EFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Text that does not convert to what was asked (a date, for instance).
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The cause an errno stands for, in Spanish for the common ones (missing, permission, read-only disk, full
// disk, too large), else as the system words it.
std::string SystemErrorText(int errorNumber);

// "<what> <file>: <cause of errno>", for instance "No se puede escribir conf.txt: no queda espacio en el disco".
std::string FileErrorText(const std::string &what, const std::string &fileName, int errorNumber);
