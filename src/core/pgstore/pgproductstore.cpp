/*
 * Keeps products, categories and the provider directory in PostgreSQL tables, with at most one
 * statement per call over a shared connection. Keys are trimmed before they are sent, and the
 * number of rows changed tells Done from KeyExists or KeyMissing. Every method clears damage, and
 * a refused statement arrives as EDatabaseError instead.
 */
#include "core/pgstore/pgrecords.h"
#include "core/pgstore/pgstores.h"

namespace {

class DatabaseProductStore final : public ProductStore
{
public:
    explicit DatabaseProductStore(std::shared_ptr<SqlConnection> connection)
        : m_sql(std::move(connection))
    {
    }

    std::optional<Product> product(std::string_view code, FileDamage &damage) override
    {
        damage = {};
        const SqlRows rows = m_sql->run(kProductColumns.select() + " WHERE codigo = $1", { KeyText(code) });
        // A blank code never finds a product, even if a row is stored under ''.
        if (rows.count() == 0 || KeyText(code).empty())
            return std::nullopt;
        return ProductFrom(rows, 0);
    }

    Change addProduct(const Product &product, FileDamage &damage) override
    {
        damage = {};
        // ON CONFLICT turns a taken code into zero changed rows instead of an error, so the check
        // and the insert are one step and two counters cannot both add it.
        const SqlRows added
            = m_sql->run(kProductColumns.insert() + " ON CONFLICT (codigo) DO NOTHING", ProductValues(product));
        return added.changed() == 1 ? Change::Done : Change::KeyExists;
    }

    Change replaceProduct(std::string_view code, const Product &product, FileDamage &damage) override
    {
        damage = {};
        if (KeyText(code).empty())
            return Change::KeyMissing;
        // $1 is the code asked for and serves only to find the row: product.code is not read, so
        // the product keeps its code, and its last-sale date too, since ult_ven is not among these
        // columns.
        const SqlRows replaced
            = m_sql->run(kProductEditColumns.updateByFirst(), ProductEditValues(KeyText(code), product));
        return replaced.changed() == 1 ? Change::Done : Change::KeyMissing;
    }

    Change removeProduct(std::string_view code, FileDamage &damage) override
    {
        damage = {};
        const SqlRows removed = m_sql->run("DELETE FROM inventario WHERE codigo = $1", { KeyText(code) });
        return removed.changed() == 1 ? Change::Done : Change::KeyMissing;
    }

    std::vector<std::string> categoryNames(FileDamage &damage) override
    {
        damage = {};
        const SqlRows rows = m_sql->run("SELECT producto FROM categoria ORDER BY posicion");
        std::vector<std::string> names;
        for (int row = 0; row < rows.count(); ++row)
            names.push_back(rows.text(row, 0));
        return names;
    }

    Change addCategory(std::string_view name, FileDamage &damage) override
    {
        damage = {};
        const SqlRows added = m_sql->run(
            "INSERT INTO categoria (producto) VALUES ($1) ON CONFLICT (producto) DO NOTHING", { KeyText(name) });
        return added.changed() == 1 ? Change::Done : Change::KeyExists;
    }

    Change deleteCategory(std::string_view name, FileDamage &damage) override
    {
        damage = {};
        const SqlRows removed = m_sql->run("DELETE FROM categoria WHERE producto = $1", { KeyText(name) });
        return removed.changed() == 1 ? Change::Done : Change::KeyMissing;
    }

    ProviderDirectory providers(FileDamage &damage) override
    {
        damage = {};
        const SqlRows rows = m_sql->run("SELECT codigo, nombre, categoria FROM clientes ORDER BY posicion");
        ProviderDirectory directory;
        for (int row = 0; row < rows.count(); ++row) {
            std::string code = rows.text(row, 0);
            // Only clients of this exact category count as providers, but names below takes every
            // client, so the code of any client can be turned into a name.
            if (rows.text(row, 2) == "Proveedor")
                directory.providerCodes.push_back(code);
            // code is moved from here, so the push_back above has to come first.
            directory.names.try_emplace(std::move(code), rows.text(row, 1));
        }
        return directory;
    }

private:
    std::shared_ptr<SqlConnection> m_sql;
};

} // namespace

std::unique_ptr<ProductStore> MakeDatabaseProductStore(std::shared_ptr<SqlConnection> connection)
{
    return std::make_unique<DatabaseProductStore>(std::move(connection));
}
