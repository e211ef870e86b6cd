#pragma once

// The print tests read pages back through the shared browser helper.
#include "support/chromiumpdf.h"

#include <string>

// How many times `what` stands in `text`, overlapping ones included.
inline size_t occurrences(const std::string &text, const std::string &what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}
