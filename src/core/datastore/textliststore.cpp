#include "core/datastore/textstores.h"

namespace {

class TextListStore final : public ListStore
{
public:
    explicit TextListStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<ListStore> MakeTextListStore(const DataFolder &folder)
{
    return std::make_unique<TextListStore>(folder);
}
