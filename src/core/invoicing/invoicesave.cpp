#include "core/invoicing/invoicesave.h"

#include "core/invoicing/invoicestock.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/util/amounts.h"
#include "core/util/strings.h"

#include <algorithm>

namespace {

std::string dataFile(const std::string &folder, std::string_view name)
{
    return FolderFile(folder, std::string(name));
}

// The first run of records with this NRO_FACT: [first, first + count) in record numbers; count 0 when none.
struct Run
{
    int32_t first = 0;
    int32_t count = 0;
};

Run firstRun(TTXTDB &items, const std::string &number)
{
    Run run;
    if (!items.Find("NRO_FACT", number))
        return run;
    run.first = items.Current;
    const std::string key = items.GetField("NRO_FACT");
    while (run.first + run.count <= items.RecordCount) {
        items.Current = run.first + run.count;
        if (items.GetField("NRO_FACT") != key)
            break;
        ++run.count;
    }
    return run;
}

// Removes the run in memory, in one move of the records after it.
void eraseRun(TTXTDB &items, const Run &run)
{
    if (run.count == 0)
        return;
    items.Lines.erase(static_cast<size_t>(run.first), static_cast<size_t>(run.count));
    items.RecordCount -= run.count;
    items.Current = run.first;
}

void setHeaderFields(TTXTDB &invoices, const InvoiceHeader &header)
{
    invoices.SetField("FECHA_FACT", header.date);
    invoices.SetField("ENVIAR_POR", header.sendBy);
    invoices.SetField("TIPO_PAGO", header.paymentType);
    invoices.SetField("COMPRADOR", header.buyer);
    invoices.SetField("DIR1", header.address1);
    invoices.SetField("DIR2", header.address2);
    invoices.SetField("ENVIADO_A1", header.shipTo1);
    invoices.SetField("ENVIADO_A2", header.shipTo2);
    invoices.SetField("VENDEDOR", header.seller);
    invoices.SetField("OTROS", header.otherCharges);
    invoices.SetField("DESCUENTO", header.discount);
    invoices.SetField("IMPUESTO", header.tax);
    invoices.SetField("COMENTA1", header.comment1);
    invoices.SetField("COMENTA2", header.comment2);
    invoices.SetField("COMENTA3", header.comment3);
    invoices.SetField("FECHA_VENC", header.dueDate);
    invoices.SetField("TOTAL", header.total);
    invoices.SetField("CAJA_PAGO", header.paid);
}

void appendLines(TTXTDB &items, TTXTDB &inventory, const std::string &number, const std::vector<InvoiceLine> &lines)
{
    for (const InvoiceLine &line : lines) {
        items.AddRecord();
        items.SetField("NRO_FACT", number);
        items.SetField("ITEM", line.code);
        if (FindProduct(inventory, line.code))
            items.SetField("COSTO", inventory.GetField("COSTO"));
        items.SetField("DESC", line.desc);
        items.SetField("CANTIDAD", line.quantity);
        items.SetField("PRECIO", line.price);
    }
}

} // namespace

bool InvoiceHasProduct(const std::vector<InvoiceLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const InvoiceLine &line) { return !Trimmed(line.code).empty(); });
}

InvoiceSaveResult SaveInvoice(const std::string &folder, const InvoiceToSave &invoice)
{
    // First of the save's own checks: it needs no file, and an invoice without a product has no stock to
    // check and no reason to keep its number.
    if (!InvoiceHasProduct(invoice.lines))
        return { InvoiceSaveStatus::NoProduct, {}, {} };
    InvoiceSaveResult result = CheckInvoiceStock(folder, invoice.lines);
    if (result.status != InvoiceSaveStatus::Saved)
        return result;

    const InvoiceHeader &header = invoice.header;
    TTXTDB invoices(dataFile(folder, kFacturaFile));
    OpenDataTable(invoices);
    if (invoice.isNew) {
        if (invoices.Find("NRO_FACT", header.number)) {
            result.status = InvoiceSaveStatus::NumberExists;
            return result;
        }
        invoices.AddRecord();
        invoices.SetField("NRO_FACT", header.number);
    } else {
        // A record that is gone would leave the lines without their header.
        if (invoice.tag < 1 || invoice.tag > invoices.RecordCount) {
            result.status = InvoiceSaveStatus::RecordMissing;
            return result;
        }
        invoices.Current = invoice.tag;
    }
    setHeaderFields(invoices, header);

    TTXTDB inventory(dataFile(folder, kInventarioFile));
    OpenDataTable(inventory);
    TTXTDB items(dataFile(folder, kItemsFile));
    OpenDataTable(items);
    eraseRun(items, firstRun(items, header.number));
    appendLines(items, inventory, header.number, invoice.lines);

    for (const InvoiceLine &line : invoice.lines) {
        if (!FindProduct(inventory, line.code))
            continue;
        ChangeStock(inventory, -ParseAmount(line.quantity));
        AdvanceLastSale(inventory, header.date);
    }

    FileCommit commit(folder);
    commit.write(std::string(kFacturaFile), invoices.Lines);
    commit.write(std::string(kItemsFile), items.Lines);
    commit.write(std::string(kInventarioFile), inventory.Lines);
    if (!invoice.isNew)
        commit.remove(kOpenModificationName);
    commit.commit();
    return result;
}

bool InvoiceNumberExists(const std::string &folder, const std::string &number)
{
    TTXTDB invoices(dataFile(folder, kFacturaFile));
    OpenDataTable(invoices);
    return invoices.Find("NRO_FACT", number);
}

std::string NextInvoiceNumber(const std::string &folder)
{
    TTXTDB invoices(dataFile(folder, kFacturaFile));
    OpenDataTable(invoices);
    int64_t largest = 0;
    for (int32_t record = 1; record <= invoices.RecordCount; ++record) {
        invoices.Current = record;
        largest = std::max<int64_t>(largest, invoices.GetFieldInt("NRO_FACT"));
    }
    std::string number = std::to_string(largest + 1);
    if (number.size() < 8)
        number.insert(0, 8 - number.size(), '0');
    return number;
}

std::vector<InvoiceLine> LoadInvoiceLines(const std::string &folder, const std::string &number)
{
    TTXTDB items(dataFile(folder, kItemsFile));
    OpenDataTable(items);
    const Run run = firstRun(items, number);
    std::vector<InvoiceLine> lines;
    lines.reserve(static_cast<size_t>(run.count));
    for (int32_t record = run.first; record < run.first + run.count; ++record) {
        items.Current = record;
        lines.push_back(
            { items.GetField("ITEM"), items.GetField("DESC"), items.GetField("CANTIDAD"), items.GetField("PRECIO") });
    }
    return lines;
}

bool DeleteInvoice(const std::string &folder, int32_t recordNumber)
{
    TTXTDB invoices(dataFile(folder, kFacturaFile));
    OpenDataTable(invoices);
    if (recordNumber < 1 || recordNumber > invoices.RecordCount)
        return false;
    invoices.Current = recordNumber;
    const std::string number = invoices.GetField("NRO_FACT");
    invoices.Lines.erase(static_cast<size_t>(recordNumber));
    invoices.RecordCount -= 1;

    TTXTDB items(dataFile(folder, kItemsFile));
    OpenDataTable(items);
    eraseRun(items, firstRun(items, number));

    FileCommit commit(folder);
    commit.write(std::string(kFacturaFile), invoices.Lines);
    commit.write(std::string(kItemsFile), items.Lines);
    commit.commit();
    return true;
}
