#include "core/backup/keeping.h"

#include "backupfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace {

using namespace std::chrono;

CopyStamp at(int y, int m, int d, int hour = 3, int minute = 0)
{
    return { y, m, d, hour, minute, 0 };
}

CopyStamp stampOf(sys_days day, int hour = 3)
{
    const year_month_day date(day);
    return { int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), hour, 0, 0 };
}

// One copy a day at 03:00 from `first` to `last`, both included.
std::vector<CopyStamp> daily(sys_days first, sys_days last)
{
    std::vector<CopyStamp> stamps;
    for (sys_days day = first; day <= last; day += days(1))
        stamps.push_back(stampOf(day));
    return stamps;
}

sys_days date(int y, unsigned m, unsigned d)
{
    return sys_days(year(y) / month(m) / day(d));
}

std::set<CopyStamp> keptOf(const std::vector<CopyStamp> &copies, const CopyStamp &now)
{
    std::set<CopyStamp> kept(copies.begin(), copies.end());
    for (const CopyStamp &gone : CopiesToRemove(copies, now))
        EXPECT_EQ(kept.erase(gone), 1u) << "removed twice or never there";
    return kept;
}

struct KeepCase
{
    const char *what;
    std::vector<CopyStamp> copies;
    CopyStamp now;
    std::set<CopyStamp> kept;
};

std::set<CopyStamp> lastDays(sys_days last, int count)
{
    std::set<CopyStamp> stamps;
    for (int i = 0; i < count; ++i)
        stamps.insert(stampOf(last - days(i)));
    return stamps;
}

std::set<CopyStamp> operator+(std::set<CopyStamp> a, const std::set<CopyStamp> &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

TEST(KeepingRule, KeepsFourteenDaysAndTwelveMonths)
{
    const std::vector<KeepCase> cases = {
        { "no copies", {}, at(2026, 12, 16), {} },
        { "fewer than fourteen", daily(date(2026, 12, 10), date(2026, 12, 16)), at(2026, 12, 16, 12),
            lastDays(date(2026, 12, 16), 7) },
        // A year and a half of daily copies: the last fourteen days, and the last day of each month from
        // January to November (December's newest is today's).
        { "daily for a year and a half", daily(date(2025, 6, 1), date(2026, 12, 16)), at(2026, 12, 16, 12),
            lastDays(date(2026, 12, 16), 14)
                + std::set<CopyStamp> { stampOf(date(2026, 1, 31)), stampOf(date(2026, 2, 28)),
                    stampOf(date(2026, 3, 31)), stampOf(date(2026, 4, 30)), stampOf(date(2026, 5, 31)),
                    stampOf(date(2026, 6, 30)), stampOf(date(2026, 7, 31)), stampOf(date(2026, 8, 31)),
                    stampOf(date(2026, 9, 30)), stampOf(date(2026, 10, 31)), stampOf(date(2026, 11, 30)) } },
        // Early in a month the fourteen days reach into the month before, whose newest they already hold.
        { "daily, on the third of the month", daily(date(2026, 1, 1), date(2026, 12, 3)), at(2026, 12, 3, 12),
            lastDays(date(2026, 12, 3), 14)
                + std::set<CopyStamp> { stampOf(date(2026, 1, 31)), stampOf(date(2026, 2, 28)),
                    stampOf(date(2026, 3, 31)), stampOf(date(2026, 4, 30)), stampOf(date(2026, 5, 31)),
                    stampOf(date(2026, 6, 30)), stampOf(date(2026, 7, 31)), stampOf(date(2026, 8, 31)),
                    stampOf(date(2026, 9, 30)), stampOf(date(2026, 10, 31)) } },
        // Several copies a day: only each day's newest counts, and the days are the fourteen newest that have
        // a copy, however far apart.
        { "several a day, with gaps",
            { at(2026, 12, 16, 9), at(2026, 12, 16, 18), at(2026, 12, 1, 8), at(2026, 12, 1, 7), at(2026, 11, 2, 10),
                at(2026, 9, 5, 10) },
            at(2026, 12, 16, 20),
            { at(2026, 12, 16, 18), at(2026, 12, 1, 8), at(2026, 11, 2, 10), at(2026, 9, 5, 10) } },
        // Used now and then: fourteen days that have copies spread over months, and months further back.
        { "irregular",
            { at(2024, 5, 1), at(2025, 11, 30), at(2025, 12, 1), at(2025, 12, 20), at(2026, 1, 5), at(2026, 1, 6),
                at(2026, 2, 1), at(2026, 3, 1), at(2026, 3, 2), at(2026, 3, 3), at(2026, 5, 1), at(2026, 6, 1),
                at(2026, 7, 1), at(2026, 8, 1), at(2026, 9, 1), at(2026, 10, 1), at(2026, 11, 1), at(2026, 12, 1) },
            at(2026, 12, 16),
            // the fourteen newest days reach back to 2026-01-05; January's newest, the 6th, is among them; December
            // 2025 is out of the twelve months.
            { at(2026, 1, 6), at(2026, 2, 1), at(2026, 3, 1), at(2026, 3, 2), at(2026, 3, 3), at(2026, 5, 1),
                at(2026, 6, 1), at(2026, 7, 1), at(2026, 8, 1), at(2026, 9, 1), at(2026, 10, 1), at(2026, 11, 1),
                at(2026, 12, 1), at(2026, 1, 5) } },
        // The program not used for a year: the copies left are older than twelve months, and the newest days
        // that have a copy still keep theirs.
        { "a year unused", daily(date(2024, 1, 1), date(2024, 3, 1)), at(2026, 12, 16),
            lastDays(date(2024, 3, 1), 14) },
    };
    for (const KeepCase &c : cases)
        EXPECT_EQ(keptOf(c.copies, c.now), c.kept) << c.what;
}

TEST(KeepingRule, TheRemovedComeOldestFirstAndAreNeverKept)
{
    const std::vector<CopyStamp> copies = daily(date(2025, 1, 1), date(2026, 12, 16));
    const std::vector<CopyStamp> removed = CopiesToRemove(copies, at(2026, 12, 16, 12));
    ASSERT_FALSE(removed.empty());
    EXPECT_TRUE(std::is_sorted(removed.begin(), removed.end()));
    EXPECT_EQ(removed.front(), stampOf(date(2025, 1, 1)));
    EXPECT_EQ(copies.size() - removed.size(), 14u + 11u);
}

TEST(KeepingRule, OldCopiesAreRemovedFromTheFolderAndNothingElse)
{
    TemporaryFolder dir("zeltrav-keeping");
    for (const CopyStamp &stamp : daily(date(2026, 11, 1), date(2026, 12, 16)))
        WriteWholeFile(dir.path() / CopyFileName(stamp), "x");
    WriteWholeFile(dir.path() / "zeltrav-notas.txt", "x");
    const auto removed = RemoveOldCopies(dir.path().string(), at(2026, 12, 16, 12));
    // November keeps its 30th; December keeps the 3rd to the 16th; the 1st and 2nd of December go.
    EXPECT_EQ(removed.size(), 46u - 14u - 1u);
    const std::vector<std::string> entries = dir.entries();
    const std::set<std::string> left(entries.begin(), entries.end());
    EXPECT_TRUE(left.contains("zeltrav-notas.txt"));
    EXPECT_TRUE(left.contains(CopyFileName(at(2026, 11, 30))));
    EXPECT_TRUE(left.contains(CopyFileName(at(2026, 12, 3))));
    EXPECT_FALSE(left.contains(CopyFileName(at(2026, 12, 2))));
    EXPECT_EQ(left.size(), 14u + 1u + 1u);
}

} // namespace
