#pragma once

#include "core/invoicing/invoiceheader.h"
#include "core/invoicing/invoicesave.h"
#include "core/invoicing/productpick.h"
#include "core/datastore/filedamage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Invoices with their lines, by their number, and the stock that saving them moves. A file that cannot be read
// or written throws EFileError naming it; nothing is written then.
class InvoiceStore
{
public:
    virtual ~InvoiceStore() = default;

    // The number a new invoice gets: the largest in use plus 1, with leading zeros to 8 digits.
    virtual std::string nextNumber() = 0;
    virtual bool numberExists(std::string_view number) = 0;
    // The stored invoice with that number, nothing when none has it.
    virtual std::optional<Invoice> invoice(std::string_view number) = 0;
    // The invoice's lines as stored; their quantities and prices not yet in the grid's forms.
    virtual std::vector<InvoiceLine> lines(std::string_view number) = 0;

    // Opening an invoice for modification gives its lines' stock back while it is open (and records that it
    // is open); closing it without a save takes that stock back out. See invoicesave.h.
    virtual StockGiveBack giveBackStock(std::string_view number, const std::vector<InvoiceLine> &lines) = 0;
    virtual void takeBackStock(const StockGiveBack &givenBack) = 0;
    // The checks and the save of a new invoice or of a modification, which finds its invoice by the number it
    // was opened on: one removed meanwhile is RecordMissing, never a write over another.
    virtual InvoiceSaveResult save(const InvoiceToSave &invoice) = 0;

    // The clients offered as buyers (those of `clientCategory`), and a client's address as the invoice shows it.
    virtual ClientChoices buyers(std::string_view clientCategory, FileDamage &damage) = 0;
    virtual ClientAddress buyerAddress(std::string_view code) = 0;

    // What a line receives from the product with that code, and what its checks need; nothing when none has it.
    virtual std::optional<PickedProduct> pickedProduct(std::string_view code) = 0;

    // Deletes the invoice of that number and the first run of its lines, together; the stock it took out stays
    // out. False, writing nothing, when no invoice has that number now.
    virtual bool deleteInvoice(const std::string &number) = 0;
};
