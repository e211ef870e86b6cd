// Differential fuzzing of the invoice save: random tables, invoices and edits applied to two copies of a data
// folder, one by the core (invoicing/invoicesave.h, one commit per operation) and one by the plain
// step-by-step procedure (invoicesave_reference.h, one table at a time). The three tables must stay byte
// for byte equal and both must give the same answer. A difference aborts.
#include "fuzzsupport.h"
#include "invoicesave_reference.h"

#include "core/invoicing/invoicesave.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "core/store/txtdb.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// The bytes of the input, read as choices; past the end every choice is 0.
class Choices
{
public:
    Choices(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool done() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int pick(int count) { return count <= 1 ? 0 : byte() % count; }
    template <typename T, size_t N> const T &from(const T (&items)[N]) { return items[pick(static_cast<int>(N))]; }
    // Up to `longest` raw bytes, line ends included: the tables must never be split by a value.
    std::string raw(size_t longest)
    {
        std::string text;
        const size_t size = static_cast<size_t>(pick(static_cast<int>(longest) + 1));
        for (size_t i = 0; i < size; ++i)
            text += static_cast<char>(byte());
        return text;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The core's folder and the reference's.
struct Folders
{
    FuzzFolder coreFolder { "invoicesave-fuzz" };
    FuzzFolder referenceFolder { "invoicesave-fuzz" };
    const std::string &core = coreFolder.path();
    const std::string &reference = referenceFolder.path();
};

const char *const Codes[] = { "A", "B", "C", "", "GONE", "a", " A", "LARGO-CODIGO14", "Ñ" };
const char *const Quantities[] = { "     1.00", "     2.50", "     0.00", "    10.00", "999999.99", "     0.01", "",
    "abc", "  -3.00", "1e2", "     7.35" };
const char *const Stocks[] = { "10.00", "         10.00", "0", "-1.50", "", "abc", "3", "0.005", "1e20", "2.345" };
const char *const Dates[]
    = { "", "15-03-2024", "01-01-2025", "31-12-2023", "5-3-2024", "roto", "29-02-2023", "10-03-2024" };
const char *const Numbers[] = { "00000001", "00000002", "00000003", "00000004", "00000009", "00000010" };

std::string header(Choices &in, const char *label, std::vector<std::pair<const char *, int>> fields)
{
    std::string line = label;
    for (auto &[name, width] : fields) {
        // Now and then a narrower field, which cuts what is written into it.
        const int chosen = in.pick(8) == 0 ? 1 + in.pick(width) : width;
        line += std::string(" ") + name + "-A" + std::to_string(chosen);
    }
    return line + "\n";
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeTables(Choices &in, const std::string &folder)
{
    writeFile(folder + "/inventario.txt",
        header(in, "INVENTARIO",
            { { "CODIGO", 14 }, { "DESC", 60 }, { "COSTO", 17 }, { "FACT_SIN_EX", 1 }, { "CANT_ALM", 17 },
                { "ULT_VEN", 10 } }));
    writeFile(folder + "/factura.txt",
        header(in, "FACTURAS",
            { { "NRO_FACT", 8 }, { "FECHA_FACT", 10 }, { "COMPRADOR", 14 }, { "DIR1", 60 }, { "OTROS", 9 },
                { "COMENTA1", 30 }, { "TOTAL", 17 }, { "CAJA_PAGO", 17 } }));
    writeFile(folder + "/items.txt",
        header(in, "ITEMS",
            { { "NRO_FACT", 8 }, { "ITEM", 14 }, { "DESC", 60 }, { "CANTIDAD", 9 }, { "PRECIO", 17 },
                { "COSTO", 17 } }));

    TTXTDB inventory(folder + "/inventario.txt");
    inventory.Open();
    for (int i = in.pick(6); i > 0; --i) {
        inventory.AddRecord();
        inventory.SetField("CODIGO", in.from(Codes));
        inventory.SetField("DESC", "Producto");
        inventory.SetField("COSTO", in.from(Stocks));
        inventory.SetFieldInt("FACT_SIN_EX", in.pick(2));
        inventory.SetField("CANT_ALM", in.from(Stocks));
        inventory.SetField("ULT_VEN", in.from(Dates));
    }
    inventory.Save();
    TTXTDB invoices(folder + "/factura.txt");
    invoices.Open();
    for (int i = in.pick(5); i > 0; --i) {
        invoices.AddRecord();
        invoices.SetField("NRO_FACT", in.from(Numbers));
        invoices.SetField("FECHA_FACT", in.from(Dates));
        invoices.SetField("TOTAL", "1.00");
    }
    invoices.Save();
    TTXTDB items(folder + "/items.txt");
    items.Open();
    for (int i = in.pick(12); i > 0; --i) {
        items.AddRecord();
        items.SetField("NRO_FACT", in.from(Numbers));
        items.SetField("ITEM", in.from(Codes));
        items.SetField("CANTIDAD", in.from(Quantities));
        items.SetField("PRECIO", "     1.00");
    }
    items.Save();
}

std::vector<InvoiceLine> randomLines(Choices &in)
{
    std::vector<InvoiceLine> lines;
    for (int i = in.pick(5); i > 0; --i)
        lines.push_back({ in.from(Codes),
            in.pick(6) == 0 ? in.raw(70)
                            : "Art\xED"
                              "culo",
            in.from(Quantities), "            12.50" });
    return lines;
}

InvoiceToSave randomInvoice(Choices &in)
{
    InvoiceToSave invoice;
    invoice.isNew = in.pick(2) == 0;
    invoice.openedNumber = in.pick(7) == 0 ? std::string() : in.from(Numbers);
    invoice.header.number = in.from(Numbers);
    invoice.header.date = in.from(Dates);
    invoice.header.buyer = in.raw(16);
    invoice.header.address1 = in.raw(70);
    invoice.header.otherCharges = "5.00";
    invoice.header.comment1 = in.raw(35);
    invoice.header.total = "42.40";
    invoice.header.paid = in.from(Quantities);
    invoice.lines = randomLines(in);
    return invoice;
}

void compareTables(const Folders &folders)
{
    for (const char *name : { "factura.txt", "items.txt", "inventario.txt" })
        FUZZ_CHECK(readFile(folders.core + "/" + name) == readFile(folders.reference + "/" + name));
}

// The lines an open modification gave back and nobody took out again: the record the core keeps for them is
// taken out by the next give-back, and a saved modification removes it.
using PendingGiveBack = std::optional<std::vector<InvoiceLine>>;

void applyOperation(Choices &in, const Folders &folders, PendingGiveBack &pending)
{
    switch (in.pick(4)) {
    case 0:
    case 1: {
        const InvoiceToSave invoice = randomInvoice(in);
        const InvoiceSaveResult a = SaveInvoice(folders.core, invoice);
        const InvoiceSaveResult b = stepbystep::save(folders.reference, invoice);
        FUZZ_CHECK(a.status == b.status);
        FUZZ_CHECK(a.shortageCode == b.shortageCode);
        FUZZ_CHECK(a.shortageStock == b.shortageStock);
        if (!invoice.isNew && a.status == InvoiceSaveStatus::Saved)
            pending.reset();
        break;
    }
    case 2: {
        const std::string number = in.from(Numbers);
        const std::vector<InvoiceLine> lines = LoadInvoiceLines(folders.core, number);
        FUZZ_CHECK(lines.size() == LoadInvoiceLines(folders.reference, number).size());
        const std::vector<std::string> stored = stepbystep::storedStocks(folders.reference, lines);
        const StockGiveBack given = GiveBackStock(folders.core, number, lines);
        if (pending)
            stepbystep::takeBack(folders.reference, *pending);
        stepbystep::giveBack(folders.reference, lines);
        pending = lines;
        compareTables(folders);
        if (in.pick(2) == 0) {
            TakeBackStock(folders.core, given);
            stepbystep::takeBack(folders.reference, lines, stored);
            pending.reset();
        }
        break;
    }
    default: {
        const int32_t record = in.pick(7) - 1;
        FUZZ_CHECK(DeleteInvoice(folders.core, record) == stepbystep::deleteInvoice(folders.reference, record));
        break;
    }
    }
    compareTables(folders);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Folders folders;
    Choices in(data, size);
    // The same tables in both folders: written once, copied.
    writeTables(in, folders.core);
    for (const char *name : { "factura.txt", "items.txt", "inventario.txt" })
        writeFile(folders.reference + "/" + name, readFile(folders.core + "/" + name));
    ::unlink((folders.core + "/" + kOpenModificationName).c_str());
    PendingGiveBack pending;
    for (int operation = 0; operation < 6 && !in.done(); ++operation)
        applyOperation(in, folders, pending);
    // Nothing is left half done: the recovery finds no commit to finish.
    RecoverPendingCommit(folders.core);
    compareTables(folders);
    return 0;
}
