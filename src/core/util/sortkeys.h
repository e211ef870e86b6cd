#pragma once

#include <string_view>

// How a list column sorts: numbers and amounts by value, dates (day-month-year, as stored) by day, text in the
// language's order (which the windows take from Qt's collator).
enum class SortKind { Text, Number, Date };

// The place of a number or date text in a sorted column: texts that do not read (an empty cell, a damaged
// number, a date that does not exist) come first, among themselves in the order they had; the others by value.
struct SortKey
{
    bool readable = false;
    double value = 0;

    friend bool operator<(const SortKey &a, const SortKey &b)
    {
        if (a.readable != b.readable)
            return !a.readable;
        return a.readable && a.value < b.value;
    }
};

SortKey NumberSortKey(std::string_view text);
SortKey DateSortKey(std::string_view text);
