#include "forms/opentable.h"

#include "forms/dialogs.h"
#include "forms/text.h"
#include "store/txtdb.h"

bool OpenTable(TTXTDB &table)
{
    if (table.Open() == 0)
        return true;
    ReportBrokenHeader(table.FileName);
    return false;
}

void ReportBrokenHeader(const std::string &fileName)
{
    ShowError(L1(BrokenHeaderText(fileName))
        + QStringLiteral("\nNo se guardará ningún cambio en este archivo mientras no se repare."));
}
