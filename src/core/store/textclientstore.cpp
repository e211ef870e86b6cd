/*
 * Makes a ClientStore bound to a folder, its concrete class hidden from callers.
 */
#include "core/store/textstores.h"

namespace {

class TextClientStore final : public ClientStore
{
public:
    explicit TextClientStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

private:
    // A copy, so the constructor's argument may be a temporary.
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<ClientStore> MakeTextClientStore(const DataFolder &folder)
{
    return std::make_unique<TextClientStore>(folder);
}
