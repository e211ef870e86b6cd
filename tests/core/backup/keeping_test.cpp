#include "core/backup/keeping.h"

#include "backupfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

void PrintTo(const CopyStamp &stamp, std::ostream *out)
{
    *out << StampText(stamp);
}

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
        // Several copies a day: all of the last 48 hours stay; before that only each day's newest counts, and
        // the days are the fourteen newest that have a copy, however far apart.
        { "several a day, with gaps",
            { at(2026, 12, 16, 9), at(2026, 12, 16, 18), at(2026, 12, 1, 8), at(2026, 12, 1, 7), at(2026, 11, 2, 10),
                at(2026, 9, 5, 10) },
            at(2026, 12, 16, 20),
            { at(2026, 12, 16, 9), at(2026, 12, 16, 18), at(2026, 12, 1, 8), at(2026, 11, 2, 10),
                at(2026, 9, 5, 10) } },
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

// A shop's weeks as the program lives them: copies at opening, after a change at noon and in the evening, a
// restore now and then (its copy of the data made just before), and the folder pruned after every copy as the
// program does. Each row looks at the folder at one moment.
class SimulatedWeeks
{
public:
    struct Event
    {
        CopyStamp stamp;
        bool beforeRestore;
    };

    // Copies at 08:00, 13:00 and 19:00 every day from `first` to `last`, and the restores' copies.
    SimulatedWeeks(sys_days first, sys_days last, const std::vector<CopyStamp> &restores)
    {
        for (sys_days day = first; day <= last; day += days(1))
            for (int hour : { 8, 13, 19 })
                m_events.push_back({ stampOf(day, hour), false });
        for (const CopyStamp &restore : restores)
            m_events.push_back({ restore, true });
        std::sort(m_events.begin(), m_events.end(), [](const Event &a, const Event &b) { return a.stamp < b.stamp; });
    }

    // The copies in the folder right after the last copy made at or before `now`.
    std::set<CopyStamp> folderAt(const CopyStamp &now) const
    {
        std::vector<CopyStamp> folder;
        std::set<CopyStamp> beforeRestore;
        for (const Event &event : m_events) {
            if (event.stamp > now)
                break;
            folder.push_back(event.stamp);
            if (event.beforeRestore) {
                beforeRestore.insert(event.stamp); // a restore prunes nothing
                continue;
            }
            for (const CopyStamp &gone : CopiesToRemove(folder, event.stamp, beforeRestore))
                folder.erase(std::find(folder.begin(), folder.end(), gone));
        }
        return { folder.begin(), folder.end() };
    }

private:
    std::vector<Event> m_events;
};

std::set<CopyStamp> allOfDay(sys_days day)
{
    return { stampOf(day, 8), stampOf(day, 13), stampOf(day, 19) };
}

// The 19:00 copy of each of the `count` days up to `last`.
std::set<CopyStamp> eveningsUpTo(sys_days last, int count)
{
    std::set<CopyStamp> stamps;
    for (int i = 0; i < count; ++i)
        stamps.insert(stampOf(last - days(i), 19));
    return stamps;
}

TEST(KeepingRule, OverSimulatedWeeksNoCopyOfTheLastTwoDaysOrBeforeARestoreGoes)
{
    const CopyStamp firstRestore = at(2026, 11, 10, 13, 30);
    const CopyStamp secondRestore = at(2026, 12, 1, 10, 15);
    const SimulatedWeeks weeks(date(2026, 10, 1), date(2026, 12, 16), { firstRestore, secondRestore });
    const struct
    {
        const char *what;
        CopyStamp now;
        std::set<CopyStamp> kept;
    } cases[] = {
        // Three days in: the 1st's morning and noon copies are past 48 hours; its evening copy is its day's
        // newest.
        { "third day, evening", at(2026, 10, 3, 19),
            allOfDay(date(2026, 10, 2)) + allOfDay(date(2026, 10, 3)) + std::set<CopyStamp> { at(2026, 10, 1, 19) } },
        // Today's second copy keeps today's first (the fault a shop saw every day), and 48 hours back.
        { "the second copy of a day", at(2026, 10, 20, 13),
            std::set<CopyStamp> {
                at(2026, 10, 18, 13), at(2026, 10, 18, 19), at(2026, 10, 20, 8), at(2026, 10, 20, 13) }
                + allOfDay(date(2026, 10, 19)) + eveningsUpTo(date(2026, 10, 19), 13) },
        // The day after a restore: its copy of the data stays beside the day's copies.
        { "the day after a restore", at(2026, 11, 11, 8),
            std::set<CopyStamp> { firstRestore, at(2026, 11, 11, 8) } + allOfDay(date(2026, 11, 9))
                + allOfDay(date(2026, 11, 10)) + eveningsUpTo(date(2026, 11, 10), 13) },
        // Three weeks on, the first restore's copy is still there though its day kept its evening copy.
        { "three weeks after the first restore", at(2026, 12, 1, 13),
            std::set<CopyStamp> { at(2026, 11, 29, 13), at(2026, 11, 29, 19), firstRestore, secondRestore,
                at(2026, 12, 1, 8), at(2026, 12, 1, 13) }
                + allOfDay(date(2026, 11, 30)) + eveningsUpTo(date(2026, 11, 30), 13)
                + std::set<CopyStamp> { at(2026, 10, 31, 19) } },
        // Thirty-six days after it, the first restore's copy has gone; the second's, fifteen days old, stays.
        { "the last day", at(2026, 12, 16, 19),
            std::set<CopyStamp> { at(2026, 12, 14, 19), secondRestore } + allOfDay(date(2026, 12, 15))
                + allOfDay(date(2026, 12, 16)) + eveningsUpTo(date(2026, 12, 16), 14)
                + std::set<CopyStamp> { at(2026, 10, 31, 19), at(2026, 11, 30, 19) } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(weeks.folderAt(c.now), c.kept) << c.what;
}

TEST(KeepingRule, ACopyBeforeARestoreIsKnownByItsNameAndKeptThirtyDays)
{
    TemporaryFolder dir("zeltrav-keeping-restore");
    const CopyStamp restored = at(2026, 11, 20, 10);
    const CopyStamp plain = at(2026, 11, 20, 9);
    WriteWholeFile(dir.path() / CopyFileName(restored, true), "x");
    WriteWholeFile(dir.path() / CopyFileName(plain), "x");
    for (const CopyStamp &stamp : daily(date(2026, 11, 21), date(2026, 12, 16)))
        WriteWholeFile(dir.path() / CopyFileName(stamp), "x");

    RemoveOldCopies(dir.path().string(), at(2026, 12, 16, 12));
    EXPECT_TRUE(fs::exists(dir.path() / CopyFileName(restored, true))) << "26 days old";
    EXPECT_FALSE(fs::exists(dir.path() / CopyFileName(plain))) << "an ordinary copy of the same day";

    RemoveOldCopies(dir.path().string(), at(2026, 12, 21, 12));
    EXPECT_FALSE(fs::exists(dir.path() / CopyFileName(restored, true))) << "31 days old";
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
