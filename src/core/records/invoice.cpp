/*
 * Moves invoices between table records and Invoice values by walking one list of field and member
 * pairs, so reading and writing cover the same fields. The number stands outside that list: read
 * fetches it on its own, and append alone stores it before handing the rest to write. The record
 * numbers that findNumber and append return are what read, buyerOf and write take. Changes go into
 * the table of the base class, and nothing here calls save.
 */
#include "core/records/invoice.h"

#include "core/records/fields.h"
#include "core/records/textmembers.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

#include <algorithm>
#include <array>

namespace {

// Every field but the number, in the file's order: what reading and writing a record walk.
const std::array<TextMember<Invoice>, 18> kMembers = { {
    { InvoiceField::Date, &Invoice::date },
    { InvoiceField::SendBy, &Invoice::sendBy },
    { InvoiceField::PaymentType, &Invoice::paymentType },
    { InvoiceField::Buyer, &Invoice::buyer },
    { InvoiceField::Address1, &Invoice::address1 },
    { InvoiceField::Address2, &Invoice::address2 },
    { InvoiceField::ShipTo1, &Invoice::shipTo1 },
    { InvoiceField::ShipTo2, &Invoice::shipTo2 },
    { InvoiceField::Seller, &Invoice::seller },
    { InvoiceField::OtherCharges, &Invoice::otherCharges },
    { InvoiceField::Discount, &Invoice::discount },
    { InvoiceField::Tax, &Invoice::tax },
    { InvoiceField::Comment1, &Invoice::comment1 },
    { InvoiceField::Comment2, &Invoice::comment2 },
    { InvoiceField::Comment3, &Invoice::comment3 },
    { InvoiceField::DueDate, &Invoice::dueDate },
    { InvoiceField::Total, &Invoice::total },
    { InvoiceField::Paid, &Invoice::paid },
} };

} // namespace

InvoiceTable::InvoiceTable(const std::string &folder)
    : TypedTable(FolderFile(folder, std::string(kFacturaFile)))
{
}

Invoice InvoiceTable::read(int32_t record) const
{
    Invoice invoice;
    invoice.number = m_table.text(record, InvoiceField::Number);
    ReadTexts(m_table, record, kMembers, invoice);
    return invoice;
}

int32_t InvoiceTable::findNumber(std::string_view number) const
{
    return m_table.find(InvoiceField::Number, number);
}

std::string InvoiceTable::buyerOf(int32_t record) const
{
    return m_table.text(record, InvoiceField::Buyer);
}

int64_t InvoiceTable::largestNumber() const
{
    // Starting at 0 gives an empty file its answer, and a negative number can never win.
    int64_t largest = 0;
    // Records count from 1, since 0 is what a failed search returns. The numbers compare as
    // integers, not as text: 00000009 and 00000012 give 12.
    for (int32_t record = 1; record <= count(); ++record)
        largest = std::max<int64_t>(largest, m_table.integer(record, InvoiceField::Number));
    return largest;
}

void InvoiceTable::write(int32_t record, const Invoice &invoice)
{
    WriteTexts(m_table, record, kMembers, invoice);
}

int32_t InvoiceTable::append(const Invoice &invoice)
{
    const int32_t record = m_table.appendRecord();
    // Set here because write leaves the number out; without this line the new record could not be
    // found by its number.
    m_table.setText(record, InvoiceField::Number, invoice.number);
    write(record, invoice);
    return record;
}
