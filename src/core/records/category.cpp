/*
 * Turns the records of the category table into Category values and back. Both reading and adding
 * work on the table in memory, and an added category reaches the file only when the table is
 * saved.
 */
#include "core/records/category.h"

#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

CategoryTable::CategoryTable(const std::string &folder)
    : TypedTable(FolderFile(folder, std::string(kCategoriaFile)))
{
}

Category CategoryTable::read(int32_t record) const
{
    return { m_table.text(record, CategoryField::Name) };
}

std::vector<Category> CategoryTable::readAll() const
{
    std::vector<Category> categories;
    categories.reserve(static_cast<size_t>(count()));
    // Records count from 1 up to and including count(): three give 1, 2 and 3, and an empty table
    // gives an empty vector.
    for (int32_t record = 1; record <= count(); ++record)
        categories.push_back(read(record));
    return categories;
}

int32_t CategoryTable::findName(std::string_view name) const
{
    return m_table.find(CategoryField::Name, name);
}

int32_t CategoryTable::append(const Category &category)
{
    const int32_t record = m_table.appendRecord();
    m_table.setText(record, CategoryField::Name, category.name);
    return record;
}
