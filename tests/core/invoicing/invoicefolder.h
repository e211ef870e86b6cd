/*
 * Builds throwaway data folders and invoice inputs for the tests of saving, deleting and stock.
 * writeTable takes the header line from the shipped data file and adds records through TTXTDB, so
 * field names and widths are the real ones; InvoiceFolder uses it to write three tables into a
 * temporary folder. Its readers go back to the files on each call, so they show what an operation
 * really wrote. line, newInvoice and modification make the values handed to SaveInvoice.
 */
#pragma once

// A small data folder for the invoice tests: the shipped header lines, and records given as field lists.

#include "core/invoicing/invoicesave.h"
#include "core/store/storetestutil.h"
#include "core/store/txtdb.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

inline void writeTable(const std::string &folder, const std::string &name, const std::vector<Fields> &records)
{
    const std::vector<std::string> shipped = linesByHand(ReadWholeFile(std::string(ZELTRAV_DATA_DIR) + "/" + name));
    // Writes the header alone first, dropping the shipped records. at(0) throws if the shipped
    // file gave no line, so a wrong data folder stops the test here.
    writeBytes(folder + "/" + name, shipped.at(0) + "\n");
    TTXTDB table(folder + "/" + name);
    table.Open();
    for (const Fields &record : records) {
        table.AddRecord();
        for (const auto &[field, value] : record)
            table.SetField(field, value);
    }
    table.Save();
}

struct Product
{
    // Not explicit, so a braced list such as { "A", "10.00" } converts to a Product and the later
    // values can be left out. Inside the initialisers the names in parentheses are the parameters,
    // not the members.
    Product(std::string code, std::string stock, int sellWithoutStock = 0, std::string cost = "10.00",
        std::string lastSale = {})
        : code(std::move(code))
        , stock(std::move(stock))
        , sellWithoutStock(sellWithoutStock)
        , cost(std::move(cost))
        , lastSale(std::move(lastSale))
    {
    }

    std::string code;
    std::string stock;
    // Written to FACT_SIN_EX: 1 lets a sale take the stock below zero, 0 makes the save refuse it.
    int sellWithoutStock;
    std::string cost;
    std::string lastSale;
};

struct StoredLine
{
    std::string number;
    std::string code;
    std::string quantity;
    // A fourth value in the braces replaces it. Unlike line() below, nothing here is padded: the
    // texts go to the table as given.
    std::string price = "5.00";
};

inline Fields productFields(const Product &p)
{
    return { { "CODIGO", p.code }, { "DESC", "Producto " + p.code }, { "COSTO", p.cost }, { "PRECIO1", "12.50" },
        { "FACT_SIN_EX", std::to_string(p.sellWithoutStock) }, { "CANT_ALM", p.stock }, { "CANT_MINI", "1.00" },
        { "ULT_VEN", p.lastSale } };
}

// A folder holding the three invoice tables: products, invoice numbers (dated 01-02-2024, buyer C-001) and
// stored lines in the order given.
class InvoiceFolder
{
public:
    // m_dir is a member and so exists before this body runs, which is what lets path() be used
    // here. An empty list still produces its table, with the header only.
    InvoiceFolder(const std::vector<Product> &products, const std::vector<std::string> &numbers,
        const std::vector<StoredLine> &lines)
    {
        std::vector<Fields> productRecords;
        for (const Product &p : products)
            productRecords.push_back(productFields(p));
        writeTable(path(), "inventario.txt", productRecords);
        std::vector<Fields> invoiceRecords;
        // The seller is not filled in, so a VENDEDOR that is not empty later shows that a save
        // wrote that record.
        for (const std::string &number : numbers)
            invoiceRecords.push_back({ { "NRO_FACT", number }, { "FECHA_FACT", "01-02-2024" }, { "COMPRADOR", "C-001" },
                { "TOTAL", "100.00" }, { "CAJA_PAGO", "100.00" } });
        writeTable(path(), "factura.txt", invoiceRecords);
        std::vector<Fields> lineRecords;
        // The cost is 10.00 whatever the product's own cost is.
        for (const StoredLine &line : lines)
            lineRecords.push_back(
                { { "NRO_FACT", line.number }, { "ITEM", line.code }, { "DESC", "Producto " + line.code },
                    { "CANTIDAD", line.quantity }, { "PRECIO", line.price }, { "COSTO", "10.00" } });
        writeTable(path(), "items.txt", lineRecords);
    }

    std::string path() const { return m_dir.path().string(); }
    std::string file(const std::string &name) const { return m_dir.file(name); }
    std::string bytes(const std::string &name) const { return ReadWholeFile(file(name)); }
    const TempDir &dir() const { return m_dir; }

    // The three tables' bytes, to compare states.
    std::vector<std::string> state() const
    {
        // The order is invoices, lines, products; tests index into it.
        return { bytes("factura.txt"), bytes("items.txt"), bytes("inventario.txt") };
    }

    // A field of the record whose key field holds key.
    std::string field(
        const std::string &table, const std::string &key, const std::string &value, const std::string &name) const
    {
        TTXTDB t(file(table));
        t.Open();
        if (!t.Find(key, value))
            return "<none>";
        return t.GetField(name);
    }
    std::string stock(const std::string &code) const { return field("inventario.txt", "CODIGO", code, "CANT_ALM"); }

    // The NRO_FACT of every record of items.txt, in file order.
    std::vector<std::string> itemNumbers() const
    {
        TTXTDB t(file("items.txt"));
        t.Open();
        std::vector<std::string> numbers;
        // Records count from 1.
        for (int32_t record = 1; record <= t.recordCount(); ++record) {
            t.setCurrent(record);
            numbers.push_back(t.GetField("NRO_FACT"));
        }
        return numbers;
    }

    // A copy of this folder's three tables in another folder.
    void copyTo(const std::string &folder) const
    {
        for (const char *name : { "factura.txt", "items.txt", "inventario.txt" })
            writeBytes(folder + "/" + name, bytes(name));
    }

private:
    TempDir m_dir;
};

inline InvoiceLine line(
    const std::string &code, const std::string &quantity, const std::string &price = "            12.50")
{
    std::string q = quantity;
    // Pads to the 9 characters of a quantity cell; the test keeps the subtraction from wrapping,
    // and a longer text stays uncut.
    if (q.size() < 9)
        q.insert(0, 9 - q.size(), ' ');
    return { code, code.empty() ? "Flete" : "Producto " + code, q, price };
}

inline InvoiceToSave newInvoice(
    const std::string &number, std::vector<InvoiceLine> lines, const std::string &date = "15-03-2024")
{
    // The amounts in the header are fixed and not worked out from the lines, so they need not
    // agree with them.
    InvoiceToSave invoice;
    invoice.isNew = true;
    invoice.header.number = number;
    invoice.header.date = date;
    invoice.header.sendBy = "Camioneta";
    invoice.header.paymentType = "Efectivo";
    invoice.header.buyer = "C-001";
    invoice.header.address1 = "Calle Hidalgo 12, Quer\xE9taro";
    invoice.header.address2 = "Tel.: 555 Fax: ";
    invoice.header.shipTo1 = "Bodega";
    invoice.header.seller = "LGM";
    invoice.header.otherCharges = "0.00";
    invoice.header.discount = "0.00";
    invoice.header.tax = "16.00";
    invoice.header.dueDate = date;
    invoice.header.total = "42.40";
    invoice.header.paid = "42.40";
    invoice.lines = std::move(lines);
    return invoice;
}

// A modification of the stored invoice `number`, opened on that number.
inline InvoiceToSave modification(
    const std::string &number, std::vector<InvoiceLine> lines, const std::string &date = "15-03-2024")
{
    InvoiceToSave invoice = newInvoice(number, std::move(lines), date);
    invoice.isNew = false;
    // The stored record is looked up by this number, apart from header.number, so a test can make
    // the two differ.
    invoice.openedNumber = number;
    return invoice;
}
