#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class ClientTable;

// The names the invoice list shows for the buyers' codes: one pass over clientes.txt, clients and providers
// alike, the first record of a code giving its name.
class BuyerNames
{
public:
    // Takes the names from the client table, opened by the caller (who reports what is wrong with it).
    void load(const ClientTable &clients);
    // One client's name; a code met before keeps its first name.
    void add(std::string_view code, std::string_view name) { m_names.try_emplace(std::string(code), name); }
    void clear() { m_names.clear(); }

    // The name of the client with that code, or "---" when no record has it.
    const std::string &nameOf(const std::string &code) const;
    size_t size() const { return m_names.size(); }
    // Calls `visit(code, name)` for every code, in no order.
    template <typename Visit> void forEach(Visit visit) const
    {
        for (const auto &[code, name] : m_names)
            visit(code, name);
    }

private:
    std::unordered_map<std::string, std::string> m_names;
};
