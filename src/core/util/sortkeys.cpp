#include "core/util/sortkeys.h"

#include "core/util/amounts.h"
#include "core/util/dates.h"
#include "core/util/strings.h"

SortKey NumberSortKey(std::string_view text)
{
    double value = 0;
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty() || !TryParseNumber(trimmed, value))
        return {};
    return { true, value };
}

SortKey DateSortKey(std::string_view text)
{
    TDate date = 0;
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty() || !TryStrToDate(trimmed, date))
        return {};
    return { true, static_cast<double>(date) };
}
