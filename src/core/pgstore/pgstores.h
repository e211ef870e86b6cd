#pragma once

#include "core/datastore/clientstore.h"
#include "core/datastore/productstore.h"
#include "core/datastore/settingsstore.h"
#include "core/pgstore/pgconnection.h"

#include <memory>
#include <string>

// The shop's data on a PostgreSQL server: the parts of the store that keep it there, each over one connection.
// A key is compared as the files compare it, without blanks at either end. Nothing there is ever damaged as a
// file can be: the damage they report is always none.

// Connects to the database at `address` (a libpq connection string or URL) and creates the program's tables when
// it has none. Throws EDatabaseError with the reason when it cannot.
std::shared_ptr<SqlConnection> OpenShopDatabase(const std::string &address);

std::unique_ptr<ClientStore> MakeDatabaseClientStore(std::shared_ptr<SqlConnection> connection);
std::unique_ptr<ProductStore> MakeDatabaseProductStore(std::shared_ptr<SqlConnection> connection);
std::unique_ptr<SettingsStore> MakeDatabaseSettingsStore(std::shared_ptr<SqlConnection> connection);
