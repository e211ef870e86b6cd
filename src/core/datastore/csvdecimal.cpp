#include "core/datastore/csvdecimal.h"

#include "core/datastore/settingsstore.h"

CsvDecimal CsvDecimalOf(SettingsStore &settings, char systemDecimalPoint)
{
    try {
        if (const auto chosen = settings.read().values.csvDecimal)
            return *chosen;
    } catch (const std::exception &) {
        // Unreadable settings leave the choice to the system, as before any choice was made.
    }
    return CsvDecimalForLocale(systemDecimalPoint);
}
