/*
 * Builds report cells and turns them into display text. Each factory sets the kind and the one
 * value that goes with it, and shown() reads back just that value, so a kind and its field must be
 * changed together.
 */
#include "core/reports/report.h"

#include <cstdio>

ReportCell ReportCell::Text(std::string text)
{
    ReportCell cell;
    cell.text = std::move(text);
    return cell;
}

ReportCell ReportCell::Amount(const DecimalAmount &amount)
{
    ReportCell cell;
    cell.kind = Kind::Amount;
    cell.amount = amount;
    return cell;
}

ReportCell ReportCell::Date(TDate date)
{
    ReportCell cell;
    cell.kind = Kind::Date;
    cell.number = date;
    return cell;
}

ReportCell ReportCell::Month(int32_t year, int32_t month)
{
    ReportCell cell;
    cell.kind = Kind::Month;
    // One number holds both parts: March 2024 is 202403, which shown() divides by 100 into 2024
    // and the remainder 3.
    cell.number = int64_t(year) * 100 + month;
    return cell;
}

ReportCell ReportCell::Integer(int64_t value)
{
    ReportCell cell;
    cell.kind = Kind::Integer;
    cell.number = value;
    return cell;
}

std::string ReportCell::shown() const
{
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Amount:
        return amount.text(0, 2);
    case Kind::Date:
        return DateToStr(static_cast<TDate>(number));
    case Kind::Month: {
        char buffer[16];
        std::snprintf(
            buffer, sizeof buffer, "%04d-%02d", static_cast<int>(number / 100), static_cast<int>(number % 100));
        return buffer;
    }
    case Kind::Integer:
        return std::to_string(number);
    }
    // Reached only if `kind` holds none of the listed values.
    return {};
}
