// The company logo on the settings window: the picture on its button, the chooser, unreadable files.

#include "settingstest.h"

#include "forms/text.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the settings window through its logo button and compares the picture shown there, the
// LOGO and PLOGO fields of conf.txt, and the messages collected by Seams. Each case prepares its
// own ProgramDir, with the dialog's answer queued where one is needed, before it opens the form,
// because the button is filled from the stored settings. The lambda given to showSettings acts on
// the open window and ends by pressing Aceptar or Cerrar; the stored fields are compared after
// that.
const QString kTitle = QStringLiteral("Seleccione un archivo.");
const QString kFilter = QStringLiteral("Archivos Gráficos (*.xpm)|*.xpm");

// Must return void, because ASSERT_TRUE leaves the function with a bare return. That ends the
// helper alone: the calling test carries on with the failure recorded. The bytes are flushed when
// the local QFile is destroyed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An icon without a picture has no available sizes and gives an invalid QSize(), which the cases
// use for "no logo". Otherwise the pixel size tells which picture is shown.
QSize logoSize(TForm3 *form)
{
    const QList<QSize> sizes = form->BitbtnLogo->icon().availableSizes();
    return sizes.isEmpty() ? QSize() : sizes.first();
}

} // namespace

TEST(SettingsLogo, theButtonShowsTheLogoOnlyWhenItsFlagIsSet)
{
    const std::pair<const char *, QSize> cases[] = { { "1", QSize(60, 30) }, { "0", QSize() } };
    for (const auto &[plogo, shownSize] : cases) {
        SCOPED_TRACE(plogo);
        ProgramDir dir;
        // Both cases store a readable 60x30 picture and differ in PLOGO alone, so the empty button
        // for "0" comes from the flag and not from a missing file.
        setConf(
            { { "PLOGO", plogo }, { "LOGO", ToL1(writeXpm(dir.filePath(QStringLiteral("logo.xpm")), { 60, 30 })) } });
        Seams seams;
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            EXPECT_EQ(logoSize(shown), shownSize);
            click(shown, QStringLiteral("BitbtnCerrar"));
        });
        EXPECT_TRUE(seams.messages.empty());
    }
}

TEST(SettingsLogo, theChooserTakesXpmFilesWhateverTheCaseOfTheirExtension)
{
    struct Case
    {
        const char *answer; // the file the dialog returns, in the program directory; "" cancels
        bool taken;
    };
    // The last extension decides: logo.xpm.png contains .xpm but is refused as a .png.
    const Case cases[] = { { "LOGO.XPM", true }, { "nuevo.Xpm", true }, { "logo.png", false },
        { "logo.xpm.png", false }, { "", false } };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.answer);
        ProgramDir dir;
        const QString original = writeXpm(dir.filePath(QStringLiteral("viejo.xpm")), QSize(30, 30));
        setConf({ { "PLOGO", "1" }, { "LOGO", ToL1(original) } });
        const QString answer = *row.answer ? dir.filePath(QLatin1String(row.answer)) : QString();
        if (!answer.isEmpty()) {
            // A real picture in each case: a refused one is refused for its name, not for its content.
            QImage picture(QSize(64, 32), QImage::Format_RGB32);
            picture.fill(Qt::blue);
            const bool xpm = answer.endsWith(QStringLiteral("pm"), Qt::CaseInsensitive);
            ASSERT_TRUE(picture.save(answer, xpm ? "XPM" : "PNG"));
        }
        Seams seams;
        seams.fileDialogAnswers.push_back(answer);
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            shown->BitbtnLogoCLICK();
            // 64x32 is the chosen picture and 30x30 the one already stored, so a refusal or a
            // cancel must leave the old logo on the button.
            EXPECT_EQ(logoSize(shown), row.taken ? QSize(64, 32) : QSize(30, 30));
            click(shown, QStringLiteral("Bitbtn1"));
        });
        // A single title and filter per run: a refused name does not bring the dialog up a second
        // time.
        EXPECT_EQ(seams.fileDialogTitles, std::vector<QString> { kTitle });
        EXPECT_EQ(seams.fileDialogFilters, std::vector<QString> { kFilter });
        EXPECT_EQ(L1(confField("LOGO")), row.taken ? answer : original);
        EXPECT_TRUE(seams.messages.empty());
    }
}

TEST(SettingsLogo, anUnreadableLogoAtShowTimeIsReportedOnceAndTheRestIsFilled)
{
    const std::pair<const char *, QByteArray> cases[] = {
        { "missing.xpm", QByteArray() }, // not written
        { "garbage.xpm", QByteArrayLiteral("esto no es una imagen\n") },
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        ProgramDir dir;
        const QString logo = dir.filePath(QLatin1String(name));
        if (!bytes.isEmpty())
            writeBytes(logo, bytes);
        setConf({ { "PLOGO", "1" }, { "LOGO", ToL1(logo) } });
        // Read before the window opens, so the boxes are compared with what the file held before
        // Aceptar.
        const std::string expectedName = confField("NOMBRE");
        const std::string expectedBrowser = confField("NAVEGADOR");
        Seams seams;
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            EXPECT_EQ(ToL1(shown->Edit6->text()), expectedName);
            EXPECT_EQ(ToL1(shown->EditNavegador->text()), expectedBrowser);
            EXPECT_EQ(shown->Checkbox7->checkState(), Qt::Checked);
            EXPECT_EQ(shown->Checkbox7->text(), QStringLiteral("Sí"));
            EXPECT_TRUE(shown->BitbtnLogo->icon().isNull());
            click(shown, QStringLiteral("Bitbtn1"));
        });
        // One message for the whole run, Aceptar included: saving does not report the unreadable
        // logo again. The ASSERT also guards the indexing below.
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.contains(logo)) << seams.messages[0].text.toStdString();
        // The user did not choose another logo: its name and flag are saved as they were.
        EXPECT_EQ(L1(confField("LOGO")), logo);
        EXPECT_EQ(confField("PLOGO"), "1");
    }
}

TEST(SettingsLogo, aChosenLogoThatCannotBeSavedOrReadIsRefusedWithAMessage)
{
    struct Case
    {
        const char *why;
        QString fileName; // in the program directory
        QByteArray bytes; // empty: a real XPM picture
        const char *fixture; // conf.txt to use, "" for the shipped one
    };
    // Empty bytes ask for a real XPM, so the last two cases fail for their names alone, while "-"
    // means no file is created. The euro sign has no code in ISO 8859-1. In the last case logo.xpm
    // is 8 characters, but LOGO holds the full path.
    const Case cases[] = {
        { "not a picture", QStringLiteral("roto.xpm"), QByteArrayLiteral("/* XPM */ roto"), "" },
        { "missing", QStringLiteral("no_existe.xpm"), QByteArrayLiteral("-"), "" },
        { "name outside ISO 8859-1", QStringLiteral("logo€.xpm"), QByteArray(), "" },
        { "name longer than LOGO", QStringLiteral("logo.xpm"), QByteArray(), "conf_estrecho.txt" }, // LOGO-A12
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.why);
        ProgramDir dir;
        // The fixture has to replace conf.txt before LOGO is read for the final comparison and
        // before the form opens.
        if (*row.fixture)
            dir.write(QStringLiteral("conf.txt"), settingsFixture(QLatin1String(row.fixture)));
        const std::string before = confField("LOGO");
        const QString chosen = dir.filePath(row.fileName);
        if (row.bytes.isEmpty())
            writeXpm(chosen);
        else if (row.bytes != "-")
            writeBytes(chosen, row.bytes);
        Seams seams;
        seams.fileDialogAnswers.push_back(chosen);
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            shown->BitbtnLogoCLICK();
            EXPECT_TRUE(shown->BitbtnLogo->icon().isNull());
            click(shown, QStringLiteral("Bitbtn1"));
        });
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.contains(chosen)) << seams.messages[0].text.toStdString();
        EXPECT_EQ(confField("LOGO"), before);
    }
}
