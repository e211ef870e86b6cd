#pragma once

#include "core/pgstore/pgconnection.h"

#include <string>
#include <vector>

// The program's tables, in the order a copy fills them (an invoice before its lines).
const std::vector<std::string> &ShopTables();

// Creates the program's tables in a database that has none of them, in one transaction; a database that has
// them all is left as it is. Throws EDatabaseError naming what is missing when it has only some.
void PrepareSchema(SqlConnection &connection);

// The first of the program's tables that holds a row, "" when none does.
std::string FirstTableWithRows(SqlConnection &connection);
