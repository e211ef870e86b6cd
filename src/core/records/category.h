#pragma once

#include "core/records/datatable.h"

#include <string>
#include <vector>

// categoria.txt: the product categories the product editor offers.
struct Category
{
    std::string name; // PRODUCTO
};

class CategoryTable : public DataTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit CategoryTable(const std::string &folder = {});

    Category read(int32_t record) const;
    std::vector<Category> readAll() const;
};
