#include "core/invoicing/invoicesave.h"

#include "core/invoicing/invoicestock.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/util/amounts.h"
#include "core/util/strings.h"

#include <algorithm>

namespace {

// The lines of the invoice, each with the cost of its product as it is now, at the end of items.txt in place of
// its earlier lines; where they are when it holds them already (an invoice saved untouched).
void replaceLines(
    InvoiceLineTable &items, const InventoryStock &inventory, const std::string &number, std::vector<InvoiceLine> lines)
{
    for (InvoiceLine &line : lines) {
        line.number = number;
        const int32_t product = inventory.findProduct(line.code);
        line.cost = product ? inventory.cost(product) : std::string();
    }
    const InvoiceLineTable::Run run = items.linesOf(number);
    if (items.runHolds(run, lines))
        return;
    items.dropRun(run);
    for (const InvoiceLine &line : lines)
        items.append(line);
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

    const Invoice &header = invoice.header;
    InvoiceTable invoices(folder);
    invoices.openForWriting();
    if (invoice.isNew) {
        if (invoices.findNumber(header.number) != 0) {
            result.status = InvoiceSaveStatus::NumberExists;
            return result;
        }
        invoices.append(header);
    } else {
        // The record is found by its number, never by a position another save may have moved; an invoice that is
        // gone would leave the lines without their header.
        const int32_t record = invoice.openedNumber.empty() ? 0 : invoices.findNumber(invoice.openedNumber);
        if (record == 0) {
            result.status = InvoiceSaveStatus::RecordMissing;
            return result;
        }
        invoices.write(record, header);
    }

    InventoryStock inventory(folder);
    InvoiceLineTable items(folder);
    items.openForWriting();
    replaceLines(items, inventory, header.number, invoice.lines);

    for (const InvoiceLine &line : invoice.lines) {
        const int32_t product = inventory.findProduct(line.code);
        if (product == 0)
            continue;
        inventory.changeStock(product, -ParseAmount(line.quantity));
        inventory.advanceLastSale(product, header.date);
    }
    if (invoice.givenBack)
        inventory.restoreStoredStocks(*invoice.givenBack);

    FileCommit commit(folder);
    commit.write(std::string(kFacturaFile), invoices.data().lines());
    commit.write(std::string(kItemsFile), items.data().lines());
    commit.write(std::string(kInventarioFile), inventory.data().lines());
    if (!invoice.isNew)
        commit.remove(kOpenModificationName);
    commit.commit();
    return result;
}

bool InvoiceNumberExists(const std::string &folder, const std::string &number)
{
    InvoiceTable invoices(folder);
    invoices.openForWriting();
    return invoices.findNumber(number) != 0;
}

std::string NextInvoiceNumber(const std::string &folder)
{
    InvoiceTable invoices(folder);
    invoices.openForWriting();
    std::string number = std::to_string(invoices.largestNumber() + 1);
    if (number.size() < 8)
        number.insert(0, 8 - number.size(), '0');
    return number;
}

std::vector<InvoiceLine> LoadInvoiceLines(const std::string &folder, const std::string &number)
{
    InvoiceLineTable items(folder);
    items.openForWriting();
    return items.readLinesOf(number);
}

bool DeleteInvoice(const std::string &folder, int32_t recordNumber)
{
    InvoiceTable invoices(folder);
    invoices.openForWriting();
    return DeleteInvoiceRecord(folder, invoices, recordNumber);
}

bool DeleteInvoiceRecord(const std::string &folder, InvoiceTable &invoices, int32_t recordNumber)
{
    if (!invoices.contains(recordNumber))
        return false;
    const std::string number = invoices.read(recordNumber).number;
    invoices.data().dropRecord(recordNumber);

    InvoiceLineTable items(folder);
    items.openForWriting();
    items.dropRun(items.linesOf(number));

    FileCommit commit(folder);
    commit.write(std::string(kFacturaFile), invoices.data().lines());
    commit.write(std::string(kItemsFile), items.data().lines());
    commit.commit();
    return true;
}
