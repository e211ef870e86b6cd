#pragma once

#include "core/datastore/filedamage.h"
#include "core/inventory/productalerts.h"
#include "core/invoicing/invoicefilter.h"
#include "core/records/datatable.h"
#include "core/records/typedtable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The rows of a list as the store read them: every record, numbered from 1 in stored order, its fields read by
// name. The bytes are kept as read and a field's text is found only when asked for, so a list of ten years
// costs the reading of its bytes and no more. Texts are ISO 8859-1.
class ListRows
{
public:
    // Where a field stands, looked up once, for reading it in every record.
    using FieldPlace = DataTable::FieldPlace;

    ListRows(std::unique_ptr<TypedTable> table, FileDamage damage);
    virtual ~ListRows();
    ListRows(const ListRows &) = delete;
    ListRows &operator=(const ListRows &) = delete;

    int32_t count() const;
    // What reading found wrong with the fields the list shows, for the window to say.
    const FileDamage &damage() const { return m_damage; }

    std::string text(int32_t record, FieldRef field) const; // trimmed
    std::string_view view(int32_t record, FieldRef field) const;
    FieldPlace place(FieldRef field) const;
    std::string_view view(int32_t record, FieldPlace place) const;
    // As a list shows it: a number field that does not read shows "0", what the program reads from it.
    std::string shownText(int32_t record, FieldRef field) const;
    std::string_view shownView(int32_t record, FieldRef field) const;
    int32_t integer(int32_t record, FieldRef field) const;

protected:
    const TypedTable &table() const { return *m_table; }

private:
    std::unique_ptr<TypedTable> m_table;
    FileDamage m_damage;
};

// The inventory list's rows, which know why a product is marked.
class ProductRows : public ListRows
{
public:
    using ListRows::ListRows;
    ProductAlert alertOf(int32_t record, TDate today) const;
};

// The invoice list's rows, which know which invoices a filter shows and what the shown ones add up to.
class InvoiceRows : public ListRows
{
public:
    using ListRows::ListRows;
    bool passes(int32_t record, const InvoiceFilter &filter) const;
    std::unique_ptr<InvoiceSums> sums() const;
};

// Reads the whole table of the folder whose path is `folderPath` as a list's rows, looking at the fields `shown`
// for damage (every field when none are given). A missing or unreadable file throws EFileError naming it.
template <typename Rows = ListRows>
std::unique_ptr<Rows> ReadListRows(
    std::unique_ptr<TypedTable> table, std::span<const FieldRef> shown, const std::string &folderPath)
{
    table->open();
    const TableDamage damage = shown.empty() ? table->damage() : table->damage(shown);
    FileDamage found = DamageOf(*table, damage, folderPath);
    return std::make_unique<Rows>(std::move(table), std::move(found));
}
