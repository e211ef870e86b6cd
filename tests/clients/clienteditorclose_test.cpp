// The client editor never throws away what the user changed unasked; it opens only on a record that exists;
// and a deletion names what goes and how many invoices and products still name it.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "core/store/txtdb.h"
#include "forms/controls.h"
#include "resources/zeltravstrconst.h"
#include "support/realmessageboxes.h"

#include <QTest>

namespace {

// Drives the client list and editor through scripted user actions and checks when a question is
// asked, what it says and what a No leaves in place. Where the editor is needed, a test first
// queues its steps with inEditor, and scripted answers go into seams.confirmAnswers. Then inList
// opens the list, whose buttons bring up the editor and use the queued steps in order. Afterwards
// the tests compare clientes.txt with the bytes expected and, in several cases, look at the
// recorded messages.
const QString kDiscard = QStringLiteral("¿Descartar los cambios?");

// The two queued steps leave in different ways: the first lets BitbtnCerrar be pressed, the second
// sends Escape itself. One meets a new record and the other the stored record in row 2, so filling
// the boxes from the file must not count as a change.
TEST_F(ClientsTest, closingAnUntouchedEditorNeverAsks)
{
    inEditor([](TForm5 *) {}, QStringLiteral("BitbtnCerrar"));
    inEditor([](TForm5 *editor) { QTest::keyClick(editor->EditNombre, Qt::Key_Escape); }, QString());
    inList([&] {
        click(Form4, QStringLiteral("BitbtnCrear"));
        selectRow(2);
        click(Form4, QStringLiteral("BitbtnMod"));
    });
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(clients(), fixture);
}

TEST_F(ClientsTest, closingAChangedEditorAsksAndNoKeepsWhatWasTyped)
{
    // Two answers for each editor, No to the first close and Yes to the second; two editors make
    // the four messages counted below.
    seams.confirmAnswers = { false, true, false, true };
    auto typeThenClose = [](const std::function<void(TForm5 *)> &closeIt) {
        // closeIt is copied into the step because the step runs later, inside inList, when the
        // function object passed to typeThenClose is already gone.
        return [closeIt](TForm5 *editor) {
            editor->EditCiudad->setFocus();
            typeText(editor->EditCiudad, QStringLiteral("Peñón"));
            closeIt(editor);
            EXPECT_TRUE(editor->isVisible()) << "No keeps the dialog open";
            EXPECT_TRUE(editor->EditCiudad->text().contains(QStringLiteral("Peñón")));
            closeIt(editor);
            EXPECT_FALSE(editor->isVisible());
        };
    };
    inEditor(typeThenClose([](TForm5 *editor) { click(editor, QStringLiteral("BitbtnCerrar")); }), QString());
    inEditor(typeThenClose([](TForm5 *editor) { QTest::keyClick(editor->EditCiudad, Qt::Key_Escape); }), QString());
    inList([&] {
        click(Form4, QStringLiteral("BitbtnCrear"));
        selectRow(2);
        click(Form4, QStringLiteral("BitbtnMod"));
    });
    ASSERT_EQ(seams.messages.size(), 4u);
    for (const RecordedMessage &message : seams.messages) {
        EXPECT_EQ(message.text, kDiscard);
        EXPECT_EQ(message.defaultButton, ConfirmDefault::No);
    }
    EXPECT_EQ(clients(), fixture);
}

TEST_F(ClientsTest, enterInTheRealDiscardQuestionKeepsTheDialog)
{
    inEditor(
        [this](TForm5 *editor) {
            // Index 1 is "Hombre": a change made without typing must also bring the question.
            editor->Combobox2->setCurrentIndex(1);
            {
                // The real question is shown because the point is which button takes Enter, and a
                // scripted answer cannot show that.
                RealMessageBoxes boxes(seams);
                click(editor, QStringLiteral("BitbtnCerrar"));
                EXPECT_EQ(boxes.texts, QStringList { kDiscard });
            }
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->Combobox2->currentText(), QStringLiteral("Hombre"));
            editor->Combobox2->setCurrentIndex(0); // as it was: Cerrar closes at once
            click(editor, QStringLiteral("BitbtnCerrar"));
        },
        QString());
    inList([&] { click(Form4, QStringLiteral("BitbtnCrear")); });
    EXPECT_EQ(clients(), fixture);
}

TEST_F(ClientsTest, aRecordGoneSinceTheListWasFilledIsNotShown)
{
    inList([&] {
        selectRow(5);
        // The list still holds its six rows, but row 5 no longer has a record behind it, so
        // BitbtnMod must go back to the file and find that out before it shows the editor.
        dir.write(QStringLiteral("clientes.txt"), linesOf(fixture).front()); // only the header line is left
        click(Form4, QStringLiteral("BitbtnMod"));
        EXPECT_TRUE(Form4->isVisible());
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("clientes.txt")))
        << seams.messages[0].text.toStdString();
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { "Form4" }) << "the editor never showed";
    EXPECT_EQ(clients(), linesOf(fixture).front());
}

// factura.txt and inventario.txt of the program directory made to name the code: that many invoices bought by
// it, and that many products provided by it, each in its second and third provider fields.
void nameInOtherFiles(const std::string &code, int32_t invoicesNaming, int32_t productsNaming)
{
    TTXTDB invoices("factura.txt");
    invoices.Open();
    // Keeps at least one record that names somebody else: for 3 invoices there are at least 4,
    // where records 1 to 3 get the code and the rest "OTRO".
    while (invoices.recordCount() < invoicesNaming + 1)
        invoices.AddRecord();
    // Records count from 1, and those already in the file are overwritten too, so a buyer left
    // there cannot change the count.
    for (int32_t record = 1; record <= invoices.recordCount(); ++record) {
        invoices.setCurrent(record);
        invoices.SetField("COMPRADOR", record <= invoicesNaming ? code : "OTRO");
    }
    invoices.Save();
    TTXTDB products("inventario.txt");
    products.Open();
    while (products.recordCount() < productsNaming + 1)
        products.AddRecord();
    for (int32_t record = 1; record <= products.recordCount(); ++record) {
        products.setCurrent(record);
        const std::string provider = record <= productsNaming ? code : "OTRO";
        products.SetField("PROVEEDOR1", "OTRO");
        products.SetField("PROVEEDOR2", provider);
        // The code stands twice in one product, so counting fields would give 4 for 2 products,
        // where the question must say 2.
        products.SetField("PROVEEDOR3", provider);
    }
    products.Save();
}

TEST_F(ClientsTest, aDeletionNamesTheRecordAndWhatStillNamesIt)
{
    seams.confirmAnswers = { false, false };
    inList([&] {
        selectRow(4);
        // With 0 and 0 the two files hold just other names, so the first question must end after
        // the client's name, with no line about invoices or products.
        nameInOtherFiles("C-003", 0, 0);
        click(Form4, QStringLiteral("BitbtnEli"));
        // The files change while the list is open, so the counts must be taken at the click. The
        // row is not selected again, which relies on the first No leaving the selection alone.
        nameInOtherFiles("C-003", 3, 2);
        click(Form4, QStringLiteral("BitbtnEli"));
        EXPECT_EQ(rowCount(), 6);
    });
    const QString asked = rsdeletereg + QStringLiteral("\nC-003 - Ana María Ruiz");
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[0].text, asked);
    EXPECT_EQ(seams.messages[1].text, asked + QStringLiteral("\nLo nombran 3 facturas y 2 productos."));
    for (const RecordedMessage &message : seams.messages)
        EXPECT_EQ(message.defaultButton, ConfirmDefault::No);
    EXPECT_EQ(clients(), fixture);
}

TEST_F(ClientsTest, enterInTheRealDeleteQuestionDeletesNothing)
{
    inList([&] {
        selectRow(1);
        RealMessageBoxes boxes(seams);
        click(Form4, QStringLiteral("BitbtnEli"));
        // Guards texts[0] below. A failed ASSERT leaves just this lambda, so the test itself goes
        // on after inList.
        ASSERT_EQ(boxes.texts.size(), 1);
        // Compares the start alone, because a line about invoices and products may follow and this
        // test does not set those files.
        EXPECT_TRUE(boxes.texts[0].startsWith(rsdeletereg + QStringLiteral("\nP-001 - Aceros del Bajío")))
            << boxes.texts[0].toStdString();
        EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
    });
    EXPECT_EQ(clients(), fixture);
}

} // namespace
