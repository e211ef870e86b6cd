/*
 * Serves clients and providers from the data folder, holding nothing between calls but that
 * folder. Each lookup or change builds its own table, opens it and finds the record by code, so a
 * record number never outlives the call that found it.
 */
#include "core/datastore/textstores.h"

namespace {

class TextClientStore final : public ClientStore
{
public:
    explicit TextClientStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    FileDamage check() override
    {
        ClientTable clients = table();
        return OpenAndExamine(clients, m_folder.path());
    }

    std::optional<Client> find(std::string_view code) override
    {
        ClientTable clients = table();
        clients.open();
        const int32_t record = clients.findCode(code);
        // Records are numbered from 1, so 0 stands for "no such code".
        if (record == 0)
            return std::nullopt;
        return clients.read(record);
    }

    Added add(const Client &client) override
    {
        ClientTable clients = table();
        clients.open();
        // Looked up in the table just opened, so a code added since the caller last read is still
        // refused.
        if (clients.findCode(client.code) != 0)
            return Added::CodeTaken;
        clients.append(client);
        clients.save();
        return Added::Saved;
    }

    bool update(const Client &client) override
    {
        ClientTable clients = table();
        clients.open();
        // The client's own code picks the record to write over, so it must be the stored one.
        const int32_t record = clients.findCode(client.code);
        if (record == 0)
            return false;
        clients.write(record, client);
        clients.save();
        return true;
    }

    bool remove(std::string_view code) override
    {
        ClientTable clients = table();
        clients.open();
        const int32_t record = clients.findCode(code);
        // The test for 0 comes first, so the table is never asked to remove a record that was not
        // found.
        return record != 0 && clients.remove(record);
    }

    PartyReferences references(std::string_view code) override
    {
        return CountPartyReferences(m_folder.path(), std::string(code));
    }

private:
    ClientTable table() const { return ClientTable(m_folder.path()); }

    DataFolder m_folder;
};

} // namespace

std::unique_ptr<ClientStore> MakeTextClientStore(const DataFolder &folder)
{
    return std::make_unique<TextClientStore>(folder);
}
