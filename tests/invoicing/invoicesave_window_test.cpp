// The invoice editor's lines, amounts and saving through the window: picks with their messages, the save's
// refusals, a whole invoice from the menu to the files, and Guardar-Imprimir up to the browser's argument list.
#include "invoicing/invoicingtest.h"

#include "core/invoicing/invoiceamounts.h"
#include "app/startup.h"
#include "core/datastore/store.h"
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "core/util/environment.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "forms/text.h"
#include "inventory/inventario.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "resources/zeltravstrconst.h"
#include "support/realmessageboxes.h"
#include "support/tables.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A field of the record whose key field holds the key, as stored (trimmed); "<none>" without such a record.
std::string fieldOf(const char *table, const char *key, const std::string &value, const char *field)
{
    // The table may be a bare name, read from the current directory, or a full path, as the test
    // with the copied folder passes.
    TTXTDB t(table);
    t.Open();
    return t.Find(key, value) ? t.GetField(field) : "<none>";
}

// Returns the chosen fields of all records in file order, so a test can check position and
// duplicates as well as content. An empty table gives an empty list.
std::vector<std::vector<std::string>> recordsOf(const char *table, const std::vector<const char *> &fields)
{
    TTXTDB t(table);
    t.Open();
    std::vector<std::vector<std::string>> records;
    // Record numbers run from 1 to recordCount() inclusive; 0 is not a record here.
    for (int32_t n = 1; n <= t.recordCount(); ++n) {
        t.setCurrent(n);
        std::vector<std::string> record;
        for (const char *field : fields)
            record.push_back(t.GetField(field));
        records.push_back(record);
    }
    return records;
}

// The tests share one pattern: a helper opens the editor in a given mode and runs the steps while
// the window is modal, then returns the window's result. Messages and browser starts are recorded
// in seams instead of reaching the user, and what was saved is read back from the text files.
class InvoiceSaveWindowTest : public InvoicingTest
{
protected:
    // A new invoice with one line of a product: the pick, then the quantity.
    void oneLine(int record, const QString &quantity)
    {
        // The pick fills the current line, and the quantity is typed into row 0, so this suits a
        // new invoice whose first line is still current. A pick may leave a stock message in
        // seams.
        pick(record);
        typeInCell(InvoiceGrid::QuantityColumn, 0, quantity);
    }
};

// Each case opens its own new invoice, so a line filled by one pick cannot affect the next. The
// product with expired stock appears twice, once for each answer to the question.
TEST_F(InvoiceSaveWindowTest, aPickChecksStockAndExpiryAndFillsTheCurrentLine)
{
    struct Case
    {
        int record;
        const char *code;
        // Answers for the confirmation questions, taken in place of a user's; the cases that ask
        // nothing leave the queue empty.
        std::deque<bool> answers;
        MessageKind kind;
        QString message; // empty: no message
        bool filled;
    };
    const Case cases[] = {
        { 2, "MART-BOLA-24", {}, MessageKind::Info, QStringLiteral("Producto con poca existencia, disponible: 3.00"),
            true },
        { 17, "FOCO-LED-15W", {}, MessageKind::Error, QStringLiteral("¡Producto sin Existencia!"), false },
        { 13, "PINT-ESM-1L", { false }, MessageKind::Confirm,
            QStringLiteral("Producto Expiró: 31-10-2026\n¿Desea incluirlo?"), false },
        { 13, "PINT-ESM-1L", { true }, MessageKind::Confirm,
            QStringLiteral("Producto Expiró: 31-10-2026\n¿Desea incluirlo?"), true },
        { 25, "SERV-LLAVE", {}, MessageKind::Info, QString(), true }, // sold without stock: no stock message
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Both the recorded messages and the answers are set again for each case; otherwise an
        // earlier case's message would spoil the count below.
        seams.messages.clear();
        seams.confirmAnswers = c.answers;
        inEditorUntilClosed(rsnuevo, 0, [&] {
            // The quantity goes in before there is a product, which is how the test sees that a
            // pick fills the line without resetting it.
            typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("2"));
            pick(c.record);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(seams.messages.empty());
            } else {
                ASSERT_EQ(seams.messages.size(), 1u);
                EXPECT_EQ(seams.messages[0].kind, c.kind);
                EXPECT_EQ(seams.messages[0].text, c.message);
            }
            const InvoiceLine line = grid()->line(0);
            if (c.filled) {
                EXPECT_EQ(line.code, c.code);
                // The price is held padded to the 17 characters of its column, just as the
                // quantity below is padded to 9.
                EXPECT_EQ(line.price.size(), 17u);
                // The quantity typed before the pick stays; the amount follows the new price.
                EXPECT_EQ(line.quantity, "     2.00");
                // cellText takes the column first, then the row: column 4 is the amount. The cell
                // is rounded to cents, so half a cent of difference is allowed.
                EXPECT_NEAR(ParseAmount(ToL1(grid()->cellText(4, 0))), 2 * ParseAmount(line.price), 0.005);
                EXPECT_TRUE(grid()->isSelectable(InvoiceGrid::PriceColumn, 0)) << "a product's price can be edited";
            } else {
                EXPECT_EQ(line.code, "");
                EXPECT_FALSE(grid()->isSelectable(InvoiceGrid::PriceColumn, 0));
            }
        });
    }
}

// Discount and tax are both taken on the subtotal: 3 x 189.00 + 5.00 = 572.00, 10 % is 57.20 and
// 16 % is 91.52, so the total is 572.00 - 57.20 + 91.52 = 606.32. Taking the tax after the
// discount would give another figure.
TEST_F(InvoiceSaveWindowTest, theAmountsFollowTheLinesAndTheBoxes)
{
    inEditorUntilClosed(rsnuevo, 0, [&] {
        oneLine(1, QStringLiteral("3")); // MART-16OZ at 189.00
        EXPECT_EQ(grid()->cellText(2, 0), QStringLiteral("     3.00"));
        EXPECT_EQ(grid()->cellText(4, 0), QStringLiteral("           567.00"));
        typeInBox(Form9->EditOtros, QStringLiteral("5"));
        typeInBox(Form9->EditDes1, QStringLiteral("10"));
        typeInBox(Form9->EditImp1, QStringLiteral("16"));
        EXPECT_EQ(Form9->EditSub->text(), QStringLiteral("572.00"));
        EXPECT_EQ(Form9->EditDes2->text(), QStringLiteral("-57.20"));
        EXPECT_EQ(Form9->EditImp2->text(), QStringLiteral("91.52"));
        EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("606.32"));
        // Until the user types a paid amount, the box follows the total, so a new invoice counts
        // as paid in full.
        EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("606.32"));
        // From here the paid amount is the user's own: 606.32 - 600 leaves a balance of 6.32.
        typeInBox(Form9->EditPagado, QStringLiteral("600"));
        EXPECT_EQ(Form9->EditSaldo->text(), QStringLiteral("6.32"));
        EXPECT_TRUE(seams.messages.empty());

        // A quantity of a million is refused: the cell empties and the amounts drop the line.
        typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("1000000"));
        ASSERT_EQ(seams.messages.size(), 1u);
        // The limit is on the formatted text: 1000000.00 has 10 characters and the column holds 9,
        // so 999999.00 is the largest whole quantity that fits.
        EXPECT_EQ(seams.messages[0].text, QStringLiteral("Cantidad excede largo, max. 9 caracteres."));
        EXPECT_EQ(grid()->cellText(2, 0), QString());
        // Only the 5.00 of other charges is left once the line has no quantity.
        EXPECT_EQ(Form9->EditSub->text(), QStringLiteral("5.00"));
        // Compared as a number, because the box may show the amount padded or with decimals added.
        EXPECT_EQ(ParseAmount(ToL1(Form9->EditPagado->text())), 600) << "a typed paid amount outlasts a changed line";

        // F6 on the only line removes nothing; F5 adds one, F6 removes it again.
        click(Form9, QStringLiteral("ButtonEli"));
        EXPECT_EQ(grid()->lineCount(), 1);
        click(Form9, QStringLiteral("ButtonIns"));
        EXPECT_EQ(grid()->lineCount(), 2);
        click(Form9, QStringLiteral("ButtonEli"));
        EXPECT_EQ(grid()->lineCount(), 1);
    });
}

TEST_F(InvoiceSaveWindowTest, refusedSavesSayWhyAndWriteNothing)
{
    // The three files a save touches are joined into one text, so a single comparison shows a
    // change in any of them.
    const std::string before = read("factura.txt") + read("items.txt") + read("inventario.txt");
    inEditorUntilClosed(rsnuevo, 0, [&] {
        seams.confirmAnswers = {};
        // Two lines of MART-BOLA-24 (stock 3, not sold without stock): 2 and 2 units leave -1.00.
        oneLine(2, QStringLiteral("2"));
        // The same product is put on two lines on purpose: each quantity fits the stock of 3 by
        // itself, and only their sum does not. A check made line by line would let this invoice
        // through.
        click(Form9, QStringLiteral("ButtonIns"));
        grid()->setCurrentCell(1, 1);
        pick(2);
        typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("2"));
        // Picking a product with little stock leaves its own notice, which must not be counted as
        // the save's answer.
        seams.messages.clear();
        click(Form9, QStringLiteral("ButtonGuardar"));
        // Fatal, because the steps below use the window again and mean nothing if the save closed
        // it.
        ASSERT_TRUE(Form9->isVisible());
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(seams.messages[0].text,
            QStringLiteral("¡Producto sin Existencia!\nCódigo: MART-BOLA-24\nTOTAL -1.00\nLa factura no se guardó."));

        // One unit on the second line fits; the number typed is already taken.
        typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("1"));
        Form9->EditNF->setText(QStringLiteral("00000012"));
        seams.messages.clear();
        click(Form9, QStringLiteral("ButtonGuardar"));
        ASSERT_TRUE(Form9->isVisible());
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Info);
        EXPECT_EQ(seams.messages[0].text, QStringLiteral("Número de Factura ya existe."));
        EXPECT_EQ(grid()->lineCount(), 2) << "a refused save adds no row";
    });
    // Compared after the window has closed, so closing it without a save is covered too.
    EXPECT_EQ(read("factura.txt") + read("items.txt") + read("inventario.txt"), before);
}

// Guardar and Guardar-Imprimir refuse an invoice whose lines hold no product, also when its number exists:
// one message, nothing written or printed, the window open with what was typed. With a product and still no
// buyer (a counter sale) it is saved, and printed.
TEST_F(InvoiceSaveWindowTest, anInvoiceWithoutAProductIsRefusedWhenSavedOrPrinted)
{
    write("conf.txt", MakeConf({ { "NAVEGADOR", "/usr/bin/chromium" } }));
    const QString noProduct = QStringLiteral("La factura no tiene ningún producto; no se guardó.\nElija al menos un "
                                             "producto del inventario (Lista Prod. F4).");
    const QString page = dir.filePath(QStringLiteral("temp/print_factura.html"));
    // The stored invoices end at 00000012. Each pass saves one invoice, so the second button's
    // invoice is 00000014.
    int number = 13;
    for (const char *button : { "ButtonGuardar", "ButtonGI" }) {
        SCOPED_TRACE(button);
        const std::string before = read("factura.txt") + read("items.txt") + read("inventario.txt");
        seams.messages.clear();
        seams.launches.clear();
        // A page left by an earlier print would make the check that nothing was printed fail, so
        // it is removed before each pass.
        QFile::remove(page);
        // The fixed zeros give the stored width of eight only while the counter has two digits.
        const std::string saved = "000000" + std::to_string(number++);
        EXPECT_EQ(
            inEditorUntilClosed(rsnuevo, 0,
                [&] {
                    EXPECT_EQ(Form9->ComboboxCN1->currentText(), QString()) << "no buyer chosen";
                    // A quantity without a product: the line is not blank, yet it must not count
                    // as something sold.
                    typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("2"));
                    click(Form9, QStringLiteral("ButtonIns"));
                    typeInBox(Form9->EditC1, QStringLiteral("Mostrador"));
                    // A free number and a taken one must give the same single message, which shows
                    // that the missing product is noticed before the number is looked up.
                    for (const QString &typedNumber : { QString::fromStdString(saved), QStringLiteral("00000012") }) {
                        Form9->EditNF->setText(typedNumber);
                        seams.messages.clear();
                        click(Form9, QString::fromLatin1(button));
                        ASSERT_TRUE(Form9->isVisible());
                        // The refusal has to put the result back to none, since a button that
                        // carries the OK result would otherwise leave it set on a window that
                        // stays open.
                        EXPECT_EQ(Form9->ModalResult(), mrNone);
                        EXPECT_EQ(seams.messageTexts(), std::vector<QString> { noProduct });
                        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
                        EXPECT_EQ(read("factura.txt") + read("items.txt") + read("inventario.txt"), before);
                        EXPECT_TRUE(seams.launches.empty());
                        EXPECT_FALSE(QFile::exists(page));
                        EXPECT_EQ(grid()->lineCount(), 2) << "a refused save adds no row";
                        EXPECT_EQ(grid()->cellText(InvoiceGrid::QuantityColumn, 0), QStringLiteral("     2.00"));
                        EXPECT_EQ(Form9->EditC1->text(), QStringLiteral("Mostrador"));
                    }
                    // The loop ended on the taken number, so the free one is put back before the
                    // save that should succeed.
                    Form9->EditNF->setText(QString::fromStdString(saved));
                    // The second line was inserted after the first, and a pick fills whichever
                    // line is current, so the first is made current again.
                    grid()->setCurrentCell(0, 0);
                    pick(1); // MART-16OZ on the first line
                    seams.messages.clear();
                    click(Form9, QString::fromLatin1(button));
                    EXPECT_FALSE(Form9->isVisible());
                }),
            mrOk);
        EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
        EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", saved, "COMPRADOR"), "") << "a counter sale";
        EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", saved, "COMENTA1"), "Mostrador");
        // Only Guardar-Imprimir starts the browser, and it does so once.
        EXPECT_EQ(seams.launches.size(), std::string(button) == "ButtonGI" ? 1u : 0u);
    }
}

// The total follows from the stored lines: 378.00 + 193.50 + 5.00 = 576.50, less 57.65, plus
// 92.24, makes 611.09; with 50.00 paid, 561.09 is owing.
TEST_F(InvoiceSaveWindowTest, aStoredInvoiceSavedUnchangedKeepsItsPaidAmount)
{
    // Invoice 00000010 (record 3): MART-16OZ 2 x 189.00 and FLEX-5M 3 x 64.50, other charges 5.00, discount 10,
    // tax 16, paid 50.00.
    EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                  [&] {
                      EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("611.09"));
                      EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("50.00"));
                      EXPECT_EQ(Form9->EditSaldo->text(), QStringLiteral("561.09"));
                      // Opening an invoice for modification returns its units to the stock on
                      // disk, 16 + 2 = 18, so that the save can take them out again.
                      EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "MART-16OZ", "CANT_ALM"), "18.00")
                          << "given back on opening";
                      grid()->setCurrentCell(1, 1); // moving around the grid changes nothing
                      grid()->setCurrentCell(0, 2);
                      // The handler is called directly instead of through a click, because a click
                      // would also close the window and the grid could not be examined after the
                      // save.
                      Form9->SetModalResult(mrOk); // as the click on Guardar does before its handler
                      Form9->ButtonGuardarCLICK();
                      EXPECT_EQ(Form9->ModalResult(), mrOk);
                      EXPECT_EQ(grid()->lineCount(), 3) << "the save adds an empty row after the lines";
                      EXPECT_TRUE(grid()->line(2).code.empty());
                      // The window closes with the OK result after the handler has already stored
                      // the invoice. The list of lines checked below would show duplicates if the
                      // close stored it again.
                      Form9->Close();
                  }),
        mrOk);
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "CAJA_PAGO"), "50.00");
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "TOTAL"), "611.09");
    // The 2 units given back on opening are taken out again: 18 - 2 = 16, the stock from before
    // the invoice was opened.
    EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "MART-16OZ", "CANT_ALM"), "16.00");
    // The lines moved to the end of items.txt; the other invoices' lines and the split second run stay.
    const auto items = recordsOf("items.txt", { "NRO_FACT", "ITEM", "CANTIDAD" });
    const std::vector<std::vector<std::string>> expected = { { "00000012", "MART-16OZ", "1.00" },
        { "00000012", "FLEX-5M", "1.00" }, { "00000010", "MART-BOLA-24", "4.00" }, { "00000010", "MART-16OZ", "2.00" },
        { "00000010", "FLEX-5M", "3.00" } };
    EXPECT_EQ(items, expected);

    // The save joined the two runs of the invoice: it opens now with MART-BOLA-24, MART-16OZ and FLEX-5M. It was
    // paid in part: a line the user changes moves its balance, and its paid amount stays.
    EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                  [&] {
                      ASSERT_EQ(grid()->lineCount(), 3);
                      EXPECT_EQ(grid()->line(2).code, "FLEX-5M");
                      typeInCell(InvoiceGrid::QuantityColumn, 2, QStringLiteral("1"));
                      EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("50.00"));
                      // The expected balance is worked out by BalanceText from the total shown, so
                      // this checks that the box follows the total without fixing the amount.
                      EXPECT_EQ(Form9->EditSaldo->text().toStdString(),
                          BalanceText(ToL1(Form9->Statictext1->text()), "50.00"));
                      click(Form9, QStringLiteral("ButtonGuardar"));
                  }),
        mrOk);
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "CAJA_PAGO"), "50.00");
    EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "FLEX-5M", "CANT_ALM"), "27.00") << "25 + 3 given back - 1";
}

// Invoice 00000010 stored with the paid amount of the brief's credit sale: a part payment, kept through a change
// of quantity, a discount and a save; the balance takes the change.
TEST_F(InvoiceSaveWindowTest, aPartPaymentIsNeverTurnedIntoPaymentInFull)
{
    // The paid amounts cover a part payment, nothing paid and an empty field. None equals the
    // total, so none may be taken for payment in full.
    for (const char *paid : { "2000.00", "0.00", "" }) {
        SCOPED_TRACE(paid);
        std::vector<FieldValues> invoices = invoiceRecords();
        // Record 3 is at index 2, and its last field is the paid amount; the whole name and value
        // pair is replaced.
        invoices[2].back() = { "CAJA_PAGO", paid };
        // Lines giving a total above 2000: MART-16OZ 10 x 189.00 and FLEX-5M 30 x 64.50.
        std::vector<FieldValues> items = itemRecords();
        // Indexes 1 and 2 are the invoice's first run of lines, and field 3 is the quantity. With
        // them the stored amounts give 3830.00 - 383.00 + 612.80 = 4059.80, well above the 2000.00
        // paid.
        items[1][3] = { "CANTIDAD", "10.00" };
        items[2][3] = { "CANTIDAD", "30.00" };
        write("factura.txt", dataFile("factura.txt", invoices));
        write("items.txt", dataFile("items.txt", items));
        std::string total;
        EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                      [&] {
                          // What the box shows on opening is kept as the reference, since the
                          // stored text may be empty while the box shows a formatted amount.
                          const QString paidShown = Form9->EditPagado->text();
                          typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("11"));
                          typeKeys(Form9->EditDes1, "5");
                          EXPECT_EQ(Form9->EditPagado->text(), paidShown);
                          // With 11 units and 5 % off, the total is 2604.50 - 130.23 + 416.72 =
                          // 2890.99, so the first case owes 890.99. The total is kept outside the
                          // lambda to compare with the file after the save.
                          total = ToL1(Form9->Statictext1->text());
                          EXPECT_EQ(Form9->EditSaldo->text().toStdString(), BalanceText(total, ToL1(paidShown)));
                          click(Form9, QStringLiteral("ButtonGuardar"));
                      }),
            mrOk);
        EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "TOTAL"), total);
        // Compared as numbers, because the empty amount need not be written back as the same text.
        EXPECT_EQ(ParseAmount(fieldOf("factura.txt", "NRO_FACT", "00000010", "CAJA_PAGO")), ParseAmount(paid));
    }
}

// Paid in full when stored (paid exactly the total): the paid amount keeps following the total until the user
// types one.
TEST_F(InvoiceSaveWindowTest, anInvoicePaidInFullStaysPaidInFullWhenItsAmountsChange)
{
    std::vector<FieldValues> invoices = invoiceRecords();
    // 611.09 is the total that the stored lines give, so the invoice opens with a balance of zero.
    invoices[2].back() = { "CAJA_PAGO", "611.09" };
    write("factura.txt", dataFile("factura.txt", invoices));
    EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                  [&] {
                      EXPECT_EQ(Form9->EditSaldo->text(), QStringLiteral("0.00"));
                      // One unit fewer by two brings the total to 447.50 - 44.75 + 71.60 = 474.35,
                      // and the paid box must move there with it.
                      typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("1"));
                      EXPECT_EQ(Form9->EditPagado->text(), Form9->Statictext1->text());
                      EXPECT_EQ(Form9->EditSaldo->text(), QStringLiteral("0.00"));
                      // Typing ends the link between paid amount and total: 474.35 - 300 leaves
                      // 174.35, and changing the other charges afterwards must not touch the 300.
                      typeKeys(Form9->EditPagado, "300");
                      EXPECT_NE(Form9->EditSaldo->text(), QStringLiteral("0.00")) << "a typed amount lasts";
                      typeKeys(Form9->EditOtros, "6");
                      EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("300")) << "and outlasts the next change";
                      click(Form9, QStringLiteral("ButtonGuardar"));
                  }),
        mrOk);
    EXPECT_EQ(ParseAmount(fieldOf("factura.txt", "NRO_FACT", "00000010", "CAJA_PAGO")), 300);
}

// Amounts typed key by key as a Spanish hand types them, with a decimal comma and half-typed numbers.
TEST_F(InvoiceSaveWindowTest, amountsTypedKeyByKeyWithADecimalComma)
{
    EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                  [&] {
                      // Qt gives keyboard focus only within an active window, and the step below
                      // that leaves the discount box relies on a real change of focus.
                      activateWindowOf(Form9);
                      EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("611.09"));
                      typeKeys(Form9->EditPagado, "1500,50");
                      EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("1500.50"));
                      // 611.09 - 1500.50: paying more than the total is accepted without a message
                      // and shows as a negative balance.
                      EXPECT_EQ(Form9->EditSaldo->text(), QStringLiteral("-889.41"));
                      EXPECT_TRUE(seams.messages.empty());

                      // A lone minus sign may be the start of a number, so it is neither corrected
                      // nor reported yet. Only the digit after it makes a negative amount, which
                      // is then turned positive with a message.
                      typeKeys(Form9->EditOtros, "-");
                      EXPECT_EQ(Form9->EditOtros->text(), QStringLiteral("-"));
                      EXPECT_EQ(Form9->EditSub->text(), QStringLiteral("571.50")) << "on its way: counts as 0";
                      QTest::keyClick(Form9->EditOtros, '5');
                      EXPECT_EQ(Form9->EditOtros->text(), QStringLiteral("  5.00"));
                      EXPECT_EQ(seams.messageTexts(), std::vector { QStringLiteral("Sólo Cantidades positivas") });

                      typeKeys(Form9->EditDes1, "");
                      // An empty box must be left alone while the caret is in it, so the user can
                      // type a new amount; the zero appears only when the focus moves on.
                      QTest::keyClick(Form9->EditDes1, Qt::Key_Backspace);
                      EXPECT_EQ(Form9->EditDes1->text(), QString());
                      Form9->EditC1->setFocus(Qt::TabFocusReason);
                      EXPECT_EQ(Form9->EditDes1->text(), QStringLiteral("0.00")) << "left empty: the zero amount";

                      // The grid accepts the decimal comma as the boxes do: 2.5 x 64.50 = 161.25.
                      typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("2,5"));
                      EXPECT_EQ(grid()->cellText(InvoiceGrid::QuantityColumn, 1), QStringLiteral("     2.50"));
                      EXPECT_EQ(grid()->cellText(InvoiceGrid::AmountColumn, 1).trimmed(), QStringLiteral("161.25"));

                      seams.messages.clear();
                      // A paste brings the whole text at once, without the checks key by key.
                      // 12.3456 is rounded to 12.35 and padded to the box's 14 characters.
                      pasteFromClipboard(Form9->EditPagado, QStringLiteral("12,3456"));
                      EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("12.35").rightJustified(14));
                      EXPECT_EQ(seams.messageTexts(), std::vector { QStringLiteral("Sólo dos decimales") });
                      // The save comes while the amount is only half typed; it must store 0.00 and
                      // not the sign.
                      typeKeys(Form9->EditPagado, "-");
                      click(Form9, QStringLiteral("ButtonGuardar"));
                  }),
        mrOk);
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "CAJA_PAGO"), "0.00") << "a half-typed amount saved";
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "DESCUENTO"), "0.00");
}

// Line amount, discount, tax and total rounded half away from zero on their decimal values.
TEST_F(InvoiceSaveWindowTest, invoiceAmountsRoundAsAPersonRounds)
{
    EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                  [&] {
                      // MART-16OZ 2 x 189.00; FLEX-5M 0.25 x 64.50 = 16.125.
                      typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("0.25"));
                      EXPECT_EQ(grid()->cellText(InvoiceGrid::AmountColumn, 1).trimmed(), QStringLiteral("16.13"));
                      // The subtotal adds the line as already rounded: 378.00 + 16.13 + 6.12 =
                      // 400.25.
                      typeKeys(Form9->EditOtros, "6.12");
                      EXPECT_EQ(Form9->EditSub->text(), QStringLiteral("400.25"));
                      EXPECT_EQ(Form9->EditDes2->text(), QStringLiteral("-40.03")) << "10 % of 400.25 = 40.025";
                      typeKeys(Form9->EditImp1, "2");
                      EXPECT_EQ(Form9->EditImp2->text(), QStringLiteral("8.01")) << "2 % of 400.25 = 8.005";
                      // The total is made from the rounded parts, 400.25 - 40.03 + 8.01, so the
                      // printed figures add up.
                      EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("368.23"));
                      click(Form9, QStringLiteral("ButtonGuardar"));
                  }),
        mrOk);
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", "00000010", "TOTAL"), "368.23");
}

// The real message box, closed with Enter, while the caret is in the paid box.
TEST_F(InvoiceSaveWindowTest, withTheRealMessageBoxTheTypedPaidAmountIsRepaired)
{
    inEditor(rsmodificar, 3, [&] {
        // The messages now go to real boxes and are collected in boxes.texts, which is why
        // seams.messages stays empty to the end.
        RealMessageBoxes boxes(seams);
        activateWindowOf(Form9);
        // A real box takes the focus away while the amount is being corrected. The repaired text
        // must still be there when the box has gone, and the message must come once.
        typeKeys(Form9->EditPagado, "-5");
        EXPECT_EQ(Form9->EditPagado->text(), QStringLiteral("5.00").rightJustified(14));
        typeKeys(Form9->EditDes1, "1,555");
        EXPECT_EQ(Form9->EditDes1->text(), QStringLiteral("1.56"));
        EXPECT_EQ(boxes.texts,
            (QStringList { QStringLiteral("Sólo Cantidades positivas"), QStringLiteral("Sólo dos decimales") }));
    });
    EXPECT_TRUE(seams.messages.empty());
}

// The total is 567.00 + 208.80 = 775.80, less 77.58, that is 698.22; 500 paid leaves 198.22.
TEST_F(InvoiceSaveWindowTest, aWholeNewInvoiceFromTheMenuToTheSavedFiles)
{
    // The earlier content of items.txt is kept to show that a new invoice only appends to it.
    const std::string itemsBefore = read("items.txt");
    inNewInvoiceFromTheMenu([&] {
        EXPECT_EQ(Form9->EditNF->text(), QStringLiteral("00000013"));
        Form9->ComboboxCN1->setCurrentIndex(0); // C-001
        oneLine(1, QStringLiteral("3")); // MART-16OZ, 189.00
        click(Form9, QStringLiteral("ButtonIns"));
        grid()->setCurrentCell(1, 1);
        pick(7); // FLEX-5M, 104.40
        typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("2"));
        typeInBox(Form9->EditDes1, QStringLiteral("10"));
        EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("698.22"));
        typeInBox(Form9->EditPagado, QStringLiteral("500"));
        EXPECT_EQ(Form9->EditSaldo->text(), QStringLiteral("198.22"));
        click(Form9, QStringLiteral("ButtonGuardar"));
        EXPECT_FALSE(Form9->isVisible());
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();

    const auto invoices = recordsOf(
        "factura.txt", { "NRO_FACT", "FECHA_FACT", "COMPRADOR", "DESCUENTO", "TOTAL", "CAJA_PAGO", "DIR1" });
    ASSERT_EQ(invoices.size(), 5u);
    // The discount and the paid amount are stored as typed, without decimals, while the total is
    // stored formatted. The buyer's address is copied into the invoice.
    EXPECT_EQ(invoices[4],
        (std::vector<std::string> { "00000013", "15-12-2026", "C-001", "10", "698.22", "500",
            latin1("Av. Juárez 10, Querétaro, Qro., 76000") }));
    const std::string items = read("items.txt");
    // Compares only the leading part, as long as the old file; what follows it is the new
    // invoice's lines.
    ASSERT_EQ(items.compare(0, itemsBefore.size(), itemsBefore), 0) << "earlier lines are untouched";
    const auto lines = recordsOf("items.txt", { "NRO_FACT", "ITEM", "COSTO", "CANTIDAD", "PRECIO" });
    ASSERT_EQ(lines.size(), 7u);
    // The line keeps the product's cost beside its price, so both are recorded as they were at the
    // sale.
    EXPECT_EQ(lines[5], (std::vector<std::string> { "00000013", "MART-16OZ", "140.00", "3.00", "189.00" }));
    EXPECT_EQ(lines[6], (std::vector<std::string> { "00000013", "FLEX-5M", "72.00", "2.00", "104.40" }));
    // The stock falls by the units sold, 16 - 3 and 25 - 2, and the last sale takes the invoice's
    // date.
    EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "MART-16OZ", "CANT_ALM"), "13.00");
    EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "FLEX-5M", "CANT_ALM"), "23.00");
    EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "MART-16OZ", "ULT_VEN"), "15-12-2026");
    EXPECT_EQ(fieldOf("inventario.txt", "CODIGO", "FLEX-5M", "ULT_VEN"), "15-12-2026");
}

TEST_F(InvoiceSaveWindowTest, guardarImprimirSavesWritesThePageAndStartsTheBrowserOnIt)
{
    // The program directory holds a blank: the page must still reach the browser as one argument.
    QTemporaryDir blanks(QDir::tempPath() + QStringLiteral("/zeltrav con blanco-XXXXXX"));
    ASSERT_TRUE(blanks.isValid());
    // With an existing target directory, the recursive copy puts the folder's content straight
    // into it, data and templates alike.
    std::filesystem::copy(
        dir.path().toStdString(), blanks.path().toStdString(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(QDir::setCurrent(blanks.path()));
    // The windows work on the data of that folder.
    const std::unique_ptr<Store> blanksStore = MakeTextFileStore(DataFolder(blanks.path().toStdString()));
    // The forms are tied to the store they were created with, so changing the directory is not
    // enough: they are destroyed and made again on the new one.
    DestroyForms();
    CreateForms(*blanksStore);
    // Locals are destroyed in reverse order, so this guard runs before blanksStore goes and the
    // forms never outlive their store. It also runs when an assertion ends the test early.
    const auto formsOfTheFixture = qScopeGuard([this] {
        DestroyForms();
        CreateForms(dir.store());
    });
    // The stream is a temporary, closed at the end of the statement, so the settings are on disk
    // before the editor opens. The two blanks between the parameters must not produce an empty
    // argument.
    std::ofstream(blanks.filePath(QStringLiteral("conf.txt")).toStdString(), std::ios::binary | std::ios::trunc)
        << MakeConf({ { "NOMBRE", "La Tuerca" }, { "PNOMBRE", "1" }, { "SLOGAN", "Lema oculto" }, { "PSLOGAN", "0" },
               { "NAVEGADOR", "/usr/bin/chromium" }, { "PARAMETROS", "--new-window  --incognito" } });

    EXPECT_EQ(inEditorUntilClosed(rsnuevo, 0,
                  [&] {
                      Form9->ComboboxCN1->setCurrentIndex(0);
                      oneLine(1, QStringLiteral("2"));
                      click(Form9, QStringLiteral("ButtonIns"));
                      grid()->setCurrentCell(1, 1);
                      pick(7);
                      typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("1"));
                      click(Form9, QStringLiteral("ButtonGI"));
                      EXPECT_FALSE(Form9->isVisible());
                  }),
        mrOk);
    // Taken while still in the copied folder. After the next line that folder is reached only
    // through this absolute path.
    const std::string programDir = WorkingDirectory();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    ASSERT_EQ(seams.launches.size(), 1u);
    const std::vector<std::string> expected
        = { "/usr/bin/chromium", "--new-window", "--incognito", programDir + "/temp/print_factura.html" };
    EXPECT_EQ(seams.launches[0], expected);
    // Confirms the condition the test depends on: without a blank in the path, a command line
    // split at blanks would pass as well.
    EXPECT_NE(programDir.find(' '), std::string::npos);

    const std::string page = ReadWholeFile(programDir + "/temp/print_factura.html");
    for (const std::string &text : { std::string("00000013"), latin1("Ferretería Núñez"), std::string("MART-16OZ"),
             std::string("FLEX-5M"), std::string("482.40"), std::string("La Tuerca") })
        EXPECT_NE(page.find(text), std::string::npos) << text;
    EXPECT_EQ(page.find("Lema oculto"), std::string::npos);
    // One printed row for each of the two lines; none for the empty line the save added to the grid.
    const std::string rowMarker = "name=\"zeltrav01_items.txt_ITEM\"";
    size_t rows = 0;
    // Searching on from at + 1 finds each marker once, and the loop ends when find reports no
    // further match.
    for (size_t at = page.find(rowMarker); at != std::string::npos; at = page.find(rowMarker, at + 1))
        ++rows;
    EXPECT_EQ(rows, 2u);
    const std::string base = programDir + "/";
    // Full paths are needed here, because the current directory is again the fixture's, whose
    // files this invoice never touched.
    EXPECT_EQ(fieldOf((base + "factura.txt").c_str(), "NRO_FACT", "00000013", "TOTAL"), "482.40");
    EXPECT_EQ(recordsOf((base + "items.txt").c_str(), { "NRO_FACT" }).back(), std::vector<std::string> { "00000013" });
    EXPECT_EQ(fieldOf((base + "inventario.txt").c_str(), "CODIGO", "MART-16OZ", "CANT_ALM"), "14.00");
    EXPECT_EQ(fieldOf((base + "inventario.txt").c_str(), "CODIGO", "FLEX-5M", "CANT_ALM"), "24.00");
}

TEST_F(InvoiceSaveWindowTest, aPrintThatFailsAfterTheSaveSaysSoOnceAndTheInvoiceStaysSaved)
{
    struct Case
    {
        const char *name;
        bool removeTemplate;
        bool browserStarts;
        const char *named; // what the message must name
        size_t launches;
    };
    // The order matters: the template is removed and not put back, so that case comes last. It
    // also needs the page that the first case wrote, to show that it stays whole.
    const Case cases[] = {
        { "browser that cannot be started", false, false, "print_factura.html", 1 },
        { "missing template", true, true, "factura.html", 0 },
    };
    int number = 13;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("conf.txt", MakeConf({ { "NAVEGADOR", "no-existe-este-navegador" } }));
        if (c.removeTemplate)
            QFile::remove(dir.filePath(QStringLiteral("plantillas/factura.html")));
        // In the second case the browser would start, so the template is the only cause of failure
        // and no launch may even be tried.
        seams.launchSucceeds = c.browserStarts;
        seams.launches.clear();
        seams.messages.clear();
        const QString page = dir.filePath(QStringLiteral("temp/print_factura.html"));
        // Empty in a pass that finds no page yet; in the second pass it holds the page written by
        // the first.
        const std::string pageBefore = QFile::exists(page) ? ReadWholeFile(page.toStdString()) : "";
        EXPECT_EQ(inEditorUntilClosed(rsnuevo, 0,
                      [&] {
                          oneLine(1, QStringLiteral("1"));
                          click(Form9, QStringLiteral("ButtonGI"));
                      }),
            mrOk)
            << "the invoice is saved: the window closes as after a save";
        // One message for the failed print, and none that suggests the invoice itself was lost.
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.contains(QLatin1String(c.named))) << seams.messages[0].text.toStdString();
        EXPECT_EQ(seams.launches.size(), c.launches);
        const std::string saved = "000000" + std::to_string(number++);
        // The invoice is looked up by the number it should have received: 00000013 in the first
        // pass and 00000014 in the second.
        EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", saved, "TOTAL"), "189.00");
        if (c.removeTemplate) {
            EXPECT_EQ(ReadWholeFile(page.toStdString()), pageBefore) << "the earlier page stays whole";
        }
    }
}

// Every close with the OK result goes through the editor's one accept rule: it stores what the window shows
// (once, however the close comes), and a refused save keeps the window open with what was typed.
TEST_F(InvoiceSaveWindowTest, aCloseWithTheOkResultStoresTheInvoiceOnce)
{
    // Kept outside the lambda, because the invoice is looked up again after the window has closed.
    std::string number;
    EXPECT_EQ(inEditorUntilClosed(rsnuevo, 0,
                  [&] {
                      number = Form9->EditNF->text().toStdString();
                      typeInBox(Form9->EditC1, QStringLiteral("Sin producto"));
                      // Setting the result and closing takes the path of a close that no button
                      // started, so the accept rule cannot depend on a click handler.
                      Form9->SetModalResult(mrOk);
                      Form9->Close();
                      ASSERT_TRUE(Form9->isVisible()) << "an invoice without a product is not stored";
                      EXPECT_EQ(Form9->ModalResult(), mrNone);
                      ASSERT_EQ(seams.messages.size(), 1u);
                      EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
                      EXPECT_EQ(Form9->EditC1->text(), QStringLiteral("Sin producto"));
                      EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", number, "NRO_FACT"), "<none>");

                      seams.messages.clear();
                      grid()->setCurrentCell(0, 0);
                      pick(1); // MART-16OZ
                      typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("1"));
                      // The refusal cleared the result, so it has to be set again for the second
                      // close.
                      Form9->SetModalResult(mrOk);
                      Form9->Close();
                      EXPECT_FALSE(Form9->isVisible());
                  }),
        mrOk);
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", number, "COMENTA1"), "Sin producto");
    const auto items = recordsOf("items.txt", { "NRO_FACT", "ITEM", "CANTIDAD" });
    // A count of exactly 1 catches both a close that stored nothing and one that stored the lines
    // twice.
    EXPECT_EQ(std::count(items.begin(), items.end(), std::vector<std::string> { number, "MART-16OZ", "1.00" }), 1)
        << "stored once";
}

} // namespace

// A modification is saved over the invoice it was opened on, found by its number: another invoice removed while it
// is open moves the records up, and the save still writes its own invoice, never the one now at its old place.
TEST_F(InvoiceSaveWindowTest, aModificationSavesItsOwnInvoiceAfterTheRecordsMoved)
{
    const std::string opened = invoiceNumberOf(3); // an invoice with lines
    const std::string next = invoiceNumberOf(4);
    const std::string nextSeller = fieldOf("factura.txt", "NRO_FACT", next, "VENDEDOR");
    const int result = inEditorUntilClosed(rsmodificar, 3, [&] {
        // The removal is made on the files behind the open window, which is not told of it.
        ASSERT_TRUE(DeleteInvoice(dir.path().toStdString(), 1)); // another hand; `opened` is record 2 now
        typeInBox(Form9->EditV, QStringLiteral("OTRO"));
        click(Form9, QStringLiteral("ButtonGuardar"));
        EXPECT_FALSE(Form9->isVisible());
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(invoiceRecordOf(opened), 2);
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", opened, "VENDEDOR"), "OTRO");
    EXPECT_EQ(fieldOf("factura.txt", "NRO_FACT", next, "VENDEDOR"), nextSeller);
}

// The invoice removed while its modification is open: Guardar says so and writes nothing, the input stays.
TEST_F(InvoiceSaveWindowTest, aModificationWhoseInvoiceWasRemovedMeanwhileWritesNothing)
{
    const std::string opened = invoiceNumberOf(3);
    std::string afterRemoval;
    inEditorUntilClosed(rsmodificar, 3, [&] {
        ASSERT_TRUE(DeleteInvoice(dir.path().toStdString(), 3)); // another hand; record 3 is the next invoice now
        // The reference is read after the removal, so it contains that change and any difference
        // found later was made by the editor.
        afterRemoval = read("factura.txt") + read("items.txt");
        typeInBox(Form9->EditV, QStringLiteral("OTRO"));
        seams.messages.clear();
        click(Form9, QStringLiteral("ButtonGuardar"));
        EXPECT_TRUE(Form9->isVisible());
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(seams.messages[0].text, QStringLiteral("La factura ya no está en factura.txt; no se guardó."));
        EXPECT_EQ(read("factura.txt") + read("items.txt"), afterRemoval);
    });
    // 0 means that no record has this number: neither the refused save nor the close brought the
    // invoice back.
    EXPECT_EQ(invoiceRecordOf(opened), 0);
    EXPECT_EQ(read("factura.txt") + read("items.txt"), afterRemoval);
}
