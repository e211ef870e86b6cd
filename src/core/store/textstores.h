#pragma once

#include "core/store/clientstore.h"
#include "core/store/copystore.h"
#include "core/store/datafolder.h"
#include "core/store/invoicestore.h"
#include "core/store/liststore.h"
#include "core/store/productstore.h"
#include "core/store/settingsstore.h"

#include <memory>

// The parts of the text-file store, each over the files of one data folder (textstore.cpp puts them together).
std::unique_ptr<ClientStore> MakeTextClientStore(const DataFolder &folder);
std::unique_ptr<ProductStore> MakeTextProductStore(const DataFolder &folder);
std::unique_ptr<InvoiceStore> MakeTextInvoiceStore(const DataFolder &folder);
std::unique_ptr<SettingsStore> MakeTextSettingsStore(const DataFolder &folder);
std::unique_ptr<ListStore> MakeTextListStore(const DataFolder &folder);
std::unique_ptr<CopyStore> MakeTextCopyStore(const DataFolder &folder);
