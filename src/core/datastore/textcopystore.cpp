/*
 * Makes, lists and restores copies of one data folder by handing that folder's path, with the
 * caller's choices, to the copy functions.
 */
#include "core/datastore/textstores.h"

namespace {

class TextCopyStore final : public CopyStore
{
public:
    explicit TextCopyStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    std::string copiesFolder(const std::string &chosen) override { return CopiesFolder(m_folder.path(), chosen); }

    int makeCopyNow(const std::string &destination, std::string &message) override
    {
        return MakeCopyNow(m_folder.path(), destination, message);
    }

    std::vector<CopyInfo> listCopies(const std::string &current) override
    {
        // The folders used for copies are gathered first, with `current` taken into account, and
        // the list is then made from all of them.
        return ListCopiesOf(CopiesFoldersUsed(m_folder.path(), current));
    }

    std::string restore(
        const std::string &copyPath, const std::string &copiesFolder, const RestoreProgress &progress) override
    {
        return RestoreCopy(m_folder.path(), copyPath, copiesFolder, progress);
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<CopyStore> MakeTextCopyStore(const DataFolder &folder)
{
    return std::make_unique<TextCopyStore>(folder);
}
