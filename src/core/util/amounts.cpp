#include "core/util/amounts.h"

#include "core/util/decimalamount.h"

#include <algorithm>
#include <charconv>
#include <vector>

// Every conversion here uses from_chars/to_chars: they ignore the C locale, which Qt sets from the
// user's environment (a Spanish locale would otherwise turn the decimal point into a comma).

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t skipBlanks(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    return at;
}

std::string fixedText(double value, int32_t width, int32_t decimals)
{
    return DecimalAmount::FromDouble(value).text(width, decimals);
}

} // namespace

bool TryParseNumber(std::string_view text, double &value)
{
    size_t at = skipBlanks(text);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Only digits, one point and an exponent: from_chars alone would also take "inf", "nan" and hex forms.
    const size_t start = at;
    size_t digits = 0;
    while (at < text.size() && isDigit(text[at]))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at, ++digits;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at]))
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
    size_t at = skipBlanks(text);
    size_t start = at;
    if (at < text.size() && text[at] == '+')
        start = ++at;
    else if (at < text.size() && text[at] == '-')
        ++at; // from_chars reads the minus itself, which keeps -2147483648 in range
    // A second sign ("+-5", "--5") or a sign alone is not a number.
    if (at == text.size() || !isDigit(text[at]))
        return false;
    int32_t parsed = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

double ParseAmount(std::string_view text)
{
    double value = 0;
    return TryParseNumber(text, value) ? value : 0.0;
}

std::string FormatAmount(std::string_view text, int32_t width, int32_t decimals)
{
    return DecimalAmount::Read(text).text(width, decimals);
}

std::string FloatToText(double value)
{
    // Scientific, the platform's default real notation, with the fewest digits that read back as the same
    // double: 1.005 is written 1.005e+00, so that FormatAmount rounds the decimal value a person sees.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

std::string IntToText(int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// Groups of thousands: a first group of one to three digits, then groups of exactly three, at least two groups.
bool IsGroupedInteger(std::string_view digits, char separator)
{
    size_t groups = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(digits.find(separator, start), digits.size());
        const size_t size = end - start;
        const std::string_view group = digits.substr(start, size);
        if (!std::all_of(group.begin(), group.end(), isDigit) || size == 0 || size > 3 || (groups > 0 && size != 3))
            return false;
        ++groups;
        if (end == digits.size())
            return groups >= 2;
        start = end + 1;
    }
}

// The separator that groups the thousands of a number body ("1,250.50", "1.250,50", "1 250,50", "1.250.000") and
// the decimal one ('\0' for none); false when the body is no number written with grouped thousands. One comma
// or one point alone is a decimal separator, never a grouping: "1,250" stays 1.25.
bool FindSeparators(std::string_view body, char &grouping, char &decimal)
{
    if (body.find_first_not_of("0123456789,. ") != std::string_view::npos)
        return false;
    const size_t last = body.find_last_of(",. ");
    if (last == std::string_view::npos)
        return false;
    decimal = body[last] == ' ' ? '\0' : body[last];
    const std::string_view head = decimal ? body.substr(0, last) : body;
    const size_t groupAt = head.find_first_of(",. ");
    if (groupAt == std::string_view::npos)
        return false; // one point or comma and nothing else

    grouping = head[groupAt];
    if (grouping == decimal) {
        // The same mark more than once: it groups, and there is no decimal part.
        decimal = '\0';
        return IsGroupedInteger(body, grouping);
    }
    if (head.find_first_not_of(std::string("0123456789") + grouping) != std::string_view::npos)
        return false;
    const std::string_view fraction = decimal ? body.substr(last + 1) : std::string_view();
    return IsGroupedInteger(head, grouping) && !(decimal && fraction.empty())
        && std::all_of(fraction.begin(), fraction.end(), isDigit);
}

// A number written with grouped thousands, as a plain number with a decimal point; false for any other text.
bool WithoutGrouping(std::string_view text, std::string &plain)
{
    size_t at = skipBlanks(text);
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::string_view body = text.substr(at);
    char grouping = '\0';
    char decimal = '\0';
    if (!FindSeparators(body, grouping, decimal))
        return false;
    plain.assign(text.substr(0, at));
    for (const char c : body)
        if (c == decimal)
            plain += '.';
        else if (c != grouping)
            plain += c;
    return true;
}

} // namespace

std::string WithDecimalPoint(std::string_view text)
{
    std::string pointed;
    if (WithoutGrouping(text, pointed))
        return pointed;
    pointed.assign(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return pointed;
}

bool IsAmountOnItsWay(std::string_view text)
{
    size_t at = skipBlanks(text);
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::string rest = WithDecimalPoint(text.substr(at));
    if (rest.empty() || rest == ".")
        return true;
    // A number whose exponent is still to come: "1e", "1.5E-".
    const size_t exponent = rest.find_first_of("eE");
    if (exponent == std::string::npos || !(isDigit(rest[0]) || rest[0] == '.'))
        return false;
    const std::string_view tail = std::string_view(rest).substr(exponent + 1);
    double mantissa = 0;
    return (tail.empty() || tail == "+" || tail == "-") && TryParseNumber(rest.substr(0, exponent), mantissa);
}

std::string CheckAmount(std::string &text, int32_t intWidth, int32_t decimals)
{
    enum class Fault { None, TooManyDecimals, Negative, TooLong };

    text = WithDecimalPoint(text); // a decimal comma typed or pasted is the decimal point
    double value = 0;
    if (!TryParseNumber(text, value)) {
        // A non-number silently becomes zero.
        text = fixedText(0.0, intWidth, decimals);
        return {};
    }

    // Later checks override earlier ones: too long beats negative, which beats too many decimals.
    Fault fault = Fault::None;
    const size_t point = text.find('.');
    if (point != std::string::npos && text.size() - point - 1 > 2) // the limit is 2 whatever `decimals` is
        fault = Fault::TooManyDecimals;
    DecimalAmount amount = DecimalAmount::Read(text);
    if (amount.isNegative()) {
        fault = Fault::Negative;
        amount = amount.magnitude();
    }
    const int64_t maxLen = int64_t(intWidth) + 1 + decimals;
    std::string formatted = amount.text(intWidth, decimals);
    if (int64_t(formatted.size()) > maxLen)
        fault = Fault::TooLong;

    switch (fault) {
    case Fault::None:
        return {};
    case Fault::TooManyDecimals:
        text = formatted;
        return "S\xF3lo dos decimales";
    case Fault::Negative:
        text = formatted;
        return "S\xF3lo Cantidades positivas";
    case Fault::TooLong:
        break;
    }
    text = fixedText(0.0, intWidth, decimals);
    char digits[24];
    std::string number(digits, std::to_chars(digits, digits + sizeof digits, maxLen).ptr);
    if (number.size() < 2)
        number.insert(0, 2 - number.size(), ' ');
    return "Cantidad excede largo, m\xE1x." + number + " caracteres.";
}

std::string CheckAmountEntry(std::string &text, int32_t intWidth, int32_t decimals, AmountEntry entry)
{
    if (entry == AmountEntry::Typed && IsAmountOnItsWay(text))
        return {};
    return CheckAmount(text, intWidth, decimals);
}

void CodeKeyFilter(char &key)
{
    const auto c = static_cast<unsigned char>(key);
    const bool allowed = c == 8 || c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/'
        || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == 209
        || c == 241;
    if (!allowed)
        key = '\0';
}
