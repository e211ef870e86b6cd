#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Dates as serial day numbers: 1 is 01-01-0001, and 0 is "day zero", the reading of the empty text,
// earlier than every real date. Texts are in the program's form dd-mm-yyyy.
using TDate = int32_t;

TDate EncodeDate(int32_t year, int32_t month, int32_t day); // throws EConvertError for a day that does not exist
void DecodeDate(TDate date, int32_t &year, int32_t &month, int32_t &day);
TDate StrToDate(std::string_view text); // "5-3-2004" and "05-03-2004" alike; "" is 0; throws EConvertError
bool TryStrToDate(std::string_view text, TDate &date);
std::string DateToStr(TDate date); // "05-03-2004"
