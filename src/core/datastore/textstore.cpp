/*
 * Puts the six text-file parts together as one Store over a single data folder. Each part is made
 * once, with the store, and keeps working from the folder given then.
 */
#include "core/datastore/store.h"
#include "core/datastore/textstores.h"

namespace {

class TextFileStore final : public Store
{
public:
    // The parts get the parameter and not m_folder, so they do not depend on the order of the
    // members.
    explicit TextFileStore(const DataFolder &folder)
        : m_folder(folder)
        , m_clients(MakeTextClientStore(folder))
        , m_products(MakeTextProductStore(folder))
        , m_invoices(MakeTextInvoiceStore(folder))
        , m_settings(MakeTextSettingsStore(folder))
        , m_lists(MakeTextListStore(folder))
        , m_copies(MakeTextCopyStore(folder))
    {
    }

    const DataFolder &folder() const override { return m_folder; }
    // The store keeps ownership of its parts: a reference from these methods is valid only while
    // the store lives.
    ClientStore &clients() override { return *m_clients; }
    ProductStore &products() override { return *m_products; }
    InvoiceStore &invoices() override { return *m_invoices; }
    SettingsStore &settings() override { return *m_settings; }
    ListStore &lists() override { return *m_lists; }
    CopyStore &copies() override { return *m_copies; }

private:
    DataFolder m_folder;
    std::unique_ptr<ClientStore> m_clients;
    std::unique_ptr<ProductStore> m_products;
    std::unique_ptr<InvoiceStore> m_invoices;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<ListStore> m_lists;
    std::unique_ptr<CopyStore> m_copies;
};

} // namespace

std::unique_ptr<Store> MakeTextFileStore(const DataFolder &folder)
{
    return std::make_unique<TextFileStore>(folder);
}
