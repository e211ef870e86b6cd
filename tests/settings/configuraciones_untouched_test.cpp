// The settings accepted untouched are written back byte for byte, whatever odd form their values were stored in.
#include "settingstest.h"

#include "forms/controls.h"
#include "settings/configuraciones.h"
#include "support/programdir.h"
#include "support/seams.h"
#include "support/tables.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsAceptar, untouchedOddValuesAreWrittenBackByteForByte)
{
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        // blanks before the values, ñ and á, a logo that is not shown
        { { "NOMBRE",
              "  Ferreter\xEDa Pe\xF1"
              "a" },
            { "SLOGAN", " Todo a mano" }, { "DIR1", "Av. Ju\xE1rez 1" }, { "CIUDAD", "Quer\xE9taro" },
            { "LOGO", " /no/existe/logo.xpm" }, { "PNOMBRE", "1" }, { "PLOGO", "0" },
            { "NAVEGADOR", " /usr/bin/chromium" }, { "PARAMETROS", "--new-window  x" } },
        // every text filled to its width
        { { "NOMBRE", std::string(60, 'n') }, { "SLOGAN", std::string(30, 's') }, { "DIR1", std::string(40, 'd') },
            { "CIUDAD", std::string(40, '\xE1') }, { "TEL", std::string(40, '4') }, { "EMAIL", std::string(60, '@') },
            { "PNOMBRE", "0" }, { "PSLOGAN", "1" }, { "PDIR1", "0" }, { "PCIUDAD", "1" }, { "PTEL", "0" },
            { "PEMAIL", "1" }, { "PLOGO", "0" }, { "NAVEGADOR", std::string(60, 'b') },
            { "PARAMETROS", std::string(100, 'p') } },
        // nothing but the flags: every text empty
        { { "NOMBRE", "" }, { "SLOGAN", "" }, { "DIR1", "" }, { "CIUDAD", "" }, { "TEL", "" }, { "EMAIL", "" },
            { "LOGO", "" }, { "NAVEGADOR", "" }, { "PARAMETROS", "" }, { "PNOMBRE", "0" }, { "PSLOGAN", "0" },
            { "PDIR1", "0" }, { "PCIUDAD", "0" }, { "PTEL", "0" }, { "PEMAIL", "0" }, { "PLOGO", "0" } },
    };
    for (const auto &values : cases) {
        ProgramDir dir;
        std::string stored = dir.read(QStringLiteral("conf.txt"));
        for (const auto &[name, value] : values)
            stored = WithField(stored, 1, name, value);
        dir.write(QStringLiteral("conf.txt"), stored);
        Seams seams;
        TForm3 form(dir.store());
        EXPECT_EQ(showSettings(form, seams, [](TForm3 *shown) { click(shown, QStringLiteral("Bitbtn1")); }), mrOk);
        EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), stored) << values.front().second;
        EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    }
}

} // namespace
