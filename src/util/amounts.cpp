#include "util/amounts.h"

#include <charconv>
#include <cstdio>

// Every conversion here uses from_chars/to_chars: they ignore the C locale, which Qt sets from the
// user's environment (a Spanish locale would otherwise turn the decimal point into a comma).

bool TryParseNumber(std::string_view text, double &value)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Only digits, one point and an exponent: from_chars alone would also take "inf", "nan" and hex forms.
    const size_t start = at;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at, ++digits;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        size_t exponentDigits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    if (at != text.size())
        return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + at, parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + at)
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool TryParseInteger(std::string_view text, int32_t &value)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    if (at == text.size())
        return false;
    int32_t parsed = 0;
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

std::string FloatToText(double value)
{
    // Scientific with full precision, the platform's default real notation.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
    return std::string(buffer, result.ptr);
}

std::string IntToText(int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
