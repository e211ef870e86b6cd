#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Amounts are texts with "." as decimal point, no thousands separator.

double ParseAmount(std::string_view text);                     // 0 when the text is not a number
bool TryParseNumber(std::string_view text, double &value);     // the strict real-number reading
bool TryParseInteger(std::string_view text, int32_t &value);   // the strict decimal-integer reading
std::string FormatAmount(std::string_view text, int32_t width, int32_t decimals);
std::string FloatToText(double value);
std::string IntToText(int32_t value);
std::string CheckAmount(std::string &text, int32_t intWidth, int32_t decimals); // message, empty when good
void CodeKeyFilter(char &key);                                 // sets key to '\0' to discard it
