#pragma once

#include "core/reports/report.h"

#include <cstdint>
#include <string>

// The inventory reports, over inventario.txt. `folder` is the data folder ("" the working directory).

// "Existencias bajas": the products (services left out: they are never reordered) whose stock CANT_ALM is at or
// below their minimum CANT_MINI: Código; Descripción; Existencia; Mínimo; Faltan (minimum - stock); Proveedor (the
// name of the first provider, from clientes.txt; "---" when no record has the code). In file order.
Report LowStock(const std::string &folder);

// "Vencimientos": the products with stock above zero whose expiry date F_EXP has passed or falls within `days`
// days of `today`: Código; Descripción; Vence; Días (left, negative when expired); Existencia. Soonest first.
// A date that does not read is left out and counted in a note.
Report ExpiringStock(const std::string &folder, TDate today, int32_t days);

inline constexpr int32_t kExpiringStockDays = 30;
