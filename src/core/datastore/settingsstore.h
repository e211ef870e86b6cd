#pragma once

#include "core/records/companysettings.h"
#include "core/datastore/filedamage.h"

#include <cstdint>
#include <string>

// conf.txt as the settings window and the menu read it.
struct StoredSettings
{
    CompanySettings values; // empty when the file holds no record
    bool hasRecord = false;
    std::string fileName; // as the user knows it: relative to the data folder
    FileDamage damage; // every field looked at
};

// The shop's settings. A file that cannot be read or written throws EFileError naming it.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual StoredSettings read() = 0;
    // How long a logo's file name may be.
    virtual int32_t logoWidth() = 0;
    // Writes the settings as the record (a file with its header and no record gets one); values longer than
    // their field are cut. Refused when the header is damaged.
    virtual void save(const CompanySettings &settings) = 0;
    // Sets the print flag of the logo alone, the rest of the file untouched; refused as save() is.
    virtual void savePrintLogo(bool print) = 0;
};
