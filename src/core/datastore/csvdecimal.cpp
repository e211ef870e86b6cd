#include "core/datastore/csvdecimal.h"

#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"

CsvDecimal CsvDecimalOf(const DataFolder &folder, char systemDecimalPoint)
{
    try {
        if (const auto chosen = MakeTextFileStore(folder)->settings().read().values.csvDecimal)
            return *chosen;
    } catch (const std::exception &) {
        // Unreadable settings leave the choice to the system, as before any choice was made.
    }
    return CsvDecimalForLocale(systemDecimalPoint);
}
