// Boxes and labels whose width cuts their text show the whole text in a tooltip, and nothing once it fits.
#include "forms/cuttexttips.h"

#include "support/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kLongName = QStringLiteral("Distribuidora de Materiales de Construcción del Norte y del Sur, S.A.");
const QString kShortName = QStringLiteral("Ana");

// A label as the menu shows the company's lines: sunken panel, a margin of two pixels.
QLabel *framedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(2);
    return label;
}

// Whether the box scrolls its text to show its end: it looks the same with the caret at the start and at the end
// (no caret is drawn without the focus) exactly when the whole text shows.
bool boxScrollsItsText(QLineEdit *edit)
{
    edit->home(false);
    const QImage start = edit->grab().toImage();
    edit->end(false);
    const QImage end = edit->grab().toImage();
    return start != end;
}

TEST(CutTextTips, givesTheWholeTextOnlyWhenTheWidthCutsIt)
{
    struct Case
    {
        const char *what;
        std::function<QWidget *(QWidget *)> make;
        int width;
        QString text;
        bool cut;
    };
    auto edit = [](QWidget *parent) { return new QLineEdit(parent); };
    auto plainLabel = [](QWidget *parent) { return new QLabel(parent); };
    auto password = [](QWidget *parent) {
        auto *box = new QLineEdit(parent);
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    auto wrapped = [](QWidget *parent) {
        auto *label = new QLabel(parent);
        label->setWordWrap(true);
        return label;
    };
    auto rightAligned = [](QWidget *parent) {
        QLabel *label = framedLabel(parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    const Case cases[] = {
        { "long name in an edit box", edit, 120, kLongName, true },
        { "short name in an edit box", edit, 200, kShortName, false },
        { "empty edit box", edit, 20, QString(), false },
        { "long text in a password box", password, 120, kLongName, false },
        { "long text in a label", plainLabel, 120, kLongName, true },
        { "short text in a label", plainLabel, 200, kShortName, false },
        { "long text in a framed label", framedLabel, 227, kLongName, true },
        { "short text in a framed label", framedLabel, 227, kShortName, false },
        { "long text aligned right", rightAligned, 120, kLongName, true },
        { "long text wrapped over too few lines", wrapped, 60, kLongName, true },
        { "short text wrapped", wrapped, 200, kShortName, false },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        QWidget window;
        QWidget *control = test.make(&window);
        control->setGeometry(0, 0, test.width, 22);
        if (auto *box = qobject_cast<QLineEdit *>(control))
            box->setText(test.text);
        else
            static_cast<QLabel *>(control)->setText(test.text);
        EXPECT_EQ(CutText(control), test.cut ? test.text : QString());
    }
}

TEST(CutTextTips, anEditBoxIsCutExactlyWhenItScrollsItsText)
{
    QWidget window;
    QLineEdit edit(&window);
    edit.setText(kLongName);
    const int textWidth = edit.fontMetrics().horizontalAdvance(kLongName);
    for (int width = textWidth - 10; width <= textWidth + 30; ++width) {
        edit.resize(width, 22);
        EXPECT_EQ(CutText(&edit).isEmpty(), !boxScrollsItsText(&edit)) << "width " << width;
    }
}

// A label at the width it asks for shows its whole text; narrower than its text, frame and margins, it is cut.
TEST(CutTextTips, aLabelIsCutWhenNarrowerThanItsTextAndWholeAtTheWidthItAsksFor)
{
    for (const Qt::Alignment alignment : { Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter }) {
        QWidget window;
        QLabel *label = framedLabel(&window);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setText(kLongName);
        const int wanted = label->sizeHint().width();
        const int bare
            = label->fontMetrics().horizontalAdvance(kLongName) + 2 * label->frameWidth() + 2 * label->margin();
        for (int width = bare - 5; width <= wanted + 5; ++width) {
            label->resize(width, 22);
            if (width < bare) {
                EXPECT_EQ(CutText(label), kLongName) << "width " << width;
            }
            if (width >= wanted) {
                EXPECT_EQ(CutText(label), QString()) << "width " << width;
            }
        }
    }
}

TEST(CutTextTips, theTooltipFollowsTheTextAndLeavesAControlsOwnTip)
{
    QWidget window;
    window.resize(1200, 100);
    auto *edit = new QLineEdit(kLongName, &window);
    edit->setGeometry(10, 10, 120, 22);
    QLabel *label = framedLabel(&window);
    label->setGeometry(10, 40, 120, 22);
    label->setToolTip(QStringLiteral("Fecha actual"));
    ShowCutTextsWhole(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(TooltipShownOver(edit), kLongName);
    edit->setText(kShortName); // the tooltip of a moment ago does not come back
    EXPECT_EQ(TooltipShownOver(edit), QString());
    edit->setText(kLongName);
    edit->resize(edit->fontMetrics().horizontalAdvance(kLongName) + 40, 22); // wide enough
    EXPECT_EQ(TooltipShownOver(edit), QString());

    label->setText(QStringLiteral("15-12-2026"));
    EXPECT_EQ(TooltipShownOver(label), QStringLiteral("Fecha actual"));
    label->setText(kLongName);
    EXPECT_EQ(TooltipShownOver(label), kLongName + QStringLiteral("\nFecha actual"));
    label->setToolTip(kLongName); // a window that gives a line its own text as tooltip: shown once
    EXPECT_EQ(TooltipShownOver(label), kLongName);
}

} // namespace
