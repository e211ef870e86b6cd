#pragma once

#include "core/invoicing/partyreferences.h"
#include "core/records/client.h"
#include "core/datastore/filedamage.h"

#include <optional>
#include <string_view>

// Clients and providers, by their code. Each call reads the file as it is at that moment, so a record another
// hand removed or changed meanwhile is never written over: the call says it found no such code instead. A file
// that cannot be read or written throws EFileError naming it.
class ClientStore
{
public:
    virtual ~ClientStore() = default;

    // What is wrong with the file, every field of every record looked at (the editor shows whole records).
    virtual FileDamage check() = 0;
    // The client with that code (the first record that has it); none when no record has it.
    virtual std::optional<Client> find(std::string_view code) = 0;

    enum class Added { Saved, CodeTaken };
    // Appends a new client unless its code is taken already.
    virtual Added add(const Client &client) = 0;
    // Rewrites the record of client.code, all but its code and creation date; false, writing nothing, when no
    // record has that code now.
    virtual bool update(const Client &client) = 0;
    // Deletes the record with that code; false when none has it now.
    virtual bool remove(std::string_view code) = 0;
    // How many invoices and products still name the code.
    virtual PartyReferences references(std::string_view code) = 0;
};
