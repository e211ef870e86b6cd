#pragma once

#include "core/inventory/productrules.h"
#include "core/records/product.h"
#include "core/datastore/filedamage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Products and their categories, products by their code. Every call reads the file afresh; what it found wrong
// with the file goes into `damage` for the window to say. A missing or unreadable file throws EFileError naming
// it; a file whose header is damaged is never written.
class ProductStore
{
public:
    virtual ~ProductStore() = default;

    enum class Change {
        Done,
        NotWritable, // the file's header is damaged: `damage` says so, nothing is written
        KeyExists, // a new product's code, or a new category's name, is taken
        KeyMissing, // no product has the code (removed meanwhile), no category has the name
    };

    // The product with that code, nothing when none has it.
    virtual std::optional<Product> product(std::string_view code, FileDamage &damage) = 0;
    // Adds a product whose code is new.
    virtual Change addProduct(const Product &product, FileDamage &damage) = 0;
    // Writes over the stored product with that code everything the product editor changes (not the code, not
    // the last sale).
    virtual Change replaceProduct(std::string_view code, const Product &product, FileDamage &damage) = 0;
    // Deletes the product with that code and writes the file at once.
    virtual Change removeProduct(std::string_view code, FileDamage &damage) = 0;

    // The categories' names, in file order.
    virtual std::vector<std::string> categoryNames(FileDamage &damage) = 0;
    virtual Change addCategory(std::string_view name, FileDamage &damage) = 0;
    virtual Change deleteCategory(std::string_view name, FileDamage &damage) = 0;

    // The providers a product may name, and every client's name (clientes.txt).
    virtual ProviderDirectory providers(FileDamage &damage) = 0;
};
