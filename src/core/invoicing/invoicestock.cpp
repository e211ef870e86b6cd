/*
 * Keeps the stock in inventario.txt in step with the invoices: it checks lines for shortages,
 * returns an opened invoice's quantities to stock and takes them out again. The work is done in
 * memory through InventoryStock, and what has to last is written with a single FileCommit.
 * GiveBackStock leaves a record in the folder together with the raised stock, and TakeBackStock
 * removes it, so a record found there stands for quantities still given back. RecoverDataFolder
 * settles a pending commit before it looks for that record, because the commit may be the one that
 * writes or removes it.
 */
#include "core/invoicing/invoicestock.h"

#include "core/invoicing/invoicesave.h"
#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/util/amounts.h"
#include "core/util/dates.h"
#include "core/util/errors.h"
#include "core/util/strings.h"

namespace {

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

constexpr std::string_view ModificationTitle = "ZELTRAV MODIFICACION 1";

// The layout is the title, the invoice number, then one line per invoice line with quantity, tab
// and code. The reader splits at the first tab, so the quantity has to come first: a code that
// contained a tab would still read back whole.
TextLines modificationRecord(const StockGiveBack &givenBack)
{
    TextLines record;
    record.append(std::string(ModificationTitle));
    record.append(givenBack.number);
    for (size_t i = 0; i < givenBack.codes.size(); ++i)
        record.append(givenBack.quantities[i] + "\t" + givenBack.codes[i]);
    return record;
}

bool readModificationRecord(const std::string &path, StockGiveBack &givenBack)
{
    const TextLines record = TextLines::read(path);
    // Title and number are both required, while a record with no lines after them is valid.
    if (record.size() < 2 || record[0] != ModificationTitle)
        return false;
    givenBack.number = record[1];
    for (size_t i = 2; i < record.size(); ++i) {
        const std::string_view line = record[i];
        const size_t tab = line.find('\t');
        // The lines read so far stay in givenBack, so its contents count only when the result is
        // true.
        if (tab == std::string_view::npos)
            return false;
        givenBack.quantities.emplace_back(line.substr(0, tab));
        givenBack.codes.emplace_back(line.substr(tab + 1));
    }
    return true;
}

// The record of a modification left open in the folder (its take-back failed): true and its contents when
// there is one that reads whole. A record that does not read is written over by the caller's own.
bool readLeftModification(const std::string &folder, StockGiveBack &givenBack)
{
    try {
        return readModificationRecord(FolderFile(folder, kOpenModificationName), givenBack);
    } catch (const EFileError &) {
        return false;
    }
}

// Sign +1 gives back and -1 takes out. Each line starts from the stock the one before it left: 10
// with quantities 2 and 3 of one product and sign +1 ends at 15.
void changeStocks(InventoryStock &inventory, const std::vector<std::string> &codes,
    const std::vector<std::string> &quantities, double sign)
{
    for (size_t i = 0; i < codes.size() && i < quantities.size(); ++i)
        if (const int32_t product = inventory.findProduct(codes[i]))
            inventory.changeStock(product, sign * ParseAmount(quantities[i]));
}

} // namespace

InventoryStock::InventoryStock(const std::string &folder)
    : ProductTable(folder)
{
    openForWriting();
}

int32_t InventoryStock::findProduct(std::string_view code) const
{
    return isBlank(code) ? 0 : findCode(code);
}

// The new stock goes back into the table as text, so the two-decimal form is applied at every
// change and not once after the last line.
void InventoryStock::changeStock(int32_t product, double change)
{
    m_table.setText(product, ProductField::Stock,
        FormatAmount(FloatToText(m_table.number(product, ProductField::Stock) + change), 14, 2));
}

void InventoryStock::advanceLastSale(int32_t product, std::string_view date)
{
    TDate sold = 0;
    if (!TryStrToDate(date, sold) || sold == 0)
        return;
    TDate last = 0;
    if (!TryStrToDate(m_table.text(product, ProductField::LastSale), last))
        last = 0;
    // An equal or earlier date leaves the field untouched; a later one is stored in the invoice's
    // own text.
    if (last < sold)
        m_table.setText(product, ProductField::LastSale, date);
}

void InventoryStock::restoreStoredStocks(const StockGiveBack &givenBack)
{
    for (size_t i = 0; i < givenBack.codes.size() && i < givenBack.storedStocks.size(); ++i) {
        const int32_t product = findProduct(givenBack.codes[i]);
        double stored = 0;
        // The old bytes return only if the value is the same: stored "5.0" replaces a present
        // "5.00", but not "3.00", which is a real change of stock.
        if (product != 0 && TryParseNumber(Trimmed(givenBack.storedStocks[i]), stored)
            && m_table.number(product, ProductField::Stock) == stored)
            m_table.restoreBytes(product, ProductField::Stock, givenBack.storedStocks[i]);
    }
}

bool InventoryStock::isShort(int32_t product, std::string &stock) const
{
    // A stock of exactly 0 is not short, so the last piece can be sold. The caller's text is set
    // only when the answer is true.
    if (m_table.integer(product, ProductField::SellWithoutStock) != 0
        || m_table.number(product, ProductField::Stock) >= 0)
        return false;
    stock = m_table.text(product, ProductField::Stock);
    return true;
}

std::string InventoryStock::cost(int32_t product) const
{
    return m_table.text(product, ProductField::Cost);
}

InvoiceSaveResult CheckInvoiceStock(const std::string &folder, const std::vector<InvoiceLine> &lines)
{
    InventoryStock inventory(folder);
    // The quantities are subtracted in memory one line after another, so several lines of one product are
    // checked against their total. Nothing is saved.
    for (const InvoiceLine &line : lines) {
        const int32_t product = inventory.findProduct(line.code);
        if (product == 0)
            continue;
        inventory.changeStock(product, -ParseAmount(line.quantity));
        InvoiceSaveResult result;
        // With 3 in stock and two lines of 2, the first leaves 1 and passes; the second leaves -1
        // and is the one reported.
        if (inventory.isShort(product, result.shortageStock)) {
            result.status = InvoiceSaveStatus::NoStock;
            result.shortageCode = line.code;
            return result;
        }
    }
    return {};
}

StockGiveBack GiveBackStock(const std::string &folder, const std::string &number, const std::vector<InvoiceLine> &lines)
{
    StockGiveBack givenBack;
    givenBack.number = number;
    InventoryStock inventory(folder);
    for (const InvoiceLine &line : lines) {
        givenBack.codes.push_back(line.code);
        givenBack.quantities.push_back(line.quantity);
        // Read before either change below, because changeStock rewrites the field and the original
        // blanks and decimals would be gone.
        givenBack.storedStocks.push_back(
            inventory.data().storedBytes(inventory.findProduct(line.code), ProductField::Stock));
    }
    StockGiveBack earlier;
    // The commit below writes over the earlier record, the only note of those quantities, so they
    // must come out now. A stock of 12 that includes 2 from the earlier invoice, with 3 to give
    // back, goes to 10 and then to 13.
    if (readLeftModification(folder, earlier)) {
        changeStocks(inventory, earlier.codes, earlier.quantities, -1);
        givenBack.earlierTakenBack = earlier.number;
    }
    changeStocks(inventory, givenBack.codes, givenBack.quantities, +1);
    FileCommit commit(folder);
    commit.write(std::string(kInventarioFile), inventory.data().lines());
    // Record and stock must change together: a record without the raised stock would later be
    // subtracted for nothing, and a raised stock without its record would stay too high.
    commit.write(kOpenModificationName, modificationRecord(givenBack));
    commit.commit();
    return givenBack;
}

void TakeBackStock(const std::string &folder, const StockGiveBack &givenBack)
{
    InventoryStock inventory(folder);
    changeStocks(inventory, givenBack.codes, givenBack.quantities, -1);
    // Must follow the subtraction, since it compares the resulting stock with the stored one.
    inventory.restoreStoredStocks(givenBack);
    FileCommit commit(folder);
    commit.write(std::string(kInventarioFile), inventory.data().lines());
    commit.remove(kOpenModificationName);
    commit.commit();
}

std::vector<std::string> RecoverDataFolder(const std::string &folder)
{
    std::vector<std::string> messages;
    if (std::string message = RecoverPendingCommit(folder); !message.empty())
        messages.push_back(std::move(message));

    const std::string recordPath = FolderFile(folder, kOpenModificationName);
    StockGiveBack givenBack;
    bool found = false;
    try {
        found = readModificationRecord(recordPath, givenBack);
    } catch (const EFileError &) {
        return messages; // no modification was left open
    }
    // A record that cannot be understood is dropped without touching the stock, so that it is not
    // met again at the next start.
    if (!found) {
        FileCommit commit(folder);
        commit.remove(kOpenModificationName);
        commit.commit();
        return messages;
    }
    // The record holds no stored stocks, so nothing is restored byte for byte here and the stocks
    // keep the form changeStock gives them.
    TakeBackStock(folder, givenBack);
    messages.push_back("La factura " + givenBack.number
        + " qued\xF3 abierta para modificar cuando el programa se cerr\xF3 sin terminar. Su existencia se "
          "descont\xF3 otra vez del inventario, como al cerrarla sin guardar.");
    return messages;
}

std::string EarlierTakenBackText(const std::string &number)
{
    return "La factura " + number
        + " qued\xF3 abierta para modificar porque su existencia no se pudo descontar al cerrarla. Se descont\xF3 "
          "ahora del inventario, antes de abrir esta factura.";
}
