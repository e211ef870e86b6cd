/*
 * Keeps the clients in a PostgreSQL table behind the ClientStore interface, with one SQL statement
 * for each operation that touches the data. Lookups by code go through KeyText, and changes report
 * success by the number of rows affected. The connection is shared; OpenShopDatabase prepares the
 * schema before handing it out, so it comes before MakeDatabaseClientStore.
 */
#include "core/pgstore/pgrecords.h"
#include "core/pgstore/pgschema.h"
#include "core/pgstore/pgstores.h"

namespace {

class DatabaseClientStore final : public ClientStore
{
public:
    explicit DatabaseClientStore(std::shared_ptr<SqlConnection> connection)
        : m_sql(std::move(connection))
    {
    }

    FileDamage check() override { return {}; }

    std::optional<Client> find(std::string_view code) override
    {
        const SqlRows rows = m_sql->run(kClientColumns.select() + " WHERE codigo = $1", { KeyText(code) });
        if (rows.count() == 0)
            return std::nullopt;
        return ClientFrom(rows, 0);
    }

    Added add(const Client &client) override
    {
        // One statement both tests and inserts, so no other session can take the code in between.
        // A code already there changes 0 rows, which gives CodeTaken.
        const SqlRows added
            = m_sql->run(kClientColumns.insert() + " ON CONFLICT (codigo) DO NOTHING", ClientValues(client));
        return added.changed() == 1 ? Added::Saved : Added::CodeTaken;
    }

    bool update(const Client &client) override
    {
        // False when no row matched; nothing is inserted in that case.
        return m_sql->run(kClientEditColumns.updateByFirst(), ClientEditValues(client)).changed() == 1;
    }

    bool remove(std::string_view code) override
    {
        return m_sql->run("DELETE FROM clientes WHERE codigo = $1", { KeyText(code) }).changed() == 1;
    }

    PartyReferences references(std::string_view code) override
    {
        const std::string wanted = KeyText(code);
        if (wanted.empty())
            return {}; // an invoice without buyer is a counter sale, not one that names a party
        // A product naming the party in two supplier columns counts once, since IN tests the row
        // as a whole.
        const SqlRows counts
            = m_sql->run("SELECT (SELECT count(*) FROM factura WHERE comprador = $1), "
                         "(SELECT count(*) FROM inventario WHERE $1 IN (proveedor1, proveedor2, proveedor3))",
                { wanted });
        return { std::stoi(counts.text(0, 0)), std::stoi(counts.text(0, 1)) };
    }

private:
    std::shared_ptr<SqlConnection> m_sql;
};

} // namespace

std::shared_ptr<SqlConnection> OpenShopDatabase(const std::string &address)
{
    auto connection = std::make_shared<SqlConnection>(address);
    PrepareSchema(*connection);
    return connection;
}

std::unique_ptr<ClientStore> MakeDatabaseClientStore(std::shared_ptr<SqlConnection> connection)
{
    return std::make_unique<DatabaseClientStore>(std::move(connection));
}
