/*
 * Decides which invoices the list shows and adds up their amounts in exact decimals. InvoicePasses
 * tests one record against the filter. Sums come by two ways: InvoiceListTotals::add reads the
 * table at each call, while InvoiceSums reads it once when built and then answers from its own
 * copy, so it has to be built again after the table changes. Record numbers start at 1.
 */
#include "core/invoicing/invoicefilter.h"

#include "core/records/fields.h"
#include "core/records/invoice.h"

#include <cstdlib>

namespace {

DecimalAmount amountOf(const InvoiceTable &invoices, int32_t record, FieldRef field)
{
    return DecimalAmount::Read(invoices.data().view(record, field));
}

} // namespace

DecimalAmount InvoiceBalance(const InvoiceTable &invoices, int32_t record)
{
    return amountOf(invoices, record, InvoiceField::Total) - amountOf(invoices, record, InvoiceField::Paid);
}

PaymentSplit InvoicePaymentSplit(const InvoiceTable &invoices, int32_t record)
{
    return SplitPayment(
        amountOf(invoices, record, InvoiceField::Total), amountOf(invoices, record, InvoiceField::Paid));
}

bool InvoicePasses(const InvoiceTable &invoices, int32_t record, const InvoiceFilter &filter)
{
    if (filter.unreadableDay)
        return false;
    if (!filter.buyer.empty() && invoices.data().view(record, InvoiceField::Buyer) != filter.buyer)
        return false;
    // The date is read only when a day is set, so without a period an invoice with an unreadable
    // date can still be shown. Both days belong to the period.
    if (filter.from != 0 || filter.to != 0) {
        TDate date = 0;
        if (!TryStrToDate(invoices.data().view(record, InvoiceField::Date), date) || date == 0)
            return false;
        if ((filter.from != 0 && date < filter.from) || (filter.to != 0 && date > filter.to))
            return false;
    }
    // Strictly above zero: of a total of 100.00, a payment of 99.99 is shown, one of 100.00 or
    // 120.00 is not.
    return !filter.onlyWithBalance || InvoiceBalance(invoices, record).compare(DecimalAmount()) > 0;
}

InvoiceSums::InvoiceSums(const InvoiceTable &invoices)
{
    const int32_t count = invoices.count();
    m_amounts.resize(static_cast<size_t>(count));
    const DataTable::FieldPlace totalPlace = invoices.data().place(InvoiceField::Total);
    const DataTable::FieldPlace paidPlace = invoices.data().place(InvoiceField::Paid);
    for (int32_t record = 1; record <= count; ++record) {
        Amounts &amounts = m_amounts[static_cast<size_t>(record - 1)];
        const std::string_view total = invoices.data().view(record, totalPlace);
        const std::string_view paid = invoices.data().view(record, paidPlace);
        int64_t paidCents = 0;
        // An empty field reads as zero, as Read has it.
        const bool plain = (total.empty() || DecimalAmount::ReadCents(total, amounts.totalCents))
            && (paid.empty() || DecimalAmount::ReadCents(paid, paidCents));
        // Cents summed over a million invoices of this size still fit.
        constexpr int64_t kLargestPlainCents = 1'000'000'000'000;
        // The limit is 10^12 cents; a million such totals make 10^18, below the int64_t maximum of
        // about 9.2 x 10^18. A larger amount takes the exact path below.
        if (plain && std::abs(amounts.totalCents) <= kLargestPlainCents && std::abs(paidCents) <= kLargestPlainCents) {
            amounts.split = SplitPayment(amounts.totalCents, paidCents);
            continue;
        }
        // Discards whatever the cents attempt left. The index is taken before emplace_back, when
        // the size of m_odd is still the place the new entry will get.
        amounts = { 0, {}, static_cast<int32_t>(m_odd.size()) };
        m_odd.emplace_back(amountOf(invoices, record, InvoiceField::Total), InvoicePaymentSplit(invoices, record));
    }
}

InvoiceListTotals InvoiceSums::of(std::span<const int32_t> records) const
{
    InvoiceListTotals totals;
    int64_t totalCents = 0, pendingCents = 0, creditCents = 0;
    for (int32_t record : records) {
        // Record 0 gives -1, which as size_t is huge, so the one test below skips it along with
        // numbers past the end, before they are counted.
        const auto at = static_cast<size_t>(record - 1);
        if (at >= m_amounts.size())
            continue;
        const Amounts &amounts = m_amounts[at];
        ++totals.count;
        if (amounts.odd < 0) {
            totalCents += amounts.totalCents;
            pendingCents += amounts.split.pending;
            creditCents += amounts.split.credit;
            continue;
        }
        const auto &[total, split] = m_odd[static_cast<size_t>(amounts.odd)];
        totals.addAmounts(total, split);
    }
    // The whole cents join the decimals once, at the end; addAmounts leaves the count alone, as
    // the loop has done it.
    totals.addAmounts(DecimalAmount::FromCents(totalCents),
        { {}, DecimalAmount::FromCents(pendingCents), DecimalAmount::FromCents(creditCents) });
    return totals;
}

void InvoiceListTotals::add(const InvoiceTable &invoices, int32_t record)
{
    ++count;
    addAmounts(amountOf(invoices, record, InvoiceField::Total), InvoicePaymentSplit(invoices, record));
}

void InvoiceListTotals::addAmounts(const DecimalAmount &invoiceTotal, const PaymentSplit &split)
{
    total = total + invoiceTotal;
    // Pending and credit are summed apart so that one overpayment does not hide another's debt:
    // totals 100 and 50 with 60 and 70 paid give 40 pending and 20 credit, not 20 pending.
    pending = pending + split.pending;
    credit = credit + split.credit;
}
