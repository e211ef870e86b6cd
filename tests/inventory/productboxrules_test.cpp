// Enter and Alt+A press Aceptar without leaving the box the caret is in: the save applies the code, expiry and
// amount boxes' rules itself, and an expiry that is no date stops the save in its box.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/realmessageboxes.h"
#include "support/windows.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace {

// Shows the notebook page that holds the box, as a person clicks its tab.
void showPageOf(TForm7 *editor, QWidget *box)
{
    for (int page = 0; page < editor->Notebook1->count(); ++page)
        if (editor->Notebook1->widget(page)->isAncestorOf(box))
            editor->Notebook1->setCurrentIndex(page);
}

// The caret put into the box, its text replaced key by key (Backspace on the selection empties it).
void typeKeysInto(QLineEdit *box, const QString &keys)
{
    MakeActiveWindow(Form7);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeIntoFocus(Form7, keys);
    ASSERT_EQ(QApplication::focusWidget(), box);
}

TEST_F(InventoryTest, theBoxesRulesHoldWhenAceptarIsPressedFromTheBox)
{
    struct Case
    {
        const char *box;
        const char *typed;
        const char *field;
        const char *stored;
    };
    const Case cases[] = {
        { "EditCodigo", "", "CODIGO", "CODE" },
        { "EditFE", "3-2-2026", "F_EXP", "03-02-2026" },
        { "EditFE", " 3-2-2026 ", "F_EXP", "03-02-2026" },
        { "EditCosto", "-", "COSTO", "0.00" },
        { "Edit10", ",", "CANT_ALM", "0.00" },
    };
    for (const ButtonKey &accept : kAceptarKeys)
        for (const Case &item : cases) {
            SCOPED_TRACE(std::string(accept.name) + " " + item.box + " '" + item.typed + "'");
            dir.write(QStringLiteral("inventario.txt"), fixture);
            EXPECT_EQ(openEditor(
                          rsnuevo, 0,
                          [&](TForm7 *editor) {
                              if (std::string(item.box) != "EditCodigo")
                                  editor->EditCodigo->setText(QStringLiteral("P-NUEVO"));
                              auto *box = editor->findChild<QLineEdit *>(QLatin1String(item.box));
                              showPageOf(editor, box);
                              typeKeysInto(box, QString::fromLatin1(item.typed));
                              EXPECT_TRUE(PressKey(editor, accept));
                          },
                          QString()),
                mrOk);
            EXPECT_EQ(field(7, item.field), item.stored);
        }
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
}

// Under the real message box: its message, today's date in the box, the caret back in it on its page, nothing
// written; the next press saves the date the box now shows.
TEST_F(InventoryTest, anExpiryThatIsNoDateStopsTheSaveInItsBox)
{
    for (const ButtonKey &accept : kAceptarKeys) {
        SCOPED_TRACE(accept.name);
        dir.write(QStringLiteral("inventario.txt"), fixture);
        EXPECT_EQ(openEditor(
                      rsnuevo, 0,
                      [&](TForm7 *editor) {
                          editor->EditCodigo->setText(QStringLiteral("P-NUEVO"));
                          showPageOf(editor, editor->EditFE);
                          typeKeysInto(editor->EditFE, QStringLiteral("31-2-2026"));
                          {
                              RealMessageBoxes boxes(seams);
                              EXPECT_TRUE(PressKey(editor, accept));
                              EXPECT_EQ(boxes.texts, QStringList { rsinvaliddate });
                          }
                          ASSERT_TRUE(editor->isVisible());
                          EXPECT_EQ(editor->EditFE->text(), QStringLiteral("15-12-2026"));
                          EXPECT_EQ(editor->focusWidget(), editor->EditFE);
                          EXPECT_TRUE(editor->EditFE->isVisible()) << "its page is shown";
                          EXPECT_EQ(inventory(), fixture) << "nothing written";
                          MakeActiveWindow(editor); // as the window manager does when the box closes
                          EXPECT_TRUE(PressKey(editor, accept));
                          EXPECT_FALSE(editor->isVisible());
                      },
                      QString()),
            mrOk);
        EXPECT_EQ(field(7, "F_EXP"), "15-12-2026");
    }
}

} // namespace
