/*
 * Makes a CopyStore bound to a folder; callers hold it through the interface.
 */
#include "core/store/textstores.h"

namespace {

class TextCopyStore final : public CopyStore
{
public:
    explicit TextCopyStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

private:
    // Held by value: the store keeps no reference to the argument.
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<CopyStore> MakeTextCopyStore(const DataFolder &folder)
{
    return std::make_unique<TextCopyStore>(folder);
}
