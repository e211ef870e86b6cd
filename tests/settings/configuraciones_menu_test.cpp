// The settings window opened from the main menu, as the program starts: the menu takes the saved settings
// at once after Aceptar and keeps its own after Cerrar.

#include "settingstest.h"

#include "app/menu.h"
#include "app/startup.h"
#include "forms/text.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The program as it starts, on a copy of the shipped data whose settings the test may change first.
class SettingsFromMenu : public ::testing::Test
{
protected:
    void TearDown() override { DestroyForms(); }

    ProgramDir dir;
};

} // namespace

TEST_F(SettingsFromMenu, uncheckingTheLogoFlagKeepsTheLogoNameAndTheMenuDropsTheLogo)
{
    const QString logo = writeXpm(dir.filePath(QStringLiteral("logo_prueba.xpm")), QSize(60, 30));
    setConf({ { "PLOGO", "1" }, { "LOGO", ToL1(logo) } });
    Seams seams;
    CreateForms(dir.store());
    ASSERT_FALSE(Form2->CompanyLogoRect().isEmpty());

    seams.modalSteps.push_back([](Form *shown) {
        auto *settings = static_cast<TForm3 *>(shown);
        EXPECT_FALSE(settings->BitbtnLogo->icon().isNull()); // the logo is on its button
        ASSERT_EQ(settings->Checkbox7->checkState(), Qt::Checked);
        settings->Checkbox7->click();
        EXPECT_EQ(settings->Checkbox7->text(), QStringLiteral("No"));
        click(settings, QStringLiteral("Bitbtn1"));
    });
    Form2->BitbtnConfCLICK();

    EXPECT_EQ(confField("PLOGO"), "0");
    EXPECT_EQ(confField("LOGO"), ToL1(logo));
    EXPECT_TRUE(Form2->CompanyLogoRect().isEmpty());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(SettingsFromMenu, theMenuShowsANewNameAtOnceAfterAceptarAndKeepsItsOwnAfterCerrar)
{
    const QString oldName = L1(confField("NOMBRE"));
    const QString newName = QStringLiteral("Señora Ñandú e Hijos");
    const std::pair<const char *, QString> cases[] = { { "BitbtnCerrar", oldName }, { "Bitbtn1", newName } };
    Seams seams;
    CreateForms(dir.store());
    for (const auto &[button, shownName] : cases) {
        SCOPED_TRACE(button);
        ASSERT_EQ(Form2->Statictext1->text(), oldName);
        seams.modalSteps.push_back([&, button = button](Form *shown) {
            auto *settings = static_cast<TForm3 *>(shown);
            settings->Edit6->clear();
            typeText(settings->Edit6, newName);
            click(settings, QLatin1String(button));
        });
        Form2->BitbtnConfCLICK();
        EXPECT_EQ(Form2->Statictext1->text(), shownName);
        EXPECT_EQ(L1(confField("NOMBRE")), shownName);
    }
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { QStringLiteral("Form3"), QStringLiteral("Form3") }));
}
