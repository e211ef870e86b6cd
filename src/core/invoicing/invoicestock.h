#pragma once

#include "core/records/product.h"

#include <cstdint>
#include <string>
#include <string_view>

// The steps the invoice save and the stock bookkeeping share (invoicesave.h is the interface).

struct StockGiveBack;

// inventario.txt of the folder, opened for writing: a broken header line is an EFileError, since saving the
// table would lose the fields after the broken one.
class InventoryStock : public ProductTable
{
public:
    explicit InventoryStock(const std::string &folder);

    // The record of the product with this code, 0 when there is none. A line without code matches no product.
    int32_t findProduct(std::string_view code) const;

    // The product's stock changed by `change`, written as the invoice writes stock: two decimals right-aligned
    // in 14 characters.
    void changeStock(int32_t product, double change);

    // The product's last sale := date, when date is later. An empty last sale (or one that is not a date)
    // counts as day zero; an empty invoice date (or one that is not a date) changes nothing.
    void advanceLastSale(int32_t product, std::string_view date);

    // Whether the product may not be sold without stock and its stock is below 0; `stock` is then the stock
    // as stored.
    bool isShort(int32_t product, std::string &stock) const;

    // The stock of each code's product as stored before a give-back wrote them again, where it holds the same
    // value: the bytes as they were (blanks, decimals) come back.
    void restoreStoredStocks(const StockGiveBack &givenBack);

    std::string cost(int32_t product) const;
};
