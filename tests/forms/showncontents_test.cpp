// What counts as "the user changed something" in an editor: a snapshot of what the window shows.
#include "forms/showncontents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with one control of every kind an editor has.
struct Window
{
    // Declared first because the initializers below pass its address as the parent; the window
    // then owns the controls and deletes them, so the raw pointers need no cleanup.
    QWidget window;
    QLineEdit *edit = new QLineEdit(QStringLiteral("texto"), &window);
    QComboBox *list = new QComboBox(&window);
    QComboBox *typed = new QComboBox(&window);
    QCheckBox *check = new QCheckBox(&window);
    QListWidget *pictures = new QListWidget(&window);
    QTableWidget *grid = new QTableWidget(2, 2, &window);

    Window()
    {
        list->addItems({ QStringLiteral("Cliente"), QStringLiteral("Proveedor") });
        typed->setEditable(true);
        typed->addItems({ QStringLiteral("A"), QStringLiteral("B") });
        // "Seleccione" is neither of the two entries, so this box begins with free text that its
        // current index does not describe.
        typed->setEditText(QStringLiteral("Seleccione"));
        pictures->addItems({ QStringLiteral("Seleccione"), QStringLiteral("foco") });
        pictures->setCurrentRow(0);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("MART-16OZ")));
        window.show();
    }
};

struct ChangeCase
{
    const char *name;
    std::function<void(Window &)> change;
    bool changed;
};

// GoogleTest finds this overload through the type of its argument and prints the name of the case
// in a failure instead of the bytes of the struct.
void PrintTo(const ChangeCase &item, std::ostream *out)
{
    *out << item.name;
}

class ShownContentsTest : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(ShownContentsTest, differsExactlyWhenWhatTheWindowShowsDiffers)
{
    Window w;
    // Taken after the window is filled and shown, so only what the case does to it can make the
    // second snapshot differ.
    const QStringList opened = ShownContents(&w.window);
    GetParam().change(w);
    EXPECT_EQ(ShownContents(&w.window) != opened, GetParam().changed);
}

const ChangeCase kChangeCases[] = {
    { "nothing", [](Window &) {}, false },
    { "aPageBroughtToTheFront", [](Window &w) { w.edit->raise(); }, false }, // reorders the child list
    { "typedIntoAnEditBox", [](Window &w) { QTest::keyClick(w.edit, Qt::Key_A); }, true },
    { "typedAndTypedBack",
        [](Window &w) {
            QTest::keyClick(w.edit, Qt::Key_A);
            // "texto" becomes "textoa" and then "texto" again: what counts is the outcome, not
            // that keys were pressed.
            QTest::keyClick(w.edit, Qt::Key_Backspace);
        },
        false },
    { "anotherListEntry", [](Window &w) { w.list->setCurrentIndex(1); }, true },
    { "typedComboText", [](Window &w) { w.typed->setEditText(QStringLiteral("Ferretería")); }, true },
    { "checked", [](Window &w) { w.check->setChecked(true); }, true },
    { "anotherPicture", [](Window &w) { w.pictures->setCurrentRow(1); }, true },
    { "aCellChanged", [](Window &w) { w.grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("3"))); }, true },
    { "aLineAdded", [](Window &w) { w.grid->insertRow(2); }, true },
    { "aCellBeingEdited",
        [](Window &w) {
            w.grid->setItem(1, 0, new QTableWidgetItem); // still empty, as the cell showed
            w.grid->setCurrentCell(1, 0);
            w.grid->editItem(w.grid->item(1, 0));
            auto *editor = w.grid->viewport()->findChild<QLineEdit *>();
            // A failed ASSERT leaves only this lambda; the test body still goes on to compare the
            // snapshots.
            ASSERT_NE(editor, nullptr);
            // No Enter follows, so the 7 stands only in the open editor while the item of the cell
            // is still empty; the snapshots differ only if the editor's text is taken in.
            QTest::keyClicks(editor, QStringLiteral("7"));
        },
        true },
    { "aCellEditorOpenedButUnchanged",
        [](Window &w) {
            w.grid->setCurrentCell(0, 0);
            // The editor opens with the cell's own "MART-16OZ" in it, so an open editor must not
            // count as a change by itself.
            w.grid->editItem(w.grid->item(0, 0));
        },
        false },
};

INSTANTIATE_TEST_SUITE_P(Forms, ShownContentsTest, ::testing::ValuesIn(kChangeCases),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace
