/*
 * Builds the settings store for one data folder; the caller owns it and sees only the
 * SettingsStore interface.
 */
#include "core/store/textstores.h"

namespace {

class TextSettingsStore final : public SettingsStore
{
public:
    explicit TextSettingsStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

private:
    DataFolder m_folder;
};

} // namespace

std::unique_ptr<SettingsStore> MakeTextSettingsStore(const DataFolder &folder)
{
    return std::make_unique<TextSettingsStore>(folder);
}
