// The question box as a person meets it: the real QMessageBox, answered from the keyboard.
#include "forms/dialogs.h"
#include "support/realmessageboxes.h"

#include <gtest/gtest.h>

namespace {

struct DefaultCase
{
    const char *name;
    ConfirmDefault defaultButton;
    int key;
    bool answer;
    const char *focused; // the button a person sees ready for Enter
};

// googletest finds this overload through the argument's namespace, so a failing case is reported
// by its name and not as raw bytes.
void PrintTo(const DefaultCase &item, std::ostream *out)
{
    *out << item.name;
}

class AskConfirmKeyboard : public ::testing::TestWithParam<DefaultCase>
{
};

TEST_P(AskConfirmKeyboard, enterAnswersTheDefaultButtonAndEscapeAnswersNo)
{
    const DefaultCase &item = GetParam();
    // The key is handed over before the question is asked, because AskConfirm returns only once it
    // has its answer.
    RealMessageBoxes boxes(item.key);
    EXPECT_EQ(AskConfirm(QStringLiteral("¿Seguro?"), item.defaultButton), item.answer);
    ASSERT_EQ(boxes.texts, QStringList { QStringLiteral("¿Seguro?") });
    // Escape answers No whichever button is the default, so those rows leave the label empty and
    // the focus goes unchecked.
    if (item.key != Qt::Key_Escape) {
        EXPECT_EQ(boxes.focusedButtons.value(0), QString::fromUtf8(item.focused));
    }
}

const DefaultCase kDefaultCases[] = {
    { "enterOnNoDefault", ConfirmDefault::No, Qt::Key_Return, false, "No" },
    { "keypadEnterOnNoDefault", ConfirmDefault::No, Qt::Key_Enter, false, "No" },
    { "enterOnYesDefault", ConfirmDefault::Yes, Qt::Key_Return, true, "Sí" },
    { "escapeOnYesDefault", ConfirmDefault::Yes, Qt::Key_Escape, false, "" },
    { "escapeOnNoDefault", ConfirmDefault::No, Qt::Key_Escape, false, "" },
};

// The case name becomes part of the test's name, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, AskConfirmKeyboard, ::testing::ValuesIn(kDefaultCases),
    [](const ::testing::TestParamInfo<DefaultCase> &info) { return std::string(info.param.name); });

TEST(AskConfirmSeam, aHookSeesTheDefaultButtonOfTheQuestion)
{
    std::vector<ConfirmDefault> seen;
    SetMessageHook([&](MessageKind, const QString &, const QString &) {
        seen.push_back(LastConfirmDefault());
        return false;
    });
    AskConfirm(QStringLiteral("a"), ConfirmDefault::No);
    // Asked without a default, the question must report Yes, the second value expected below.
    AskConfirm(QStringLiteral("b"));
    // The hook holds a reference to the local vector, so it is cleared before that goes out of
    // scope.
    SetMessageHook({});
    EXPECT_EQ(seen, (std::vector<ConfirmDefault> { ConfirmDefault::No, ConfirmDefault::Yes }));
}

} // namespace
