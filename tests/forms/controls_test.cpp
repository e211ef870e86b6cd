/*
 * Tests the TEdit edit box with text that is typed, pasted or set by code. Typed and pasted
 * characters go through the OnKeyPress hook and the upper case mode, and those outside ISO 8859-1
 * are refused with a message; setText goes round the hook but is still cut at the maximum length.
 * Seams collects the messages, so a test that counts them creates it before the box. The clipboard
 * is shared by the whole application, so each pasting test fills it first.
 */
#include "core/util/amounts.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/text.h"
#include "support/seams.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Only the euro sign is dropped: the characters typed before and after it stay.
TEST(EditBox, refusesTypedCharactersOutsideLatin1WithAMessage)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditNombre"), 60);
    edit.show();
    typeText(&edit, QStringLiteral("Peña €5"));
    // Lets pending events run before the messages are counted, so one shown from the event loop is
    // counted too.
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
    // The curly quotes are outside ISO 8859-1, and they refuse the whole paste: unlike typing, not
    // even "Central" goes in.
    QApplication::clipboard()->setText(QStringLiteral(" “Central”"));
    edit.paste();
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("Ferretería"));
    EXPECT_EQ(seams.messages.size(), 1u);

    QApplication::clipboard()->setText(QStringLiteral(" Núñez"));
    edit.paste();
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("Ferretería Núñez"));
    // Still the one message from the first paste, since ñ and ú both fit in ISO 8859-1.
    EXPECT_EQ(seams.messages.size(), 1u);
}

TEST(EditBox, keyPressHookAndUpperCaseMode)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditCodigo"), 14);
    edit.UpperCase = true;
    // The hook changes the key in place, and a null character drops it. It sees the key before
    // upper case is applied: ñ is refused as 0xF1, whereas Ñ, 0xD1, would have passed and given
    // "ABÑ1".
    edit.OnKeyPress = [](QChar &key) {
        if (key == QLatin1Char('_') || key == QChar(0xF1))
            key = QChar();
    };
    edit.show();
    typeText(&edit, QStringLiteral("ab_ñ1"));
    EXPECT_EQ(edit.text(), QStringLiteral("AB1"));
    EXPECT_TRUE(seams.messages.empty());
}

// A code box as the windows make one: upper case, the code characters only.
void makeCodeBox(TEdit &edit)
{
    edit.UpperCase = true;
    edit.OnKeyPress = [](QChar &key) {
        // CodeKeyFilter works on one byte, so a character above 0xFF goes in as '\0', the same
        // value that means refused on the way out.
        char byte = key.unicode() <= 0xFF ? static_cast<char>(key.unicode()) : '\0';
        CodeKeyFilter(byte);
        // The cast to uchar keeps bytes from 0x80 up, such as Ñ, from turning negative where char
        // is signed.
        key = byte == '\0' ? QChar() : QChar(static_cast<uchar>(byte));
    };
}

TEST(EditBox, pastedTextPassesTheRulesOfTyping)
{
    struct Case
    {
        const char *what;
        bool code;
        QString before; // the caret after its first character
        QString pasted;
        QString expected;
    };
    // In the code box " ab é.x " loses its blanks, é and the point and becomes "ABX". In the plain
    // box a control character turns into a space: "1", 0x01, "2", a line feed and "3" put between
    // x and y give "x1 2 3y".
    const Case cases[] = {
        { "code box", true, QString(), QStringLiteral(" ab é.x "), QStringLiteral("ABX") },
        { "code box, in the middle", true, QStringLiteral("AB"), QStringLiteral("x.y"), QStringLiteral("AXYB") },
        { "code box, ñ", true, QString(), QStringLiteral("ñu"), QStringLiteral("ÑU") },
        { "plain box, a Tab", false, QString(), QStringLiteral("a\tb"), QStringLiteral("a b") },
        { "plain box, control characters", false, QStringLiteral("xy"),
            QStringLiteral("1\x01"
                           "2\n3"),
            QStringLiteral("x1 2 3y") },
        { "plain box, text as it is", false, QString(), QStringLiteral(" ab é.x "), QStringLiteral(" ab é.x ") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Seams seams;
        TEdit edit(nullptr, QStringLiteral("EditCodigo"), 20);
        if (c.code)
            makeCodeBox(edit);
        edit.show();
        edit.setText(c.before);
        edit.setCursorPosition(c.before.isEmpty() ? 0 : 1);
        QApplication::clipboard()->setText(c.pasted);
        // Pastes with the keys, as a user does, so the shortcut is covered as well as paste().
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.expected);
        EXPECT_TRUE(seams.messages.empty());
    }
}

TEST(EditBox, textSetByCodeIsNotFilteredEvenFromAHandlerOfTheUsersTyping)
{
    // Only what the user puts in passes the typing rules: a change handler that writes the text in its own
    // form (a decimal point the keys may not type) keeps it.
    TEdit edit(nullptr, QStringLiteral("EditPrecio"), 14);
    edit.OnKeyPress = [](QChar &key) {
        if (!key.isDigit())
            key = QChar();
    };
    // The x is dropped, so the 2 makes the text "12" and the handler writes "1.2". That setText
    // raises textChanged again, but "1.2" does not match and the recursion ends.
    QObject::connect(&edit, &QLineEdit::textChanged, [&edit](const QString &text) {
        if (text == QStringLiteral("12"))
            edit.setText(QStringLiteral("1.2"));
    });
    edit.show();
    typeText(&edit, QStringLiteral("1x2"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.2"));
    edit.setText(QStringLiteral("a.b"));
    EXPECT_EQ(edit.text(), QStringLiteral("a.b"));
}

TEST(EditBox, aTypedSmallEnyeInACodeBecomesCapital)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditCodigo"), 14);
    makeCodeBox(edit);
    edit.show();
    // The filter lets ñ and the hyphen through, and the ñ ends up as Ñ.
    typeText(&edit, QStringLiteral("año-1"));
    EXPECT_EQ(edit.text(), QStringLiteral("AÑO-1"));
}

TEST(EditBox, upperCaseModeNeverMakesACharacterLatin1CannotHold)
{
    Seams seams;
    TEdit edit(nullptr, QStringLiteral("EditCodigo"), 14);
    edit.UpperCase = true;
    edit.show();
    // The capital of ÿ is U+0178 and that of µ is U+039C, both above 0xFF, while ñ has its capital
    // at 0xD1.
    QApplication::clipboard()->setText(QStringLiteral("añoÿµ"));
    edit.paste();
    // ÿ and µ have capitals outside ISO 8859-1; they stay small rather than become "?" in a file.
    EXPECT_EQ(edit.text(), QStringLiteral("AÑOÿµ"));
    EXPECT_TRUE(IsLatin1(edit.text()));
}

TEST(EditBox, editingKeysPassTheKeyFilter)
{
    TEdit edit(nullptr, QStringLiteral("EditCodigo"), 14);
    // Backspace and Delete can carry a control character as their text, which is no letter. If the
    // hook were asked about them, this one would disable both keys.
    edit.OnKeyPress = [](QChar &key) {
        if (!key.isLetter())
            key = QChar();
    };
    edit.show();
    typeText(&edit, QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    // The Delete key arrives on X11 with the text "\x7f".
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    // Backspace leaves "ab", Home goes to its start and Delete removes the "a".
    EXPECT_EQ(edit.text(), QStringLiteral("b"));
}

TEST(EditBox, leavingMeansMovingToAnotherControlNotOpeningAPopup)
{
    TEdit edit(nullptr, QStringLiteral("EditCodigo"), 14);
    int exits = 0;
    edit.OnExit = [&] { ++exits; };
    // A popup or a change of active window takes the focus without the user having moved to
    // another control, so the reason of the event decides whether OnExit runs.
    const std::pair<Qt::FocusReason, int> cases[] = {
        { Qt::TabFocusReason, 1 },
        { Qt::MouseFocusReason, 1 },
        { Qt::PopupFocusReason, 0 },
        { Qt::ActiveWindowFocusReason, 0 },
    };
    for (const auto &[reason, expected] : cases) {
        exits = 0;
        // The event is sent straight to the box, so the test needs neither a shown window nor real
        // focus.
        QFocusEvent focusOut(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &focusOut);
        EXPECT_EQ(exits, expected) << reason;
    }
}

TEST(EditBox, maximumLengthCutsTextSetByCode)
{
    // The last argument is the maximum length, so "1234567" keeps its first five characters.
    TEdit edit(nullptr, QStringLiteral("EditZIP"), 5);
    edit.setText(QStringLiteral("1234567"));
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
}

} // namespace
