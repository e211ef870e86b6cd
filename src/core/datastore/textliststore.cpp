/*
 * Reads whole tables for the list windows. Each call makes a new table, and the rows returned own
 * it, so a list already shown does not change when another is read.
 */
#include "core/datastore/textstores.h"

#include "core/invoicing/buyernames.h"
#include "core/records/client.h"
#include "core/records/invoice.h"
#include "core/records/product.h"

namespace {

class TextListStore final : public ListStore
{
public:
    explicit TextListStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    std::unique_ptr<ListRows> clients() override
    {
        // The empty span makes ReadListRows look at every field for damage.
        return ReadListRows(std::make_unique<ClientTable>(m_folder.path()), {}, m_folder.path());
    }

    std::unique_ptr<ProductRows> products(std::span<const FieldRef> shown) override
    {
        return ReadListRows<ProductRows>(std::make_unique<ProductTable>(m_folder.path()), shown, m_folder.path());
    }

    std::unique_ptr<InvoiceRows> invoices(std::span<const FieldRef> shown) override
    {
        // The row type must match the table type, because InvoiceRows casts its table back to
        // InvoiceTable.
        return ReadListRows<InvoiceRows>(std::make_unique<InvoiceTable>(m_folder.path()), shown, m_folder.path());
    }

    FileDamage loadBuyerNames(BuyerNames &names) override
    {
        ClientTable clients(m_folder.path());
        FileDamage damage = OpenAndExamine(clients, m_folder.path());
        // The names come from the table opened just above.
        names.load(clients);
        return damage;
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<ListStore> MakeTextListStore(const DataFolder &folder)
{
    return std::make_unique<TextListStore>(folder);
}
