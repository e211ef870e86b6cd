#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Amounts are texts with "." as decimal point, no thousands separator; what the user types may have both.

double ParseAmount(std::string_view text); // 0 when the text is not a number
bool TryParseNumber(std::string_view text, double &value); // the strict real-number reading
bool TryParseInteger(std::string_view text, int32_t &value); // the strict decimal-integer reading
std::string FormatAmount(std::string_view text, int32_t width, int32_t decimals);
std::string FloatToText(double value);
std::string IntToText(int32_t value);
// Checks an amount the user entered and repairs it: a decimal comma becomes the point; a text that is not a
// number becomes the zero amount, silently; too many decimals, a negative amount or one too long for intWidth
// integer characters give their message and the repaired text. The message is empty when the amount is good.
std::string CheckAmount(std::string &text, int32_t intWidth, int32_t decimals);

// The text with every decimal comma turned into the decimal point ("62,50" is 62.50 to a Spanish hand). A
// number whose thousands are grouped beyond doubt loses its grouping: "1,250.50", "1.250,50", "1 250,50" and
// "1.250.000" read as 1250.50 and 1250000; a lone comma or point stays the decimal one ("1,250" is 1.25).
std::string WithDecimalPoint(std::string_view text);

// True for a text that is not an amount yet but becomes one as the user types on: nothing (or blanks), a
// sign, a decimal point or comma, a sign and a point, or a number whose exponent is still to come ("1e-").
// While the user types it, such a text is no mistake: it stays as typed and counts as 0.
bool IsAmountOnItsWay(std::string_view text);

// How a text reached an amount box: put there by the program (a stored value, a computed one, a paste by
// code), or typed by the user, who may be half way through a number.
enum class AmountEntry { Set, Typed };
// CheckAmount, except that a typed text on its way to an amount is left as typed, with no message.
std::string CheckAmountEntry(std::string &text, int32_t intWidth, int32_t decimals, AmountEntry entry);
void CodeKeyFilter(char &key); // sets key to '\0' to discard it
