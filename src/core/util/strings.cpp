#include "core/util/strings.h"

#include <cstdint>
#include <cstring>

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    // Stored fields are padded with spaces, often dozens: skip them eight at a time first.
    constexpr uint64_t kEightSpaces = 0x2020202020202020;
    uint64_t eight = 0;
    while (text.size() >= 8 && (std::memcpy(&eight, text.data() + text.size() - 8, 8), eight == kEightSpaces))
        text.remove_suffix(8);
    while (text.size() >= 8 && (std::memcpy(&eight, text.data(), 8), eight == kEightSpaces))
        text.remove_prefix(8);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}
