#include "core/invoicing/productpick.h"

#include "core/invoicing/invoicestock.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

bool ReadPickedProduct(const std::string &folder, int32_t record, PickedProduct &product)
{
    TTXTDB inventory(FolderFile(folder, std::string(kInventarioFile)));
    OpenDataTable(inventory);
    if (record < 1 || record > inventory.RecordCount)
        return false;
    inventory.Current = record;
    product.code = inventory.GetField("CODIGO");
    product.desc = inventory.GetField("DESC");
    product.price = inventory.GetField("PRECIO1");
    product.sellWithoutStock = inventory.GetFieldInt("FACT_SIN_EX") != 0;
    product.stock = inventory.GetFieldFloat("CANT_ALM");
    product.minimum = inventory.GetFieldFloat("CANT_MINI");
    product.stockText = inventory.GetField("CANT_ALM");
    product.warnExpiry = inventory.GetFieldInt("AVISAR_F_E") != 0;
    product.expiry = inventory.GetField("F_EXP");
    return true;
}

PickCheck CheckProductPick(const PickedProduct &product, TDate today)
{
    PickCheck check;
    if (!product.sellWithoutStock) {
        if (product.stock <= 0) {
            check.stock = PickStock::None;
            return check;
        }
        if (product.stock <= product.minimum)
            check.stock = PickStock::Low;
    }
    if (product.warnExpiry) {
        TDate expiry = 0;
        if (!TryStrToDate(product.expiry, expiry))
            expiry = 0;
        check.askExpired = expiry <= today;
    }
    return check;
}
