#include "core/backup/keeping.h"

#include "core/util/errors.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <unistd.h>

namespace {

constexpr int DailyCopies = 14;
constexpr int MonthlyCopies = 12;

int32_t monthIndex(const CopyStamp &stamp)
{
    return stamp.year * 12 + stamp.month - 1;
}

bool sameDay(const CopyStamp &a, const CopyStamp &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

std::vector<CopyStamp> CopiesToRemove(const std::vector<CopyStamp> &copies, const CopyStamp &now)
{
    std::vector<CopyStamp> newestFirst = copies;
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    std::set<CopyStamp> kept;
    int days = 0;
    for (size_t i = 0; i < newestFirst.size(); ++i)
        if ((i == 0 || !sameDay(newestFirst[i], newestFirst[i - 1])) && days++ < DailyCopies)
            kept.insert(newestFirst[i]);
    for (size_t i = 0; i < newestFirst.size(); ++i) {
        const bool newestOfMonth = i == 0 || monthIndex(newestFirst[i]) != monthIndex(newestFirst[i - 1]);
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
    for (const CopyInfo &copy : copies)
        stamps.push_back(copy.stamp);
    const std::vector<CopyStamp> going = CopiesToRemove(stamps, now);
    std::vector<std::string> removed;
    for (const CopyInfo &copy : copies) {
        if (std::find(going.begin(), going.end(), copy.stamp) == going.end())
            continue;
        if (::unlink(copy.path.c_str()) != 0 && errno != ENOENT)
            throw EFileError(FileErrorText("No se puede borrar la copia", copy.path, errno));
        removed.push_back(copy.path);
    }
    return removed;
}
