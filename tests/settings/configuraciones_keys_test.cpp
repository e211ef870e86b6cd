// Enter and Alt+A press Aceptar with the caret still in a box: the save stores what was typed there, and a save
// that fails keeps the window open with the caret and the text where they were.
#include "settings/settingstest.h"

#include "support/filefaults.h"
#include "support/realmessageboxes.h"
#include "support/windows.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const std::pair<const char *, const char *> kBoxes[]
    = { { "Edit6", "NOMBRE" }, { "Edit5", "SLOGAN" }, { "Edit4", "DIR1" }, { "Edit3", "CIUDAD" }, { "Edit2", "TEL" },
          { "Edit1", "EMAIL" }, { "EditNavegador", "NAVEGADOR" }, { "EditParametros", "PARAMETROS" } };

// The caret put into the box, its text replaced key by key.
void typeKeysInto(TForm3 *shown, TEdit *box, const QString &keys)
{
    MakeActiveWindow(shown);
    box->setFocus();
    box->selectAll();
    TypeIntoFocus(shown, keys);
    ASSERT_EQ(QApplication::focusWidget(), box);
}

TEST(SettingsKeys, enterAndAltAFromEachBoxSaveWhatWasTypedThere)
{
    for (const ButtonKey &accept : kAceptarKeys)
        for (const auto &[name, field] : kBoxes) {
            SCOPED_TRACE(std::string(accept.name) + " " + name);
            ProgramDir dir;
            Seams seams;
            TForm3 form(dir.store());
            const int result = showSettings(form, seams, [&](TForm3 *shown) {
                typeKeysInto(shown, child<TEdit>(shown, QLatin1String(name)), QStringLiteral("Año 2026"));
                EXPECT_TRUE(PressKey(shown, accept));
                EXPECT_FALSE(shown->isVisible());
            });
            EXPECT_EQ(result, mrOk);
            EXPECT_EQ(confField(field), "A\xf1o 2026");
            EXPECT_TRUE(seams.messages.empty());
        }
}

// conf.txt cannot be written (a full disk): the real message box says so, the window stays with the typed text
// and the caret in its box; once the disk has room, the same key saves it.
TEST(SettingsKeys, aFailedSaveKeepsTheTypedTextAndTheCaretUnderTheRealMessageBox)
{
    for (const ButtonKey &accept : kAceptarKeys) {
        SCOPED_TRACE(accept.name);
        ProgramDir dir;
        const std::string before = dir.read(QStringLiteral("conf.txt"));
        Seams seams;
        TForm3 form(dir.store());
        FileFaults faults { QFile::encodeName(dir.path()).toStdString() };
        const int result = showSettings(form, seams, [&](TForm3 *shown) {
            typeKeysInto(shown, shown->Edit5, QStringLiteral("Sin espacio"));
            faults.damage(FileFailure::DiskFull, {});
            {
                RealMessageBoxes boxes(seams);
                EXPECT_TRUE(PressKey(shown, accept));
                ASSERT_EQ(boxes.texts.size(), 1);
                EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("No se guardaron las configuraciones.\n")))
                    << boxes.texts[0].toStdString();
            }
            faults.undo();
            ASSERT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->Edit5->text(), QStringLiteral("Sin espacio"));
            EXPECT_EQ(shown->focusWidget(), shown->Edit5);
            EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), before);
            MakeActiveWindow(shown); // as the window manager does when the box closes
            EXPECT_TRUE(PressKey(shown, accept));
            EXPECT_FALSE(shown->isVisible());
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(confField("SLOGAN"), "Sin espacio");
    }
}

} // namespace
