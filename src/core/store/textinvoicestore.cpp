/*
 * Deletes an invoice by its number from the tables of one data folder; no table is kept between
 * calls, as each deletion builds its own.
 */
#include "core/store/textstores.h"

#include "core/invoicing/invoicesave.h"

namespace {

class TextInvoiceStore final : public InvoiceStore
{
public:
    explicit TextInvoiceStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    bool deleteInvoice(const std::string &number) override
    {
        InvoiceTable invoices(m_folder.path());
        // The opening comes first because findNumber looks in this same table.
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
