#include "core/invoicing/buyernames.h"

#include "core/store/txtdb.h"

void BuyerNames::load(TTXTDB &table)
{
    m_names.clear();
    m_names.reserve(static_cast<size_t>(table.RecordCount));
    for (int32_t record = 1; record <= table.RecordCount; ++record) {
        table.Current = record;
        m_names.try_emplace(table.GetField("CODIGO"), table.GetField("NOMBRE")); // the first record of a code wins
    }
}

const std::string &BuyerNames::nameOf(const std::string &code) const
{
    static const std::string missing = "---";
    const auto found = m_names.find(code);
    return found == m_names.end() ? missing : found->second;
}
