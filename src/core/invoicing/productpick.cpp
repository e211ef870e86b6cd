/*
 * Copies one inventory product into plain values and decides whether it may go on an invoice line,
 * with or without a question. Both ReadPickedProduct forms end in readPicked; CheckProductPick
 * then works on the filled product alone and opens no file.
 */
#include "core/invoicing/productpick.h"

#include "core/invoicing/invoicestock.h"
#include "core/records/fields.h"

namespace {

bool readPicked(const InventoryStock &inventory, int32_t record, PickedProduct &product)
{
    // Also turns the 0 that findProduct gives for an unknown code into false, before product is
    // changed.
    if (!inventory.contains(record))
        return false;
    product.code = inventory.data().text(record, ProductField::Code);
    product.desc = inventory.data().text(record, ProductField::Description);
    product.price = inventory.data().text(record, ProductField::Price1);
    product.sellWithoutStock = inventory.data().integer(record, ProductField::SellWithoutStock) != 0;
    product.stock = inventory.data().number(record, ProductField::Stock);
    product.minimum = inventory.data().number(record, ProductField::MinimumStock);
    product.stockText = inventory.data().text(record, ProductField::Stock);
    product.warnExpiry = inventory.data().integer(record, ProductField::WarnExpiry) != 0;
    product.expiry = inventory.data().text(record, ProductField::Expiry);
    return true;
}

} // namespace

bool ReadPickedProduct(const std::string &folder, int32_t record, PickedProduct &product)
{
    return readPicked(InventoryStock(folder), record, product);
}

bool ReadPickedProduct(const std::string &folder, std::string_view code, PickedProduct &product)
{
    const InventoryStock inventory(folder);
    return !code.empty() && readPicked(inventory, inventory.findProduct(code), product);
}

PickCheck CheckProductPick(const PickedProduct &product, TDate today)
{
    PickCheck check;
    if (!product.sellWithoutStock) {
        if (product.stock <= 0) {
            check.stock = PickStock::None;
            return check;
        }
        // With a minimum of 5, a stock of 5 gives Low and 6 gives Enough.
        if (product.stock <= product.minimum)
            check.stock = PickStock::Low;
    }
    // Reached after a Low notice too, and for products sold without stock, so one pick can need
    // both the notice and the question.
    if (product.warnExpiry) {
        TDate expiry = 0;
        if (!TryStrToDate(product.expiry, expiry))
            expiry = 0;
        check.askExpired = expiry <= today;
    }
    return check;
}
