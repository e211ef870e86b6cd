#pragma once

#include "core/records/typedtable.h"

#include <string>
#include <string_view>

// factura.txt: one invoice's header, its texts as stored (trimmed) and as the editor's header boxes show them.
// Amounts and dates stay text: the editor shows what was stored, and the save stores what the boxes show.
struct Invoice
{
    std::string number; // NRO_FACT: 8 digits
    std::string date; // FECHA_FACT
    std::string sendBy; // ENVIAR_POR
    std::string paymentType; // TIPO_PAGO
    std::string buyer; // COMPRADOR: the client's code; empty for a counter sale
    std::string address1; // DIR1: the buyer's address lines
    std::string address2; // DIR2
    std::string shipTo1; // ENVIADO_A1
    std::string shipTo2; // ENVIADO_A2
    std::string seller; // VENDEDOR
    std::string otherCharges; // OTROS: an amount
    std::string discount; // DESCUENTO: a percentage
    std::string tax; // IMPUESTO: a percentage
    std::string comment1; // COMENTA1
    std::string comment2; // COMENTA2
    std::string comment3; // COMENTA3
    std::string dueDate; // FECHA_VENC
    std::string total; // TOTAL: an amount
    std::string paid; // CAJA_PAGO: an amount
};

class InvoiceTable : public TypedTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit InvoiceTable(const std::string &folder = {});

    // Every field of the record; an empty Invoice when there is no such record.
    Invoice read(int32_t record) const;
    // The first record with this number, 0 when none has it.
    int32_t findNumber(std::string_view number) const;
    // The buyer's code of a record, without reading the rest of it.
    std::string buyerOf(int32_t record) const;
    // The largest number of the file read as an integer (0 when there is none).
    int64_t largestNumber() const;

    // Writes every field but the number into the record: a stored invoice keeps its number as stored.
    void write(int32_t record, const Invoice &invoice);
    // Adds the invoice, number included, at the end; returns its record.
    int32_t append(const Invoice &invoice);
};
