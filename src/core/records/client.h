#pragma once

#include "core/records/typedtable.h"

#include <string>
#include <string_view>
#include <vector>

// clientes.txt: one client or provider per record, its texts as stored (trimmed).
struct Client
{
    std::string code; // CODIGO, unique among the records the editor adds
    std::string name;
    std::string category; // "Cliente" or "Proveedor"
    std::string subcategory;
    std::string address1;
    std::string address2;
    std::string city;
    std::string state;
    std::string zip;
    std::string country;
    std::string contact;
    std::string phone;
    std::string fax;
    std::string taxId;
    std::string email;
    std::string note1;
    std::string note2;
    std::string note3;
    std::string created; // the creation date as stored, DD-MM-AAAA
};

class ClientTable : public TypedTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit ClientTable(const std::string &folder = {});

    Client read(int32_t record) const;
    std::string code(int32_t record) const;
    std::string name(int32_t record) const;
    std::string category(int32_t record) const;
    // The first record with that code, 0 when none has it.
    int32_t findCode(std::string_view code) const;

    // Writes every field of the record but its code and creation date, which only a new record receives.
    void write(int32_t record, const Client &client);
    // Adds the client as a new record at the end and returns its number. Neither writes the file: save() does.
    int32_t append(const Client &client);
};
