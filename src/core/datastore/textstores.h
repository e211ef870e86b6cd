#pragma once

#include "core/datastore/clientstore.h"
#include "core/datastore/copystore.h"
#include "core/store/datafolder.h"
#include "core/datastore/invoicestore.h"
#include "core/datastore/liststore.h"
#include "core/datastore/productstore.h"
#include "core/datastore/settingsstore.h"

#include <memory>

// The parts of the text-file store, each over the files of one data folder (textstore.cpp puts them together).
std::unique_ptr<ClientStore> MakeTextClientStore(const DataFolder &folder);
std::unique_ptr<ProductStore> MakeTextProductStore(const DataFolder &folder);
std::unique_ptr<InvoiceStore> MakeTextInvoiceStore(const DataFolder &folder);
std::unique_ptr<SettingsStore> MakeTextSettingsStore(const DataFolder &folder);
std::unique_ptr<ListStore> MakeTextListStore(const DataFolder &folder);
std::unique_ptr<CopyStore> MakeTextCopyStore(const DataFolder &folder);
