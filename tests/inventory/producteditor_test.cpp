// The product editor: opening in its three modes, the price chain, the amount boxes, the expiry date,
// saving, categories and providers.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "inventory/locationpicture.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// Gives the editor the keyboard focus, so that leaving a box runs its exit rule.
void activate(TForm7 *editor)
{
    // Leaving a box is noticed through focus events, which Qt sends only within the active window.
    // Activation is asynchronous, so the helper waits for it instead of going on at once.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
}

TEST_F(InventoryTest, costAndMarkUpsGiveBothPricesAndACostChangeFollowsThrough)
{
    // The mark-ups are percentages on the cost: 10 x 1.25 = 12.50 and 10 x 1.40 = 14.00. When the
    // cost becomes 20 the same mark-ups give 25.00 and 28.00, without either being typed again.
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        typeInto(editor->EditCosto, QStringLiteral("10"));
        typeInto(editor->EditUtil1, QStringLiteral("25"));
        typeInto(editor->EditUtil2, QStringLiteral("40"));
        EXPECT_EQ(editor->EditPrecio1->text(), amount14("12.50"));
        EXPECT_EQ(editor->EditPrecio2->text(), amount14("14.00"));
        typeInto(editor->EditCosto, QStringLiteral("20"));
        EXPECT_EQ(editor->EditPrecio1->text(), amount14("25.00"));
        EXPECT_EQ(editor->EditPrecio2->text(), amount14("28.00"));
        EXPECT_EQ(editor->EditUtil1->text(), QStringLiteral("25")) << "a mark-up is never recomputed";
    });
    EXPECT_TRUE(seams.messages.empty());
    // The fixture holds six products, so a product saved as new is record 7. The default button
    // Bitbtn1 saved it when the step ended.
    EXPECT_EQ(field(7, "PRECIO1"), "25.00");
    EXPECT_EQ(field(7, "PRECIO2"), "28.00");
}

TEST_F(InventoryTest, aPriceTypedByHandIsSavedAndShownAgainOnReopening)
{
    // The calculation runs one way only: a price typed by hand leaves the mark-up at 25.00,
    // although 13.99 no longer follows from it. Reopening must therefore show the stored price,
    // since a recalculation on loading would lose what was typed.
    openEditor(rsmodificar, 2, [](TForm7 *editor) {
        // The expected text has no padding, unlike amount14, because nothing has recalculated or
        // rewritten the box since it was loaded.
        EXPECT_EQ(editor->EditPrecio1->text(), QStringLiteral("12.50")) << "stored prices are shown as stored";
        typeInto(editor->EditPrecio1, QStringLiteral("13.99"));
        EXPECT_EQ(editor->EditUtil1->text(), QStringLiteral("25.00"));
    });
    EXPECT_EQ(field(2, "PRECIO1"), "13.99");
    EXPECT_EQ(field(2, "INCREMENTO1"), "25.00");
    openEditor(
        rsver, 2, [](TForm7 *editor) { EXPECT_EQ(editor->EditPrecio1->text(), QStringLiteral("13.99")); },
        QStringLiteral("Bitbtn2"));
    // The first product was stored with a price of its own (199.99 where its mark-up gives 189.00).
    openEditor(
        rsver, 1, [](TForm7 *editor) { EXPECT_EQ(editor->EditPrecio1->text(), QStringLiteral("199.99")); },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, aClearedCostBecomesTheZeroAmountWithoutAMessage)
{
    seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
    openEditor(
        rsmodificar, 2,
        [](TForm7 *editor) {
            // Inserting an empty text over the selection deletes it, and typeInto then leaves the
            // box. Both prices follow the zero cost whatever their mark-ups are.
            typeInto(editor->EditCosto, QString());
            EXPECT_EQ(editor->EditCosto->text(), amount14("0.00"));
            EXPECT_EQ(editor->EditPrecio1->text(), amount14("0.00"));
            EXPECT_EQ(editor->EditPrecio2->text(), amount14("0.00"));
        },
        QStringLiteral("Bitbtn2"));
    EXPECT_EQ(seams.messageTexts(), std::vector { QStringLiteral("¿Descartar los cambios?") }) << "only the question";
    EXPECT_EQ(inventory(), fixture);
}

TEST_F(InventoryTest, amountBoxesCheckWithTheirOwnLimits)
{
    seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
    struct Case
    {
        const char *box;
        QString typed;
        QString shown;
        QString message;
    };
    // A limit applies to the amount with its two decimals, not just to the characters typed.
    // Fifteen digits would need 18 characters with .00, over the 17 of Edit11, while
    // 12345678901234.50 is exactly 17 and stays as typed. In the mark-up boxes 1000 would need
    // seven of the six places, but 999.5 still fits as 999.50. An amount that is too long becomes
    // zero, whereas extra decimals are rounded and a minus is dropped.
    const Case cases[] = {
        { "EditCosto", QStringLiteral("12.3456"), amount14("12.35"), QStringLiteral("Sólo dos decimales") },
        { "Edit10", QStringLiteral("-5"), amount14("5.00"), QStringLiteral("Sólo Cantidades positivas") },
        { "Edit11", QStringLiteral("123456789012345"), amount14("0.00"),
            QStringLiteral("Cantidad excede largo, máx.17 caracteres.") },
        { "EditPrecio2", QStringLiteral("12345678901234.50"), QStringLiteral("12345678901234.50"), QString() },
        { "EditUtil1", QStringLiteral("1000"), QStringLiteral("0.00"),
            QStringLiteral("Cantidad excede largo, máx. 6 caracteres.") },
        { "EditUtil2", QStringLiteral("999.5"), QStringLiteral("999.5"), QString() },
    };
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            for (const Case &c : cases) {
                // Emptied for every case, so that the comparison below sees just the messages this
                // box caused; an empty message in the table means that none may appear.
                seams.messages.clear();
                typeInto(child<TEdit>(editor, QLatin1String(c.box)), c.typed);
                EXPECT_EQ(child<TEdit>(editor, QLatin1String(c.box))->text(), c.shown) << c.box;
                EXPECT_EQ(
                    seams.messageTexts(), c.message.isEmpty() ? std::vector<QString>() : std::vector { c.message })
                    << c.box;
            }
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, anUntouchedNewProductStoresTheZeroAmountsAsTheBoxesShowThem)
{
    // The step only looks and changes nothing, so what is stored afterwards are the editor's own
    // starting values.
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("CODE"));
        EXPECT_TRUE(editor->EditCodigo->isEnabled());
        for (TEdit *box :
            { editor->EditCosto, editor->EditPrecio1, editor->EditPrecio2, editor->Edit10, editor->Edit11 })
            EXPECT_EQ(box->text(), amount14("0.00")) << box->objectName().toStdString();
        EXPECT_EQ(editor->EditUtil1->text(), QStringLiteral("0.00"));
        EXPECT_EQ(editor->EditUtil2->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(editor->Radiogroup1Fisico->isChecked());
        EXPECT_EQ(editor->Combobox1->currentText(), rsselection);
        EXPECT_EQ(editor->Listbox1->currentRow(), 0);
    });
    EXPECT_TRUE(seams.messages.empty());
    // Fatal on purpose: the checks after it read record 7 and the bytes behind the fixture, which
    // exist only if the product was added.
    ASSERT_EQ(recordCount(), 7);
    // New records are appended, so everything past the length of the fixture is the new one. It
    // starts with the code in 14 characters, the description in 60 and the cost in 17: CODE leaves
    // 10 blanks, and the empty description adds 60 more.
    const std::string record = inventory().substr(fixture.size());
    // COSTO is 17 wide: the 14-character zero amount padded with three blanks; the mark-ups hold "0.00".
    EXPECT_EQ(record.substr(0, 14 + 60 + 17), std::string("CODE") + std::string(10 + 60, ' ') + "          0.00   ");
    for (const char *name : { "COSTO", "PRECIO1", "PRECIO2", "CANT_ALM", "CANT_MINI", "INCREMENTO1", "INCREMENTO2" })
        EXPECT_EQ(field(7, name), "0.00") << name;
    EXPECT_EQ(field(7, "PROD_TIPO"), "0");
    // A choice that was not made is stored as the placeholder's text and not as an empty field.
    // The expiry date differs: untouched, it is stored empty.
    EXPECT_EQ(field(7, "COD_CATEG"), "Seleccione");
    EXPECT_EQ(field(7, "PROVEEDOR1"), "Seleccione");
    EXPECT_EQ(field(7, "IMAGEN"), "Seleccione");
    EXPECT_EQ(field(7, "F_EXP"), "");
}

TEST_F(InventoryTest, emptyStoredAmountsOpenAsTheZeroAmount)
{
    // Record 6 has no amounts in the file. Loading must turn them into zeros quietly, because an
    // empty amount is not an input error and the product is only being viewed.
    openEditor(
        rsver, 6,
        [](TForm7 *editor) {
            for (TEdit *box :
                { editor->EditCosto, editor->EditPrecio1, editor->EditPrecio2, editor->Edit10, editor->Edit11 })
                EXPECT_EQ(box->text(), amount14("0.00")) << box->objectName().toStdString();
        },
        QStringLiteral("Bitbtn2"));
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(InventoryTest, aDuplicateCodeIsRefusedAndTheDialogKeepsTheInput)
{
    seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
    inEditor(
        [](TForm7 *editor) {
            editor->EditCodigo->setText(QStringLiteral("SERV-INST"));
            editor->EditDesc->setText(QStringLiteral("Otra instalación"));
            // Pressed inside the step, so that the refusal can be observed while the editor is
            // still open. The button passed to inEditor then closes it without saving, which
            // brings up the question answered above.
            editor->Bitbtn1->click();
            EXPECT_TRUE(editor->isVisible()) << "the dialog stays open";
            EXPECT_EQ(editor->EditDesc->text(), QStringLiteral("Otra instalación"));
            EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("SERV-INST"));
        },
        QStringLiteral("Bitbtn2"));
    // The editor is opened here through its caption and ShowModal instead of CreateNew, so the
    // modal result can be compared directly with mrCancel.
    Form7->SetCaption(rsnuevo);
    EXPECT_EQ(Form7->ShowModal(), mrCancel);
    // The order matters: first the refusal from Aceptar, then the question from Cerrar, since the
    // refused input still counts as a change.
    EXPECT_EQ(seams.messageTexts(),
        (std::vector<QString> { QStringLiteral("El Código ya existe."), QStringLiteral("¿Descartar los cambios?") }));
    EXPECT_EQ(inventory(), fixture);
}

// The calls that open the editor set its mode and record as the layouts name them, and tell whether it saved.
TEST_F(InventoryTest, typedCallsOpenTheEditorInTheirModeAndSayWhetherItSaved)
{
    struct Case
    {
        const char *what;
        std::function<bool()> call;
        QString caption;
        TForm7::Mode mode;
        int32_t record; // the product shown, 0 for a new one
        QString button;
        bool saved;
        // The number of records after the call. The cases run one after another on the same file,
        // so the product added by the first stays and the count is 7 in all of them.
        int32_t records;
    };
    const Case cases[] = {
        { "new, Aceptar", [] { return Form7->CreateNew(); }, rsnuevo, TForm7::Mode::New, 0, QStringLiteral("Bitbtn1"),
            true, 7 },
        { "change, Cerrar", [this] { return Form7->EditStored(field(2, "CODIGO")); }, rsmodificar, TForm7::Mode::Modify,
            2, QStringLiteral("Bitbtn2"), false, 7 },
        { "change, Aceptar", [this] { return Form7->EditStored(field(3, "CODIGO")); }, rsmodificar,
            TForm7::Mode::Modify, 3, QStringLiteral("Bitbtn1"), true, 7 },
        { "view, Aceptar",
            [this] {
                // ViewStored is given a fixed false so that it fits the table beside the calls
                // that report a save; the comparison of the file before and after is what shows
                // that nothing was written.
                Form7->ViewStored(field(4, "CODIGO"));
                return false;
            },
            rsver, TForm7::Mode::View, 4, QStringLiteral("Bitbtn1"), false, 7 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The checks run while the call further down is blocked in the open editor, so they see
        // the mode and the stored code as that call set them.
        inEditor(
            [this, &c](TForm7 *editor) {
                EXPECT_EQ(editor->Caption(), c.caption);
                EXPECT_EQ(editor->mode(), c.mode);
                EXPECT_EQ(editor->storedCode(), c.record == 0 ? std::string() : field(c.record, "CODIGO"));
                if (c.caption == rsnuevo)
                    editor->EditCodigo->setText(QStringLiteral("NUEVO-2"));
                else
                    EXPECT_EQ(editor->EditCodigo->text(), QString::fromStdString(field(c.record, "CODIGO")));
                if (c.caption == rsmodificar)
                    editor->EditDesc->setText(QStringLiteral("Cambiado"));
            },
            c.button);
        // Only a changed product that is closed without saving raises the question. Queuing an
        // answer for the other cases would leave it over for a later one.
        if (c.caption == rsmodificar && !c.saved)
            seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
        const std::string before = inventory();
        EXPECT_EQ(c.call(), c.saved);
        EXPECT_EQ(recordCount(), c.records);
        // Compares the whole file, so a cancelled change or a view must leave each byte as it was,
        // while the saved change shows up through its new description.
        EXPECT_EQ(inventory() != before, c.saved);
    }
    EXPECT_EQ(field(7, "CODIGO"), "NUEVO-2");
    EXPECT_EQ(field(3, "DESC"), "Cambiado");
    // The table returns the bytes of the file, in which ó is the single byte F3. The literal
    // spells that byte out, as a UTF-8 source text would hold two.
    EXPECT_EQ(field(2, "DESC"), "Instalaci\xF3n a domicilio");
}

TEST_F(InventoryTest, modifyRewritesItsRecordAndLeavesTheLastSaleAlone)
{
    openEditor(rsmodificar, 1, [](TForm7 *editor) {
        // The code identifies the stored product, so it cannot be edited while the product is
        // being changed.
        EXPECT_FALSE(editor->EditCodigo->isEnabled());
        editor->EditDesc->setText(QStringLiteral("Martillo de uña 20 oz"));
        editor->Radiogroup1Servicio->setChecked(true);
        editor->Togglebox2->setChecked(false);
    });
    EXPECT_EQ(recordCount(), 6);
    EXPECT_EQ(field(1, "CODIGO"), "MART-16OZ");
    // The literal is split after the escape because a hexadecimal escape takes in all hex digits
    // that follow, and the letter a would be read as one of them.
    EXPECT_EQ(field(1, "DESC"),
        "Martillo de u\xF1"
        "a 20 oz");
    EXPECT_EQ(field(1, "PROD_TIPO"), "1");
    EXPECT_EQ(field(1, "FACT_SIN_EX"), "0");
    // The step sets neither the last sale nor the comment and place checked below; saving rewrites
    // the record, so these values have to be carried through it.
    EXPECT_EQ(field(1, "ULT_VEN"), "01-12-2026");
    EXPECT_EQ(field(1, "COMENTARIO3"),
        "Garant\xED"
        "a 1 a\xF1o");
    EXPECT_EQ(field(1, "UBI3_Y"), "60");
    EXPECT_EQ(field(1, "IMAGEN"), "MARTILLO") << "the entry \"martillo\" it chose, named as stored";
    // Everything else of the other records is untouched.
    const std::string file = inventory();
    // The first newline ends the header and the second ends record 1, so both texts are compared
    // from the end of the changed record onwards. A record written with the wrong length or at the
    // wrong place would show here.
    EXPECT_EQ(
        file.substr(file.find('\n', file.find('\n') + 1)), fixture.substr(fixture.find('\n', fixture.find('\n') + 1)));
}

TEST_F(InventoryTest, viewShowsEveryValueAllowsNoChangeAndWritesNothing)
{
    const int result = openEditor(
        rsver, 1,
        [](TForm7 *editor) {
            EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("MART-16OZ"));
            EXPECT_EQ(editor->EditDesc->text(), QStringLiteral("Martillo de uña 16 oz"));
            EXPECT_EQ(editor->EditCosto->text(), QStringLiteral("140.00"));
            EXPECT_EQ(editor->EditUtil2->text(), QStringLiteral("25.00"));
            EXPECT_EQ(editor->EditCod_Fab->text(), QStringLiteral("MU-16F"));
            EXPECT_TRUE(editor->Radiogroup1Fisico->isChecked());
            EXPECT_TRUE(editor->Togglebox1->isChecked());
            EXPECT_TRUE(editor->Togglebox2->isChecked());
            EXPECT_EQ(editor->EditFE->text(), QStringLiteral("31-12-2027"));
            EXPECT_EQ(editor->EditC2->text(), QStringLiteral("Cabeza forjada"));
            EXPECT_EQ(editor->EditUbi->text(), QStringLiteral("Pasillo 3"));
            EXPECT_EQ(editor->Combobox1->currentText(), QStringLiteral("HERRAMIENTAS"));
            // Disabling a container disables the widgets inside it, so the panels and group boxes
            // stand for all their boxes. The list's type is written out because the pointers have
            // different types and none could be deduced.
            for (QWidget *control : std::initializer_list<QWidget *> { editor->EditCodigo, editor->EditDesc,
                     editor->EditCosto, editor->EditUtil1, editor->EditUtil2, editor->EditPrecio1, editor->EditPrecio2,
                     editor->Radiogroup1, editor->EditCod_Fab, editor->Panel1, editor->Panel2, editor->Groupbox1,
                     editor->Groupbox2, editor->Groupbox3, editor->Groupbox4, editor->Groupbox5 })
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
            EXPECT_TRUE(editor->Bitbtn1->isEnabled());
            // The step presses the button itself, so no button is passed to openEditor. Aceptar
            // closes a view with mrOk just as after a save, hence the separate check that the file
            // is unchanged.
            editor->Bitbtn1->click();
            EXPECT_FALSE(editor->isVisible());
        },
        QString());
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(inventory(), fixture);
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(InventoryTest, nuevoAfterVerEnablesEverythingAgain)
{
    // Both openings use the same window, so whatever the view disabled or filled in is still there
    // when the next one begins. The null step just lets the editor open and close.
    openEditor(rsver, 1, nullptr, QStringLiteral("Bitbtn2"));
    openEditor(
        rsnuevo, 0,
        [](TForm7 *editor) {
            for (QWidget *control : std::initializer_list<QWidget *> {
                     editor->EditCodigo, editor->EditDesc, editor->Groupbox1, editor->Groupbox4, editor->Panel2 })
                EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
            EXPECT_TRUE(editor->EditDesc->text().isEmpty());
            // The marks are part of the viewed product's state too, and a new product has to start
            // without them.
            EXPECT_EQ(editor->Image2->Marks.count, 0);
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, leavingTheExpiryBoxTurnsItIntoTheProgramsDateOrToday)
{
    struct Case
    {
        QString typed;
        QString shown;
        bool invalid;
    };
    // Blanks and tabs around a date are ignored, and single digits are padded, so 5-3-2004 becomes
    // 05-03-2004. 31-02-2004 has the right form but is no day of the calendar, so it is replaced
    // by today's date, 15-12-2026 in these tests, with a message. Nothing or only blanks means no
    // expiry date and is accepted silently.
    const Case cases[] = {
        { QStringLiteral("5-3-2004"), QStringLiteral("05-03-2004"), false },
        { QStringLiteral(" 5-3-2004\t"), QStringLiteral("05-03-2004"), false },
        { QStringLiteral("abc"), QStringLiteral("15-12-2026"), true },
        { QStringLiteral("31-02-2004"), QStringLiteral("15-12-2026"), true },
        { QString(), QString(), false },
        { QStringLiteral("   "), QString(), false },
    };
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            activate(editor);
            for (const Case &c : cases) {
                seams.messages.clear();
                // The box must have the focus before its text is set, because the rule runs when
                // the focus moves on to EditDesc. Without that there would be nothing to leave.
                editor->EditFE->setFocus();
                editor->EditFE->setText(c.typed);
                editor->EditDesc->setFocus();
                EXPECT_EQ(editor->EditFE->text(), c.shown) << c.typed.toStdString();
                EXPECT_EQ(seams.messageTexts(), c.invalid ? std::vector { rsinvaliddate } : std::vector<QString>())
                    << c.typed.toStdString();
            }
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, anExpiryDateLeftInTheBoxIsCheckedWhenEnterSaves)
{
    openEditor(
        rsnuevo, 0,
        [](TForm7 *editor) {
            activate(editor);
            editor->EditFE->setFocus();
            editor->EditFE->setText(QStringLiteral("7-1-2003"));
            // The key goes to the box while the caret is in it, so the save itself has to turn
            // 7-1-2003 into 07-01-2003. The same key closes the editor, which is why no button is
            // passed.
            QTest::keyClick(editor->EditFE, Qt::Key_Return);
        },
        QString());
    EXPECT_EQ(field(7, "F_EXP"), "07-01-2003");
}

TEST_F(InventoryTest, codeBoxKeepsTheCodeCharactersInUpperCaseAndIsNeverLeftEmpty)
{
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        activate(editor);
        editor->EditCodigo->setFocus();
        editor->EditCodigo->clear();
        // Typed one character at a time, so each is judged alone: the blank, the point, the á and
        // the comma are dropped, while ñ is kept and becomes Ñ.
        typeText(editor->EditCodigo, QStringLiteral("ab_ñ 1.á,9"));
        EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("AB_Ñ19"));
        editor->EditCodigo->clear();
        editor->EditDesc->setFocus();
        EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("CODE"));
        // The caret is already in EditDesc, so this emptying is not followed by leaving the box.
        // The code still becomes CODE, which must then come from the save.
        editor->EditCodigo->clear();
    });
    EXPECT_EQ(field(7, "CODIGO"), "CODE") << "Aceptar pressed with an empty code box stores CODE";
}

TEST_F(InventoryTest, boxesRefuseCharactersTheDataFilesCannotHold)
{
    seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
    openEditor(
        rsnuevo, 0,
        [](TForm7 *editor) {
            // The casts give the list one common type. The combo boxes are tested through their
            // inner line edits, where their text is typed.
            for (QLineEdit *box : { static_cast<QLineEdit *>(editor->EditDesc), editor->Combobox1->lineEdit(),
                     editor->Combobox2->lineEdit(), static_cast<QLineEdit *>(editor->EditC1) }) {
                box->setText(QStringLiteral("Precio"));
                box->setFocus();
                // Moves the cursor to the end without selecting, so the insertion adds to Precio
                // instead of replacing it. It is refused as a whole: the blanks and the 5 would be
                // storable, yet they do not remain either.
                box->end(false);
                box->insert(QStringLiteral(" 5 €"));
                EXPECT_EQ(box->text(), QStringLiteral("Precio")) << box->objectName().toStdString();
            }
            QApplication::processEvents(); // the refusal is told once the paste is over
        },
        QStringLiteral("Bitbtn2"));
    // Stops the test when no message came, since the next line reads the first element.
    ASSERT_FALSE(seams.messages.empty());
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("€")));
}

TEST_F(InventoryTest, aProviderThatIsNoLongerOneShowsAndSavesAsSeleccione)
{
    openEditor(rsmodificar, 1, [](TForm7 *editor) {
        const QStringList providers = { QStringLiteral("P-001"), QStringLiteral("P-002") };
        for (QComboBox *box : { editor->Combobox2, editor->Combobox3, editor->Combobox4 }) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            EXPECT_EQ(items, providers) << "only records whose category is exactly Proveedor";
        }
        // PROVEEDOR1 "p-001" is found whatever the case of its letters and shown as stored.
        EXPECT_EQ(editor->Combobox2->currentText(), QStringLiteral("p-001"));
        // The match ignores case, so the item P-001 at place 0 is the chosen one even though the
        // box shows p-001. The name lookup does compare case, which leaves the label empty.
        EXPECT_EQ(editor->Combobox2->currentIndex(), 0);
        EXPECT_EQ(editor->LabelNP1->text(), QString()) << "the name is looked up with the code as stored";
        EXPECT_EQ(editor->Combobox3->currentText(), rsselection) << "C-001 is a client";
        EXPECT_EQ(editor->Combobox4->currentText(), rsselection) << "X-001 is no provider";
        EXPECT_EQ(editor->LabelNP2->text(), QString());
        editor->Combobox2->setCurrentIndex(1);
        EXPECT_EQ(editor->LabelNP1->text(), QStringLiteral("Pinturas Doña Inés"));
        // This code is not among the items, but the label looks up any typed text among all the
        // records. The placeholder is put back afterwards so that the save does not meet a
        // client's code.
        editor->Combobox3->setEditText(QStringLiteral("C-001"));
        EXPECT_EQ(editor->LabelNP2->text(), QStringLiteral("Constructora Arcos")) << "any record's name shows";
        editor->Combobox3->setEditText(rsselection);
    });
    EXPECT_EQ(field(1, "PROVEEDOR1"), "P-002");
    // The file held C-001 and X-001 here. Saving replaces such codes by the placeholder although
    // the user never touched the fourth box.
    EXPECT_EQ(field(1, "PROVEEDOR2"), "Seleccione");
    EXPECT_EQ(field(1, "PROVEEDOR3"), "Seleccione");
    openEditor(
        rsver, 5,
        [](TForm7 *editor) {
            EXPECT_EQ(editor->Combobox2->currentText(), QStringLiteral("P-002"));
            EXPECT_EQ(editor->LabelNP1->text(), QStringLiteral("Pinturas Doña Inés"));
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, categoriesAreAddedOnceAndDeletedByTheirPlaceInTheList)
{
    // The header line is not a category and must survive each rewrite. Below it a category takes
    // 14 characters, so PINTURA is followed by seven blanks and ELÉCTRICO by five.
    const std::string header = "CATEGORIAS PRODUCTO-A14\n";
    seams.confirmAnswers = { true, true }; // the deletion, then the category typed is a change Cerrar asks about
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            EXPECT_EQ(editor->Combobox1->count(), 3);
            editor->Combobox1->setEditText(QStringLiteral("PINTURA"));
            click(editor, QStringLiteral("Button1"));
            EXPECT_EQ(seams.messageTexts(), std::vector { rsexist + QStringLiteral("PINTURA") });
            EXPECT_EQ(editor->Combobox1->count(), 3);

            seams.messages.clear();
            editor->Combobox1->setEditText(QStringLiteral("ELÉCTRICO"));
            click(editor, QStringLiteral("Button1"));
            EXPECT_EQ(seams.messageTexts(), std::vector { rsanadido });
            ASSERT_EQ(editor->Combobox1->count(), 4);
            EXPECT_EQ(editor->Combobox1->itemText(3), QStringLiteral("ELÉCTRICO"));
            EXPECT_EQ(categories(),
                header
                    + "HERRAMIENTAS  \nTORNILLER\xCD"
                      "A   \nPINTURA       \nEL\xC9"
                      "CTRICO     \n");

            // The second item chosen from the list goes, and only it.
            seams.messages.clear();
            // Items count from 0, so this is the second category, TORNILLERÍA. PINTURA moves up to
            // its place both in the file and in the list.
            editor->Combobox1->setCurrentIndex(1);
            click(editor, QStringLiteral("Button2"));
            EXPECT_EQ(seams.messageTexts(), std::vector { rsdeletereg + QStringLiteral("\nCategoría TORNILLERÍA") });
            EXPECT_EQ(categories(),
                header
                    + "HERRAMIENTAS  \nPINTURA       \nEL\xC9"
                      "CTRICO     \n");
            EXPECT_EQ(editor->Combobox1->count(), 3);
            EXPECT_EQ(editor->Combobox1->itemText(1), QStringLiteral("PINTURA"));

            // A text typed over a chosen item is not that item: nothing is deleted.
            seams.messages.clear();
            editor->Combobox1->setCurrentIndex(0);
            editor->Combobox1->setEditText(QStringLiteral("OTRA"));
            click(editor, QStringLiteral("Button2"));
            // The refusal comes before any question is asked, so the second queued answer is still
            // there for Cerrar.
            EXPECT_EQ(seams.messageTexts(), std::vector { rsnoselected });
        },
        QStringLiteral("Bitbtn2"));
    EXPECT_EQ(inventory(), fixture) << "the category buttons never write the product";
}

TEST_F(InventoryTest, aCategoryWhosePlaceChangedInTheFileIsNotDeleted)
{
    seams.confirmAnswers = { true, true };
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            // Replaces the file while the editor is open, after its list was filled. Item 0 is
            // still HERRAMIENTAS there, but the first category in the file is now PINTURA.
            dir.write(QStringLiteral("categoria.txt"), "CATEGORIAS PRODUCTO-A14\nPINTURA       \n");
            editor->Combobox1->setCurrentIndex(0);
            click(editor, QStringLiteral("Button2"));
            EXPECT_EQ(editor->Combobox1->count(), 3);
        },
        QStringLiteral("Bitbtn2"));
    // The deletion was confirmed, so it is the comparison of the chosen text with the category at
    // that place in the file that stops it. Going by the place alone would have deleted PINTURA.
    EXPECT_EQ(seams.messageTexts(),
        (std::vector { rsdeletereg + QStringLiteral("\nCategoría HERRAMIENTAS"), rsnodeleted,
            QStringLiteral("¿Descartar los cambios?") }));
    EXPECT_EQ(categories(), "CATEGORIAS PRODUCTO-A14\nPINTURA       \n");
}

} // namespace
