#pragma once

#include <string>
#include <unordered_map>

// The names the invoice list shows for the buyers' codes: one pass over clientes.txt, clients and providers
// alike, the first record of a code giving its name.
class BuyerNames
{
public:
    // Reads the client table; throws EFileError when it cannot be read. False when its header is damaged
    // (the names it could read are kept; the caller reports it).
    bool load(const std::string &clientsFile);
    void clear() { m_names.clear(); }

    // The name of the client with that code, or "---" when no record has it.
    const std::string &nameOf(const std::string &code) const;
    size_t size() const { return m_names.size(); }

private:
    std::unordered_map<std::string, std::string> m_names;
};
