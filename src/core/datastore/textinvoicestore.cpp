/*
 * Reads, saves and deletes invoices by passing the data folder's path to the invoicing functions,
 * which do the work on the files. Only the folder is kept here, so stock given back for an open
 * invoice is remembered by the caller, who must hand the same StockGiveBack to takeBackStock.
 */
#include "core/datastore/textstores.h"

#include "core/invoicing/invoicesave.h"

namespace {

class TextInvoiceStore final : public InvoiceStore
{
public:
    explicit TextInvoiceStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    std::string nextNumber() override { return NextInvoiceNumber(m_folder.path()); }

    bool numberExists(std::string_view number) override
    {
        return InvoiceNumberExists(m_folder.path(), std::string(number));
    }

    std::optional<Invoice> invoice(std::string_view number) override
    {
        return ReadInvoiceHeader(m_folder.path(), number);
    }

    std::vector<InvoiceLine> lines(std::string_view number) override
    {
        return LoadInvoiceLines(m_folder.path(), std::string(number));
    }

    StockGiveBack giveBackStock(std::string_view number, const std::vector<InvoiceLine> &lines) override
    {
        return GiveBackStock(m_folder.path(), std::string(number), lines);
    }

    void takeBackStock(const StockGiveBack &givenBack) override { TakeBackStock(m_folder.path(), givenBack); }

    InvoiceSaveResult save(const InvoiceToSave &invoice) override { return SaveInvoice(m_folder.path(), invoice); }

    std::optional<PickedProduct> pickedProduct(std::string_view code) override
    {
        PickedProduct product;
        // On failure the local product is dropped, so the caller never sees one that is partly
        // filled.
        if (!ReadPickedProduct(m_folder.path(), code, product))
            return std::nullopt;
        return product;
    }

    ClientChoices buyers(std::string_view clientCategory, FileDamage &damage) override
    {
        ClientTable clients(m_folder.path());
        // This opens the table as well as examining it, so it must come before the choices are
        // loaded from it.
        damage = OpenAndExamine(clients, m_folder.path());
        return LoadClientChoices(clients, clientCategory);
    }

    ClientAddress buyerAddress(std::string_view code) override { return LoadClientAddress(m_folder.path(), code); }

    bool deleteInvoice(const std::string &number) override
    {
        InvoiceTable invoices(m_folder.path());
        // The number is looked up after this opening and in the same table object that is passed
        // on, so the record number belongs to the table being changed.
        invoices.openForWriting();
        return DeleteInvoiceRecord(m_folder.path(), invoices, invoices.findNumber(number));
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<InvoiceStore> MakeTextInvoiceStore(const DataFolder &folder)
{
    return std::make_unique<TextInvoiceStore>(folder);
}
