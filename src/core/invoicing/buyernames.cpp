/*
 * Copies codes and names into a hash map, so that a lookup needs no table.
 */
#include "core/invoicing/buyernames.h"

#include "core/records/client.h"

void BuyerNames::load(const ClientTable &clients)
{
    m_names.clear();
    m_names.reserve(static_cast<size_t>(clients.count()));
    for (int32_t record = 1; record <= clients.count(); ++record)
        add(clients.code(record), clients.name(record));
}

const std::string &BuyerNames::nameOf(const std::string &code) const
{
    // Static, since the caller gets a reference that must outlive the call.
    static const std::string missing = "---";
    const auto found = m_names.find(code);
    return found == m_names.end() ? missing : found->second;
}
