#pragma once

#include "core/util/dates.h"

#include <cstdint>
#include <string>

class ProductTable;

// Why the inventory list marks a product: its stock is at or below its minimum (a service has no stock to be
// low on), or its expiry warning is set and its expiry date has passed (the day itself has not).
struct ProductAlert
{
    bool lowStock = false;
    bool expired = false;
    std::string text; // the reasons for the tooltip, one per line (ISO 8859-1); empty when there are none

    explicit operator bool() const { return lowStock || expired; }
};

ProductAlert ProductAlertOf(const ProductTable &products, int32_t record, TDate today);
