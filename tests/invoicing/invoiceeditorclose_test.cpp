// Closing the invoice editor never throws away what the user changed unasked; a modification whose stock
// take-back failed is taken back by the next one; a deletion names the invoice.
#include "invoicing/invoicingtest.h"

#include "core/records/fields.h"
#include "core/records/product.h"

#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "invoicing/invoicegrid.h"
#include "resources/zeltravstrconst.h"
#include "support/filefaults.h"
#include "support/realmessageboxes.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kDiscard = QStringLiteral("¿Descartar los cambios?");

// The helpers are named again as public because the changes in kChangeCases are free lambdas, not
// members of the fixture, and reach them through a reference to it.
class InvoiceEditorCloseTest : public InvoicingTest
{
public:
    using InvoicingTest::grid;
    using InvoicingTest::typeInBox;
    using InvoicingTest::typeInCell;

protected:
    // The stock the shipped inventory shows once the program wrote it in its own layout.
    std::string settledInventory()
    {
        // Opening and closing a modification gives its stock back and takes it out again, which
        // writes the file in the program's layout. These are the two invoices the tests below
        // modify, so later comparisons of the whole file show changes of stock and not of layout.
        inEditor(rsmodificar, 3, [] {});
        inEditor(rsmodificar, 1, [] {});
        return read("inventario.txt");
    }

    // Both files are joined into one text, so a single comparison notices a change in either of
    // them.
    std::string invoices() const { return read("factura.txt") + read("items.txt"); }
    // Every product's stock as the program reads it.
    std::vector<std::string> stocks() const
    {
        ProductTable products(QFile::encodeName(dir.path()).toStdString());
        products.open();
        std::vector<std::string> values;
        // Records are numbered from 1, so the last one is count() itself. The stocks are kept as
        // the text the table gives, in record order.
        for (int32_t record = 1; record <= products.count(); ++record)
            values.push_back(products.data().text(record, ProductField::Stock));
        return values;
    }
};

TEST_F(InvoiceEditorCloseTest, anUntouchedInvoiceClosesAtOnce)
{
    const std::string before = settledInventory();
    inEditor(rsnuevo, 0, [] {});
    inEditor(rsmodificar, 3, [] {});
    // Here the step closes the window itself, with Escape sent to the control that has the focus,
    // and the result is that of a cancelled window. The two openings before it are closed by
    // inEditor.
    EXPECT_EQ(
        inEditorUntilClosed(rsmodificar, 3, [] { QTest::keyClick(Form9->focusWidget(), Qt::Key_Escape); }), mrCancel);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(read("inventario.txt"), before);
}

struct ChangeCase
{
    // This becomes part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char *name;
    const char *mode;
    // It receives the running test because a case is built before any fixture exists.
    std::function<void(InvoiceEditorCloseTest &)> change;
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter,
// so a failure shows the case's name instead of raw bytes.
void PrintTo(const ChangeCase &item, std::ostream *out)
{
    *out << item.name;
}

class InvoiceChangeTest : public InvoiceEditorCloseTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(InvoiceChangeTest, closingAsksAndNoKeepsTheInvoiceWithItsStockGivenBack)
{
    const ChangeCase &item = GetParam();
    const std::string settled = settledInventory();
    const std::string stored = invoices();
    // The answers are used in this order: the first Cerrar is answered No and must change nothing,
    // the second is answered Sí and closes the window.
    seams.confirmAnswers = { false, true };
    std::string whileOpen;
    EXPECT_EQ(
        inEditorUntilClosed(QString::fromUtf8(item.mode), 3,
            [&] {
                // Read after opening and before the change, so for a modification it is the stock
                // with the invoice's quantities given back. Answering No must leave the file
                // exactly so.
                whileOpen = read("inventario.txt");
                item.change(*this);
                const QStringList shown = { Form9->EditC1->text(), grid()->cellText(InvoiceGrid::QuantityColumn, 0) };
                click(Form9, QStringLiteral("ButtonCerrar"));
                ASSERT_TRUE(Form9->isVisible()) << "No keeps the window open";
                EXPECT_EQ(
                    (QStringList { Form9->EditC1->text(), grid()->cellText(InvoiceGrid::QuantityColumn, 0) }), shown);
                EXPECT_EQ(read("inventario.txt"), whileOpen) << "the stock stays given back while it is open";
                click(Form9, QStringLiteral("ButtonCerrar"));
                EXPECT_FALSE(Form9->isVisible());
            }),
        mrCancel);
    // One question for each click on Cerrar, and No is the default both times, so a hasty Enter
    // does not lose the changes.
    ASSERT_EQ(seams.messages.size(), 2u);
    for (const RecordedMessage &message : seams.messages) {
        EXPECT_EQ(message.text, kDiscard);
        EXPECT_EQ(message.defaultButton, ConfirmDefault::No);
    }
    EXPECT_EQ(read("inventario.txt"), settled) << "Sí takes the given-back stock out again";
    EXPECT_EQ(invoices(), stored);
}

// The cases cover the ways an invoice can change: a box, a finished cell, an added line and a cell
// whose editor is still open. In the last one the typed letter has not yet been handed over to the
// grid, and closing must ask all the same.
const ChangeCase kChangeCases[] = {
    { "newTypedComment", "Nuevo",
        [](InvoiceEditorCloseTest &t) { t.typeInBox(Form9->EditC1, QStringLiteral("Año")); } },
    { "storedTypedComment", "Modificar",
        [](InvoiceEditorCloseTest &t) { t.typeInBox(Form9->EditC1, QStringLiteral("Urgente")); } },
    { "storedQuantityCell", "Modificar",
        [](InvoiceEditorCloseTest &t) { t.typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("7")); } },
    { "aLineAdded", "Modificar", [](InvoiceEditorCloseTest &) { click(Form9, QStringLiteral("ButtonIns")); } },
    { "aCellStillBeingEdited", "Nuevo",
        [](InvoiceEditorCloseTest &t) {
            t.grid()->setFocus();
            t.grid()->setCurrentCell(0, InvoiceGrid::DescColumn);
            QTest::keyClick(t.grid(), Qt::Key_X); // opens the cell's editor, which stays open
        } },
};

INSTANTIATE_TEST_SUITE_P(Invoicing, InvoiceChangeTest, ::testing::ValuesIn(kChangeCases),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

TEST_F(InvoiceEditorCloseTest, enterInTheRealDiscardQuestionKeepsTheInvoice)
{
    inEditor(rsnuevo, 0, [&] {
        typeInBox(Form9->EditC2, QStringLiteral("ñandú"));
        {
            // Inside this block real message boxes take the place of the recorded answers. It ends
            // before the box is cleared, so the closing done by inEditor runs with the usual seams
            // again.
            RealMessageBoxes boxes(seams);
            click(Form9, QStringLiteral("ButtonCerrar"));
            EXPECT_EQ(boxes.texts, QStringList { kDiscard });
            EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
        }
        EXPECT_TRUE(Form9->isVisible());
        EXPECT_EQ(Form9->EditC2->text(), QStringLiteral("ñandú"));
        Form9->EditC2->clear(); // as it opened: Cerrar closes at once
    });
}

// Cerrar could not take the stock of invoice 00000010 out again (a full disk); the next modification in the same
// run takes it out first and says so once, and nothing is counted twice.
TEST_F(InvoiceEditorCloseTest, aFailedTakeBackIsTakenBackByTheNextModification)
{
    // Called for its effect on the file, not for its result. The baseline is taken as stocks and
    // not as bytes, because the later take-back may write a number in another form.
    settledInventory();
    const std::vector<std::string> settledStocks = stocks();
    FileFaults faults { QFile::encodeName(dir.path()).toStdString() };
    std::string givenBack;
    inEditor(rsmodificar, 3, [&] {
        givenBack = read("inventario.txt");
        // The disk fills up only after opening has given the stock back, so the write that fails
        // is the one made on closing. With the fault set earlier there would be nothing to take
        // back.
        faults.damage(FileFailure::DiskFull, {});
    });
    faults.undo();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("no queda espacio")))
        << seams.messages[0].text.toStdString();
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("00000010")));
    ASSERT_EQ(read("inventario.txt"), givenBack) << "the stock of 00000010 is still given back";

    // This opens another invoice, so the message naming 00000010 can only concern the take-back
    // left over from the one before.
    inEditor(rsmodificar, 1, [] {});
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[1].kind, MessageKind::Info);
    EXPECT_TRUE(seams.messages[1].text.contains(QStringLiteral("00000010"))) << seams.messages[1].text.toStdString();
    // The stock the failed Cerrar left given back is taken out as a number: its stored form was lost with it.
    EXPECT_EQ(stocks(), settledStocks);
    const std::string takenOut = read("inventario.txt");

    // A second opening must find nothing left to take back. If the failed invoice were still
    // remembered, its quantities would be taken out twice and the file would differ.
    inEditor(rsmodificar, 1, [] {});
    EXPECT_EQ(seams.messages.size(), 2u) << "said once";
    EXPECT_EQ(read("inventario.txt"), takenOut);
}

TEST_F(InvoiceEditorCloseTest, aDeletionNamesTheInvoiceAndEnterAnswersNo)
{
    const std::string stored = invoices();
    seams.confirmAnswers = { false };
    inList([&] {
        Form8->Listview1->selectRecord(3);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        // The first deletion used the recorded answer and the second meets a real box. That is why
        // seams.messages holds one question below, although the button was clicked twice.
        RealMessageBoxes boxes(seams);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(boxes.texts, QStringList { rsdeletereg + QStringLiteral("\nFactura 00000010") });
        EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, rsdeletereg + QStringLiteral("\nFactura 00000010"));
    EXPECT_EQ(seams.messages[0].defaultButton, ConfirmDefault::No);
    EXPECT_EQ(invoices(), stored);
}

} // namespace
