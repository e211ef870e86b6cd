#pragma once

#include "core/util/decimalamount.h"

#include <cstdint>

// What a payment settles of one invoice, the one rule the invoice list, the reports and the exports count by:
//   pendiente = max(0, TOTAL - CAJA_PAGO)   what the buyer still owes
//   a favor   = max(0, CAJA_PAGO - TOTAL)   what was paid beyond the total, owed back to the buyer
//   cobrado   = min(TOTAL, CAJA_PAGO)       what the invoice has brought in, so that cobrado + pendiente = TOTAL
// An overpayment is never subtracted from what others owe. A negative total (a credit note for goods taken back)
// follows the same rule: nothing is pending, the refund is "a favor" of the buyer until it is paid out (a negative
// CAJA_PAGO), and its cobrado is the negative total, which lowers the takings of its month.
template <typename Amount> struct PaymentSplitOf
{
    Amount collected {};
    Amount pending {};
    Amount credit {};
};

using PaymentSplit = PaymentSplitOf<DecimalAmount>;
using PaymentSplitCents = PaymentSplitOf<int64_t>;

PaymentSplit SplitPayment(const DecimalAmount &total, const DecimalAmount &paid);
// The same in whole cents, for sums over many invoices.
PaymentSplitCents SplitPayment(int64_t totalCents, int64_t paidCents);
