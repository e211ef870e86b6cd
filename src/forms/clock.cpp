/*
 * Gives the hook's date while one is set, otherwise the system's local date; an empty hook
 * restores the latter.
 */
#include "forms/clock.h"

#include <QDate>

namespace {
ClockHook g_clockHook;
}

void SetClockHook(ClockHook hook)
{
    g_clockHook = std::move(hook);
}

TDate Today()
{
    if (g_clockHook)
        return g_clockHook();
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), today.day());
}
