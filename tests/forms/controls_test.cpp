#include "forms/controls.h"
#include "forms/dialogs.h"
#include "support/seams.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

TEST(EditBox, refusesTypedCharactersOutsideLatin1WithAMessage)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditNombre"), 60);
    edit.show();
    typeText(&edit, QStringLiteral("Peña €5"));
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("Peña 5"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("€")));
}

TEST(EditBox, refusesPastedTextOutsideLatin1AndKeepsWhatWasThere)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditNombre"), 60);
    edit.show();
    edit.setText(QStringLiteral("Ferretería"));
    edit.end(false);
    QApplication::clipboard()->setText(QStringLiteral(" “Central”"));
    edit.paste();
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("Ferretería"));
    EXPECT_EQ(seams.messages.size(), 1u);

    QApplication::clipboard()->setText(QStringLiteral(" Núñez"));
    edit.paste();
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("Ferretería Núñez"));
    EXPECT_EQ(seams.messages.size(), 1u);
}

TEST(EditBox, keyPressHookAndUpperCaseMode)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditCodigo"), 14);
    edit.UpperCase = true;
    edit.OnKeyPress = [](QChar &key) {
        if (key == QLatin1Char('_') || key == QChar(0xF1))
            key = QChar();
    };
    edit.show();
    typeText(&edit, QStringLiteral("ab_ñ1"));
    EXPECT_EQ(edit.text(), QStringLiteral("AB1"));
    EXPECT_TRUE(seams.messages.empty());
}

TEST(EditBox, maximumLengthCutsTextSetByCode)
{
    TEdit edit(nullptr, QStringLiteral("EditZIP"), 5);
    edit.setText(QStringLiteral("1234567"));
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
}

} // namespace
