#include "core/util/sortkeys.h"

#include "core/util/amounts.h"
#include "core/util/dates.h"
#include "core/util/decimalamount.h"
#include "core/util/strings.h"

#include <algorithm>
#include <array>
#include <bit>

SortKey NumberSortKey(std::string_view text)
{
    double value = 0;
    const std::string_view trimmed = Trimmed(text);
    int64_t cents = 0;
    if (DecimalAmount::ReadCents(trimmed, cents)) // the common stored amount, read without a double's parsing
        return { true, static_cast<double>(cents) / 100 };
    if (trimmed.empty() || !TryParseNumber(trimmed, value))
        return {};
    return { true, value };
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The run of digits that starts at `at`, without its leading zeros; `at` moves past the run.
std::string_view digitRun(std::string_view text, size_t &at)
{
    while (at < text.size() && text[at] == '0' && at + 1 < text.size() && isDigit(text[at + 1]))
        ++at;
    const size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.substr(start, at - start);
}

// -1, 0 or 1 as a comes before, with or after b in a person's order.
int naturalCompare(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view x = digitRun(a, i);
            const std::string_view y = digitRun(b, j);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int byDigits = x.compare(y); byDigits != 0)
                return byDigits < 0 ? -1 : 1;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i, ++j;
    }
    return (i < a.size()) - (j < b.size());
}

} // namespace

bool NaturalLess(std::string_view a, std::string_view b)
{
    const int natural = naturalCompare(a, b);
    return natural != 0 ? natural < 0 : a < b;
}

SortKey DateSortKey(std::string_view text)
{
    TDate date = 0;
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty() || !TryStrToDate(trimmed, date))
        return {};
    return { true, static_cast<double>(date) };
}

namespace {

// A key as an unsigned number in the same order: a double's bits with the sign turned so that negative values
// come below positive ones, and every readable key above an unreadable one (0).
uint64_t orderedBits(const SortKey &key)
{
    if (!key.readable)
        return 0;
    const uint64_t bits = std::bit_cast<uint64_t>(key.value == 0 ? 0.0 : key.value); // -0 sorts as 0
    return (bits & (uint64_t(1) << 63)) ? ~bits : bits | (uint64_t(1) << 63);
}

} // namespace

std::vector<int32_t> OrderByKeys(std::span<const SortKey> keys, bool descending)
{
    // A stable radix sort, a byte at a time from the lowest: a few passes over the places whatever their number,
    // and bytes that every key shares cost no pass.
    const size_t count = keys.size();
    std::vector<uint64_t> bits(count), movedBits(count);
    std::vector<int32_t> order(count), moved(count);
    for (size_t at = 0; at < count; ++at) {
        bits[at] = descending ? ~orderedBits(keys[at]) : orderedBits(keys[at]);
        order[at] = static_cast<int32_t>(at + 1);
    }
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 257> starts {};
        for (uint64_t key : bits)
            ++starts[((key >> shift) & 0xFF) + 1];
        if (std::find(starts.begin(), starts.end(), count) != starts.end())
            continue; // every key has the same byte here
        for (size_t digit = 1; digit < starts.size(); ++digit)
            starts[digit] += starts[digit - 1];
        for (size_t at = 0; at < count; ++at) {
            const size_t to = starts[(bits[at] >> shift) & 0xFF]++;
            movedBits[to] = bits[at];
            moved[to] = order[at];
        }
        bits.swap(movedBits);
        order.swap(moved);
    }
    return order;
}
