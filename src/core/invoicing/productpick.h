#pragma once

#include "core/util/dates.h"

#include <cstdint>
#include <string>
#include <string_view>

// A product picked from the inventory list into a line of the invoice editor: what the line receives, and the
// stock and expiry checks made before it does. Texts are ISO 8859-1, fields trimmed as stored.
struct PickedProduct
{
    std::string code; // CODIGO, column 0
    std::string desc; // DESC, column 1
    std::string price; // PRECIO1, column 3
    bool sellWithoutStock = false; // FACT_SIN_EX not 0
    double stock = 0; // CANT_ALM
    double minimum = 0; // CANT_MINI
    std::string stockText; // CANT_ALM as stored
    bool warnExpiry = false; // AVISAR_F_E not 0
    std::string expiry; // F_EXP as stored
};

// Reads record `record` (1-based) of inventario.txt in the folder ("" is the working directory). Throws
// EFileError naming the file when it cannot be read; false when there is no such record.
bool ReadPickedProduct(const std::string &folder, int32_t record, PickedProduct &product);
// The same for the first product with that code: false when none has it.
bool ReadPickedProduct(const std::string &folder, std::string_view code, PickedProduct &product);

// What the editor does before filling the line.
enum class PickStock {
    Enough, // no stock message
    None, // "¡Producto sin Existencia!": the line is not changed
    Low, // "Producto con poca existencia, disponible: " and stockText: a notice, the line is filled
};

struct PickCheck
{
    PickStock stock = PickStock::Enough;
    // The product has expired (or has no expiry date) and its expiry is to be warned of: ask "Producto Expiró: "
    // expiry "\n¿Desea incluirlo?"; the line is filled only on Yes. Not asked when the stock refuses.
    bool askExpired = false;
};

// The stock checks apply only to a product that may not be sold without stock: stock 0 or less refuses, stock
// at or below the minimum gives the notice. The expiry warning is due when the expiry date is today or earlier;
// an empty date (or one that is not a date) counts as day zero, so it is always due.
PickCheck CheckProductPick(const PickedProduct &product, TDate today);
