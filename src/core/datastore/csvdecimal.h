#pragma once

#include "core/records/companysettings.h"
#include "core/store/datafolder.h"

// The decimal separator a data folder's CSV exports use: the one chosen in its settings, else the one the
// system's language proposes (`systemDecimalPoint`). Settings that cannot be read count as no choice: an
// export never fails for them.
CsvDecimal CsvDecimalOf(const DataFolder &folder, char systemDecimalPoint);
