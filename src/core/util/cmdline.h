#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a command line into words: runs of blanks separate words; a stretch between double quotes or
// between single quotes stays one word even when it holds blanks, and the quotes are dropped.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
