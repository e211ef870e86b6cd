/*
 * Thins out a folder of dated copies in two steps: a rule that looks only at stamps chooses which
 * go, then the files with those stamps are unlinked. The rule touches no disk and takes the
 * present moment as an argument, so the same stamps and moment give the same answer. It gathers
 * what stays, by age, by day and by month, and whatever no pass claimed goes.
 */
#include "core/backup/keeping.h"

#include "core/util/errors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <unistd.h>

namespace {

constexpr int DailyCopies = 14;
constexpr int MonthlyCopies = 12;
constexpr int64_t Hour = 60 * 60;
constexpr int64_t KeptWhole = 48 * Hour; // every copy this young stays
constexpr int64_t KeptBeforeRestore = 30 * 24 * Hour;

// Seconds from the stamp's local time to now's. Both are read as if no clock change lay between: an hour off
// at a change of summer time moves nothing that matters here.
int64_t ageInSeconds(const CopyStamp &stamp, const CopyStamp &now)
{
    using namespace std::chrono;
    // Going through calendar days gets month lengths and leap years right: 28-02-2027 23:30 to
    // 01-03-2027 00:30 is 3600 seconds. The stamp must hold a date that exists.
    auto seconds = [](const CopyStamp &s) {
        const sys_days day = year(s.year) / month(static_cast<unsigned>(s.month)) / static_cast<unsigned>(s.day);
        return day.time_since_epoch().count() * 24 * Hour + s.hour * Hour + s.minute * 60 + s.second;
    };
    return seconds(now) - seconds(stamp);
}

// Numbers months in one unbroken run, so that a difference holds across a change of year.
int32_t monthIndex(const CopyStamp &stamp)
{
    return stamp.year * 12 + stamp.month - 1;
}

bool sameDay(const CopyStamp &a, const CopyStamp &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

std::vector<CopyStamp> CopiesToRemove(
    const std::vector<CopyStamp> &copies, const CopyStamp &now, const std::set<CopyStamp> &beforeRestore)
{
    std::vector<CopyStamp> newestFirst = copies;
    // The two passes below compare each copy only with the one before it, which finds the newest
    // of a day or month only in this order.
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    std::set<CopyStamp> kept;
    for (const CopyStamp &copy : newestFirst) {
        const int64_t age = ageInSeconds(copy, now);
        // A stamp later than now has a negative age and stays.
        if (age <= KeptWhole || (beforeRestore.contains(copy) && age <= KeptBeforeRestore))
            kept.insert(copy);
    }
    int days = 0;
    // The counter moves only on the first copy of a day, so days without copies use up none of the
    // 14.
    for (size_t i = 0; i < newestFirst.size(); ++i)
        if ((i == 0 || !sameDay(newestFirst[i], newestFirst[i - 1])) && days++ < DailyCopies)
            kept.insert(newestFirst[i]);
    for (size_t i = 0; i < newestFirst.size(); ++i) {
        const bool newestOfMonth = i == 0 || monthIndex(newestFirst[i]) != monthIndex(newestFirst[i - 1]);
        // With now in February 2027 (24325), March 2026 (24314) is 11 months back and stays;
        // February 2026 is 12 back and is not kept here.
        if (newestOfMonth && monthIndex(now) - monthIndex(newestFirst[i]) < MonthlyCopies)
            kept.insert(newestFirst[i]);
    }
    std::vector<CopyStamp> removed;
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        if (!kept.contains(*it))
            removed.push_back(*it);
    return removed;
}

std::vector<std::string> RemoveOldCopies(const std::string &destination, const CopyStamp &now)
{
    const std::vector<CopyInfo> copies = ListCopies(destination);
    std::vector<CopyStamp> stamps;
    std::set<CopyStamp> beforeRestore;
    for (const CopyInfo &copy : copies) {
        stamps.push_back(copy.stamp);
        if (copy.beforeRestore)
            beforeRestore.insert(copy.stamp);
    }
    const std::vector<CopyStamp> going = CopiesToRemove(stamps, now, beforeRestore);
    std::vector<std::string> removed;
    for (const CopyInfo &copy : copies) {
        // Copies are matched by stamp alone, so two files sharing one stay or go together.
        if (std::find(going.begin(), going.end(), copy.stamp) == going.end())
            continue;
        // A file already gone counts as removed.
        if (::unlink(copy.path.c_str()) != 0 && errno != ENOENT)
            throw EFileError(FileErrorText("No se puede borrar la copia", copy.path, errno));
        removed.push_back(copy.path);
    }
    return removed;
}
