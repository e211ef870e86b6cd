#pragma once

// The invoice save and its stock bookkeeping written plainly, step by step, one text table at a time: each
// table saved at its own step and items.txt rewritten once per deleted line. The core (invoicing/
// invoicesave.h) must leave the data files byte for byte as these do; the tests and the differential fuzz
// target compare the two.

#include "core/invoicing/invoicesave.h"
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "core/util/dates.h"

#include <string>
#include <string_view>
#include <vector>

namespace stepbystep {

inline std::string path(const std::string &folder, const char *name)
{
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

// A line without code matches no product.
inline bool findProduct(TTXTDB &inventory, std::string_view code)
{
    return code.find_first_not_of(" \t") != std::string_view::npos && inventory.Find("CODIGO", code);
}

inline std::string newStock(TTXTDB &inventory, double change)
{
    return FormatAmount(FloatToText(inventory.GetFieldFloat("CANT_ALM") + change), 14, 2);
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
            inventory.SetField("CANT_ALM", newStock(inventory, -ParseAmount(line.quantity)));
            if (inventory.GetFieldInt("FACT_SIN_EX") == 0 && inventory.GetFieldFloat("CANT_ALM") < 0) {
                result.status = InvoiceSaveStatus::NoStock;
                result.shortageCode = line.code;
                result.shortageStock = inventory.GetField("CANT_ALM");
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
            invoices.SetField("NRO_FACT", h.number);
        } else {
            if (invoice.tag < 1 || invoice.tag > invoices.RecordCount) {
                result.status = InvoiceSaveStatus::RecordMissing;
                return result;
            }
            invoices.Current = invoice.tag;
        }
        invoices.SetField("FECHA_FACT", h.date);
        invoices.SetField("ENVIAR_POR", h.sendBy);
        invoices.SetField("TIPO_PAGO", h.paymentType);
        invoices.SetField("COMPRADOR", h.buyer);
        invoices.SetField("DIR1", h.address1);
        invoices.SetField("DIR2", h.address2);
        invoices.SetField("ENVIADO_A1", h.shipTo1);
        invoices.SetField("ENVIADO_A2", h.shipTo2);
        invoices.SetField("VENDEDOR", h.seller);
        invoices.SetField("OTROS", h.otherCharges);
        invoices.SetField("DESCUENTO", h.discount);
        invoices.SetField("IMPUESTO", h.tax);
        invoices.SetField("COMENTA1", h.comment1);
        invoices.SetField("COMENTA2", h.comment2);
        invoices.SetField("COMENTA3", h.comment3);
        invoices.SetField("FECHA_VENC", h.dueDate);
        invoices.SetField("TOTAL", h.total);
        invoices.SetField("CAJA_PAGO", h.paid);
        invoices.Save();
    }
    // Lines: the old run deleted record by record, the new lines appended.
    TTXTDB inventory(path(folder, "inventario.txt"));
    inventory.Open();
    {
        TTXTDB items(path(folder, "items.txt"));
        items.Open();
        if (items.Find("NRO_FACT", h.number)) {
            do
                items.DeleteRecord();
            while (items.Current <= items.RecordCount && items.GetField("NRO_FACT") == h.number);
        }
        for (const InvoiceLine &line : invoice.lines) {
            items.AddRecord();
            items.SetField("NRO_FACT", h.number);
            items.SetField("ITEM", line.code);
            if (findProduct(inventory, line.code))
                items.SetField("COSTO", inventory.GetField("COSTO"));
            items.SetField("DESC", line.desc);
            items.SetField("CANTIDAD", line.quantity);
            items.SetField("PRECIO", line.price);
        }
        items.Save();
    }
    // Stock and date of last sale.
    for (const InvoiceLine &line : invoice.lines) {
        if (!findProduct(inventory, line.code))
            continue;
        inventory.SetField("CANT_ALM", newStock(inventory, -ParseAmount(line.quantity)));
        TDate last = 0;
        TDate sold = 0;
        if (!TryStrToDate(inventory.GetField("ULT_VEN"), last))
            last = 0;
        if (TryStrToDate(h.date, sold) && last < sold)
            inventory.SetField("ULT_VEN", h.date);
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
            inventory.SetField("CANT_ALM", newStock(inventory, sign * ParseAmount(line.quantity)));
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

inline bool deleteInvoice(const std::string &folder, int32_t recordNumber)
{
    std::string number;
    {
        TTXTDB invoices(path(folder, "factura.txt"));
        invoices.Open();
        invoices.Current = recordNumber;
        number = invoices.GetField("NRO_FACT");
        if (!invoices.DeleteRecord())
            return false;
    }
    TTXTDB items(path(folder, "items.txt"));
    items.Open();
    if (items.Find("NRO_FACT", number)) {
        do
            items.DeleteRecord();
        while (items.Current <= items.RecordCount && items.GetField("NRO_FACT") == number);
    }
    return true;
}

} // namespace stepbystep
