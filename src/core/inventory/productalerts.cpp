/*
 * Decides whether a product is marked for low stock, for expiry or for both, and builds the
 * tooltip text along the way.
 */
#include "core/inventory/productalerts.h"

#include "core/records/fields.h"
#include "core/records/product.h"
#include "core/util/decimalamount.h"

ProductAlert ProductAlertOf(const ProductTable &products, int32_t record, TDate today)
{
    ProductAlert alert;
    const DecimalAmount stock = DecimalAmount::Read(products.data().text(record, ProductField::Stock));
    const DecimalAmount minimum = DecimalAmount::Read(products.data().text(record, ProductField::MinimumStock));
    // Equal counts as low: with a minimum of 5, a stock of 5 is marked and 6 is not.
    if (!products.isService(record) && stock.compare(minimum) <= 0) {
        alert.lowStock = true;
        alert.text = "Existencia " + stock.text(0, 2) + ": en o por debajo del m\xEDnimo " + minimum.text(0, 2);
    }
    if (products.data().integer(record, ProductField::WarnExpiry) != 0) {
        TDate expiry = 0;
        // A text that is no date, or a date of 0, gives no mark even when the warning is set.
        if (TryStrToDate(products.data().text(record, ProductField::Expiry), expiry) && expiry > 0 && expiry < today) {
            alert.expired = true;
            if (!alert.text.empty())
                alert.text += "\n";
            alert.text += "Vencido el " + DateToStr(expiry);
        }
    }
    return alert;
}
