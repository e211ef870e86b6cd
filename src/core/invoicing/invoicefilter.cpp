#include "core/invoicing/invoicefilter.h"

#include "core/records/fields.h"
#include "core/records/invoice.h"

namespace {

DecimalAmount amountOf(const InvoiceTable &invoices, int32_t record, FieldRef field)
{
    return DecimalAmount::Read(invoices.text(record, field));
}

} // namespace

DecimalAmount InvoiceBalance(const InvoiceTable &invoices, int32_t record)
{
    return amountOf(invoices, record, InvoiceField::Total) - amountOf(invoices, record, InvoiceField::Paid);
}

bool InvoicePasses(const InvoiceTable &invoices, int32_t record, const InvoiceFilter &filter)
{
    if (!filter.buyer.empty() && invoices.buyerOf(record) != filter.buyer)
        return false;
    if (filter.from != 0 || filter.to != 0) {
        TDate date = 0;
        if (!TryStrToDate(invoices.text(record, InvoiceField::Date), date) || date == 0)
            return false;
        if ((filter.from != 0 && date < filter.from) || (filter.to != 0 && date > filter.to))
            return false;
    }
    return !filter.onlyWithBalance || InvoiceBalance(invoices, record).compare(DecimalAmount()) > 0;
}

void InvoiceListTotals::add(const InvoiceTable &invoices, int32_t record)
{
    ++count;
    total = total + amountOf(invoices, record, InvoiceField::Total);
    balance = balance + InvoiceBalance(invoices, record);
}
