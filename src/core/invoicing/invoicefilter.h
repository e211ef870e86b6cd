#pragma once

#include "core/invoicing/invoicepayment.h"
#include "core/util/dates.h"
#include "core/util/decimalamount.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class InvoiceTable;

// What the invoice list shows: the invoices of a period, only those with a balance, or those of one buyer; and
// the line under the list that counts them and sums their totals, what they still owe and what was paid beyond them.
struct InvoiceFilter
{
    TDate from = 0; // the first day shown; 0 for no first day
    TDate to = 0; // the last day shown; 0 for no last day
    bool onlyWithBalance = false; // "Sólo con saldo": TOTAL less CAJA_PAGO above zero
    std::string buyer; // a buyer's code; empty for every buyer
    bool unreadableDay = false; // a first or last day was typed that does not read: nothing is shown until mended

    bool showsEverything() const { return from == 0 && to == 0 && !onlyWithBalance && buyer.empty() && !unreadableDay; }
    bool operator==(const InvoiceFilter &) const = default;
};

// Whether the invoice of that record is shown. With a first or last day set, an invoice whose date does not
// read is not shown: nobody can tell whether it falls in the period.
bool InvoicePasses(const InvoiceTable &invoices, int32_t record, const InvoiceFilter &filter);

// An invoice's balance: its total less what was paid, exact to the cent.
DecimalAmount InvoiceBalance(const InvoiceTable &invoices, int32_t record);
// What the invoice's payment settles of its total (exact, not rounded).
PaymentSplit InvoicePaymentSplit(const InvoiceTable &invoices, int32_t record);

struct InvoiceListTotals
{
    int32_t count = 0;
    DecimalAmount total;
    DecimalAmount pending; // "Pendiente": each invoice's unpaid part, never below zero
    DecimalAmount credit; // "A favor": each invoice's payment beyond its total

    void add(const InvoiceTable &invoices, int32_t record);
    void addAmounts(const DecimalAmount &invoiceTotal, const PaymentSplit &split);
};

// Every invoice's total and payment read once, so that the sums of any choice of rows (a keystroke in the
// search box) cost additions only.
class InvoiceSums
{
public:
    explicit InvoiceSums(const InvoiceTable &invoices);
    InvoiceListTotals of(std::span<const int32_t> records) const;

private:
    // By record number less one. Amounts of at most two decimals, nearly all, are added as whole cents; the
    // record of any other keeps its exact amounts aside.
    struct Amounts
    {
        int64_t totalCents = 0;
        PaymentSplitCents split;
        int32_t odd = -1; // its place in m_odd, or -1
    };
    std::vector<Amounts> m_amounts;
    std::vector<std::pair<DecimalAmount, PaymentSplit>> m_odd; // total, what the payment settles
};
