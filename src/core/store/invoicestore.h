#pragma once

#include <string>

// Invoices with their lines, by their number, and the stock that saving them moves.
class InvoiceStore
{
public:
    virtual ~InvoiceStore() = default;

    // Deletes the invoice of that number and the first run of its lines, together; the stock it took out stays
    // out. False, writing nothing, when no invoice has that number now.
    virtual bool deleteInvoice(const std::string &number) = 0;
};
