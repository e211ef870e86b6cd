#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An amount as a person reckons it: a decimal number, units / 10^scale, whose sums, differences and products
// are exact, and which is rounded once, to the decimals shown, half away from zero on its decimal value
// (62.50 x 1.45 = 90.625 shows as 90.63; 1.005 as 1.01). A value that 38 digits cannot hold (1e300, or a
// result too long for any box) is held as a double instead and rounded on its shortest decimal form, the one
// that reads back as the same double.
class DecimalAmount
{
public:
    DecimalAmount() = default;
    // The text read as ParseAmount reads it; a text that is not a number is 0.
    static DecimalAmount Read(std::string_view text);
    static DecimalAmount FromDouble(double value);
    // A plain amount of at most two decimals ("-1234.5") as a whole number of cents, without rounding; false
    // for any other text (more decimals, an exponent, too many digits), which Read takes.
    static bool ReadCents(std::string_view text, int64_t &cents);
    static DecimalAmount FromCents(int64_t cents);

    DecimalAmount operator+(const DecimalAmount &other) const;
    DecimalAmount operator-(const DecimalAmount &other) const;
    DecimalAmount operator*(const DecimalAmount &other) const;
    DecimalAmount operator-() const;
    DecimalAmount percent() const; // the value / 100
    DecimalAmount magnitude() const;
    bool isNegative() const;
    // -1, 0 or 1 as this value is below, equal to or above the other.
    int32_t compare(const DecimalAmount &other) const;

    // Fixed-point text with `decimals` decimals, rounded half away from zero, padded on the left with spaces
    // to at least `width` characters. A value that rounds to zero has no minus sign: an invoice never shows
    // -0.00.
    std::string text(int32_t width, int32_t decimals) const;
    double toDouble() const;

private:
    DecimalAmount(__int128 units, int32_t scale);
    static DecimalAmount inexact(double value);
    static bool readPlain(std::string_view text, DecimalAmount &amount);
    // Both values at the finer of their two scales; false when that does not fit.
    static bool align(
        const DecimalAmount &a, const DecimalAmount &b, __int128 &unitsA, __int128 &unitsB, int32_t &scale);

    __int128 m_units = 0;
    int32_t m_scale = 0;
    bool m_exact = true;
    double m_value = 0; // the value when it is not exact
};
