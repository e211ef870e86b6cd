// The CSV decimal on the settings' program page: where it sits, what it proposes for a conf.txt older than its
// field, and what Aceptar writes once the shop chooses.

#include "forms/exportfile.h"
#include "settingstest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::string stored(CsvDecimal decimal)
{
    return decimal == CsvDecimal::Point ? "1" : "0";
}

TEST(SettingsCsvDecimal, theRowSitsOnTheProgramPageUnderTheCopies)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    showSettings(form, seams, [](TForm3 *shown) {
        shown->Notebook1->setCurrentIndex(1);
        QWidget *page = shown->Notebook1->currentWidget();
        for (QWidget *control : std::initializer_list<QWidget *> { shown->LabelDecimalCsv, shown->ComboDecimalCsv }) {
            EXPECT_EQ(control->parentWidget(), page);
            EXPECT_TRUE(control->isVisible());
            EXPECT_TRUE(page->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " in " << page->width() << "x" << page->height();
            EXPECT_FALSE(control->geometry().intersects(shown->GroupboxCopias->geometry()));
            EXPECT_FALSE(control->geometry().intersects(shown->Groupbox2->geometry()));
        }
        EXPECT_FALSE(shown->LabelDecimalCsv->geometry().intersects(shown->ComboDecimalCsv->geometry()));
        EXPECT_EQ(shown->ComboDecimalCsv->count(), 2);
        EXPECT_TRUE(shown->ComboDecimalCsv->itemText(0).startsWith(QStringLiteral("1234,50")));
        EXPECT_TRUE(shown->ComboDecimalCsv->itemText(1).startsWith(QStringLiteral("1234.50")));
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
}

// The shipped conf.txt has no choice: the box proposes what the system's language writes, and Aceptar leaves the
// file as it was. Choosing the other one with the keyboard writes the field at the end; from then on the choice is
// the file's, the proposal included.
TEST(SettingsCsvDecimal, proposesTheSystemsDecimalAndWritesOnlyAChoice)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    const std::string shipped = dir.read(QStringLiteral("conf.txt"));
    ASSERT_EQ(shipped.find("DECIMALCSV"), std::string::npos);
    const CsvDecimal proposed = CsvDecimalForLocale(SystemDecimalPoint());
    const CsvDecimal other = proposed == CsvDecimal::Comma ? CsvDecimal::Point : CsvDecimal::Comma;

    showSettings(form, seams, [&](TForm3 *shown) {
        EXPECT_EQ(shown->ComboDecimalCsv->currentIndex(), static_cast<int>(proposed));
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), shipped) << "no choice made, an older file stays as it was";

    showSettings(form, seams, [&](TForm3 *shown) {
        shown->Notebook1->setCurrentIndex(1);
        activateWindowOf(shown);
        shown->ComboDecimalCsv->setFocus();
        QTest::keyClick(shown->ComboDecimalCsv, other == CsvDecimal::Point ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(shown->ComboDecimalCsv->currentIndex(), static_cast<int>(other));
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(confField("DECIMALCSV"), stored(other));
    EXPECT_EQ(confField("NAVEGADOR"), "/usr/bin/chromium");
    const std::string written = dir.read(QStringLiteral("conf.txt"));
    EXPECT_TRUE(written.substr(0, written.find('\n')).ends_with(" DECIMALCSV-I1"));

    showSettings(form, seams, [&](TForm3 *shown) {
        EXPECT_EQ(shown->ComboDecimalCsv->currentIndex(), static_cast<int>(other));
        shown->ComboDecimalCsv->setCurrentIndex(static_cast<int>(proposed));
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(confField("DECIMALCSV"), stored(proposed));
    EXPECT_TRUE(seams.messages.empty());
}

} // namespace
