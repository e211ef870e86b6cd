/*
 * Tests the main menu, Form2, through the real windows. Each test usually writes a conf.txt into a
 * program directory of its own, creates the forms from that directory's store and then checks
 * labels, geometry or the effect of pressing buttons. Seams stands in for the outside world: it
 * supplies today's date, records messages, modal windows and browser launches, and runs queued
 * steps in place of a user. A step has to be queued before the press that opens the window.
 */
#include "app/menu.h"
#include "app/principal.h"
#include "app/startup.h"
#include "core/util/environment.h"
#include "forms/controls.h"
#include "forms/datetext.h"
#include "inventory/inventario.h"
#include "resources/zeltravstrconst.h"
#include "settings/configuraciones.h"
#include "support/programdir.h"
#include "support/seams.h"
#include "support/tables.h"
#include "support/windows.h"

#include <QAccessible>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Menu : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the forms are gone before the store and the seams
    // they use. It also runs after a failed ASSERT, which leaves the test early.
    void TearDown() override { DestroyForms(); }

    // An XPM logo of the given size in the program directory; returns its path.
    std::string makeLogo(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        // The format is named outright, so the content is XPM whatever extension the name has.
        EXPECT_TRUE(image.save(dir.filePath(name), "XPM"));
        return dir.filePath(name).toStdString();
    }

    ProgramDir dir;
    Seams seams;
};

TEST_F(Menu, showsTheCompanyHeaderFromConf)
{
    // The byte ED is "í" in Latin-1, so this also covers the conversion to the label's text. The
    // literal is split because a hex escape takes every hex digit that follows, and the "a" would
    // become part of it.
    dir.write("conf.txt",
        MakeConf({ { "NOMBRE",
                       "Ferreter\xED"
                       "a La Esquina" },
            { "SLOGAN", "Todo para su casa" }, { "DIR1", "Calle 5 #12" }, { "CIUDAD", "Tegucigalpa" },
            { "TEL", "2222-3333" }, { "EMAIL", "ventas@esquina.hn" }, { "PLOGO", "0" } }));
    CreateForms(dir.store());
    const std::vector<QLabel *> texts = { Form2->Statictext1, Form2->Statictext2, Form2->Statictext3,
        Form2->Statictext4, Form2->Statictext5, Form2->Statictext6 };
    const QStringList expected = { QStringLiteral("Ferretería La Esquina"), "Todo para su casa", "Calle 5 #12",
        "Tegucigalpa", "2222-3333", "ventas@esquina.hn" };
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->text(), expected[static_cast<int>(i)]);
    EXPECT_EQ(Form2->Caption(), QStringLiteral("Menú Principal"));
    EXPECT_EQ(Form2->size(), QSize(639, 479));
    EXPECT_EQ(Form2->BitbtnAyuda->text(), rsaayuda);
    EXPECT_EQ(Form2->BitbtnCerrar->text(), rsacerrar);
}

TEST_F(Menu, companyLinesShowTheirWholeTextAsTooltip)
{
    // Sixty wide letters make a name that is unlikely to fit its label, the case in which the
    // tooltip is needed.
    const std::string name(60, 'N');
    dir.write("conf.txt", MakeConf({ { "NOMBRE", name }, { "EMAIL", "ventas@esquina.hn" }, { "PLOGO", "0" } }));
    CreateForms(dir.store());
    EXPECT_EQ(Form2->Statictext1->toolTip(), QString::fromStdString(name));
    EXPECT_EQ(Form2->Statictext6->toolTip(), QStringLiteral("ventas@esquina.hn"));
}

TEST_F(Menu, aCutCompanyLineShowsItsWholeTextOnceUnderTheMouse)
{
    const std::string name = "Distribuidora de Materiales de Construccion del Norte, S.A.";
    dir.write("conf.txt", MakeConf({ { "NOMBRE", name }, { "EMAIL", "ventas@esquina.hn" }, { "PLOGO", "0" } }));
    CreateForms(dir.store());
    Form2->show();
    // The mouse can only rest on a window that is really on the screen, so the tooltips wait for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
    EXPECT_EQ(TooltipShownOver(Form2->Statictext1), QString::fromStdString(name));
    EXPECT_EQ(TooltipShownOver(Form2->Statictext6), QStringLiteral("ventas@esquina.hn"));
    EXPECT_EQ(TooltipShownOver(Form2->TextoFecha), QStringLiteral("Fecha actual"));
}

TEST_F(Menu, confWithoutItsRecordIsSaidAtStartAndShowsNoPlaceholders)
{
    const std::string whole = MakeConf({ { "NOMBRE", "Empresa" } });
    // Keeps the first line with its line feed and drops the rest, which leaves the file present
    // but without the record.
    dir.write("conf.txt", whole.substr(0, whole.find('\n') + 1));
    CreateForms(dir.store());
    // ASSERT rather than EXPECT, because the lines below index the first message.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("conf.txt")));
    for (QLabel *line : { Form2->Statictext1, Form2->Statictext2, Form2->Statictext6 })
        EXPECT_EQ(line->text(), QString()) << line->objectName().toStdString();
}

// The date is the label's own text, so that a screen reader reads it; a timer set to the next midnight turns
// it to the new day, and so does showing the menu again.
TEST_F(Menu, dateLabelHoldsTodayAndTurnsAtMidnight)
{
    // The label takes its day from this value, while the timer is checked against the real clock,
    // so the test can turn the day without waiting for midnight.
    seams.today = EncodeDate(2003, 12, 14);
    CreateForms(dir.store());
    Form2->show();
    EXPECT_EQ(Form2->TextoFecha->text(), QStringLiteral("14-12-2003"));
    EXPECT_EQ(Form2->TextoFecha->grab().toImage(), Form2->TextoFecha->grab().toImage()) << "painting is steady";

    QTimer *midnight = Form2->TextoFecha->findChild<QTimer *>(QStringLiteral("midnightTimer"));
    ASSERT_NE(midnight, nullptr);
    EXPECT_TRUE(midnight->isSingleShot());
    // Compares the time left with the real distance to midnight, with a second of tolerance either
    // way for the time that passes between the two readings.
    const auto expectSetForNextMidnight = [midnight] {
        EXPECT_TRUE(midnight->isActive());
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 toMidnight = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
        EXPECT_GE(midnight->remainingTime(), toMidnight - 1000) << "not before midnight";
        EXPECT_LE(midnight->remainingTime(), toMidnight + 1000) << "not long after it";
    };
    expectSetForNextMidnight();

    // Midnight comes: the timer puts the new day in and is set for the next one.
    seams.today = EncodeDate(2003, 12, 15);
    EXPECT_EQ(Form2->TextoFecha->text(), QStringLiteral("14-12-2003")) << "the day stays until the timer";
    // Fires the menu's own timer on the next pass of the event loop. This also sets its interval
    // to 0, so the check further down passes only if the handler has set the timer anew.
    midnight->start(0);
    EXPECT_TRUE(QTest::qWaitFor([] { return Form2->TextoFecha->text() != QStringLiteral("14-12-2003"); }, 5000));
    EXPECT_EQ(Form2->TextoFecha->text(), QStringLiteral("15-12-2003"));
    expectSetForNextMidnight();
    QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(Form2->TextoFecha);
    ASSERT_NE(readOut, nullptr);
    EXPECT_EQ(readOut->text(QAccessible::Name), QStringLiteral("15-12-2003")) << "what a screen reader reads";

    // A menu shown again after a working window (or a machine that slept) shows the day it is shown on.
    Form2->hide();
    // No timer is fired here: the new day must come from showing the menu.
    seams.today = EncodeDate(2004, 3, 5);
    Form2->show();
    EXPECT_EQ(Form2->TextoFecha->text(), QStringLiteral("05-03-2004"));
}

// Enter on a focused button presses it, as the space bar does: the working button opens its window.
TEST_F(Menu, enterPressesTheFocusedButton)
{
    CreateForms(dir.store());
    Form2->show();
    const std::vector<std::pair<TBitBtn *, QString>> buttons = {
        { Form2->BitbtnFact, QStringLiteral("Form8") },
        { Form2->BitbtnCli, QStringLiteral("Form4") },
        { Form2->BitbtnMerc, QStringLiteral("Form6") },
        { Form2->BitbtnConf, QStringLiteral("Form3") },
    };
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tried on each button.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        for (const auto &[button, window] : buttons) {
            SCOPED_TRACE(window.toStdString());
            // The record grows from press to press; emptied here, it must hold exactly one window
            // after the key.
            seams.modalWindows.clear();
            // Closes the window as soon as it opens, since nobody else would end its modal loop.
            // An empty queue afterwards shows that the step was used.
            seams.modalSteps.push_back([](Form *form) { form->Close(); });
            button->setFocus();
            ASSERT_EQ(Form2->focusWidget(), button);
            QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(seams.modalWindows, std::vector<QString> { window });
            EXPECT_TRUE(seams.modalSteps.empty());
        }
    }
    // Ayuda opens the help; another key does nothing.
    Form2->BitbtnAyuda->setFocus();
    QTest::keyClick(Form2->BitbtnAyuda, Qt::Key_Return);
    EXPECT_EQ(seams.launches.size(), 1u);
    // The count of launches stays at 1, which shows that a letter key does not press the button.
    QTest::keyClick(Form2->BitbtnAyuda, Qt::Key_A);
    EXPECT_EQ(seams.launches.size(), 1u);
    EXPECT_TRUE(Form2->isVisible());
}

// Informes stands above the right-hand column like the other working buttons, clear of the company's header, the
// logo's box and the date, and opens the report window with the menu hidden.
TEST_F(Menu, informesStandsInTheFreeRoomAndOpensTheReports)
{
    CreateForms(dir.store());
    Form2->show();
    const QRect place = Form2->BitbtnInformes->geometry();
    EXPECT_EQ(place, QRect(329, 105, 220, 80));
    EXPECT_EQ(place.size(), Form2->BitbtnMerc->size());
    EXPECT_EQ(place.left(), Form2->BitbtnConf->geometry().left());
    // QRect::bottom() is top + height - 1, hence the extra 1: Informes covers rows 105 to 184, so
    // a button below it starting at 185 would give a gap of 0.
    EXPECT_EQ(Form2->BitbtnConf->geometry().top() - place.bottom() - 1,
        Form2->BitbtnCli->geometry().top() - Form2->BitbtnFact->geometry().bottom() - 1)
        << "the same gap as between the rows of buttons";
    // Direct children only, because their geometry is in the same coordinates as place; deeper
    // ones are relative to their own parents.
    for (QWidget *other : Form2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != Form2->BitbtnInformes && other->isVisible()) {
            EXPECT_FALSE(place.intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
    // The box spans x 255 to 384 and y 6 to 85. It shares columns with the button, which starts at
    // x 329, and only the height keeps them apart.
    EXPECT_FALSE(place.intersects(QRect(255, 6, 130, 80))) << "the logo's box";
    EXPECT_EQ(Form2->size(), QSize(639, 479));

    // The checks on the open window sit in the step because the key press returns only after the
    // window is closed.
    seams.modalSteps.push_back([](Form *form) {
        EXPECT_EQ(form->objectName(), QStringLiteral("FormInformes"));
        EXPECT_FALSE(Form2->isVisible());
        form->Close();
    });
    Form2->BitbtnInformes->setFocus();
    QTest::keyClick(Form2->BitbtnInformes, Qt::Key_Return);
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { QStringLiteral("FormInformes") });
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(Menu, logoIsScaledIntoItsBox)
{
    struct Case
    {
        QSize logo;
        QRect drawn;
    };
    // Width and height are limited separately, to 130 and 80, and the proportions are not kept:
    // 200 x 40 is drawn as 130 x 40. A logo smaller than the box, such as 100 x 50, keeps its
    // size.
    const Case cases[] = {
        { { 200, 40 }, { 255, 6, 130, 40 } },
        { { 100, 50 }, { 255, 6, 100, 50 } },
        { { 300, 200 }, { 255, 6, 130, 80 } },
    };
    for (const Case &c : cases) {
        const std::string logo = makeLogo(QStringLiteral("logo.xpm"), c.logo);
        dir.write("conf.txt", MakeConf({ { "NOMBRE", "Empresa" }, { "PLOGO", "1" }, { "LOGO", logo } }));
        CreateForms(dir.store());
        EXPECT_EQ(Form2->CompanyLogoRect(), c.drawn);
        // The forms are made anew for every case, so each one starts from the conf.txt just
        // written.
        DestroyForms();
    }
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(Menu, logoOffDrawsNothingAndDoesNotReadTheFile)
{
    // The path does not exist on purpose: an attempt to load it would show up as an error message.
    dir.write("conf.txt", MakeConf({ { "PLOGO", "0" }, { "LOGO", "/no/existe.xpm" } }));
    CreateForms(dir.store());
    EXPECT_TRUE(Form2->CompanyLogoRect().isEmpty());
    EXPECT_TRUE(seams.messages.empty()) << "a logo that is turned off is never read";
}

TEST_F(Menu, missingLogoShowsOneErrorAndTurnsTheLogoOffForTheNextStart)
{
    dir.write("conf.txt", MakeConf({ { "NOMBRE", "Empresa" }, { "PLOGO", "1" }, { "LOGO", "/no/existe.xpm" } }));
    CreateForms(dir.store());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Menú Principal\n\r/no/existe.xpm"));
    EXPECT_TRUE(Form2->CompanyLogoRect().isEmpty());
    // Only PLOGO changes, from 1 to 0. The path stays in the file, so the user can correct it or
    // turn the logo on again.
    EXPECT_EQ(
        dir.read("conf.txt"), MakeConf({ { "NOMBRE", "Empresa" }, { "PLOGO", "0" }, { "LOGO", "/no/existe.xpm" } }));

    DestroyForms();
    CreateForms(dir.store());
    // Messages add up over both starts, so a count still at 1 means the second start added none.
    EXPECT_EQ(seams.messages.size(), 1u) << "the next start shows no error";
}

TEST_F(Menu, settingsClosedWithoutOkKeepTheHeaderAndWithOkRereadIt)
{
    dir.write("conf.txt", MakeConf({ { "NOMBRE", "Antes" } }));
    CreateForms(dir.store());
    Form2->show();

    seams.modalSteps.push_back([&](Form *form) {
        EXPECT_EQ(form, Form3);
        EXPECT_FALSE(Form2->isVisible()) << "the menu hides while a working window is shown";
        // The file changes while the settings window is open, so the header alone tells whether
        // the menu read it again.
        dir.write("conf.txt", MakeConf({ { "NOMBRE", "Despues" } }));
        form->Close();
    });
    Form2->BitbtnConfCLICK();
    EXPECT_EQ(Form2->Statictext1->text(), QStringLiteral("Antes"));
    EXPECT_TRUE(Form2->isVisible());

    // This step writes nothing: "Despues" has been in the file since the first visit, and mrOk
    // alone makes the menu read it.
    seams.modalSteps.push_back([&](Form *form) {
        form->SetModalResult(mrOk);
        form->Close();
    });
    Form2->BitbtnConfCLICK();
    EXPECT_EQ(Form2->Statictext1->text(), QStringLiteral("Despues"));
}

TEST_F(Menu, workingButtonsHideTheMenuWhileTheirWindowIsShown)
{
    CreateForms(dir.store());
    Form2->show();
    // Starts from the other caption, so that the check for rsaver below proves that the menu sets
    // it.
    Form6->BitbtnVer->SetCaption(rsinsertar);
    const std::vector<std::pair<std::function<void()>, QString>> buttons = {
        { [] { Form2->BitbtnFactCLICK(); }, QStringLiteral("Form8") },
        { [] { Form2->BitbtnCliCLICK(); }, QStringLiteral("Form4") },
        { [] { Form2->BitbtnMercCLICK(); }, QStringLiteral("Form6") },
    };
    for (const auto &[press, window] : buttons) {
        seams.modalSteps.push_back([&](Form *form) {
            EXPECT_EQ(form->objectName(), window);
            EXPECT_FALSE(Form2->isVisible());
            if (form == Form6) {
                EXPECT_EQ(Form6->BitbtnVer->Caption(), rsaver) << "the inventory list browses";
            }
            form->Close();
        });
        press();
        EXPECT_TRUE(Form2->isVisible());
    }
}

TEST_F(Menu, helpOpensTheTopOfTheHelpDocumentInTheConfiguredBrowser)
{
    dir.write("conf.txt", MakeConf({ { "NAVEGADOR", "/usr/bin/chromium" }, { "PARAMETROS", "--new-window" } }));
    CreateForms(dir.store());
    Form2->BitbtnAyudaCLICK();
    ASSERT_EQ(seams.launches.size(), 1u);
    const std::vector<std::string> expected
        = { "/usr/bin/chromium", "--new-window", "file://" + WorkingDirectory() + "/ayuda/ayuda.html" };
    EXPECT_EQ(seams.launches[0], expected);
}

TEST_F(Menu, helpReportsABrowserThatCannotStart)
{
    dir.write("conf.txt", MakeConf({ { "NAVEGADOR", "no-such-browser" } }));
    CreateForms(dir.store());
    // Makes the recorded launch report failure, so the result does not depend on which programs
    // the machine has.
    seams.launchSucceeds = false;
    Form2->BitbtnAyudaCLICK();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("no-such-browser")));
}

} // namespace
