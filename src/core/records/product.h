#pragma once

#include "core/records/typedtable.h"

#include <cstdint>
#include <string>
#include <string_view>

// A pixel of the location plan (images/ubi.xpm) marked for a product; 0, 0 is stored for a point not marked.
struct LocationPoint
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const LocationPoint &) const = default;
};

// inventario.txt: one product. Amounts and counts are kept as the stored text, which is what the product
// editor shows and writes back; the switches and the location points as numbers.
struct Product
{
    std::string code; // CODIGO, the key
    std::string description;
    std::string cost;
    std::string markup1; // percent over the cost giving price 1
    std::string markup2;
    std::string price1;
    std::string price2;
    std::string makerCode;
    int32_t type = 0; // 0 a physical product, 1 a service; -1 written when neither is chosen
    bool sellWithoutStock = false;
    std::string stock;
    std::string minimumStock;
    bool warnExpiry = false;
    std::string expiry; // dd-mm-yyyy, or empty
    std::string comment1;
    std::string comment2;
    std::string comment3;
    std::string location; // where the product is kept, in words
    LocationPoint location1;
    LocationPoint location2;
    LocationPoint location3;
    std::string category;
    std::string provider1; // a provider's code in clientes.txt
    std::string provider2;
    std::string provider3;
    std::string picture; // the name of a picture in images/, without its ending
    std::string lastSale; // the date of the last invoice that sold it; written by the invoices only
};

class ProductTable : public TypedTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit ProductTable(const std::string &folder = {});

    Product read(int32_t record) const;
    std::string code(int32_t record) const;
    // The first record holding the code (both trimmed), 0 when none does.
    int32_t findCode(std::string_view code) const;
    // A service is sold but never stocked: it is never low on stock.
    bool isService(int32_t record) const;
    // The same told from the text of the record's PROD_TIPO field.
    static bool IsServiceType(std::string_view typeText);

    // Writes what the product editor changes: every field but the code, the key of a stored product, and the
    // last sale, which only an invoice writes. Nothing is saved yet.
    void write(int32_t record, const Product &product);
    // Adds the product, with its code, as a new record at the end and returns its number; not saved yet.
    int32_t append(const Product &product);

private:
    using IntegerWriter = void (DataTable::*)(int32_t, FieldRef, int32_t);
    void writeIntegers(int32_t record, const Product &product, IntegerWriter put);
};
