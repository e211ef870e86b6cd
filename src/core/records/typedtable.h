#pragma once

#include "core/records/datatable.h"

#include <cstdint>
#include <span>
#include <string>

// What every typed table (records/*.h) offers over its file, the records aside: reading and writing the file
// whole, its damage, how many records it holds. A typed table holds its DataTable rather than being one, so
// that its callers read and write records only as the typed table words them; code that works on any table
// (a commit of several files, a list's damage check) reaches the DataTable by data().
class TypedTable
{
public:
    // A table of any file, read and written only as a whole (a list over a file): the typed tables pass theirs.
    explicit TypedTable(std::string fileName)
        : m_table(std::move(fileName))
    {
    }
    virtual ~TypedTable() = default;
    TypedTable(const TypedTable &) = delete;
    TypedTable &operator=(const TypedTable &) = delete;

    void open() { m_table.open(); }
    void openForWriting() { m_table.openForWriting(); }
    void save() { m_table.save(); }
    // Removes the record and writes the file at once; false when there is no such record.
    bool remove(int32_t record) { return m_table.remove(record); }

    const std::string &fileName() const { return m_table.fileName(); }
    bool writable() const { return m_table.writable(); }
    int32_t count() const { return m_table.count(); }
    bool contains(int32_t record) const { return m_table.contains(record); }
    TableDamage damage() const { return m_table.damage(); }
    TableDamage damage(std::span<const FieldRef> shown) const { return m_table.damage(shown); }

    DataTable &data() { return m_table; }
    const DataTable &data() const { return m_table; }

protected:
    DataTable m_table;
};
