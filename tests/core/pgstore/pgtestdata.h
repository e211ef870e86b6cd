#pragma once

#include "core/store/datafolder.h"
#include "support/privatepgserver.h"
#include "support/testfiles.h"

#include <filesystem>
#include <string>

// A copy of the shipped data folder (the six files, the pictures, the logo) to migrate or to work on.
class ShippedDataCopy
{
public:
    ShippedDataCopy()
    {
        std::filesystem::copy(ZELTRAV_DATA_DIR, m_dir.path(), std::filesystem::copy_options::recursive);
    }

    DataFolder folder() const { return DataFolder(m_dir.path().string()); }
    std::string file(const std::string &name) const { return m_dir.file(name); }

private:
    TemporaryFolder m_dir { "zeltrav-pgdata" };
};

inline constexpr const char *kNoServerMessage
    = "PostgreSQL is not installed (no initdb under /usr/lib/postgresql): scripts/setup.sh installs it";
