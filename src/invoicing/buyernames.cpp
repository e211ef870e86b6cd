/*
 * Copies the table into a hash map so that lookups read no file; a reference to a stored name
 * lasts only until the next load or clear.
 */
#include "invoicing/buyernames.h"

#include "store/txtdb.h"

bool BuyerNames::load(const std::string &clientsFile)
{
    m_names.clear();
    TTXTDB table(clientsFile);
    const bool clean = table.Open() == 0;
    m_names.reserve(static_cast<size_t>(table.RecordCount));
    for (int32_t record = 1; record <= table.RecordCount; ++record) {
        table.Current = record;
        m_names.try_emplace(table.GetField("CODIGO"), table.GetField("NOMBRE")); // the first record of a code wins
    }
    return clean;
}

const std::string &BuyerNames::nameOf(const std::string &code) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string missing = "---";
    const auto found = m_names.find(code);
    return found == m_names.end() ? missing : found->second;
}
