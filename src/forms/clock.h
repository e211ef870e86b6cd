#pragma once

#include "core/util/dates.h"

#include <functional>

// Today's date; tests fix it through the hook.
using ClockHook = std::function<TDate()>;
void SetClockHook(ClockHook hook);
TDate Today();
