// The PDF archive's check box on the settings' program page: where it sits, what it shows of conf.txt, and what
// Aceptar writes, the shipped conf.txt (older than the field) included.

#include "settingstest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(SettingsPdf, theBoxSitsInTheBrowsersBoxClearOfItsControls)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form;
    showSettings(form, seams, [](TForm3 *shown) {
        shown->Notebook1->setCurrentIndex(1);
        EXPECT_EQ(shown->CheckboxPDF->parentWidget(), shown->Groupbox2);
        EXPECT_TRUE(shown->CheckboxPDF->isVisible());
        EXPECT_TRUE(shown->Groupbox2->rect().contains(shown->CheckboxPDF->geometry()));
        for (QWidget *control : std::vector<QWidget *> { shown->Button1, shown->Button3, shown->EditNavegador,
                 shown->Button2, shown->Label10, shown->EditParametros })
            EXPECT_FALSE(control->geometry().intersects(shown->CheckboxPDF->geometry()))
                << control->objectName().toStdString();
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
}

TEST(SettingsPdf, onForAnOlderConfAndOffWrittenAsANewFieldAtTheEnd)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form;
    const std::string shipped = dir.read(QStringLiteral("conf.txt"));
    ASSERT_EQ(shipped.find("ARCHIVOPDF"), std::string::npos);
    showSettings(form, seams, [](TForm3 *shown) {
        EXPECT_TRUE(shown->CheckboxPDF->isChecked());
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), shipped) << "left on, an older file stays as it was";

    showSettings(form, seams, [](TForm3 *shown) {
        shown->CheckboxPDF->click();
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(confField("ARCHIVOPDF"), "0");
    EXPECT_EQ(confField("NAVEGADOR"), "/usr/bin/chromium");
    const std::string written = dir.read(QStringLiteral("conf.txt"));
    const std::string header = written.substr(0, written.find('\n'));
    EXPECT_TRUE(header.ends_with(" ARCHIVOPDF-I1")) << header;

    showSettings(form, seams, [](TForm3 *shown) {
        EXPECT_FALSE(shown->CheckboxPDF->isChecked());
        shown->CheckboxPDF->click();
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(confField("ARCHIVOPDF"), "1");
    EXPECT_TRUE(seams.messages.empty());
}

} // namespace
