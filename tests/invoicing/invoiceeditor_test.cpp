// The invoice editor: opening in its two modes, the client boxes, the number and date boxes, the function keys.
#include "invoicing/invoicingtest.h"

#include "core/store/txtdb.h"
#include "forms/controls.h"
#include "inventory/inventario.h"
#include "invoicing/factura.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QKeyEvent>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The list is read by index and not by what the box shows, so the result keeps the order of the
// entries and ignores the selection and any typed text. Comparing it with an expected list
// therefore checks the order as well; an empty box gives an empty list.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A press and release of a key as the windowing system delivers it: each press its own event with its own time.
void press(QWidget *widget, Qt::Key key)
{
    // Static, so that the time goes on rising from call to call: the first press carries 1001, its
    // release 1002, the next press 1003. Starting again at each call would give two separate
    // presses the same time, and nothing could tell them apart by it.
    static quint64 time = 1000;
    for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
        QKeyEvent event(type, key, Qt::NoModifier);
        event.setTimestamp(++time);
        // sendEvent delivers before it returns and does not take the event over, so the event can
        // live on the stack and a test can check the result right after press().
        QApplication::sendEvent(widget, &event);
    }
}

// The stock of a product as inventario.txt holds it.
double stockOf(const char *code)
{
    TTXTDB products("inventario.txt");
    products.Open();
    // Find places the table on the record that GetFieldFloat then reads, so it has to come first.
    // An unknown code gives -1, which keeps a missing product apart from one whose stock is 0.
    return products.Find("CODIGO", code) ? products.GetFieldFloat("CANT_ALM") : -1;
}

// The box gets the focus first so that giving it to the next one really takes it away. A box that
// never had the focus is not left, and whatever the editor does on leaving it would not run.
void leave(QWidget *box, QWidget *next)
{
    box->setFocus();
    next->setFocus();
}

TEST_F(InvoicingTest, nextNumberIsTheLargestStoredOnePlusOne)
{
    // The largest number counts, wherever it stands: 12 before 7 gives 13 just as 7 before 12
    // does. Text that is no number and an empty number are passed over, so 99, ABC and an empty
    // one give 100, padded to eight digits. Without invoices the count starts at 1.
    const std::vector<std::pair<std::vector<const char *>, QString>> cases = {
        { {}, QStringLiteral("00000001") },
        { { "00000007", "00000012" }, QStringLiteral("00000013") },
        { { "00000012", "00000007" }, QStringLiteral("00000013") },
        { { "00000099", "ABC", "" }, QStringLiteral("00000100") },
    };
    for (const auto &[numbers, next] : cases) {
        std::vector<FieldValues> records;
        for (const char *number : numbers)
            records.push_back({ { "NRO_FACT", number } });
        // The whole file is replaced before the editor opens, so the number proposed comes from
        // this case's records and not from those of the case before.
        write("factura.txt", dataFile("factura.txt", records));
        inEditor(rsnuevo, 0, [&] {
            EXPECT_EQ(Form9->EditNF->text(), next);
            EXPECT_TRUE(Form9->EditNF->isEnabled());
        });
    }
}

TEST_F(InvoicingTest, aNewInvoiceOpensWithTodayAndZeroAmounts)
{
    inEditor(rsnuevo, 0, [] {
        // The date is a fixed text, so this holds while the program's today is 15-12-2026. Both
        // dates start equal: a new invoice falls due on its own day until the user changes it.
        EXPECT_EQ(Form9->EditFecha->text(), QStringLiteral("15-12-2026"));
        EXPECT_EQ(Form9->EditVence->text(), QStringLiteral("15-12-2026"));
        for (QLineEdit *zero : { Form9->EditDes1, Form9->EditImp1, Form9->EditOtros, Form9->EditPagado })
            EXPECT_EQ(zero->text(), QStringLiteral("0.00")) << zero->objectName().toStdString();
        for (QLineEdit *empty : { Form9->EditEnviar, Form9->EditV, Form9->EditC1, Form9->EditC2, Form9->EditC3 })
            EXPECT_TRUE(empty->text().isEmpty()) << empty->objectName().toStdString();
        EXPECT_EQ(items(Form9->ComboboxP), PaymentTypes);
        EXPECT_EQ(Form9->ComboboxP->currentIndex(), 0);
        EXPECT_EQ(Form9->StringGrid1->rowCount(), 1);
        EXPECT_EQ(Form9->StringGrid1->columnCount(), 5);
        EXPECT_EQ(Form9->ComboboxCN2->currentText(), rsselection);
        EXPECT_EQ(Form9->ComboboxCC2->currentText(), rsselection);
        // This asks the window for its own focus widget, not the application, so the answer does
        // not depend on the window being the active one.
        EXPECT_EQ(Form9->focusWidget(), Form9->ButtonCerrar);
    });
}

TEST_F(InvoicingTest, onlyClientsAreOfferedInTheFourClientBoxes)
{
    inEditor(rsnuevo, 0, [] {
        // Codes and names stand in the same order, so one index means the same client in both
        // kinds of box: 1 is C-002 and Ana Ruiz. The other tests choose clients by these indexes.
        // They are places in the box, not record numbers, since records that are no clients are
        // left out.
        const QStringList codes = { "C-001", "C-002", "C-003" };
        const QStringList names = { "Ferretería Núñez", "Ana Ruiz", "Bruno Díaz" };
        EXPECT_EQ(items(Form9->ComboboxCN1), codes);
        EXPECT_EQ(items(Form9->ComboboxCN2), codes);
        EXPECT_EQ(items(Form9->ComboboxCC1), names);
        EXPECT_EQ(items(Form9->ComboboxCC2), names);
    });
}

TEST_F(InvoicingTest, aStoredInvoiceOpensWithItsFieldsAndItsNumberLocked)
{
    // The 3 picks the stored record, here invoice 00000010. Its number cannot be edited, unlike
    // that of a new invoice, so a modification stays with the invoice it was opened for.
    inEditor(rsmodificar, 3, [] {
        EXPECT_FALSE(Form9->EditNF->isEnabled());
        const std::pair<QLineEdit *, const char *> shown[] = { { Form9->EditNF, "00000010" },
            { Form9->EditFecha, "03-02-2026" }, { Form9->EditEnviar, "Camioneta" }, { Form9->EditDir11, "Guardada 1" },
            { Form9->EditDir12, "Guardada 2" }, { Form9->EditDir21, "Bodega norte" }, { Form9->EditDir22, "Puerta 3" },
            { Form9->EditV, "RMZ" }, { Form9->EditOtros, "5.00" }, { Form9->EditDes1, "10.00" },
            { Form9->EditImp1, "16.00" }, { Form9->EditC1, "Uno" }, { Form9->EditC2, "Dos" }, { Form9->EditC3, "Tres" },
            { Form9->EditVence, "03-03-2026" }, { Form9->EditPagado, "50.00" } };
        for (const auto &[box, text] : shown)
            EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->objectName().toStdString();
        EXPECT_EQ(Form9->ComboboxP->currentText(), rsotro); // stored as OTRO: letter case ignored
        EXPECT_EQ(Form9->ComboboxCN1->currentIndex(), 0);
        EXPECT_EQ(Form9->ComboboxCC1->currentText(), QStringLiteral("Ferretería Núñez"));
        // The ship-to boxes show their prompt although the ship-to lines above were filled from
        // the record. They serve to copy an address into those lines, not to tell which client it
        // came from.
        EXPECT_EQ(Form9->ComboboxCN2->currentText(), rsselection);
        // The first run of the invoice's lines.
        ASSERT_EQ(Form9->StringGrid1->rowCount(), 2);
        EXPECT_EQ(Form9->StringGrid1->item(0, 0)->text(), QStringLiteral("MART-16OZ"));
        EXPECT_EQ(Form9->StringGrid1->item(1, 0)->text(), QStringLiteral("FLEX-5M"));
    });
}

TEST_F(InvoicingTest, aModificationGivesItsStockBackWhileOpenAndTakesItOutAgainOnClosing)
{
    // The stocks have to be read before the editor opens, because opening a modification already
    // changes the file. The checks inside then expect the invoice's own quantities on top, 2
    // hammers and 3 tapes.
    const double hammers = stockOf("MART-16OZ"), tapes = stockOf("FLEX-5M"), others = stockOf("MART-BOLA-24");
    inEditor(rsmodificar, 3, [&] {
        EXPECT_DOUBLE_EQ(stockOf("MART-16OZ"), hammers + 2);
        EXPECT_DOUBLE_EQ(stockOf("FLEX-5M"), tapes + 3);
        EXPECT_DOUBLE_EQ(stockOf("MART-BOLA-24"), others) << "a line of the second run is not the invoice's";
    });
    // By now inEditor has closed the window, so the quantities given back must be out of the stock
    // again: plus 2 and minus 2 leave the hammers where they began.
    EXPECT_DOUBLE_EQ(stockOf("MART-16OZ"), hammers);
    EXPECT_DOUBLE_EQ(stockOf("FLEX-5M"), tapes);
    // An invoice without lines gives nothing back.
    const std::string stock = read("inventario.txt");
    inEditor(rsmodificar, 4, [&] { EXPECT_EQ(read("inventario.txt"), stock); });
    EXPECT_EQ(read("inventario.txt"), stock);
}

TEST_F(InvoicingTest, aBuyerNoLongerAmongTheClientsKeepsItsCodeAndStoredAddress)
{
    inEditor(rsmodificar, 2, [] {
        // C-009 is not in the list, so no index fits it and the code stands as plain text in the
        // box. The name box has no entry to show for it and stays empty, instead of showing some
        // other client.
        EXPECT_EQ(Form9->ComboboxCN1->currentIndex(), -1);
        EXPECT_EQ(Form9->ComboboxCN1->currentText(), QStringLiteral("C-009"));
        EXPECT_EQ(Form9->ComboboxCC1->currentIndex(), -1);
        EXPECT_TRUE(Form9->ComboboxCC1->currentText().isEmpty());
        EXPECT_EQ(Form9->ComboboxP->currentText(), rscredito);
    });
}

TEST_F(InvoicingTest, codeAndNameBoxesShowTheSameClientAndItsAddress)
{
    inEditor(rsnuevo, 0, [] {
        // Choosing by index in the name box is enough to move the code box and fill the address.
        // The parts this client lacks are left out together with their commas, while the labels
        // Tel. and Fax stay even with nothing behind them.
        Form9->ComboboxCC1->setCurrentIndex(1);
        EXPECT_EQ(Form9->ComboboxCN1->currentText(), QStringLiteral("C-002"));
        EXPECT_EQ(Form9->EditDir11->text(), QStringLiteral("Calle 5, 76100"));
        EXPECT_EQ(Form9->EditDir12->text(), QStringLiteral("Tel.:  Fax: "));

        Form9->ComboboxCN1->setFocus();
        // The box still holds C-002 from the choice above. Selecting it all makes the typed code
        // replace that text instead of being added to it.
        Form9->ComboboxCN1->lineEdit()->selectAll();
        typeText(Form9->ComboboxCN1, QStringLiteral("c-001")); // letter case ignored
        EXPECT_EQ(Form9->ComboboxCN1->currentIndex(), 0);
        EXPECT_EQ(Form9->ComboboxCC1->currentIndex(), 0);
        EXPECT_EQ(Form9->EditDir11->text(), QStringLiteral("Av. Juárez 10, Querétaro, Qro., 76000"));
        EXPECT_EQ(Form9->EditDir12->text(), QStringLiteral("Col. Centro Tel.: 442 111 Fax: 442 112"));
        EXPECT_TRUE(Form9->ComboboxCN2->currentText() == rsselection) << "the ship-to boxes are not touched";
    });
    // While c-001 is being typed the box holds beginnings such as c-0 that are no client's code.
    // No message may come from these; the check belongs to leaving the box.
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(InvoicingTest, leavingACodeBoxWithNoClientChosenSelectsTheFirstAndSaysSo)
{
    inEditor(rsnuevo, 0, [] {
        Form9->ComboboxCC1->setCurrentIndex(2);
        Form9->ComboboxCN1->setFocus();
        Form9->ComboboxCN1->lineEdit()->selectAll();
        typeText(Form9->ComboboxCN1, QStringLiteral("C-00"));
        EXPECT_EQ(Form9->ComboboxCN1->currentIndex(), -1) << "a typed text that is no code chooses no client";
        // Moving the focus away is what triggers the correction. It goes to the first client,
        // C-001, and not back to C-003, which was chosen before the typing; name and address
        // follow the code.
        Form9->EditDir11->setFocus();
        EXPECT_EQ(Form9->ComboboxCN1->currentText(), QStringLiteral("C-001"));
        EXPECT_EQ(Form9->ComboboxCC1->currentText(), QStringLiteral("Ferretería Núñez"));
        EXPECT_EQ(Form9->EditDir11->text(), QStringLiteral("Av. Juárez 10, Querétaro, Qro., 76000"));
        // Leaving it again with a client chosen says nothing.
        leave(Form9->ComboboxCN1, Form9->EditDir12);
    });
    // The box is left twice but one message is expected, since the second time a client is chosen.
    // The size is asserted first because the lines below read element 0.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(seams.messages[0].text, rsinvalidcode);
}

TEST_F(InvoicingTest, theShipToChooserCopiesAnAddressThenOffersTheChoiceAgain)
{
    inEditor(rsnuevo, 0, [] {
        Form9->ComboboxCC2->setCurrentIndex(2);
        EXPECT_EQ(Form9->ComboboxCN2->currentText(), QStringLiteral("C-003"));
        EXPECT_EQ(Form9->EditDir21->text(), QStringLiteral("Calle 7, León"));
        EXPECT_EQ(Form9->EditDir22->text(), QStringLiteral("Tel.:  Fax: "));
        // Going to an address line puts both choosers back to their prompt, while the copied lines
        // stay as they are. The same client can then be chosen again as a fresh choice.
        Form9->EditDir22->setFocus();
        EXPECT_EQ(Form9->ComboboxCN2->currentText(), rsselection);
        EXPECT_EQ(Form9->ComboboxCC2->currentText(), rsselection);
        EXPECT_EQ(Form9->EditDir21->text(), QStringLiteral("Calle 7, León"));
        EXPECT_TRUE(Form9->EditDir11->text().isEmpty()) << "the buyer's lines are not touched";
    });
}

TEST_F(InvoicingTest, theBuyerIsKeptForTheNextNewInvoiceAndRefreshedFromTheRegister)
{
    inEditor(rsnuevo, 0, [] { Form9->ComboboxCN1->setCurrentIndex(2); });
    // Record 4 of the register is C-003, which the boxes offer at index 2. It gets a state after
    // it was chosen in the first editor, so the second one shows ", Gto." only if it composes the
    // address from the register again instead of keeping the old text.
    FieldValues changed = clientRecords()[4];
    changed.push_back({ "ESTADO", "Gto." });
    std::vector<FieldValues> clients = clientRecords();
    clients[4] = changed;
    write("clientes.txt", dataFile("clientes.txt", clients));
    inEditor(rsnuevo, 0, [] {
        EXPECT_EQ(Form9->ComboboxCN1->currentText(), QStringLiteral("C-003"));
        EXPECT_EQ(Form9->ComboboxCN1->currentIndex(), 2);
        EXPECT_EQ(Form9->ComboboxCC1->currentText(), QStringLiteral("Bruno Díaz"));
        EXPECT_EQ(Form9->EditDir11->text(), QStringLiteral("Calle 7, León, Gto."));
    });
}

TEST_F(InvoicingTest, keysTypedIntoThePickOnlyBoxesChangeNothing)
{
    inEditor(rsnuevo, 0, [] {
        for (QComboBox *box : { Form9->ComboboxCC1, Form9->ComboboxCC2, Form9->ComboboxP }) {
            box->setFocus();
            // Text and index are taken after the focus has arrived, so that the comparison
            // measures the keys alone. Down would normally step to the next entry, and Backspace
            // and letters would edit the text of an editable box.
            const QString before = box->currentText();
            const int index = box->currentIndex();
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Backspace);
            typeText(box, QStringLiteral("Ana"));
            EXPECT_EQ(box->currentText(), before) << box->objectName().toStdString();
            EXPECT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
        }
    });
}

TEST_F(InvoicingTest, theNumberBoxTakesDigitsOnlyAndIsPaddedOnLeaving)
{
    inEditor(rsnuevo, 0, [] {
        Form9->EditNF->setFocus();
        Form9->EditNF->clear();
        typeText(Form9->EditNF, QStringLiteral("1a-2 .x"));
        EXPECT_EQ(Form9->EditNF->text(), QStringLiteral("12"));
        Form9->EditFecha->setFocus();
        EXPECT_EQ(Form9->EditNF->text(), QStringLiteral("00000012"));
        Form9->EditNF->setFocus();
        // The box now holds 00000012, which already fills its eight places, so it must be emptied
        // before anything can be typed. Of the ten digits that follow, the first eight stay and
        // the last two are refused.
        Form9->EditNF->clear();
        typeText(Form9->EditNF, QStringLiteral("1234567890"));
        EXPECT_EQ(Form9->EditNF->text(), QStringLiteral("12345678"));
    });
}

TEST_F(InvoicingTest, dateBoxesRewriteADateAndReplaceOtherTextByToday)
{
    inEditor(rsnuevo, 0, [] {
        // A date in short form is rewritten with two-digit day and month, an empty box is accepted
        // as it is, and other text becomes today.
        const std::pair<const char *, const char *> cases[]
            = { { "5-3-2004", "05-03-2004" }, { "", "" }, { "abc", "15-12-2026" } };
        for (TEdit *box : { Form9->EditFecha, Form9->EditVence })
            for (const auto &[typed, shown] : cases) {
                box->setText(QLatin1String(typed));
                leave(box, Form9->EditC1);
                EXPECT_EQ(box->text(), QLatin1String(shown)) << box->objectName().toStdString() << " " << typed;
            }
    });
    // Three texts in two boxes make six leavings, but only abc is reported, once for each box. The
    // short date and the empty text pass without a message.
    EXPECT_EQ(seams.messageTexts(), (std::vector<QString> { rsinvaliddate, rsinvaliddate }));
}

TEST_F(InvoicingTest, eachPressOfAFunctionKeyActsOnce)
{
    // The step is queued before the editor opens because Form6 comes up inside a key press, and no
    // line of the test after that press can run until the window is closed.
    seams.modalSteps.push_back([](Form *form) {
        EXPECT_EQ(form, Form6);
        EXPECT_EQ(Form6->BitbtnVer->Caption(), rsinsertar);
        Form6->Tag = 0;
        form->Close();
    });
    inEditor(rsnuevo, 0, [] {
        // The keys must work from a text box and from a button alike. Each round starts and ends
        // with one line, so the same counts hold for both.
        for (QWidget *focused :
            { static_cast<QWidget *>(Form9->EditC1), static_cast<QWidget *>(Form9->ButtonCerrar) }) {
            focused->setFocus();
            press(focused, Qt::Key_F5);
            // One press with its release adds one line. If the release acted too, or the key were
            // handled both by the focused control and by the window, there would be 3 here.
            EXPECT_EQ(Form9->StringGrid1->rowCount(), 2);
            press(focused, Qt::Key_F5);
            EXPECT_EQ(Form9->StringGrid1->rowCount(), 3);
            press(focused, Qt::Key_F6);
            EXPECT_EQ(Form9->StringGrid1->rowCount(), 2);
            press(focused, Qt::Key_F6);
            press(focused, Qt::Key_F6); // the last line stays
            EXPECT_EQ(Form9->StringGrid1->rowCount(), 1);
        }
        Form9->StringGrid1->setCurrentCell(0, 1);
        Form9->EditC1->setFocus();
        press(Form9->EditC1, Qt::Key_F3); // a line without product
        press(Form9->EditC1, Qt::Key_F4);
    });
    // Of the last two presses one ends in the message that nothing is selected and the other opens
    // Form6. One entry for each shows that neither key acted twice.
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { rsnoselected });
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form9", "Form6" }));
}

TEST_F(InvoicingTest, closingIsNeverRefusedAndTheGridGoes)
{
    inEditor(rsnuevo, 0, [] {});
    // The form outlives its closing but the grid does not, so StringGrid1 may be used only while
    // the editor is open, inside the step given to inEditor.
    EXPECT_EQ(Form9->StringGrid1, nullptr);
    EXPECT_FALSE(Form9->isVisible());
}

TEST_F(InvoicingTest, helpOpensAtTheEditorsAnchor)
{
    inEditor(rsnuevo, 0, [] { click(Form9, QStringLiteral("BitbtnAyuda")); });
    ASSERT_EQ(seams.launches.size(), 1u);
    // The anchor is looked for inside the last argument of the launch, so the test does not depend
    // on where the help file lies.
    EXPECT_NE(seams.launches[0].back().find("#7._Creando_una_factura"), std::string::npos);
}

} // namespace

namespace {

TEST_F(InvoicingTest, boxesKeepTheirMaximumLengthsAlsoForComposedAddresses)
{
    std::vector<FieldValues> clients = clientRecords();
    clients[0].push_back({ "DIR1", std::string(55, 'D') }); // 55 + ", " + city ... passes 60
    write("clientes.txt", dataFile("clientes.txt", clients));
    inEditor(rsnuevo, 0, [] {
        // For the two code boxes the limit sits on the line edit inside the combo box, which is
        // the part that takes the typing.
        const std::pair<QLineEdit *, int> lengths[] = { { Form9->EditNF, 8 }, { Form9->EditFecha, 10 },
            { Form9->EditEnviar, 12 }, { Form9->EditV, 5 }, { Form9->ComboboxCN1->lineEdit(), 14 },
            { Form9->ComboboxCN2->lineEdit(), 14 }, { Form9->EditDir11, 60 }, { Form9->EditDir22, 60 },
            { Form9->EditC1, 30 }, { Form9->EditC3, 30 }, { Form9->EditOtros, 9 }, { Form9->EditDes1, 5 },
            { Form9->EditImp1, 5 }, { Form9->EditPagado, 17 }, { Form9->EditVence, 10 } };
        for (const auto &[box, length] : lengths)
            EXPECT_EQ(box->maxLength(), length) << box->objectName().toStdString();
        for (QLineEdit *computed : { Form9->EditSub, Form9->EditDes2, Form9->EditImp2, Form9->EditSaldo })
            EXPECT_TRUE(computed->isReadOnly()) << computed->objectName().toStdString();

        Form9->ComboboxCN1->setCurrentIndex(0);
        // The 55 letters leave room for five more characters, the comma, the space and "Que", so
        // the city is cut in the middle of its name. The limit of 60 thus holds for text the
        // program puts in, not just for typing.
        EXPECT_EQ(Form9->EditDir11->text(), QString(55, 'D') + QStringLiteral(", Que"));
    });
}

} // namespace
