// Closing the product editor never throws away what the user changed unasked, and the editor shows and saves
// only a product that exists.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "inventory/locationpicture.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/realmessageboxes.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Compared for equality with both the recorded messages and the text of the real box, so a change
// of wording in the editor has to be made here too.
const QString kDiscard = QStringLiteral("¿Descartar los cambios?");

struct ChangeCase
{
    // Becomes the suffix of the generated test name, so it has to be unique in the table and hold
    // only letters, digits and underscores.
    const char *name;
    const char *mode; // "Nuevo" or "Modificar"
    std::function<void(TForm7 *)> change;
    // Whether closing after the change must raise the discard question; it also decides how many
    // messages and closing attempts the test expects.
    bool asks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChangeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChangeCase &item, std::ostream *out)
{
    *out << item.name;
}

// Focus goes to the box first, which also matters later: the Escape closing sends its key to
// whichever widget has the focus.
void typeKeys(QWidget *box, const QString &text)
{
    box->setFocus();
    typeText(box, text);
}

class ProductEditorCloseTest : public InventoryTest, public ::testing::WithParamInterface<ChangeCase>
{
};

// Cerrar, Escape and the window's close button take the same road.
TEST_P(ProductEditorCloseTest, asksOnlyWhenSomethingShownChangedAndNoKeepsEverything)
{
    const ChangeCase &item = GetParam();
    const QString mode = QString::fromUtf8(item.mode);
    const std::function<void(TForm7 *)> closings[] = {
        [](TForm7 *editor) { click(editor, QStringLiteral("Bitbtn2")); },
        [](TForm7 *editor) { QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_Escape); },
        [](TForm7 *editor) { editor->close(); },
    };
    for (const auto &closeIt : closings) {
        // The count below is per closing, so messages from the previous round must not remain.
        seams.messages.clear();
        // The answers are used in order: false is No to the first attempt and keeps the window,
        // true lets the second attempt discard.
        if (item.asks)
            seams.confirmAnswers = { false, true };
        EXPECT_EQ(openEditor(
                      mode, 2,
                      [&](TForm7 *editor) {
                          item.change(editor);
                          // Taken after the change and before closing, so the comparison after No
                          // is with the user's edited text, not with what the editor loaded.
                          const QStringList shown = { editor->EditDesc->text(), editor->EditUbi->text() };
                          closeIt(editor);
                          // With nothing to ask, the first attempt has already closed the window
                          // and a second one would have no purpose.
                          if (!item.asks)
                              return;
                          EXPECT_TRUE(editor->isVisible()) << "No keeps the window open";
                          EXPECT_EQ((QStringList { editor->EditDesc->text(), editor->EditUbi->text() }), shown);
                          closeIt(editor);
                          EXPECT_FALSE(editor->isVisible());
                      },
                      QString()),
            mrCancel);
        // One question for each attempt: the one refused and the one accepted make two.
        const size_t questions = item.asks ? 2u : 0u;
        ASSERT_EQ(seams.messages.size(), questions);
        for (const RecordedMessage &message : seams.messages) {
            EXPECT_EQ(message.kind, MessageKind::Confirm);
            EXPECT_EQ(message.text, kDiscard);
            EXPECT_EQ(message.defaultButton, ConfirmDefault::No);
        }
        // Comparing the whole file also assures that the next closing starts from the same stored
        // data.
        EXPECT_EQ(inventory(), fixture) << "nothing is written";
    }
}

const ChangeCase kChangeCases[] = {
    { "newUntouched", "Nuevo", [](TForm7 *) {}, false },
    { "storedUntouched", "Modificar", [](TForm7 *) {}, false },
    { "newTypedDescription", "Nuevo", [](TForm7 *e) { typeKeys(e->EditDesc, QStringLiteral("Llave Ñ")); }, true },
    { "storedTypedLocation", "Modificar", [](TForm7 *e) { typeKeys(e->EditUbi, QStringLiteral("Pasillo 3")); }, true },
    { "typedAndErasedAgain", "Modificar",
        [](TForm7 *e) {
            // One key and one Backspace bring the box back to what it showed on opening, and no
            // question is expected: what counts is the final content, not that keys were pressed.
            typeKeys(e->EditUbi, QStringLiteral("x"));
            QTest::keyClick(e->EditUbi, Qt::Key_Backspace);
        },
        false },
    { "marksPlacedAgain", "Modificar",
        [](TForm7 *e) {
            QTest::mouseClick(e->Image2, Qt::RightButton, Qt::NoModifier, { 5, 5 });
            QTest::mouseClick(e->Image2, Qt::LeftButton, Qt::NoModifier, { 17, 19 });
        },
        true },
    { "aMarkOnANewProduct", "Nuevo",
        [](TForm7 *e) {
            QTest::mouseClick(e->Image2, Qt::LeftButton, Qt::NoModifier, { 20, 30 });
        },
        true },
    { "anotherPicture", "Nuevo", [](TForm7 *e) { e->Listbox1->setCurrentRow(1); }, true },
    { "aToggle", "Modificar", [](TForm7 *e) { e->Togglebox1->click(); }, true },
    { "aProvider", "Nuevo", [](TForm7 *e) { e->Combobox2->setCurrentIndex(0); }, true },
};

// The generator replaces the default numeric suffixes, so a failure reads as .../storedUntouched
// instead of .../1.
INSTANTIATE_TEST_SUITE_P(Inventory, ProductEditorCloseTest, ::testing::ValuesIn(kChangeCases),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

TEST_F(InventoryTest, viewModeNeverAsks)
{
    EXPECT_EQ(openEditor(
                  rsver, 1,
                  [](TForm7 *editor) {
                      QTest::mouseClick(editor->Image2, Qt::RightButton, Qt::NoModifier, { 5, 5 });
                      editor->Listbox1->setCurrentRow(1); // the list is disabled for a person; code may still move it
                  },
                  QStringLiteral("Bitbtn2")),
        mrCancel);
    EXPECT_TRUE(seams.messages.empty());
}

// The real question box, answered with Enter as a hurried person does: No, and the typing stays.
TEST_F(InventoryTest, enterInTheRealDiscardQuestionKeepsTheEditorOpen)
{
    openEditor(
        rsmodificar, 1,
        [this](TForm7 *editor) {
            // The later check uses contains, not equality, so it holds whether or not the field
            // had text before.
            typeKeys(editor->EditC1, QStringLiteral("frágil"));
            {
                // Its scope covers just the click and the checks on what it collected.
                RealMessageBoxes boxes(seams);
                click(editor, QStringLiteral("Bitbtn2"));
                EXPECT_EQ(boxes.texts, QStringList { kDiscard });
                // The focused button is the one Enter presses, which is why a hasty Enter means
                // No.
                EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
            }
            EXPECT_TRUE(editor->isVisible());
            EXPECT_TRUE(editor->EditC1->text().contains(QStringLiteral("frágil")));
        },
        QString());
    EXPECT_EQ(inventory(), fixture);
}

// Aceptar's save runs as the window closes: a real box refusing it, answered with Enter, leaves the editor open
// with the typing, and the next Aceptar saves.
TEST_F(InventoryTest, aSaveRefusedInTheRealBoxKeepsTheEditorAndTheNextAceptarSaves)
{
    const int result = openEditor(
        rsnuevo, 0,
        [this](TForm7 *editor) {
            // This code is already in the fixture, which is what makes the first save fail.
            typeKeys(editor->EditCodigo, "SERV-INST");
            typeKeys(editor->EditDesc, "Otra");
            {
                RealMessageBoxes boxes(seams);
                QTest::keyClick(editor->EditDesc, Qt::Key_Return); // Enter presses Aceptar
                EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("El Código ya existe.") });
            }
            EXPECT_TRUE(editor->isVisible());
            // The refusal must take back the modal result as well as keep the window visible.
            EXPECT_EQ(editor->ModalResult(), mrNone);
            EXPECT_EQ(editor->EditDesc->text(), QStringLiteral("Otra"));
            EXPECT_EQ(inventory(), fixture);
            // Only the code is typed again; the description in record 7 must therefore come from
            // the first, refused attempt.
            typeKeys(editor->EditCodigo, "SERV-2");
            QTest::keyClick(editor->EditCodigo, Qt::Key_Return);
            EXPECT_FALSE(editor->isVisible());
        },
        QString());
    EXPECT_EQ(result, mrOk);
    // The fixture holds six products, so the new one is record 7.
    ASSERT_EQ(recordCount(), 7);
    EXPECT_EQ(field(7, "CODIGO"), "SERV-2");
    EXPECT_EQ(field(7, "DESC"), "Otra");
}

TEST_F(InventoryTest, aCodeThatNamesNoProductKeepsTheEditorClosed)
{
    for (const bool modify : { true, false }) {
        // Empty, unknown and lower-case codes must all fail the lookup, for editing and for
        // viewing alike.
        for (const std::string code : { "", "NO-EXISTE", "mart-16oz" }) {
            SCOPED_TRACE(code);
            seams.messages.clear();
            if (modify)
                EXPECT_FALSE(Form7->EditStored(code));
            else
                Form7->ViewStored(code);
            // The result must be mrCancel even though no window was ever shown to set it.
            EXPECT_EQ(Form7->ModalResult(), mrCancel);
            EXPECT_FALSE(Form7->isVisible());
            ASSERT_EQ(seams.messages.size(), 1u);
            EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
            EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("inventario.txt")))
                << seams.messages[0].text.toStdString();
        }
    }
    // Unlike the messages, this list is not cleared in the loop, so one check covers all six
    // rounds.
    EXPECT_TRUE(seams.modalWindows.empty()) << "the editor never showed";
    EXPECT_EQ(inventory(), fixture);
}

// A product before it removed while the editor is open moves the records up: Aceptar still writes the product the
// editor opened, found by its code, and no other.
TEST_F(InventoryTest, aChangedProductIsSavedByItsCodeAfterTheRecordsMoved)
{
    // Read before the file changes, because afterwards record 3 is number 2 and record 4 is number
    // 3.
    const std::string code = field(3, "CODIGO");
    const std::string nextDescription = field(4, "DESC");
    const size_t header = fixture.find('\n') + 1;
    // Keeps the header line and skips the first record. With "H\nA\nB\n", header is 2, the next
    // newline is at 3, and the result is "H\nB\n".
    const std::string withoutFirst = fixture.substr(0, header) + fixture.substr(fixture.find('\n', header) + 1);
    EXPECT_EQ(openEditor(rsmodificar, 3,
                  [&](TForm7 *editor) {
                      dir.write(QStringLiteral("inventario.txt"), withoutFirst); // another hand
                      editor->EditDesc->setText(QStringLiteral("Cambiada"));
                  }),
        mrOk);
    ASSERT_EQ(recordCount(), 5);
    EXPECT_EQ(field(2, "CODIGO"), code);
    EXPECT_EQ(field(2, "DESC"), "Cambiada");
    // This neighbour now sits at the opened product's old position, so a save by record number
    // would have overwritten it.
    EXPECT_EQ(field(3, "DESC"), nextDescription);
}

TEST_F(InventoryTest, aProductGoneWhileTheEditorIsOpenIsNotWrittenOver)
{
    // The search starts before the final newline, so it finds the end of the last but one line:
    // "H\nA\nB\n" becomes "H\nA\n". The fixture must end in a newline for this.
    const std::string shortened = fixture.substr(0, fixture.rfind('\n', fixture.size() - 2) + 1);
    // Meant for the discard question on closing; the failed save reports an error and uses no
    // answer.
    seams.confirmAnswers = { true };
    openEditor(
        rsmodificar, recordCount(),
        [&](TForm7 *editor) {
            typeKeys(editor->EditDesc, QStringLiteral("x"));
            dir.write(QStringLiteral("inventario.txt"), shortened); // the last product went
            click(editor, QStringLiteral("Bitbtn1"));
            EXPECT_TRUE(editor->isVisible()) << "the input stays";
            click(editor, QStringLiteral("Bitbtn2"));
        },
        QString());
    // The failed save neither appended the missing product again nor touched another record.
    EXPECT_EQ(inventory(), shortened);
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("inventario.txt")));
    EXPECT_EQ(seams.messages[1].text, kDiscard);
}

TEST_F(InventoryTest, deletingACategoryNamesItAndNoIsTheDefault)
{
    seams.confirmAnswers = { false };
    openEditor(
        rsnuevo, 0,
        [](TForm7 *editor) {
            editor->Notebook1->setCurrentWidget(editor->Page2);
            editor->Combobox1->setCurrentIndex(1);
            click(editor, QStringLiteral("Button2"));
            // After No the list keeps its three entries.
            EXPECT_EQ(editor->Combobox1->count(), 3);
            // Puts the box back to no choice with the prompt text, so that closing finds no change
            // and adds no second question to the one counted below.
            editor->Combobox1->setCurrentIndex(-1);
            editor->Combobox1->setEditText(rsselection);
        },
        QStringLiteral("Bitbtn2"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, rsdeletereg + QStringLiteral("\nCategoría TORNILLERÍA"));
    EXPECT_EQ(seams.messages[0].defaultButton, ConfirmDefault::No);
    EXPECT_EQ(categories(), inventoryFixture(QStringLiteral("categoria.txt")));
}

} // namespace
