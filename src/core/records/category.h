#pragma once

#include "core/records/typedtable.h"

#include <string>
#include <string_view>
#include <vector>

// categoria.txt: the product categories the product editor offers.
struct Category
{
    std::string name; // PRODUCTO
};

class CategoryTable : public TypedTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit CategoryTable(const std::string &folder = {});

    Category read(int32_t record) const;
    std::vector<Category> readAll() const;
    // The first record holding the name (both trimmed), 0 when none does.
    int32_t findName(std::string_view name) const;
    // Adds the category at the end and returns its record number; not saved yet.
    int32_t append(const Category &category);
};
