/*
 * Reads and writes the shop's settings, opening the settings table anew in each call. Both writes
 * change the table just opened and then save it, so what they leave alone stays as the file has it
 * now, not as a window read it earlier.
 */
#include "core/store/datafiles.h"
#include "core/datastore/textstores.h"

namespace {

class TextSettingsStore final : public SettingsStore
{
public:
    explicit TextSettingsStore(const DataFolder &folder)
        : m_folder(folder)
    {
    }

    StoredSettings read() override
    {
        CompanySettingsTable conf = table();
        const FileDamage damage = OpenAndExamine(conf, m_folder.path());
        // With no record in the file the values are empty, and hasRecord is what tells this from
        // settings left blank.
        return { conf.read(), conf.hasRecord(), std::string(kConfFile), damage };
    }

    int32_t logoWidth() override
    {
        CompanySettingsTable conf = table();
        conf.open();
        return conf.logoWidth();
    }

    void save(const CompanySettings &settings) override
    {
        CompanySettingsTable conf = table();
        conf.open(); // a table that did not open cleanly refuses the save below
        conf.write(settings);
        conf.save();
    }

    void savePrintLogo(bool print) override
    {
        CompanySettingsTable conf = table();
        conf.open();
        conf.writePrintLogo(print);
        conf.save();
    }

private:
    CompanySettingsTable table() const { return CompanySettingsTable(m_folder.path()); }

    DataFolder m_folder;
};

} // namespace

std::unique_ptr<SettingsStore> MakeTextSettingsStore(const DataFolder &folder)
{
    return std::make_unique<TextSettingsStore>(folder);
}
