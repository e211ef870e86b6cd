// The invoice editor as a person uses it, with the real message boxes, real key presses and clicks: a paid amount
// typed key by key, F4 on the line the user clicked, and the inventory list opened by F4 that takes the first
// key into its search box.
#include "invoicing/invoicingtest.h"

#include "core/invoicing/invoiceamounts.h"
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "forms/text.h"
#include "inventory/inventario.h"
#include "invoicing/factura.h"
#include "invoicing/invoicegrid.h"
#include "support/realmessageboxes.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class TypedEntryTest : public InvoicingTest
{
protected:
    // Presses a key where the focus is, as the keyboard does.
    static void pressKey(Qt::Key key)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
        settle();
    }

    // Types into an amount box key by key and leaves it with Tab.
    static void typeAndTab(QLineEdit *box, const char *keys)
    {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(box, *key);
        pressKey(Qt::Key_Tab);
    }

    // F4 pressed on the editor; in the inventory list the product of that record is picked with Insertar.
    void pickWithF4(int record)
    {
        seams.modalSteps.push_back([record](Form *form) {
            ASSERT_EQ(form, Form6);
            Form6->Listview1->selectRecord(record);
            click(form, QStringLiteral("BitbtnVer"));
        });
        pressKey(Qt::Key_F4);
        MakeActiveWindow(Form9);
    }

    // A click of the mouse on a cell of the grid, as a person points at it.
    void clickCell(int column, int line)
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(line, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        settle();
    }

    static QString shown(QLineEdit *box) { return box->text().trimmed(); }
};

} // namespace

// A part payment typed into Pagado lasts through every later change of the amounts, for a cash sale and a credit
// sale alike; while Pagado was never typed into, the total is proposed.
TEST_F(TypedEntryTest, aTypedPaidAmountOutlastsEveryChangeOfTheAmounts)
{
    for (const QString &terms : { QStringLiteral("Efectivo"), QStringLiteral("Crédito") }) {
        SCOPED_TRACE(terms.toStdString());
        RealMessageBoxes boxes(seams);
        inNewInvoiceFromTheMenu([&] {
            MakeActiveWindow(Form9);
            Form9->ComboboxP->setCurrentIndex(Form9->ComboboxP->findText(terms));
            QLineEdit *buyer = Form9->ComboboxCN1->lineEdit();
            buyer->setFocus();
            buyer->selectAll();
            QTest::keyClicks(buyer, QStringLiteral("C-002"));
            pressKey(Qt::Key_Tab);
            grid()->setFocus();
            pickWithF4(1); // MART-16OZ, 189.00
            typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("2"));
            EXPECT_EQ(shown(Form9->EditPagado), QStringLiteral("378.00")) << "never typed into: the total";

            typeAndTab(Form9->EditPagado, "50");
            EXPECT_EQ(shown(Form9->EditSaldo), QStringLiteral("328.00"));
            typeAndTab(Form9->EditDes1, "5");
            EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("359.10"));
            EXPECT_EQ(ParseAmount(ToL1(Form9->EditPagado->text())), 50);
            EXPECT_EQ(shown(Form9->EditSaldo), QStringLiteral("309.10"));
            typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("3"));
            typeAndTab(Form9->EditOtros, "10");
            EXPECT_EQ(ParseAmount(ToL1(Form9->EditPagado->text())), 50);
            EXPECT_EQ(shown(Form9->EditSaldo).toStdString(), BalanceText(ToL1(Form9->Statictext1->text()), "50"));
            click(Form9, QStringLiteral("ButtonGuardar"));
        });
        EXPECT_EQ(boxes.texts, QStringList());
        TTXTDB invoices("factura.txt");
        invoices.Open();
        invoices.setCurrent(invoices.recordCount()); // the invoice just saved
        EXPECT_EQ(invoices.GetField("COMPRADOR"), "C-002");
        EXPECT_EQ(ParseAmount(invoices.GetField("CAJA_PAGO")), 50);
        EXPECT_EQ(invoices.GetField("TIPO_PAGO"), ToL1(terms));
    }
}

// With line 1 filled, a click on the code cell of the empty line 2 makes line 2 the current one: F4 fills it, and
// line 1 keeps its product. A click on a line's amount does the same; a product picked on a line that holds one
// replaces it (the way to mend a wrong pick), keeping its quantity.
TEST_F(TypedEntryTest, f4FillsTheLineTheUserClicked)
{
    inNewInvoiceFromTheMenu([&] {
        MakeActiveWindow(Form9);
        grid()->setFocus();
        pickWithF4(1); // MART-16OZ
        typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("2"));
        pressKey(Qt::Key_F5);
        ASSERT_EQ(grid()->lineCount(), 2);

        clickCell(InvoiceGrid::CodeColumn, 1);
        pickWithF4(7); // FLEX-5M
        EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 0), QStringLiteral("MART-16OZ"));
        EXPECT_EQ(grid()->cellText(InvoiceGrid::QuantityColumn, 0).trimmed(), QStringLiteral("2.00"));
        EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 1), QStringLiteral("FLEX-5M"));

        clickCell(InvoiceGrid::AmountColumn, 0);
        EXPECT_EQ(grid()->currentLine(), 0);
        pickWithF4(3); // DESARM-PH2 in place of MART-16OZ
        EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 0), QStringLiteral("DESARM-PH2"));
        EXPECT_EQ(grid()->cellText(InvoiceGrid::QuantityColumn, 0).trimmed(), QStringLiteral("2.00"));
        EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 1), QStringLiteral("FLEX-5M"));
        closeDiscarding(Form9);
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
}

// The inventory list that F4 opens starts with its search: the keys typed go into its search box at once, and
// Enter on the one product left puts it into the line.
TEST_F(TypedEntryTest, thePickListTakesTheFirstKeyIntoItsSearch)
{
    inNewInvoiceFromTheMenu([&] {
        MakeActiveWindow(Form9);
        grid()->setFocus();
        seams.modalSteps.push_back([](Form *form) {
            ASSERT_EQ(form, Form6);
            MakeActiveWindow(Form6);
            for (const char key : std::string("flex")) {
                QWidget *focused = QApplication::focusWidget();
                ASSERT_NE(focused, nullptr);
                QTest::keyClick(focused, key);
            }
            EXPECT_EQ(Form6->EditBuscar->text(), QStringLiteral("flex"));
            EXPECT_EQ(Form6->Listview1->rowCount(), 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        pressKey(Qt::Key_F4);
        MakeActiveWindow(Form9);
        EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 0), QStringLiteral("FLEX-5M"));
        closeDiscarding(Form9);
    });
}

// A quantity and a price typed key by key with their thousands grouped, in either hand, read as the number; a
// lone comma stays the decimal one.
TEST_F(TypedEntryTest, groupedThousandsTypedIntoACellReadAsTheNumber)
{
    inNewInvoiceFromTheMenu([&] {
        MakeActiveWindow(Form9);
        grid()->setFocus();
        pickWithF4(3); // DESARM-PH2, 53.20
        const struct
        {
            int column;
            QString typed;
            QString shown;
        } cases[] = { { InvoiceGrid::QuantityColumn, QStringLiteral("1.250,50"), QStringLiteral("1250.50") },
            { InvoiceGrid::PriceColumn, QStringLiteral("1,250.50"), QStringLiteral("1250.50") },
            { InvoiceGrid::QuantityColumn, QStringLiteral("1 250,5"), QStringLiteral("1250.50") },
            { InvoiceGrid::QuantityColumn, QStringLiteral("1,250"), QStringLiteral("1.25") } };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            typeInCell(c.column, 0, c.typed);
            EXPECT_EQ(grid()->cellText(c.column, 0).trimmed(), c.shown);
        }
        EXPECT_EQ(
            grid()->cellText(InvoiceGrid::AmountColumn, 0).trimmed(), QStringLiteral("1563.13")); // 1.25 x 1250.50
        closeDiscarding(Form9);
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
}
