#include "core/util/dates.h"

#include "core/util/errors.h"
#include "core/util/strings.h"

#include <charconv>
#include <vector>

// Accepted date texts: day, month and year as numbers separated by "-", with blanks (spaces, tabs) allowed
// only around the whole text. Day and month have one or two digits. The year has four digits, or one or two
// digits meaning a year of this century (5-3-04 is 05-03-2004); a three-digit year is refused as a typing
// slip. A text of blanks only, like the empty text, is day zero.

namespace {

constexpr int32_t MinYear = 1;
constexpr int32_t MaxYear = 9999;

bool isLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t daysInMonth(int32_t year, int32_t month)
{
    static constexpr int32_t days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool isValidDate(int32_t year, int32_t month, int32_t day)
{
    return year >= MinYear && year <= MaxYear && month >= 1 && month <= 12 && day >= 1
        && day <= daysInMonth(year, month);
}

// Days since 01-03-0000 of the proleptic Gregorian calendar (the year starting in March puts the leap day
// last). Worked out while compiling, so that the offsets below are constants: a date encoded while another
// file's statics are made (before this file's would be) counts from the right day.
constexpr int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2;
    const int64_t era = year / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

constexpr int64_t SerialOffset = daysFromCivil(1, 1, 1) - 1; // so that 01-01-0001 is day 1
constexpr TDate MaxDate = TDate(daysFromCivil(MaxYear, 12, 31) - SerialOffset);

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

[[noreturn]] void throwNotADate(std::string_view text)
{
    throw EConvertError(quoted(text) + " no es una fecha v\xE1lida");
}

// Splits at "-" into pieces of digits only; false when a piece is empty or holds anything but digits.
bool splitNumbers(std::string_view text, std::vector<std::string_view> &pieces)
{
    size_t start = 0;
    for (;;) {
        const size_t dash = text.find('-', start);
        const std::string_view piece = text.substr(start, dash == std::string_view::npos ? text.npos : dash - start);
        if (piece.empty())
            return false;
        for (char c : piece)
            if (c < '0' || c > '9')
                return false;
        pieces.push_back(piece);
        if (dash == std::string_view::npos)
            return true;
        start = dash + 1;
    }
}

int32_t toNumber(std::string_view digits)
{
    int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value); // at most four digits here
    return value;
}

void appendTwoDigits(std::string &text, int32_t value)
{
    text += char('0' + value / 10);
    text += char('0' + value % 10);
}

} // namespace

TDate EncodeDate(int32_t year, int32_t month, int32_t day)
{
    if (!isValidDate(year, month, day))
        throw EConvertError("No existe la fecha d\xED"
                            "a "
            + std::to_string(day) + ", mes " + std::to_string(month) + ", a\xF1o " + std::to_string(year));
    return TDate(daysFromCivil(year, month, day) - SerialOffset);
}

void DecodeDate(TDate date, int32_t &year, int32_t &month, int32_t &day)
{
    if (date == 0) {
        year = month = day = 0;
        return;
    }
    if (date < 0 || date > MaxDate)
        throw EConvertError("Fecha fuera de rango: " + std::to_string(date));
    // The inverse of daysFromCivil.
    const int64_t days = date + SerialOffset;
    const int64_t era = days / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = int32_t(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = int32_t(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = int32_t(yearOfEra + era * 400 + (month <= 2));
}

bool TryStrToDate(std::string_view text, TDate &date)
{
    const std::string_view core = Trimmed(text);
    if (core.empty()) {
        date = 0;
        return true;
    }
    std::vector<std::string_view> pieces;
    if (!splitNumbers(core, pieces) || pieces.size() != 3)
        return false;
    const std::string_view dayText = pieces[0], monthText = pieces[1], yearText = pieces[2];
    if (dayText.size() > 2 || monthText.size() > 2 || (yearText.size() != 4 && yearText.size() > 2))
        return false;
    int32_t year = toNumber(yearText);
    if (yearText.size() <= 2)
        year += 2000;
    const int32_t month = toNumber(monthText), day = toNumber(dayText);
    if (!isValidDate(year, month, day))
        return false;
    date = EncodeDate(year, month, day);
    return true;
}

TDate StrToDate(std::string_view text)
{
    TDate date = 0;
    if (!TryStrToDate(text, date))
        throwNotADate(text);
    return date;
}

std::string DateToStr(TDate date)
{
    // Day zero is the empty text, the way an empty date box reads.
    if (date == 0)
        return {};
    int32_t year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    std::string text;
    appendTwoDigits(text, day);
    text += '-';
    appendTwoDigits(text, month);
    text += '-';
    appendTwoDigits(text, year / 100);
    appendTwoDigits(text, year % 100);
    return text;
}
