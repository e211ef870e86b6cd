#pragma once

#include <string_view>

// True for the blanks that a trimmed text loses: space, tab, carriage return and line feed.
bool IsBlank(char c);

// The text without the blanks at either end.
std::string_view Trimmed(std::string_view text);
