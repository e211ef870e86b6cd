// conf.txt through CompanySettingsTable: the one record into named members, empty where nothing can be read,
// written back byte for byte, and a file without its record given one.
#include "core/records/companysettings.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kHeader = "CONFIGURACION NOMBRE-A8 SLOGAN-A4 DIR1-A4 CIUDAD-A4 TEL-A4 EMAIL-A4 LOGO-A8 PNOMBRE-I1 "
                            "PSLOGAN-I1 PDIR1-I1 PCIUDAD-I1 PTEL-I1 PEMAIL-I1 PLOGO-I1 NAVEGADOR-A8 PARAMETROS-A6\n";
// The texts, then the seven flags (PTEL blank) at byte 36, then the browser and its arguments.
const std::string kRecord = std::string("La Llave") + "Todo" + "Av 1" + "Qro " + "4421" + "a@b." + "logo.xpm"
    + "1010 01" + "/bin/ff " + "-new  " + "\n";
const size_t kPhoneFlag = 40;
const size_t kLogoFlag = 42;

class CompanySettingsTest : public ::testing::Test
{
protected:
    void write(const std::string &bytes)
    {
        std::ofstream(m_dir.file("conf.txt"), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string stored() const { return ReadWholeFile(m_dir.file("conf.txt")); }
    std::string folder() const { return m_dir.path().string(); }
    // Reads the settings, edits them and writes them back as the settings window's Aceptar does; returns what a
    // fresh table then reads, failing the test when it does not open cleanly.
    CompanySettings rewrite(const std::function<void(CompanySettings &)> &edit)
    {
        {
            CompanySettingsTable conf(folder());
            conf.open();
            CompanySettings settings = conf.read();
            edit(settings);
            conf.write(settings);
            conf.save();
        }
        CompanySettingsTable again(folder());
        again.open();
        EXPECT_FALSE(again.damage());
        return again.read();
    }
    TemporaryFolder m_dir;
};

TEST_F(CompanySettingsTest, theRecordReadsIntoNamedMembers)
{
    write(kHeader + kRecord);
    CompanySettingsTable conf(folder());
    conf.open();
    ASSERT_TRUE(conf.hasRecord());
    const CompanySettings settings = conf.read();
    const std::pair<std::string CompanySettings::*, std::string> texts[] = { { &CompanySettings::name, "La Llave" },
        { &CompanySettings::slogan, "Todo" }, { &CompanySettings::address, "Av 1" }, { &CompanySettings::city, "Qro" },
        { &CompanySettings::phone, "4421" }, { &CompanySettings::email, "a@b." },
        { &CompanySettings::logo, "logo.xpm" }, { &CompanySettings::browser, "/bin/ff" },
        { &CompanySettings::browserArguments, "-new" } };
    for (const auto &[member, value] : texts)
        EXPECT_EQ(settings.*member, value);
    // "1010 01": a blank flag reads as not set.
    const std::pair<bool CompanySettings::*, bool> flags[] = { { &CompanySettings::printName, true },
        { &CompanySettings::printSlogan, false }, { &CompanySettings::printAddress, true },
        { &CompanySettings::printCity, false }, { &CompanySettings::printPhone, false },
        { &CompanySettings::printEmail, false }, { &CompanySettings::printLogo, true } };
    for (size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(settings.*flags[i].first, flags[i].second) << "flag " << i;
    EXPECT_EQ(conf.logoWidth(), 8);
}

TEST_F(CompanySettingsTest, writingWhatWasReadKeepsTheBytesAndCutsLongValues)
{
    write(kHeader + kRecord);
    CompanySettingsTable conf(folder());
    conf.openForWriting();
    CompanySettings settings = conf.read();
    conf.write(settings);
    conf.save();
    EXPECT_EQ(stored(), kHeader + kRecord.substr(0, kPhoneFlag) + "0" + kRecord.substr(kPhoneFlag + 1))
        << "the blank flag is written 0";

    settings.name = "Ferreter\xED"
                    "a La Llave"; // cut to 8 bytes
    settings.printPhone = true;
    settings.printLogo = false;
    settings.browserArguments.clear();
    conf.write(settings);
    conf.save();
    EXPECT_EQ(stored(), kHeader + "Ferreter" + kRecord.substr(8, 28) + "1010100" + "/bin/ff " + "      \n");
}

TEST_F(CompanySettingsTest, onlyTheLogoFlagChangesWhenTheLogoIsTurnedOff)
{
    write(kHeader + kRecord);
    CompanySettingsTable conf(folder());
    conf.openForWriting();
    conf.writePrintLogo(false);
    conf.save();
    EXPECT_EQ(stored(), kHeader + kRecord.substr(0, kLogoFlag) + "0" + kRecord.substr(kLogoFlag + 1));
}

// A file with its header and no record reads as empty settings and gets its record at the first write.
TEST_F(CompanySettingsTest, aFileWithoutItsRecordReadsEmptyAndGetsOne)
{
    write(kHeader);
    CompanySettingsTable conf(folder());
    conf.openForWriting();
    EXPECT_FALSE(conf.hasRecord());
    const CompanySettings empty = conf.read();
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.browser, "");
    EXPECT_FALSE(empty.printName);
    EXPECT_TRUE(empty.printedDetails().empty());
    CompanySettings settings;
    settings.name = "Nueva";
    settings.printLogo = true;
    conf.write(settings);
    conf.save();
    EXPECT_EQ(stored(), kHeader + "Nueva" + std::string(31, ' ') + "0000001" + std::string(14, ' ') + "\n");
}

// A field the header lacks, or one a damaged width left unread, reads empty and its flag as not set.
TEST_F(CompanySettingsTest, fieldsThatCannotBeReadAreEmpty)
{
    struct Case
    {
        const char *what;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        { "no PARAMETROS", " PARAMETROS-A6", " OTRO-A6" },
        { "damaged width of PLOGO", "PLOGO-I1", "PLOGO-IX" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = kHeader + kRecord;
        bytes.replace(bytes.find(c.from), c.from.size(), c.to);
        write(bytes);
        CompanySettingsTable conf(folder());
        conf.open();
        const CompanySettings settings = conf.read();
        EXPECT_EQ(settings.name, "La Llave");
        EXPECT_EQ(settings.browserArguments, "");
        if (c.from.starts_with("PLOGO")) {
            EXPECT_FALSE(settings.printLogo);
            EXPECT_EQ(settings.browser, "");
        }
    }
}

// The copies' folder came after the rest of the record: a file without it reads as empty and is written back
// byte for byte; choosing a folder gives the file the field at the end of its record, and it stays after that.
TEST_F(CompanySettingsTest, theCopiesFolderJoinsAnOlderFileAtItsEnd)
{
    std::string kept = kRecord; // as the settings write it: every flag 1 or 0
    kept[kPhoneFlag] = '0';
    write(kHeader + kept);
    {
        CompanySettingsTable conf(folder());
        conf.open();
        CompanySettings settings = conf.read();
        EXPECT_EQ(settings.copiesFolder, "");
        conf.write(settings);
        conf.save();
    }
    EXPECT_EQ(stored(), kHeader + kept);

    const std::string chosen = "/media/usb/copias";
    {
        CompanySettingsTable conf(folder());
        conf.open();
        CompanySettings settings = conf.read();
        settings.copiesFolder = chosen;
        conf.write(settings);
        conf.save();
    }
    const std::string header = kHeader.substr(0, kHeader.size() - 1) + " COPIAS-A255\n";
    const std::string record = kept.substr(0, kept.size() - 1) + chosen + std::string(255 - chosen.size(), ' ') + "\n";
    EXPECT_EQ(stored(), header + record);

    CompanySettingsTable conf(folder());
    conf.open();
    EXPECT_FALSE(conf.damage());
    CompanySettings settings = conf.read();
    EXPECT_EQ(settings.copiesFolder, chosen);
    EXPECT_EQ(settings.browserArguments, "-new");
    settings.copiesFolder.clear(); // back to copias/ in the data folder: the field stays, empty
    conf.write(settings);
    conf.save();
    EXPECT_EQ(stored(), header + kept.substr(0, kept.size() - 1) + std::string(255, ' ') + "\n");
}

// Keeping a PDF of every invoice came later still and is on by default: a file without the field reads as on and
// is written back byte for byte; turning it off gives the file the field at the end of its record.
TEST_F(CompanySettingsTest, theArchiveSettingJoinsAnOlderFileWhenTurnedOff)
{
    std::string kept = kRecord;
    kept[kPhoneFlag] = '0';
    write(kHeader + kept);
    EXPECT_TRUE(rewrite([](CompanySettings &settings) { EXPECT_TRUE(settings.archivePdf); }).archivePdf);
    EXPECT_EQ(stored(), kHeader + kept);

    for (const bool on : { false, true }) {
        const CompanySettings again = rewrite([on](CompanySettings &settings) { settings.archivePdf = on; });
        const std::string header = kHeader.substr(0, kHeader.size() - 1) + " ARCHIVOPDF-I1\n";
        EXPECT_EQ(stored(), header + kept.substr(0, kept.size() - 1) + (on ? "1" : "0") + "\n");
        EXPECT_EQ(again.archivePdf, on);
        EXPECT_EQ(again.browserArguments, "-new");
    }
}

// The preview window came after the archive and is off by default: a file without its field reads as off and is
// written back byte for byte; turning it on gives the file the field at the end of its record, after any field
// given before, and each setting then keeps its own value.
TEST_F(CompanySettingsTest, thePreviewSettingJoinsAnOlderFileWhenTurnedOn)
{
    std::string kept = kRecord; // a blank flag is written back as 0
    kept[kPhoneFlag] = '0';
    write(kHeader + kept);
    EXPECT_FALSE(rewrite([](CompanySettings &settings) { EXPECT_FALSE(settings.previewPages); }).previewPages);
    EXPECT_EQ(stored(), kHeader + kept);

    const std::string header = kHeader.substr(0, kHeader.size() - 1);
    const std::string record = kept.substr(0, kept.size() - 1);
    struct Step
    {
        bool preview;
        bool archive;
        std::string file;
    };
    const Step steps[] = {
        { true, true, header + " VISTAPREVIA-I1\n" + record + "1\n" },
        { true, false, header + " VISTAPREVIA-I1 ARCHIVOPDF-I1\n" + record + "10\n" },
        { false, true, header + " VISTAPREVIA-I1 ARCHIVOPDF-I1\n" + record + "01\n" },
        { false, false, header + " VISTAPREVIA-I1 ARCHIVOPDF-I1\n" + record + "00\n" },
    };
    for (const Step &step : steps) {
        const CompanySettings again = rewrite([&step](CompanySettings &settings) {
            settings.previewPages = step.preview;
            settings.archivePdf = step.archive;
        });
        EXPECT_EQ(stored(), step.file);
        EXPECT_EQ(again.previewPages, step.preview);
        EXPECT_EQ(again.archivePdf, step.archive);
        EXPECT_EQ(again.browserArguments, "-new");
    }
}

// The CSV decimal came last and has no default of its own: a file without its field reads as "not chosen" (the
// system's language proposes one) and is written back byte for byte; the first choice gives the file the field,
// and each choice then reads back as made.
TEST_F(CompanySettingsTest, theCsvDecimalJoinsAnOlderFileWhenFirstChosen)
{
    std::string kept = kRecord;
    kept[kPhoneFlag] = '0';
    write(kHeader + kept);
    EXPECT_FALSE(rewrite([](CompanySettings &settings) { EXPECT_FALSE(settings.csvDecimal); }).csvDecimal);
    EXPECT_EQ(stored(), kHeader + kept);

    const std::string header = kHeader.substr(0, kHeader.size() - 1) + " DECIMALCSV-I1\n";
    const std::string record = kept.substr(0, kept.size() - 1);
    const std::pair<CsvDecimal, std::string> choices[]
        = { { CsvDecimal::Point, "1" }, { CsvDecimal::Comma, "0" }, { CsvDecimal::Point, "1" } };
    for (const auto &[decimal, stored_] : choices) {
        const CompanySettings again = rewrite([decimal](CompanySettings &settings) { settings.csvDecimal = decimal; });
        EXPECT_EQ(stored(), header + record + stored_ + "\n");
        EXPECT_EQ(again.csvDecimal, decimal);
        EXPECT_EQ(again.browserArguments, "-new");
    }
}

TEST(CompanySettings, theSystemsDecimalProposesTheCsvDecimal)
{
    EXPECT_EQ(CsvDecimalForLocale(','), CsvDecimal::Comma); // es_ES, de_DE...
    EXPECT_EQ(CsvDecimalForLocale('.'), CsvDecimal::Point); // es_MX, en_US...
}

TEST(CompanySettings, printedDetailsFollowTheirFlagsInPageOrder)
{
    CompanySettings settings;
    settings.name = "N";
    settings.slogan = "S";
    settings.city = "C";
    settings.email = "E";
    settings.printName = true;
    settings.printCity = true;
    settings.printEmail = true;
    settings.printLogo = true; // the logo is no text detail
    EXPECT_EQ(settings.printedDetails(),
        (std::vector<std::pair<std::string, std::string>> { { "NOMBRE", "N" }, { "CIUDAD", "C" }, { "EMAIL", "E" } }));
}

} // namespace
