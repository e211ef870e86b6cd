#pragma once

#include <cstdint>
#include <string>

// How many records still name a client or provider code: the invoices whose buyer (COMPRADOR of factura.txt)
// it is and the products that have it among their providers (PROVEEDOR1 to PROVEEDOR3 of inventario.txt).
// Deleting the party leaves those codes in place, so the list window says how many before it asks.
struct PartyReferences
{
    int32_t invoices = 0;
    int32_t products = 0; // a product that names the code in two of its provider fields counts once
};

// One pass over each of the two files of the folder ("" is the working directory), codes compared as the
// table's Find compares them (trimmed, exact). Throws EFileError when a file cannot be read.
PartyReferences CountPartyReferences(const std::string &folder, const std::string &code);

// The line the deletion question shows ("Lo nombran 3 facturas y 2 productos."; ISO 8859-1); empty when
// nothing names the party.
std::string PartyReferencesText(const PartyReferences &references);
