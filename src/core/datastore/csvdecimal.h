#pragma once

#include "core/records/companysettings.h"

class SettingsStore;

// The decimal separator the shop's CSV exports use: the one chosen in its settings, else the one the system's
// language proposes (`systemDecimalPoint`). Settings that cannot be read count as no choice: an export never
// fails for them.
CsvDecimal CsvDecimalOf(SettingsStore &settings, char systemDecimalPoint);
