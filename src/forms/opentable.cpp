#include "forms/opentable.h"

#include "forms/dialogs.h"
#include "forms/text.h"
#include "store/txtdb.h"

bool OpenTable(TTXTDB &table)
{
    if (table.Open() == 0)
        return true;
    ShowError(L1(BrokenHeaderText(table.FileName))
        + QStringLiteral("\nNo se guardará ningún cambio en este archivo mientras no se repare."));
    return false;
}
