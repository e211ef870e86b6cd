/*
 * Checks how the nine windows are made, how the main window and the menu answer clicks and keys,
 * and how the program ends, then the fixed texts and the pictures. A StartUp test makes its
 * windows all at once with CreateForms, or with ShowMainWindowFirst, which returns while only the
 * main window exists. It then reads them through the shared pointers Form1 to Form9, so the
 * windows must be destroyed before the next test makes its own. Tests that run the event loop also
 * start a timer that exits with an unexpected code, which turns a hang into a failure.
 */
#include "app/menu.h"
#include "app/principal.h"
#include "app/startup.h"
#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "forms/controls.h"
#include "forms/pictures.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "resources/zeltravstrconst.h"
#include "settings/configuraciones.h"
#include "support/programdir.h"
#include "support/seams.h"
#include "support/tables.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

namespace {

class StartUp : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the windows go while the program folder
    // and the seams still exist.
    void TearDown() override { DestroyForms(); }
    ProgramDir dir;
    Seams seams;
};

TEST_F(StartUp, createsTheNineWindowsOnceEachInOrder)
{
    CreateForms(dir.store());
    const std::vector<Form *> forms = { Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9 };
    for (size_t i = 0; i < forms.size(); ++i) {
        ASSERT_NE(forms[i], nullptr);
        EXPECT_EQ(forms[i]->objectName(), QStringLiteral("Form%1").arg(i + 1));
        EXPECT_TRUE(forms[i]->isWindow());
        // The main window exists before the others, which stay above it.
        EXPECT_EQ(forms[i]->parentWidget(), i == 0 ? nullptr : Form1);
    }
    // A set drops repeats, so nine members mean nine different windows.
    EXPECT_EQ(std::set<Form *>(forms.begin(), forms.end()).size(), 9u);
    EXPECT_FALSE(Form2->Statictext1->text().isEmpty()) << "the menu read conf.txt while it was created";
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(StartUp, mainWindowLaysOutLogoAndButtonsOnShowAndResize)
{
    CreateForms(dir.store());
    Form1->show();
    const QPixmap logo = LoadPixmapResource(QStringLiteral("logo"));
    // The positions below are computed from these 435 pixels, so another logo size stops the test
    // here.
    ASSERT_EQ(logo.size(), QSize(435, 93));
    for (const QSize size : { QSize(1024, 768), QSize(800, 600) }) {
        Form1->resize(size); // no paint in between: the buttons follow the size at once
        // Integer division: at 1024 wide x is 512 - 217 = 295, at 800 it is 400 - 217 = 183.
        const int x = size.width() / 2 - 435 / 2;
        EXPECT_EQ(Form1->Button1->geometry(), QRect(x, size.height() - 100, 75, 25));
        // The second button ends where the logo ends: at 1024 wide it starts at 295 + 360 = 655,
        // and 655 + 75 = 730 = 295 + 435.
        EXPECT_EQ(Form1->Button2->geometry(), QRect(x + 435 - 75, size.height() - 100, 75, 25));
    }
    const QRect before = Form1->Button1->geometry();
    Form1->grab(); // painting moves nothing
    EXPECT_EQ(Form1->Button1->geometry(), before);
    EXPECT_EQ(Form1->Caption(), QStringLiteral("ZELTRAV ;-D"));
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(StartUp, mainWindowCoversTheScreen)
{
    CreateForms(dir.store());
    Form1->show();
    // geometry() is the whole screen, including any part the desktop reserves for panels.
    EXPECT_EQ(Form1->size(), Form1->screen()->geometry().size());
}

TEST_F(StartUp, entrarTwiceShowsTheSameMenu)
{
    CreateForms(dir.store());
    Form1->show();
    Form1->Button1->click();
    // Kept so that the second click can be seen to show the same object and not a new one.
    TForm2 *menu = Form2;
    EXPECT_TRUE(menu->isVisible());
    menu->BitbtnCerrar->click();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    Form1->Button1->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(Form2, menu);
    // Hidden windows are counted too, so a second menu is found even if Form2 does not point to
    // it.
    int menus = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        menus += widget->objectName() == QStringLiteral("Form2");
    EXPECT_EQ(menus, 1);
}

TEST_F(StartUp, escapeClosesTheMenuButNeverEndsTheProgram)
{
    CreateForms(dir.store());
    Form1->show();
    Form1->Button1->click();
    ASSERT_TRUE(Form2->isVisible());
    QTest::keyClick(Form2->BitbtnFact, Qt::Key_Escape); // the menu's Cerrar: back to the main window
    EXPECT_FALSE(Form2->isVisible());
    // The same key on the main window must do nothing.
    QTest::keyClick(Form1->Button1, Qt::Key_Escape);
    EXPECT_TRUE(Form1->isVisible()) << "only Salir ends the program";
}

TEST_F(StartUp, salirAndTheWindowManagerBothEndTheProgram)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    // A real picture named in conf.txt gives the menu a logo; without one, the check that it is
    // freed at the end would prove nothing.
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.xpm")), "XPM"));
    dir.write(QStringLiteral("conf.txt"),
        MakeConf({ { "NOMBRE", "Empresa" }, { "PLOGO", "1" }, { "LOGO", dir.filePath("logo.xpm").toStdString() } }));
    // Each round ends the program in one way and needs fresh windows, hence CreateForms at its
    // start and DestroyForms at its end.
    for (const bool bySalir : { true, false }) {
        CreateForms(dir.store());
        ASSERT_FALSE(Form2->CompanyLogo.isNull());
        Form1->show();
        Form1->Button1->click();
        // Queued for the event loop, because asking the application to quit before exec() runs has
        // no effect.
        QTimer::singleShot(0, [bySalir] {
            if (bySalir)
                Form1->Button2->click();
            else
                Form1->close();
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // the program did not end
        EXPECT_EQ(QApplication::exec(), 0);
        // The window objects outlive the event loop: they are hidden with their pictures freed,
        // and only DestroyForms removes them.
        EXPECT_FALSE(Form1->isVisible());
        EXPECT_TRUE(Form1->Logo.isNull()) << "the pictures are freed when the program ends";
        EXPECT_TRUE(Form2->CompanyLogo.isNull());
        DestroyForms();
    }
}

TEST_F(StartUp, theMainWindowIsShownBeforeTheWindowsItLeadsToAreMade)
{
    ShowMainWindowFirst(dir.store());
    ASSERT_NE(Form1, nullptr);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form2, nullptr) << "the menu waits until the main window is on the screen";
    // The wait runs the event loop, which the remaining windows need in order to be made. Form9 is
    // the last of them.
    ASSERT_TRUE(QTest::qWaitFor([] { return Form9 != nullptr; }, 5000));
    const std::vector<Form *> forms = { Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9 };
    for (size_t i = 0; i < forms.size(); ++i) {
        ASSERT_NE(forms[i], nullptr);
        // The list starts at the second window, so index 0 is Form2.
        EXPECT_EQ(forms[i]->objectName(), QStringLiteral("Form%1").arg(i + 2));
        EXPECT_EQ(forms[i]->parentWidget(), Form1);
    }
    EXPECT_FALSE(Form2->Statictext1->text().isEmpty()) << "the menu read conf.txt while it was created";
    EXPECT_TRUE(seams.messages.empty());
    Form1->Button1->click();
    EXPECT_TRUE(Form2->isVisible());
}

// A click on the main window sooner than the menu is made makes it at once: the click is never lost, and the
// windows are not made a second time when the main window's first paint comes.
TEST_F(StartUp, aClickBeforeTheMenuIsMadeMakesItAtOnce)
{
    // The 200 ms hold back the making of the other windows long enough for the click to come
    // first.
    ShowMainWindowFirst(dir.store(), std::chrono::milliseconds(200));
    ASSERT_EQ(Form2, nullptr);
    Form1->Button1->click();
    ASSERT_NE(Form2, nullptr);
    EXPECT_TRUE(Form2->isVisible());
    const Form *menu = Form2;
    const Form *editor = Form9;
    // Twice the delay given above, so a second making of the windows would have happened by now
    // and changed the pointers.
    QTest::qWait(400);
    EXPECT_EQ(Form2, menu);
    EXPECT_EQ(Form9, editor);
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(StartUp, aWindowThatCannotBeMadeAfterTheMainOneIsShownEndsTheProgram)
{
    // The menu reads conf.txt while it is created, so without the file the failure comes after the
    // main window is shown.
    QFile::remove(dir.filePath(QStringLiteral("conf.txt")));
    ShowMainWindowFirst(dir.store());
    // Code 2 keeps a timeout apart from the 1 expected for a failed start.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(2); }); // the program did not end
    EXPECT_EQ(QApplication::exec(), 1);
    // Stops here unless there is exactly one message, since the next lines read the first.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("conf.txt"))) << seams.messages[0].text.toStdString();
}

TEST(StartUpFailure, missingConfTxtStopsCreation)
{
    ProgramDir dir;
    QFile::remove(dir.filePath(QStringLiteral("conf.txt")));
    Seams seams;
    EXPECT_THROW(CreateForms(dir.store()), std::exception);
    // There is no fixture here to clear up, so whatever was made before the exception is destroyed
    // by hand.
    DestroyForms();
}

TEST(Texts, everyTextFitsLatin1AndTheFixedListsAreInOrder)
{
    const QStringList texts = { rsnuevo, rsmodificar, rsver, rsdeletereg, rsnoexist, rsexp1, rsexp2, rscode, rsanadido,
        rsinformacion, rsconfirmacion, rsversion, rsinfo1, rsinfo2, rsparametros };
    // A character outside Latin-1 does not survive the trip to bytes and back, so the text would
    // differ from itself.
    for (const QString &text : texts)
        EXPECT_EQ(QString::fromLatin1(text.toLatin1()), text) << text.toStdString();
    EXPECT_EQ(ProductTypeNames, QStringList({ QStringLiteral("Físico"), QStringLiteral("Servicio") }));
    EXPECT_EQ(
        PaymentTypes, QStringList({ QStringLiteral("Efectivo"), QStringLiteral("Crédito"), QStringLiteral("Otro") }));
    EXPECT_EQ(rsexp2.front(), QChar(10));
    EXPECT_TRUE(rscode.endsWith(QLatin1Char(' ')));
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the E of "Est" is one.
    EXPECT_EQ(rsdeletereg.toLatin1(),
        QByteArray("\xBF"
                   "Est\xE1 seguro que desea borrar el registro?"));
}

TEST(BuiltInPictures, lookedUpByNameIgnoringCaseWithTheirSizes)
{
    const std::pair<const char *, QSize> pictures[] = {
        { "logo", { 435, 93 } },
        { "mainicon", { 32, 32 } },
        { "fact", { 36, 16 } },
        { "factn", { 36, 16 } },
        { "factm", { 36, 16 } },
        { "facte", { 36, 16 } },
        { "conf", { 80, 18 } },
        { "cliente", { 32, 18 } },
        { "clientec", { 32, 18 } },
        { "clientem", { 32, 18 } },
        { "clientee", { 32, 18 } },
        { "caja", { 80, 18 } },
        { "cajan", { 80, 18 } },
        { "cajam", { 80, 18 } },
        { "cajae", { 80, 18 } },
        { "ojos", { 37, 19 } },
    };
    for (const auto &[name, size] : pictures) {
        EXPECT_EQ(LoadPixmapResource(QLatin1String(name)).size(), size) << name;
        // The upper-case name must find the same picture.
        EXPECT_EQ(LoadPixmapResource(QLatin1String(name).toString().toUpper()).size(), size) << name;
    }
    // An unknown name gives a null pixmap, whereas LoadPixmapFile throws for a file it cannot
    // load.
    EXPECT_TRUE(LoadPixmapResource(QStringLiteral("nothing")).isNull());
}

TEST(PictureFiles, missingOrNonXpmFileRaisesAnErrorNamingIt)
{
    ProgramDir dir;
    // The extension is right but the content is plain text, so the name alone must not be enough.
    dir.write(QStringLiteral("falso.xpm"), "esto no es una imagen\n");
    for (const QString &name : { QStringLiteral("no_existe.xpm"), QStringLiteral("falso.xpm") }) {
        try {
            LoadPixmapFile(name);
            // Records the failure without throwing, so the handler below does not catch it.
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const std::exception &error) {
            EXPECT_TRUE(QString::fromLatin1(error.what()).contains(name)) << error.what();
        }
    }
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("bien.xpm")), "XPM"));
    // The bare name is found in the program folder, where the picture was saved just above.
    EXPECT_EQ(LoadPixmapFile(QStringLiteral("bien.xpm")).size(), QSize(20, 10));
}

} // namespace
