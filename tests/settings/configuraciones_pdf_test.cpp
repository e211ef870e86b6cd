// The PDF archive's check box on the settings' program page: where it sits, what it shows of conf.txt, and what
// Aceptar writes, the shipped conf.txt (older than the field) included.

#include "settingstest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the two check boxes in the browser's group on the program page: first their layout, then
// how conf.txt sets them and what Aceptar stores. The storing tests start from a shipped file that
// lacks the field and show one form several times over the same directory. The order of the
// openings matters, as a later one shows what an earlier one saved, and the file is read between
// them to see what was written.
TEST(SettingsPdf, theBoxesSitInTheBrowsersBoxClearOfItsControls)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    showSettings(form, seams, [](TForm3 *shown) {
        shown->Notebook1->setCurrentIndex(1);
        // The list holds both boxes too, so each is also checked against the other; the loop skips
        // a box's comparison with itself, which would always intersect.
        const std::vector<QWidget *> controls { shown->Button1, shown->Button3, shown->EditNavegador, shown->Button2,
            shown->Label10, shown->EditParametros, shown->CheckboxPDF, shown->CheckboxVistaPrevia };
        for (QCheckBox *box : { shown->CheckboxPDF, shown->CheckboxVistaPrevia }) {
            EXPECT_EQ(box->parentWidget(), shown->Groupbox2);
            EXPECT_TRUE(box->isVisible());
            // geometry() is in the parent's coordinates, so comparing it with the group's rect()
            // relies on the parent check above.
            EXPECT_TRUE(shown->Groupbox2->rect().contains(box->geometry()));
            for (QWidget *control : controls)
                if (control != box)
                    EXPECT_FALSE(control->geometry().intersects(box->geometry()))
                        << control->objectName().toStdString() << " over " << box->objectName().toStdString();
        }
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
}

TEST(SettingsPdf, onForAnOlderConfAndOffWrittenAsANewFieldAtTheEnd)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    const std::string shipped = dir.read(QStringLiteral("conf.txt"));
    // With the field already present, the first opening would show a stored value instead of the
    // default.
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
    // The first line names the fields. The leading space in the match makes ARCHIVOPDF-I1 a whole
    // entry, and ends_with makes it the last one.
    const std::string header = written.substr(0, written.find('\n'));
    EXPECT_TRUE(header.ends_with(" ARCHIVOPDF-I1")) << header;

    showSettings(form, seams, [](TForm3 *shown) {
        EXPECT_FALSE(shown->CheckboxPDF->isChecked());
        shown->CheckboxPDF->click();
        click(shown, QStringLiteral("Bitbtn1"));
    });
    // Back at the default, yet stored as "1": once the field exists it is kept and updated, not
    // dropped.
    EXPECT_EQ(confField("ARCHIVOPDF"), "1");
    EXPECT_TRUE(seams.messages.empty());
}

// The preview is off for a file older than its field; turned on with the space bar on its box, as a user would, it
// joins the record at the end and the next opening shows it on.
TEST(SettingsPdf, thePreviewIsOffForAnOlderConfAndOnWrittenAsANewField)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    const std::string shipped = dir.read(QStringLiteral("conf.txt"));
    ASSERT_EQ(shipped.find("VISTAPREVIA"), std::string::npos);
    showSettings(form, seams, [](TForm3 *shown) {
        EXPECT_FALSE(shown->CheckboxVistaPrevia->isChecked());
        // The page must be current and the window active before the box can take the focus.
        shown->Notebook1->setCurrentIndex(1);
        activateWindowOf(shown);
        shown->CheckboxVistaPrevia->setFocus();
        QTest::keyClick(shown->CheckboxVistaPrevia, Qt::Key_Space);
        EXPECT_TRUE(shown->CheckboxVistaPrevia->isChecked());
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(confField("VISTAPREVIA"), "1");
    EXPECT_EQ(confField("NAVEGADOR"), "/usr/bin/chromium");
    const std::string written = dir.read(QStringLiteral("conf.txt"));
    EXPECT_TRUE(written.substr(0, written.find('\n')).ends_with(" VISTAPREVIA-I1"));

    showSettings(form, seams, [](TForm3 *shown) {
        EXPECT_TRUE(shown->CheckboxVistaPrevia->isChecked());
        // The PDF box still shows its default, on, after a save that changed the preview alone.
        EXPECT_TRUE(shown->CheckboxPDF->isChecked());
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
    EXPECT_TRUE(seams.messages.empty());
}

} // namespace
