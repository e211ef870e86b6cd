/*
 * Answers a list's field reads by passing the record number and field on to the data of the one
 * table these rows own. Nothing here opens that table, so it must arrive already opened, as
 * ReadListRows hands it over. The product and invoice rows see the same table as its concrete type
 * and leave the marking, filtering and summing to the inventory and invoicing functions.
 */
#include "core/datastore/listrows.h"

#include "core/records/invoice.h"
#include "core/records/product.h"

ListRows::ListRows(std::unique_ptr<TypedTable> table, FileDamage damage)
    : m_table(std::move(table))
    , m_damage(std::move(damage))
{
}

ListRows::~ListRows() = default;

int32_t ListRows::count() const
{
    return m_table->count();
}

std::string ListRows::text(int32_t record, FieldRef field) const
{
    return m_table->data().text(record, field);
}

std::string_view ListRows::view(int32_t record, FieldRef field) const
{
    return m_table->data().view(record, field);
}

ListRows::FieldPlace ListRows::place(FieldRef field) const
{
    return m_table->data().place(field);
}

std::string_view ListRows::view(int32_t record, FieldPlace place) const
{
    return m_table->data().view(record, place);
}

std::string ListRows::shownText(int32_t record, FieldRef field) const
{
    return m_table->data().shownText(record, field);
}

std::string_view ListRows::shownView(int32_t record, FieldRef field) const
{
    return m_table->data().shownView(record, field);
}

int32_t ListRows::integer(int32_t record, FieldRef field) const
{
    return m_table->data().integer(record, field);
}

ProductAlert ProductRows::alertOf(int32_t record, TDate today) const
{
    // The cast is unchecked: these rows must be built over a ProductTable, as the text list store
    // builds them.
    return ProductAlertOf(static_cast<const ProductTable &>(table()), record, today);
}

bool InvoiceRows::passes(int32_t record, const InvoiceFilter &filter) const
{
    return InvoicePasses(static_cast<const InvoiceTable &>(table()), record, filter);
}

std::unique_ptr<InvoiceSums> InvoiceRows::sums() const
{
    return std::make_unique<InvoiceSums>(static_cast<const InvoiceTable &>(table()));
}
