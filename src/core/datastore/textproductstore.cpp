/*
 * Reads and changes products, categories and the provider directory, each call on a table it opens
 * itself. Every method fills `damage` straight after opening, before any early return, so the
 * caller learns of it whatever the outcome. The changes then follow one order: refuse a file that
 * is not writable, look the key up, change the table.
 */
#include "core/datastore/textstores.h"

#include "core/records/category.h"
#include "core/records/client.h"

namespace {

class TextProductStore final : public ProductStore
{
public:
    explicit TextProductStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    std::optional<Product> product(std::string_view code, FileDamage &damage) override
    {
        ProductTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        // An empty code counts as no product without asking the table, so it cannot match a record
        // whose code is blank.
        const int32_t record = code.empty() ? 0 : table.findCode(code);
        if (record == 0)
            return std::nullopt;
        return table.read(record);
    }

    Change addProduct(const Product &product, FileDamage &damage) override
    {
        ProductTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        // Tested before the code is looked up, so a damaged header gives NotWritable even when the
        // code is also taken.
        if (!table.writable())
            return Change::NotWritable;
        // Record numbers start at 1, so any result but 0 means the code is in use.
        if (table.findCode(product.code))
            return Change::KeyExists;
        table.append(product);
        table.save();
        return Change::Done;
    }

    Change replaceProduct(std::string_view code, const Product &product, FileDamage &damage) override
    {
        ProductTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        if (!table.writable())
            return Change::NotWritable;
        const int32_t record = code.empty() ? 0 : table.findCode(code);
        if (record == 0)
            return Change::KeyMissing;
        // The record is the one found by `code`; the code inside `product` plays no part in
        // choosing it.
        table.write(record, product);
        table.save();
        return Change::Done;
    }

    Change removeProduct(std::string_view code, FileDamage &damage) override
    {
        ProductTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        if (!table.writable())
            return Change::NotWritable;
        const int32_t record = code.empty() ? 0 : table.findCode(code);
        // A removal the table turns down is reported as KeyMissing too, so Done means the table
        // accepted it.
        if (record == 0 || !table.remove(record))
            return Change::KeyMissing;
        return Change::Done;
    }

    std::vector<std::string> categoryNames(FileDamage &damage) override
    {
        CategoryTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        std::vector<std::string> names;
        // The records are not needed after the loop, so their names are moved out instead of
        // copied.
        for (Category &category : table.readAll())
            names.push_back(std::move(category.name));
        return names;
    }

    Change addCategory(std::string_view name, FileDamage &damage) override
    {
        CategoryTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        if (!table.writable())
            return Change::NotWritable;
        // The name is a category's only key, so a second one with the same name could not be told
        // apart by deleteCategory.
        if (table.findName(name))
            return Change::KeyExists;
        table.append({ std::string(name) });
        table.save();
        return Change::Done;
    }

    Change deleteCategory(std::string_view name, FileDamage &damage) override
    {
        CategoryTable table(m_folder.path());
        damage = OpenAndExamine(table, m_folder.path());
        if (!table.writable())
            return Change::NotWritable;
        const int32_t record = table.findName(name);
        if (record == 0 || !table.remove(record))
            return Change::KeyMissing;
        return Change::Done;
    }

    ProviderDirectory providers(FileDamage &damage) override
    {
        ClientTable clients(m_folder.path()); // only the providers' codes and names are read
        damage = OpenAndExamine(clients, m_folder.path());
        ProviderDirectory directory;
        // Needs the table opened above, as it walks through all its records.
        directory.read(clients);
        return directory;
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<ProductStore> MakeTextProductStore(const DataFolder &folder)
{
    return std::make_unique<TextProductStore>(folder);
}
