#pragma once

// The invoice save and its stock bookkeeping written plainly, step by step, one text table at a time: each
// table saved at its own step and items.txt rewritten once per deleted line. The core (invoicing/
// invoicesave.h) must leave the data files byte for byte as these do; the tests and the differential fuzz
// target compare the two.

#include "core/invoicing/invoicesave.h"
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "core/util/dates.h"
#include "core/util/strings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace stepbystep {

inline std::string path(const std::string &folder, const char *name)
{
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

// A field as the program reads it: a field the header lacks, or a table without records, reads as empty (0).
inline std::string textOf(const TTXTDB &table, std::string_view name)
{
    return table.current() >= 1 && table.FieldWidth(name) != -1 ? table.GetField(name) : std::string();
}

inline double numberOf(const TTXTDB &table, std::string_view name)
{
    double value = 0;
    return TryParseNumber(textOf(table, name), value) ? value : 0;
}

inline int32_t integerOf(const TTXTDB &table, std::string_view name)
{
    int32_t value = 0;
    return TryParseInteger(textOf(table, name), value) ? value : 0;
}

// A line without code matches no product.
inline bool findProduct(TTXTDB &inventory, std::string_view code)
{
    return code.find_first_not_of(" \t") != std::string_view::npos && inventory.Find("CODIGO", code);
}

// A field that says the value already (the same text; the same number or day however written) keeps its bytes.
inline bool holds(TTXTDB &table, const char *name, std::string_view value)
{
    const std::string stored = textOf(table, name);
    const std::string now(value.substr(std::min(value.find_first_not_of(' '), value.size())));
    double a = 0, b = 0;
    TDate d = 0, e = 0;
    return stored == value
        || (table.FieldType(name) == 'N' && TryParseNumber(stored, a) && TryParseNumber(now, b) && a == b)
        || (table.FieldType(name) == 'D' && !stored.empty() && TryStrToDate(stored, d) && TryStrToDate(now, e)
            && d == e);
}

inline void set(TTXTDB &table, const char *name, std::string_view value)
{
    if (!holds(table, name, value))
        table.SetField(name, value);
}

// Whether items.txt holds these lines already as the number's first and only run.
inline bool runHolds(TTXTDB &items, TTXTDB &inventory, const std::string &number, const std::vector<InvoiceLine> &lines)
{
    if (!items.Find("NRO_FACT", number))
        return false;
    int32_t record = items.current();
    for (const InvoiceLine &line : lines) {
        if (record > items.recordCount())
            return false;
        items.setCurrent(record++);
        const std::string cost = findProduct(inventory, line.code) ? textOf(inventory, "COSTO") : std::string();
        if (textOf(items, "NRO_FACT") != number || !holds(items, "ITEM", line.code) || !holds(items, "DESC", line.desc)
            || !holds(items, "CANTIDAD", line.quantity) || !holds(items, "PRECIO", line.price)
            || !holds(items, "COSTO", cost))
            return false;
    }
    for (; record <= items.recordCount(); ++record) {
        items.setCurrent(record);
        if (textOf(items, "NRO_FACT") == number)
            return false;
    }
    return true;
}

// Deletes the number's first run of lines, saving after each. A deleted last record makes the one before it
// current, which holds another number (the run is the first with this one): the run ends there.
inline void deleteRunOf(TTXTDB &items, const std::string &number)
{
    if (!items.Find("NRO_FACT", number))
        return;
    do
        items.DeleteRecord();
    while (items.recordCount() > 0 && textOf(items, "NRO_FACT") == number);
}

inline std::string newStock(TTXTDB &inventory, double change)
{
    return FormatAmount(FloatToText(numberOf(inventory, "CANT_ALM") + change), 14, 2);
}

inline InvoiceSaveResult save(const std::string &folder, const InvoiceToSave &invoice)
{
    const InvoiceHeader &h = invoice.header;
    InvoiceSaveResult result;
    // An invoice with no product code on any line is refused before any file is read.
    bool hasProduct = false;
    for (const InvoiceLine &line : invoice.lines)
        hasProduct = hasProduct || line.code.find_first_not_of(" \t\r\n") != std::string::npos;
    if (!hasProduct) {
        result.status = InvoiceSaveStatus::NoProduct;
        return result;
    }
    // Stock check on a copy in memory, never saved.
    {
        TTXTDB inventory(path(folder, "inventario.txt"));
        inventory.Open();
        for (const InvoiceLine &line : invoice.lines) {
            if (!findProduct(inventory, line.code))
                continue;
            set(inventory, "CANT_ALM", newStock(inventory, -ParseAmount(line.quantity)));
            if (integerOf(inventory, "FACT_SIN_EX") == 0 && numberOf(inventory, "CANT_ALM") < 0) {
                result.status = InvoiceSaveStatus::NoStock;
                result.shortageCode = line.code;
                result.shortageStock = textOf(inventory, "CANT_ALM");
                return result;
            }
        }
    }
    // Header.
    {
        TTXTDB invoices(path(folder, "factura.txt"));
        invoices.Open();
        if (invoice.isNew) {
            if (invoices.Find("NRO_FACT", h.number)) {
                result.status = InvoiceSaveStatus::NumberExists;
                return result;
            }
            invoices.AddRecord();
            set(invoices, "NRO_FACT", h.number);
        } else {
            if (invoice.openedNumber.empty() || !invoices.Find("NRO_FACT", invoice.openedNumber)) {
                result.status = InvoiceSaveStatus::RecordMissing;
                return result;
            }
        }
        set(invoices, "FECHA_FACT", h.date);
        set(invoices, "ENVIAR_POR", h.sendBy);
        set(invoices, "TIPO_PAGO", h.paymentType);
        set(invoices, "COMPRADOR", h.buyer);
        set(invoices, "DIR1", h.address1);
        set(invoices, "DIR2", h.address2);
        set(invoices, "ENVIADO_A1", h.shipTo1);
        set(invoices, "ENVIADO_A2", h.shipTo2);
        set(invoices, "VENDEDOR", h.seller);
        set(invoices, "OTROS", h.otherCharges);
        set(invoices, "DESCUENTO", h.discount);
        set(invoices, "IMPUESTO", h.tax);
        set(invoices, "COMENTA1", h.comment1);
        set(invoices, "COMENTA2", h.comment2);
        set(invoices, "COMENTA3", h.comment3);
        set(invoices, "FECHA_VENC", h.dueDate);
        set(invoices, "TOTAL", h.total);
        set(invoices, "CAJA_PAGO", h.paid);
        invoices.Save();
    }
    // Lines: the old run deleted record by record, the new lines appended.
    TTXTDB inventory(path(folder, "inventario.txt"));
    inventory.Open();
    {
        TTXTDB items(path(folder, "items.txt"));
        items.Open();
        // Lines saved untouched stay where they are.
        const bool kept = runHolds(items, inventory, h.number, invoice.lines);
        if (!kept)
            deleteRunOf(items, h.number);
        for (const InvoiceLine &line : kept ? std::vector<InvoiceLine>() : invoice.lines) {
            items.AddRecord();
            set(items, "NRO_FACT", h.number);
            set(items, "ITEM", line.code);
            if (findProduct(inventory, line.code))
                set(items, "COSTO", textOf(inventory, "COSTO"));
            set(items, "DESC", line.desc);
            set(items, "CANTIDAD", line.quantity);
            set(items, "PRECIO", line.price);
        }
        items.Save();
    }
    // Stock and date of last sale.
    for (const InvoiceLine &line : invoice.lines) {
        if (!findProduct(inventory, line.code))
            continue;
        set(inventory, "CANT_ALM", newStock(inventory, -ParseAmount(line.quantity)));
        TDate last = 0;
        TDate sold = 0;
        if (!TryStrToDate(textOf(inventory, "ULT_VEN"), last))
            last = 0;
        if (TryStrToDate(h.date, sold) && last < sold)
            set(inventory, "ULT_VEN", h.date);
    }
    inventory.Save();
    return result;
}

inline void changeStock(const std::string &folder, const std::vector<InvoiceLine> &lines, double sign)
{
    TTXTDB inventory(path(folder, "inventario.txt"));
    inventory.Open();
    for (const InvoiceLine &line : lines)
        if (findProduct(inventory, line.code))
            set(inventory, "CANT_ALM", newStock(inventory, sign * ParseAmount(line.quantity)));
    inventory.Save();
}

inline void giveBack(const std::string &folder, const std::vector<InvoiceLine> &lines)
{
    changeStock(folder, lines, +1);
}

inline void takeBack(const std::string &folder, const std::vector<InvoiceLine> &lines)
{
    changeStock(folder, lines, -1);
}

// The stock of each line's product as stored, its bytes as they are (blanks included); empty for a line without a
// product.
inline std::vector<std::string> storedStocks(const std::string &folder, const std::vector<InvoiceLine> &lines)
{
    TTXTDB inventory(path(folder, "inventario.txt"));
    inventory.Open();
    const TTXTDB::FieldPlace place = inventory.PlaceOf("CANT_ALM");
    std::vector<std::string> stocks;
    for (const InvoiceLine &line : lines) {
        std::string bytes;
        if (findProduct(inventory, line.code) && place.width > 0) {
            const std::string_view record = inventory.lines()[static_cast<size_t>(inventory.current())];
            bytes = std::string(record.substr(
                std::min(record.size(), static_cast<size_t>(place.column)), static_cast<size_t>(place.width)));
        }
        stocks.push_back(bytes);
    }
    return stocks;
}

// The take-back of a give-back: a stock that comes back to the value it had gets its stored bytes again.
inline void takeBack(
    const std::string &folder, const std::vector<InvoiceLine> &lines, const std::vector<std::string> &stored)
{
    changeStock(folder, lines, -1);
    TTXTDB inventory(path(folder, "inventario.txt"));
    inventory.Open();
    for (size_t i = 0; i < lines.size() && i < stored.size(); ++i) {
        double value = 0;
        if (findProduct(inventory, lines[i].code) && TryParseNumber(Trimmed(stored[i]), value)
            && numberOf(inventory, "CANT_ALM") == value)
            inventory.SetField("CANT_ALM", stored[i]);
    }
    inventory.Save();
}

inline bool deleteInvoice(const std::string &folder, int32_t recordNumber)
{
    std::string number;
    {
        TTXTDB invoices(path(folder, "factura.txt"));
        invoices.Open();
        if (recordNumber < 1 || recordNumber > invoices.recordCount())
            return false;
        invoices.setCurrent(recordNumber);
        number = textOf(invoices, "NRO_FACT");
        invoices.DeleteRecord();
    }
    TTXTDB items(path(folder, "items.txt"));
    items.Open();
    deleteRunOf(items, number);
    return true;
}

} // namespace stepbystep
