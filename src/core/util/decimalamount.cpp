/*
 * Does decimal arithmetic on whole 128-bit units with a power-of-ten scale, and falls back to a
 * double when a value or result does not fit. Text is read by the plain reader first, then by the
 * general one, and both drop trailing decimal zeros. Addition and comparison bring both operands
 * to one scale, while multiplication adds the scales. An inexact operand makes a sum or product
 * inexact too. Rounding to the decimals shown waits until text is written, where exact and inexact
 * values share one digit-by-digit routine.
 */
#include "core/util/decimalamount.h"

#include "core/util/amounts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// 10^36 is the finest scale and the most digits kept exactly; 10^38 is the largest power an __int128 holds.
constexpr int32_t kMaxScale = 36;
constexpr size_t kMaxDigits = 36;

__int128 powerOfTen(int32_t exponent)
{
    __int128 power = 1;
    for (int32_t i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Multiplies by 10^by, and answers false when the product overflows; result is then not usable.
// Beyond 38 the power itself would overflow, so only zero, which is zero at any scale, gets
// through.
bool scaleUp(__int128 units, int32_t by, __int128 &result)
{
    if (by > 38)
        return units == 0 ? (result = 0, true) : false;
    return !__builtin_mul_overflow(units, powerOfTen(by), &result);
}

std::string digitsOf(__int128 units)
{
    // Negated as unsigned, because the lowest __int128 has no positive counterpart. The do-while
    // below makes zero give "0", not an empty text.
    unsigned __int128 magnitude = units < 0 ? -static_cast<unsigned __int128>(units) : units;
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Rounds the decimal number [-]whole.fraction to `decimals` decimals, half away from zero, and writes it.
std::string roundedText(bool negative, std::string whole, std::string fraction, int32_t width, int32_t decimals)
{
    const auto kept = static_cast<size_t>(decimals);
    // Must be read before the resize drops the digit. On the magnitude, the first dropped digit
    // alone decides half away from zero: 90.625 at two decimals looks at the 5, so 9062 becomes
    // 9063 and the text 90.63.
    bool carry = fraction.size() > kept && fraction[kept] >= '5';
    fraction.resize(kept, '0');
    std::string digits = whole + fraction;
    // The carry runs left through the nines: 9.995 at two decimals is 999, turns into 000 with a
    // carry left over, and the 1 put in front gives 10.00.
    for (size_t i = digits.size(); carry && i-- > 0;) {
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (carry)
        digits.insert(0, 1, '1');
    std::string text = digits.substr(0, digits.size() - kept);
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1)); // no leading zeros but one
    if (kept > 0)
        text += '.' + digits.substr(digits.size() - kept);
    // Tested on the rounded digits, so -0.004 at two decimals is 0.00 without a sign.
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        text.insert(0, 1, '-');
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace

DecimalAmount::DecimalAmount(__int128 units, int32_t scale)
    : m_units(units)
    , m_scale(scale)
{
}

DecimalAmount DecimalAmount::inexact(double value)
{
    DecimalAmount amount;
    amount.m_exact = false;
    amount.m_value = value;
    return amount;
}

// The common case of a stored amount, "-1234.50": sign, up to 18 digits and a point, read without going through
// a double. False for anything else, which the general reading takes.
bool DecimalAmount::readPlain(std::string_view text, DecimalAmount &amount)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    int64_t units = 0;
    int32_t digits = 0, scale = 0;
    bool afterPoint = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        // Leading zeros count towards the 18 too. Eighteen digits always fit an int64_t, so the
        // sum below needs no overflow check. A blank after the number also ends here and is left
        // to the general reading.
        if (c < '0' || c > '9' || ++digits > 18)
            return false;
        units = units * 10 + (c - '0');
        scale += afterPoint;
    }
    if (digits == 0)
        return false;
    // Small scales matter because products add them up, and a sum of scales above kMaxScale turns
    // the result into a double.
    while (scale > 0 && units % 10 == 0) { // 12.50 is 12.5
        units /= 10;
        --scale;
    }
    amount = units == 0 ? DecimalAmount() : DecimalAmount(negative ? -units : units, scale);
    return true;
}

namespace {

// The form nearly every stored amount has, read at a glance: an optional minus, up to fifteen digits, then a
// point and at most two more. False for any other text, which the full reading then takes.
bool readShortCents(std::string_view text, int64_t &cents)
{
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t start = at;
    int64_t units = 0;
    // Fifteen digits and two decimals make at most 17 digits, well inside an int64_t. A longer
    // number stops the loop early and is refused by the end-of-text test.
    while (at < text.size() && at - start < 15 && text[at] >= '0' && text[at] <= '9')
        units = units * 10 + (text[at++] - '0');
    if (at == start)
        return false;
    int32_t decimals = 0;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && decimals < 2 && text[at] >= '0' && text[at] <= '9'; ++at, ++decimals)
            units = units * 10 + (text[at] - '0');
    }
    if (at != text.size())
        return false;
    // Brings the units to cents: "-1234.5" has read 12345 with one decimal, becomes 123450, and is
    // returned as -123450.
    for (; decimals < 2; ++decimals)
        units *= 10;
    cents = start == 1 ? -units : units;
    return true;
}

} // namespace

bool DecimalAmount::ReadCents(std::string_view text, int64_t &cents)
{
    if (readShortCents(text, cents))
        return true;
    DecimalAmount plain;
    // Reached by texts such as "1.250" or "+3", which the short form refuses. Trailing zeros are
    // already gone, so 1.250 arrives as 125 with scale 2 and passes. The bounds are checked before
    // the multiplication by up to 100, which 18 digits could overflow.
    if (!readPlain(text, plain) || plain.m_scale > 2 || plain.m_units > INT64_MAX / 100
        || plain.m_units < -INT64_MAX / 100)
        return false;
    cents = static_cast<int64_t>(plain.m_units) * (plain.m_scale == 0 ? 100 : plain.m_scale == 1 ? 10 : 1);
    return true;
}

DecimalAmount DecimalAmount::FromCents(int64_t cents)
{
    return cents == 0 ? DecimalAmount() : DecimalAmount(cents, 2);
}

DecimalAmount DecimalAmount::Read(std::string_view text)
{
    DecimalAmount plain;
    if (readPlain(text, plain))
        return plain;
    double value = 0;
    // The scan below does no checking of its own: it relies on this test having accepted the text
    // as a number.
    if (!TryParseNumber(text, value))
        return {};
    // The text is a number: sign, digits, an optional point and digits, an optional exponent.
    size_t at = text.find_first_not_of(" \t");
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-')
        ++at;
    std::string digits;
    int32_t scale = 0;
    bool afterPoint = false;
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] == '.') {
            afterPoint = true;
            continue;
        }
        // In 0.05 the zero before the point adds nothing and the one after it adds 1 to the scale,
        // so the 5 ends as 5 units with scale 2.
        if (digits.empty() && text[at] == '0') { // leading zeros carry no digit, only their place
            scale += afterPoint;
            continue;
        }
        digits.push_back(text[at]);
        scale += afterPoint;
    }
    if (at < text.size()) {
        int32_t exponent = 0;
        // from_chars does not accept a plus sign, so it is stepped over.
        const char *first = text.data() + at + 1 + (text[at + 1] == '+');
        if (std::from_chars(first, text.data() + text.size(), exponent).ec != std::errc())
            return inexact(value);
        // The clamp keeps the subtraction from overflowing, yet still leaves room for exponents
        // far past the exact range. For 1.5e3 the digits are 15 and the scale goes from 1 to -2.
        scale -= std::clamp(exponent, -1000, 1000);
    }
    while (!digits.empty() && scale > 0 && digits.back() == '0') { // 12.50 is 12.5
        digits.pop_back();
        --scale;
    }
    if (digits.empty())
        return {};
    if (digits.size() > kMaxDigits || scale > kMaxScale)
        return inexact(value);
    __int128 units = 0;
    for (char digit : digits)
        units = units * 10 + (digit - '0');
    // A negative scale is folded into the units, so a stored scale is never below zero: 15 with
    // scale -2 becomes 1500 with scale 0.
    if (scale < 0) {
        if (!scaleUp(units, -scale, units))
            return inexact(value);
        scale = 0;
    }
    return DecimalAmount(negative ? -units : units, scale);
}

// Goes through the decimal text, so that 1.005 is held as 1005 with scale 3 and not as the binary
// fraction nearest to it.
DecimalAmount DecimalAmount::FromDouble(double value)
{
    return Read(FloatToText(value));
}

bool DecimalAmount::align(
    const DecimalAmount &a, const DecimalAmount &b, __int128 &unitsA, __int128 &unitsB, int32_t &scale)
{
    if (!a.m_exact || !b.m_exact)
        return false;
    scale = std::max(a.m_scale, b.m_scale);
    // The value that already has the finer scale is multiplied by 1. For 62.5 and 1.45 the units
    // become 6250 and 145, both at scale 2.
    return scaleUp(a.m_units, scale - a.m_scale, unitsA) && scaleUp(b.m_units, scale - b.m_scale, unitsB);
}

DecimalAmount DecimalAmount::operator+(const DecimalAmount &other) const
{
    __int128 a = 0, b = 0, sum = 0;
    int32_t scale = 0;
    if (align(*this, other, a, b, scale) && !__builtin_add_overflow(a, b, &sum))
        return DecimalAmount(sum, scale);
    return inexact(toDouble() + other.toDouble());
}

DecimalAmount DecimalAmount::operator-(const DecimalAmount &other) const
{
    return *this + -other;
}

DecimalAmount DecimalAmount::operator*(const DecimalAmount &other) const
{
    // Units multiply and scales add: 62.5 x 1.45 is 625 x 145 = 90625 at scale 3, that is 90.625.
    __int128 product = 0;
    if (m_exact && other.m_exact && m_scale + other.m_scale <= kMaxScale
        && !__builtin_mul_overflow(m_units, other.m_units, &product))
        return DecimalAmount(product, m_scale + other.m_scale);
    return inexact(toDouble() * other.toDouble());
}

DecimalAmount DecimalAmount::operator-() const
{
    return m_exact ? DecimalAmount(-m_units, m_scale) : inexact(-m_value);
}

DecimalAmount DecimalAmount::percent() const
{
    // Only the scale moves, so nothing is rounded: 21 becomes 21 units at scale 2, or 0.21.
    if (m_exact && m_scale + 2 <= kMaxScale)
        return DecimalAmount(m_units, m_scale + 2);
    return inexact(toDouble() / 100);
}

DecimalAmount DecimalAmount::magnitude() const
{
    return isNegative() ? -*this : *this;
}

bool DecimalAmount::isNegative() const
{
    return m_exact ? m_units < 0 : m_value < 0;
}

int32_t DecimalAmount::compare(const DecimalAmount &other) const
{
    __int128 a = 0, b = 0;
    int32_t scale = 0;
    if (align(*this, other, a, b, scale))
        return a < b ? -1 : a > b ? 1 : 0;
    const double x = toDouble(), y = other.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

std::string DecimalAmount::text(int32_t width, int32_t decimals) const
{
    decimals = std::clamp(decimals, 0, 1000);
    if (m_exact) {
        std::string digits = digitsOf(m_units);
        const auto scale = static_cast<size_t>(m_scale);
        // Guarantees a digit before the point: 5 units at scale 2 are padded to 005 and split into
        // 0 and 05.
        if (digits.size() <= scale)
            digits.insert(0, scale + 1 - digits.size(), '0');
        const size_t point = digits.size() - scale;
        return roundedText(m_units < 0, digits.substr(0, point), digits.substr(point), width, decimals);
    }
    // Infinity and NaN have no digits to round, so they are written as they are, ignoring width
    // and decimals.
    if (!std::isfinite(m_value)) {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, m_value, std::chars_format::fixed, 0);
        return std::string(buffer, result.ptr);
    }
    // The shortest decimal form that reads back as the same double, d.ddde±x, written out in full.
    const std::string shortest = FloatToText(std::fabs(m_value));
    const size_t exponentAt = shortest.find('e');
    std::string digits = shortest.substr(0, exponentAt);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    int32_t exponent = 0;
    std::from_chars(shortest.data() + exponentAt + 1 + (shortest[exponentAt + 1] == '+'),
        shortest.data() + shortest.size(), exponent);
    // Can lie outside the digits on either side. For 1.5e300 it is 301, and 299 zeros follow the
    // 15; for 2.5e-7 it is -6, and six zeros go before the 25 in the fraction.
    const int64_t point = int64_t(exponent) + 1; // the digits before the decimal point
    const auto size = static_cast<int64_t>(digits.size());
    std::string whole = point <= 0 ? "0" : digits.substr(0, static_cast<size_t>(std::min(point, size)));
    if (point > size)
        whole.append(static_cast<size_t>(point - size), '0');
    std::string fraction = point < 0 ? std::string(static_cast<size_t>(-point), '0') : std::string();
    if (point < size)
        fraction += digits.substr(static_cast<size_t>(std::max<int64_t>(point, 0)));
    return roundedText(std::signbit(m_value), whole, fraction, width, decimals);
}

double DecimalAmount::toDouble() const
{
    if (!m_exact)
        return m_value;
    // Asking for exactly m_scale decimals means the text loses nothing, and the only rounding is
    // that of the conversion to double.
    return ParseAmount(text(0, m_scale));
}
