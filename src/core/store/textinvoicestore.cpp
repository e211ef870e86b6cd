#include "core/store/textstores.h"

namespace {

class TextInvoiceStore final : public InvoiceStore
{
public:
    explicit TextInvoiceStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<InvoiceStore> MakeTextInvoiceStore(const DataFolder &folder)
{
    return std::make_unique<TextInvoiceStore>(folder);
}
