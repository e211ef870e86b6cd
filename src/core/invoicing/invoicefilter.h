#pragma once

#include "core/util/dates.h"
#include "core/util/decimalamount.h"

#include <cstdint>
#include <string>

class InvoiceTable;

// What the invoice list shows: the invoices of a period, only those with a balance, or those of one buyer; and
// the line under the list that counts them and sums their totals and balances.
struct InvoiceFilter
{
    TDate from = 0; // the first day shown; 0 for no first day
    TDate to = 0; // the last day shown; 0 for no last day
    bool onlyWithBalance = false; // "Sólo con saldo": TOTAL less CAJA_PAGO above zero
    std::string buyer; // a buyer's code; empty for every buyer

    bool showsEverything() const { return from == 0 && to == 0 && !onlyWithBalance && buyer.empty(); }
};

// Whether the invoice of that record is shown. With a first or last day set, an invoice whose date does not
// read is not shown: nobody can tell whether it falls in the period.
bool InvoicePasses(const InvoiceTable &invoices, int32_t record, const InvoiceFilter &filter);

// An invoice's balance: its total less what was paid, exact to the cent.
DecimalAmount InvoiceBalance(const InvoiceTable &invoices, int32_t record);

struct InvoiceListTotals
{
    int32_t count = 0;
    DecimalAmount total;
    DecimalAmount balance;

    void add(const InvoiceTable &invoices, int32_t record);
};
