#include "core/pgstore/pgrecords.h"
#include "core/pgstore/pgstores.h"

namespace {

// The longest logo file name the shop's conf.txt holds: the settings window keeps to it here too, so that a copy
// of the database into the files never cuts a name.
constexpr int32_t kLogoWidth = 255;

class DatabaseSettingsStore final : public SettingsStore
{
public:
    explicit DatabaseSettingsStore(std::shared_ptr<SqlConnection> connection)
        : m_sql(std::move(connection))
    {
    }

    StoredSettings read() override
    {
        const SqlRows rows = m_sql->run(kSettingsColumns.select() + " WHERE id = 1");
        StoredSettings stored;
        stored.hasRecord = rows.count() == 1;
        if (stored.hasRecord)
            stored.values = SettingsFrom(rows, 0);
        stored.fileName = "conf";
        return stored;
    }

    int32_t logoWidth() override { return kLogoWidth; }

    void save(const CompanySettings &settings) override
    {
        std::string updates;
        for (size_t at = 0; at < kSettingsColumns.columns.size(); ++at)
            updates
                += (at > 0 ? ", " : "") + kSettingsColumns.columns[at] + " = EXCLUDED." + kSettingsColumns.columns[at];
        m_sql->run(kSettingsColumns.insert() + " ON CONFLICT (id) DO UPDATE SET " + updates, SettingsValues(settings));
    }

    void savePrintLogo(bool print) override
    {
        m_sql->run("INSERT INTO conf (id, plogo) VALUES (1, $1) ON CONFLICT (id) DO UPDATE SET plogo = EXCLUDED.plogo",
            { print ? "true" : "false" });
    }

private:
    std::shared_ptr<SqlConnection> m_sql;
};

} // namespace

std::unique_ptr<SettingsStore> MakeDatabaseSettingsStore(std::shared_ptr<SqlConnection> connection)
{
    return std::make_unique<DatabaseSettingsStore>(std::move(connection));
}
