#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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
// Codes in a person's order: runs of digits compare by their value, so "C2" comes before "C10"; texts that
// differ only in leading zeros ("C02", "C2") then come in byte order.
bool NaturalLess(std::string_view a, std::string_view b);
SortKey DateSortKey(std::string_view text);

// The places 1..n ordered by their keys (keys[i] is the key of place i + 1), ascending or descending; equal
// keys keep their places' order either way, so a reversed sort reverses only what differs. Unreadable keys
// come first going up and last going down.
std::vector<int32_t> OrderByKeys(std::span<const SortKey> keys, bool descending);
