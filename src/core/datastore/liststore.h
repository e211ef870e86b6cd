#pragma once

#include "core/datastore/filedamage.h"
#include "core/datastore/listrows.h"

#include <memory>
#include <span>

class BuyerNames;

// The rows of the client, product and invoice lists, each read afresh in one pass for a list window. What was
// found wrong with a file comes with its rows for the window to say; a missing or unreadable file throws
// EFileError naming it.
class ListStore
{
public:
    virtual ~ListStore() = default;

    // The clients and providers, every field of each record looked at: their editor shows whole records.
    virtual std::unique_ptr<ListRows> clients() = 0;
    // The products and the invoices, looking at the fields the list shows.
    virtual std::unique_ptr<ProductRows> products(std::span<const FieldRef> shown) = 0;
    virtual std::unique_ptr<InvoiceRows> invoices(std::span<const FieldRef> shown) = 0;
    // The names the invoice list shows for its buyers' codes, clients and providers alike.
    virtual FileDamage loadBuyerNames(BuyerNames &names) = 0;
};
