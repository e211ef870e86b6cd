/*
 * Ties a product store to one data folder, held as its own member, and hands it out as
 * ProductStore.
 */
#include "core/store/textstores.h"

namespace {

class TextProductStore final : public ProductStore
{
public:
    explicit TextProductStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<ProductStore> MakeTextProductStore(const DataFolder &folder)
{
    return std::make_unique<TextProductStore>(folder);
}
