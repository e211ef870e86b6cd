/*
 * Reads and writes the shop's settings, kept in record 1 of their table. Two lists pair fields
 * with members, one for the details that have a print flag and one for the other texts, and
 * reading and writing both go through them. The remaining settings are handled one by one, since a
 * field missing from the file can have a meaning of its own. Writing first makes sure of the
 * record and the fields it needs, then fills them.
 */
#include "core/records/companysettings.h"

#include "core/records/fields.h"
#include "core/records/textmembers.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

namespace {

const int32_t kOnlyRecord = 1;

using SettingText = TextMember<CompanySettings>;
// The company's details in the order the page lists them, each with its print flag.
struct CompanyDetail
{
    SettingText text;
    FieldRef flag;
    bool CompanySettings::*printed;
};
// A row added here is read, written and offered by printedDetails() with no other change, at its
// place in the list.
const CompanyDetail kDetails[] = {
    { { ConfField::Name, &CompanySettings::name }, ConfField::PrintName, &CompanySettings::printName },
    { { ConfField::Slogan, &CompanySettings::slogan }, ConfField::PrintSlogan, &CompanySettings::printSlogan },
    { { ConfField::Address, &CompanySettings::address }, ConfField::PrintAddress, &CompanySettings::printAddress },
    { { ConfField::City, &CompanySettings::city }, ConfField::PrintCity, &CompanySettings::printCity },
    { { ConfField::Phone, &CompanySettings::phone }, ConfField::PrintPhone, &CompanySettings::printPhone },
    { { ConfField::Email, &CompanySettings::email }, ConfField::PrintEmail, &CompanySettings::printEmail },
};
// No print flag is paired with these. The logo's flag is handled apart, so printedDetails() never
// lists the logo.
const SettingText kOtherTexts[] = {
    { ConfField::Logo, &CompanySettings::logo },
    { ConfField::Browser, &CompanySettings::browser },
    { ConfField::BrowserArguments, &CompanySettings::browserArguments },
    { ConfField::CopiesFolder, &CompanySettings::copiesFolder },
};

// DECIMALCSV's values.
constexpr int32_t kCsvComma = 0;
constexpr int32_t kCsvPoint = 1;

std::optional<CsvDecimal> readCsvDecimal(const DataTable &table)
{
    // This check comes first because a missing field also reads as 0, which would pass for a
    // chosen comma. With the field there, 1 gives Point and anything else, blanks included, gives
    // Comma.
    if (!table.hasField(ConfField::CsvDecimal))
        return std::nullopt;
    return table.integer(kOnlyRecord, ConfField::CsvDecimal) == kCsvPoint ? CsvDecimal::Point : CsvDecimal::Comma;
}

} // namespace

CsvDecimal CsvDecimalForLocale(char decimalPoint)
{
    return decimalPoint == ',' ? CsvDecimal::Comma : CsvDecimal::Point;
}

std::vector<std::pair<std::string, std::string>> CompanySettings::printedDetails() const
{
    std::vector<std::pair<std::string, std::string>> details;
    for (const CompanyDetail &detail : kDetails)
        if (this->*detail.printed)
            details.emplace_back(std::string(detail.text.field.name), this->*detail.text.member);
    return details;
}

CompanySettingsTable::CompanySettingsTable(const std::string &folder)
    : TypedTable(FolderFile(folder, std::string(kConfFile)))
{
}

// Reading outside the table gives empty texts and 0, so a file without its record or a field its header
// lacks reads as empty here, in the one place.
CompanySettings CompanySettingsTable::read() const
{
    CompanySettings settings;
    for (const CompanyDetail &detail : kDetails) {
        settings.*detail.text.member = m_table.text(kOnlyRecord, detail.text.field);
        settings.*detail.printed = m_table.integer(kOnlyRecord, detail.flag) != 0;
    }
    ReadTexts(m_table, kOnlyRecord, kOtherTexts, settings);
    settings.printLogo = m_table.integer(kOnlyRecord, ConfField::PrintLogo) != 0;
    // A missing field reads as 0, which would switch the archive off, so its absence is tested
    // first and counts as on. A field that is there but blank reads as 0 and counts as off.
    settings.archivePdf
        = !m_table.hasField(ConfField::ArchivePdf) || m_table.integer(kOnlyRecord, ConfField::ArchivePdf) != 0;
    settings.previewPages = m_table.integer(kOnlyRecord, ConfField::PreviewPages) != 0;
    settings.csvDecimal = readCsvDecimal(m_table);
    return settings;
}

void CompanySettingsTable::write(const CompanySettings &settings)
{
    // setText() and setInteger() pass over a record that is not there, so without this the
    // settings below would be lost in silence.
    if (!hasRecord())
        m_table.appendRecord();
    if (!settings.copiesFolder.empty())
        m_table.appendTextField(ConfField::CopiesFolder, kConfCopiesField.longest);
    // read() already gives true for a file without this field, so only false needs a place to be
    // stored.
    if (!settings.archivePdf)
        m_table.appendIntegerField(ConfField::ArchivePdf, kConfArchivePdfField.longest);
    if (settings.previewPages)
        m_table.appendIntegerField(ConfField::PreviewPages, kConfPreviewField.longest);
    if (settings.csvDecimal)
        m_table.appendIntegerField(ConfField::CsvDecimal, kConfCsvDecimalField.longest);
    for (const CompanyDetail &detail : kDetails) {
        m_table.setText(kOnlyRecord, detail.text.field, settings.*detail.text.member);
        m_table.setInteger(kOnlyRecord, detail.flag, settings.*detail.printed ? 1 : 0);
    }
    WriteTexts(m_table, kOnlyRecord, kOtherTexts, settings);
    writePrintLogo(settings.printLogo);
    m_table.setInteger(kOnlyRecord, ConfField::ArchivePdf, settings.archivePdf ? 1 : 0);
    m_table.setInteger(kOnlyRecord, ConfField::PreviewPages, settings.previewPages ? 1 : 0);
    // With no choice made the stored value is left as it is: writing 0 here would make the next
    // read() return Comma.
    if (settings.csvDecimal)
        m_table.setInteger(
            kOnlyRecord, ConfField::CsvDecimal, *settings.csvDecimal == CsvDecimal::Point ? kCsvPoint : kCsvComma);
}

void CompanySettingsTable::writePrintLogo(bool print)
{
    m_table.setInteger(kOnlyRecord, ConfField::PrintLogo, print ? 1 : 0);
}

int32_t CompanySettingsTable::logoWidth() const
{
    return m_table.fieldWidth(ConfField::Logo);
}
