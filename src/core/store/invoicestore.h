#pragma once

// Invoices with their lines, by their number, and the stock that saving them moves.
class InvoiceStore
{
public:
    virtual ~InvoiceStore() = default;
};
