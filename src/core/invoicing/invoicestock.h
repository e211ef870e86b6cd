#pragma once

#include "core/store/txtdb.h"

#include <string>
#include <string_view>

// The steps the invoice save and the stock bookkeeping share (invoicesave.h is the interface).

// Opens a data file of the folder; a broken header line is an EFileError, since saving the table would lose
// the fields after the broken one.
void OpenDataTable(TTXTDB &table);

// Makes the product with this code current. A line without code matches no product.
bool FindProduct(TTXTDB &inventory, std::string_view code);

// CANT_ALM of the current product changed by `change`, written as the invoice writes stock: two decimals
// right-aligned in 14 characters.
void ChangeStock(TTXTDB &inventory, double change);

// ULT_VEN of the current product := date, when date is later. An empty ULT_VEN (or one that is not a date)
// counts as day zero; an empty invoice date (or one that is not a date) changes nothing.
void AdvanceLastSale(TTXTDB &inventory, std::string_view date);
