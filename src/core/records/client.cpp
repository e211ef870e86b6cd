/*
 * Moves clients between the records of the client table and Client values. One list pairs each
 * editable field with its member, and both read() and write() go through it, so a row added there
 * is read and written alike. The code and the creation date stay out of that list: read() fetches
 * them on their own and append() alone stores them.
 */
#include "core/records/client.h"

#include "core/records/fields.h"
#include "core/records/textmembers.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

namespace {

// The fields every write of a record changes, with the member that holds each.
const TextMember<Client> kWrittenFields[] = {
    { ClientField::Name, &Client::name },
    { ClientField::Category, &Client::category },
    { ClientField::Subcategory, &Client::subcategory },
    { ClientField::Address1, &Client::address1 },
    { ClientField::Address2, &Client::address2 },
    { ClientField::City, &Client::city },
    { ClientField::State, &Client::state },
    { ClientField::Zip, &Client::zip },
    { ClientField::Country, &Client::country },
    { ClientField::Contact, &Client::contact },
    { ClientField::Phone, &Client::phone },
    { ClientField::Fax, &Client::fax },
    { ClientField::TaxId, &Client::taxId },
    { ClientField::Email, &Client::email },
    { ClientField::Note1, &Client::note1 },
    { ClientField::Note2, &Client::note2 },
    { ClientField::Note3, &Client::note3 },
};

} // namespace

ClientTable::ClientTable(const std::string &folder)
    : TypedTable(FolderFile(folder, std::string(kClientesFile)))
{
}

Client ClientTable::read(int32_t record) const
{
    Client client;
    client.code = code(record);
    ReadTexts(m_table, record, kWrittenFields, client);
    client.created = m_table.text(record, ClientField::Created);
    return client;
}

std::string ClientTable::code(int32_t record) const
{
    return m_table.text(record, ClientField::Code);
}

std::string ClientTable::name(int32_t record) const
{
    return m_table.text(record, ClientField::Name);
}

std::string ClientTable::category(int32_t record) const
{
    return m_table.text(record, ClientField::Category);
}

int32_t ClientTable::findCode(std::string_view code) const
{
    return m_table.find(ClientField::Code, code);
}

void ClientTable::write(int32_t record, const Client &client)
{
    WriteTexts(m_table, record, kWrittenFields, client);
}

int32_t ClientTable::append(const Client &client)
{
    const int32_t record = m_table.appendRecord();
    // The code is stored here because write() leaves it out; without this line findCode() could
    // not find the new record.
    m_table.setText(record, ClientField::Code, client.code);
    write(record, client);
    // The date is outside write() too, so a later edit of this client keeps the one set here.
    m_table.setText(record, ClientField::Created, client.created);
    return record;
}
