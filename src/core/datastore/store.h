#pragma once

#include "core/store/datafolder.h"

#include <memory>

class ClientStore; // clients and providers: store/clientstore.h
class ProductStore; // products and their categories: store/productstore.h
class InvoiceStore; // invoices with their lines, and the stock they move: store/invoicestore.h
class SettingsStore; // the shop's settings: store/settingsstore.h
class ListStore; // the rows of the client, product and invoice lists: store/liststore.h
class CopyStore; // dated copies and restores: store/copystore.h

// What the windows and jobs ask of the data, not how it is held: they use this and nothing else. Records are
// addressed by their keys (client code, product code, invoice number), never by their place in a file. The text
// files of one data folder are one implementation (MakeTextFileStore); a database server can be another.
class Store
{
public:
    virtual ~Store() = default;

    // The folder of the workstation's own files beside the data: pictures, templates, help, PDFs, temp.
    virtual const DataFolder &folder() const = 0;

    virtual ClientStore &clients() = 0;
    virtual ProductStore &products() = 0;
    virtual InvoiceStore &invoices() = 0;
    virtual SettingsStore &settings() = 0;
    virtual ListStore &lists() = 0;
    virtual CopyStore &copies() = 0;
};

// The store of the text files in `folder`.
std::unique_ptr<Store> MakeTextFileStore(const DataFolder &folder);
