/*
 * Divides an invoice total and the amount paid into collected, pending and credit, with one
 * template serving both decimal amounts and whole cents.
 */
#include "core/invoicing/invoicepayment.h"

namespace {

bool below(int64_t a, int64_t b)
{
    return a < b;
}

bool below(const DecimalAmount &a, const DecimalAmount &b)
{
    return a.compare(b) < 0;
}

template <typename Amount> PaymentSplitOf<Amount> split(const Amount &total, const Amount &paid)
{
    // Total 100 and paid 130 give collected 100, pending 0, credit 30.
    if (below(total, paid))
        return { total, Amount {}, paid - total };
    return { paid, total - paid, Amount {} };
}

} // namespace

PaymentSplit SplitPayment(const DecimalAmount &total, const DecimalAmount &paid)
{
    return split(total, paid);
}

PaymentSplitCents SplitPayment(int64_t totalCents, int64_t paidCents)
{
    return split(totalCents, paidCents);
}
