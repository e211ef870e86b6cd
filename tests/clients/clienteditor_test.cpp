// The client and provider editor: creating and modifying records through it, and its controls.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "forms/controls.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// What a new record holds when Aceptar is pressed on an untouched editor.
std::string untouchedNewRecord(const std::string &date)
{
    // Only what the editor fills in by itself is named: CODE is the text a new record starts with,
    // Cliente and Entidad are the first items of their lists, and the date is the day of creation.
    return clientLine({ { "CODIGO", "CODE" }, { "CATEGORIA", "Cliente" }, { "SUBC", "Entidad" }, { "FECHAC", date } });
}

// Two clicks on Crear open the editor three times. The first opening is accepted and stored. The
// second is refused because CODE is now taken, so the editor opens a third time within the same
// click and is left with Cerrar. The steps queued with inEditor are used up in that order.
TEST_F(ClientsTest, newThenAcceptTwiceStoresOneRecordAndThenRefusesTheCodeAgain)
{
    seams.confirmAnswers = { true }; // Cerrar on the name typed before the refusal asks first
    inEditor([](TForm5 *editor) {
        EXPECT_EQ(editor->Caption(), rsnuevo);
        EXPECT_TRUE(editor->EditCodigo->isEnabled());
        EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("CODE"));
        EXPECT_EQ(editor->TextoFecha->text(), QStringLiteral("15-12-2026"));
    });
    inEditor([](TForm5 *editor) { editor->EditNombre->setText(QStringLiteral("Otra vez")); });
    inEditor(
        [](TForm5 *editor) {
            // Back after "El Código ya existe.", as the user left it.
            EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("CODE"));
            // The name typed before the refusal is still there, so the user need not enter the
            // record again.
            EXPECT_EQ(editor->EditNombre->text(), QStringLiteral("Otra vez"));
        },
        QStringLiteral("BitbtnCerrar"));
    inList([&] {
        click(Form4, QStringLiteral("BitbtnCrear"));
        EXPECT_EQ(clients(), fixture + untouchedNewRecord("15-12-2026"));
        // The fixture holds six records, so the new one is the seventh row, at index 6.
        ASSERT_EQ(rowCount(), 7);
        EXPECT_EQ(row(6), (QStringList { "CODE", "", "", "", "Cliente" }));
        click(Form4, QStringLiteral("BitbtnCrear"));
    });
    // The order matters: the refusal comes when the second record is accepted, the question only
    // when the returned editor is closed.
    EXPECT_EQ(seams.messageTexts(),
        (std::vector<QString> { QStringLiteral("El Código ya existe."), QStringLiteral("¿Descartar los cambios?") }));
    // One Form5 belongs to the first Crear and two to the second, whose refused record brought the
    // editor back.
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form5", "Form5", "Form5" }));
    EXPECT_EQ(clients(), fixture + untouchedNewRecord("15-12-2026"));
}

// Fills in every field, so a value that lands in the wrong column or is left out shows up when the
// stored line is compared byte by byte.
TEST_F(ClientsTest, newRecordIsAppendedWithEveryFieldAndTodaysDate)
{
    // Set before the editor opens, since the date is already on show when the step runs. Day and
    // month are single and different digits, so 05-03-2027 proves both the leading zeros and the
    // order.
    seams.today = EncodeDate(2027, 3, 5);
    inEditor([](TForm5 *editor) {
        EXPECT_EQ(editor->TextoFecha->text(), QStringLiteral("05-03-2027"));
        editor->EditCodigo->setText(QStringLiteral("P-003"));
        // Typed key by key, not set, because the refusal acts on the key. The euro sign is not in
        // Latin-1, while Ñ and ñ are, so only the euro sign is missing from the stored name.
        typeText(editor->EditNombre, QStringLiteral("Cerrajería €Ñuñoa"));
        QApplication::processEvents(); // the refusal's message box
        // Index 1 is Proveedor here, and index 2 in the next box is Mujer, as the expected line
        // shows.
        editor->Combobox1->setCurrentIndex(1);
        editor->Combobox2->setCurrentIndex(2);
        editor->EditDir1->setText(QStringLiteral("Calle Pío XII 4"));
        editor->EditDir2->setText(QStringLiteral("Barrio Alto"));
        editor->EditCiudad->setText(QStringLiteral("León"));
        editor->EditEstado->setText(QStringLiteral("Guanajuato"));
        editor->EditZIP->setText(QStringLiteral("37000"));
        editor->EditPais->setText(QStringLiteral("México"));
        editor->EditContacto->setText(QStringLiteral("Begoña Ruiz"));
        editor->EditTel->setText(QStringLiteral("477 111 2222"));
        editor->EditFax->setText(QStringLiteral("477 111 2223"));
        editor->EditRegT->setText(QStringLiteral("CER010101AA1"));
        editor->EditEMail->setText(QStringLiteral("begona@cerrajeria.mx"));
        editor->EditNotas1->setText(QStringLiteral("Nota uno"));
        editor->EditNotas2->setText(QStringLiteral("Nota dos"));
        editor->EditNotas3->setText(QStringLiteral("Nota tres"));
    });
    inList([&] { click(Form4, QStringLiteral("BitbtnCrear")); });

    // The euro sign was refused with a message, never stored as "?".
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    // The file holds Latin-1 bytes, one for each accented letter. Some literals are split after an
    // escape because the next letter, an a, would be read as another hex digit.
    const std::string expected = clientLine({ { "CODIGO", "P-003" },
        { "NOMBRE",
            "Cerrajer\xED"
            "a \xD1u\xF1oa" },
        { "CATEGORIA", "Proveedor" }, { "SUBC", "Mujer" }, { "DIR1", "Calle P\xEDo XII 4" }, { "DIR2", "Barrio Alto" },
        { "CIUDAD", "Le\xF3n" }, { "ESTADO", "Guanajuato" }, { "ZIP", "37000" }, { "PAIS", "M\xE9xico" },
        { "CONTACTO",
            "Bego\xF1"
            "a Ruiz" },
        { "TEL", "477 111 2222" }, { "FAX", "477 111 2223" }, { "RT", "CER010101AA1" },
        { "EMAIL", "begona@cerrajeria.mx" }, { "NOTA1", "Nota uno" }, { "NOTA2", "Nota dos" }, { "NOTA3", "Nota tres" },
        { "FECHAC", "05-03-2027" } });
    // The fixture comes first and unchanged: a new record is added at the end and no other line is
    // touched.
    EXPECT_EQ(clients(), fixture + expected);
}

// A refused code must cost the user nothing but the code: the same click on Crear brings the
// editor back with the rest as it was, and the second Aceptar stores the corrected record.
TEST_F(ClientsTest, aDuplicateCodeBringsTheEditorBackUntilTheCodeIsNew)
{
    inEditor([](TForm5 *editor) {
        editor->EditCodigo->setText(QStringLiteral("P-002")); // the stored one is padded; both compare trimmed
        editor->EditNombre->setText(QStringLiteral("Ferretería Sol"));
        editor->Combobox1->setCurrentIndex(1);
    });
    inEditor([](TForm5 *editor) {
        EXPECT_EQ(editor->EditNombre->text(), QStringLiteral("Ferretería Sol"));
        EXPECT_EQ(editor->Combobox1->currentText(), QStringLiteral("Proveedor"));
        // The new code begins with the taken one, so it is accepted only if whole codes are
        // compared and not just their beginnings.
        editor->EditCodigo->setText(QStringLiteral("P-0021"));
    });
    inList([&] { click(Form4, QStringLiteral("BitbtnCrear")); });
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { QStringLiteral("El Código ya existe.") });
    // One line is added, under the second code; the refused attempt left nothing in the file.
    EXPECT_EQ(clients(),
        fixture
            + clientLine({ { "CODIGO", "P-0021" },
                { "NOMBRE",
                    "Ferreter\xED"
                    "a Sol" },
                { "CATEGORIA", "Proveedor" }, { "SUBC", "Entidad" }, { "FECHAC", "15-12-2026" } }));
}

// Covers both ways into the editor, a new record and the modification of a stored one, with the
// same changes made and dropped in each.
TEST_F(ClientsTest, closingTheEditorWithCerrarWritesNothing)
{
    auto changeEverything = [](TForm5 *editor) {
        editor->EditNombre->setText(QStringLiteral("Cambiado"));
        editor->EditTel->setText(QStringLiteral("000"));
        editor->Combobox2->setCurrentIndex(1);
    };
    seams.confirmAnswers = { true, true }; // each Cerrar asks before the changes go
    inEditor(changeEverything, QStringLiteral("BitbtnCerrar"));
    inEditor(changeEverything, QStringLiteral("BitbtnCerrar"));
    inList([&] {
        click(Form4, QStringLiteral("BitbtnCrear"));
        selectRow(0);
        click(Form4, QStringLiteral("BitbtnMod"));
        // The list must go on showing the stored name and telephone, not the values typed into the
        // editor.
        EXPECT_EQ(row(0)[1], QStringLiteral("Papelería Núñez, S.A."));
        EXPECT_EQ(row(0)[3], QStringLiteral("442 212 3344"));
    });
    EXPECT_EQ(clients(), fixture);
    EXPECT_EQ(seams.messageTexts(),
        (std::vector<QString> {
            QStringLiteral("¿Descartar los cambios?"), QStringLiteral("¿Descartar los cambios?") }));
}

// The code and the creation date identify the record and its origin, so a modification must keep
// both, whatever the controls hold when Aceptar is pressed.
TEST_F(ClientsTest, modificationRewritesTheRecordButKeepsCodeAndCreationDate)
{
    inEditor([](TForm5 *editor) {
        EXPECT_EQ(editor->Caption(), rsmodificar);
        // The user cannot type into the box, but setText still works on a disabled control. That
        // lets the step put in a wrong code, and a wrong date, which the save has to ignore.
        EXPECT_FALSE(editor->EditCodigo->isEnabled());
        EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("P-001"));
        EXPECT_EQ(editor->EditContacto->text(), QStringLiteral("Ramón Ibáñez"));
        EXPECT_EQ(editor->TextoFecha->text(), QStringLiteral("15-03-2004"));
        editor->EditCodigo->setText(QStringLiteral("OTRO"));
        editor->TextoFecha->setText(QStringLiteral("01-01-1999"));
        editor->EditNombre->setText(QStringLiteral("Aceros del Bajío, S.A."));
        editor->Combobox2->setCurrentIndex(1);
        editor->EditDir2->setText(QStringLiteral("Nave 3"));
        editor->EditFax->setText(QStringLiteral("461 100 2001"));
        editor->EditNotas3->setText(QStringLiteral("Revisar precios"));
    });
    inList([&] {
        selectRow(1);
        click(Form4, QStringLiteral("BitbtnMod"));
        EXPECT_EQ(row(1)[1], QStringLiteral("Aceros del Bajío, S.A."));
        // Saving leaves the list with no row selected, so a further modification needs a row
        // chosen again.
        EXPECT_TRUE(noRowSelected());
    });
    std::vector<std::string> lines = linesOf(fixture);
    // The code P-001 and the date 15-03-2004 stand here although the step set OTRO and 01-01-1999.
    // Fields the step did not touch, such as the telephone, keep their stored values.
    lines[2] = clientLine({ { "CODIGO", "P-001" }, { "NOMBRE", "Aceros del Baj\xEDo, S.A." },
        { "CATEGORIA", "Proveedor" }, { "SUBC", "Hombre" }, { "DIR1", "Blvd. Industrial 5" }, { "DIR2", "Nave 3" },
        { "CIUDAD", "Celaya" }, { "ESTADO", "Guanajuato" }, { "ZIP", "38010" }, { "PAIS", "M\xE9xico" },
        { "CONTACTO",
            "Ram\xF3n Ib\xE1\xF1"
            "ez" },
        { "TEL", "461 100 2000" }, { "FAX", "461 100 2001" }, { "RT", "ABA880512XY2" },
        { "EMAIL", "pedidos@acerosbajio.mx" }, { "NOTA3", "Revisar precios" }, { "FECHAC", "15-03-2004" } });
    EXPECT_EQ(clients(), joined(lines));
}

// A stored text that matches no item, or is empty, selects the last item of its box: Proveedor for
// "Mayorista", Mujer for "Otro" and for an empty SUBC.
TEST_F(ClientsTest, storedCategoriesSelectTheirItemOrTheLast)
{
    struct Case
    {
        int row;
        QString categoria;
        QString subc;
    };
    const Case cases[] = {
        { 0, QStringLiteral("Cliente"), QStringLiteral("Entidad") },
        { 1, QStringLiteral("Proveedor"), QStringLiteral("Entidad") },
        { 2, QStringLiteral("Cliente"), QStringLiteral("Hombre") },
        { 3, QStringLiteral("Proveedor"), QStringLiteral("Mujer") },
        { 4, QStringLiteral("Cliente"), QStringLiteral("Mujer") }, // SUBC empty
        { 5, QStringLiteral("Proveedor"), QStringLiteral("Mujer") }, // "Mayorista", "Otro"
    };
    for (const Case &c : cases) {
        // The loop only queues the steps; they run when the list opens the editor further down.
        // Each step holds its own copy of its case.
        inEditor(
            [c](TForm5 *editor) {
                EXPECT_EQ(editor->Combobox1->currentText(), c.categoria) << "row " << c.row;
                EXPECT_EQ(editor->Combobox2->currentText(), c.subc) << "row " << c.row;
            },
            QStringLiteral("BitbtnCerrar"));
    }
    // The rows are opened in the order in which the steps were queued, so each step meets the row
    // it expects.
    inList([&] {
        for (const Case &c : cases) {
            selectRow(c.row);
            click(Form4, QStringLiteral("BitbtnMod"));
        }
    });
    // Looking at a record writes nothing, even when a box shows an item other than the stored
    // text.
    EXPECT_EQ(clients(), fixture);
}

// What the boxes show is what gets saved: a record with an empty sub category shows Mujer, and
// accepting it without any change stores that.
TEST_F(ClientsTest, anEmptySubCategoryIsSavedAsMujer)
{
    // No step is given, so the editor is accepted exactly as it opened.
    inEditor(nullptr);
    inList([&] {
        selectRow(4);
        click(Form4, QStringLiteral("BitbtnMod"));
    });
    std::vector<std::string> lines = linesOf(fixture);
    std::string expected = lines[5];
    // Fields have fixed widths and no separators. Code, name and category take 14 + 60 + 9 = 83
    // bytes, so the sub category starts at offset 83. It is 9 wide, hence the four blanks after
    // Mujer; a shorter text would shift the rest of the line.
    expected.replace(14 + 60 + 9, 9, "Mujer    ");
    lines[5] = expected;
    EXPECT_EQ(clients(), joined(lines));
}

// Shows the editor by itself, without the list and without a modal step, so that a test can send
// keys and move the focus directly.
class EditorTest : public ClientsTest
{
protected:
    void SetUp() override
    {
        ClientsTest::SetUp();
        Form5->show();
        Form5->activateWindow();
        // Focus moves and their events depend on the window being active, so a test must not start
        // typing before it is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form5));
        Form5->EditCodigo->setFocus();
        // Empties the box so that typed characters are not added to a text already there.
        Form5->EditCodigo->clear();
    }
};

// Letters, Ñ, digits and ()*+-/ are kept, and small letters turn into capitals. In "ab_ñ1" the
// underscore is dropped and ABÑ1 remains; "Ñandú 9" loses the ú and the space.
TEST_F(EditorTest, codeBoxKeepsOnlyItsOwnCharactersInUpperCase)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("ab_ñ1"), QStringLiteral("ABÑ1") }, { QStringLiteral("()*+-/"), QStringLiteral("()*+-/") },
        { QStringLiteral("Ñandú 9"), QStringLiteral("ÑAND9") }, { QStringLiteral("x.y,z#@!"), QStringLiteral("XYZ") },
        { QStringLiteral("09AZaz"), QStringLiteral("09AZAZ") },
        { QStringLiteral("123456789012345"), QStringLiteral("12345678901234") }, // 14 at most
    };
    for (const auto &[typed, kept] : cases) {
        // Each case starts empty, or the characters of the one before would count towards the 14.
        Form5->EditCodigo->clear();
        typeText(Form5->EditCodigo, typed);
        EXPECT_EQ(Form5->EditCodigo->text(), kept) << typed.toStdString();
    }
    // The code box drops a character silently, unlike the name box, which answers the euro sign
    // with a message.
    EXPECT_TRUE(seams.messages.empty());
}

// Backspace is a key like the others but not a character of the code, so the filter has to let it
// through: AB becomes A, then AC.
TEST_F(EditorTest, backspaceStillCorrectsTheCode)
{
    typeText(Form5->EditCodigo, QStringLiteral("AB"));
    QTest::keyClick(Form5->EditCodigo, Qt::Key_Backspace);
    typeText(Form5->EditCodigo, QStringLiteral("C"));
    EXPECT_EQ(Form5->EditCodigo->text(), QStringLiteral("AC"));
}

// The rule runs when the focus leaves the box, and it fills in CODE only if the box is empty; C-9
// stays as it is.
TEST_F(EditorTest, leavingAnEmptyCodeBoxPutsCodeBack)
{
    Form5->EditNombre->setFocus();
    EXPECT_EQ(Form5->EditCodigo->text(), QStringLiteral("CODE"));

    Form5->EditCodigo->setFocus();
    Form5->EditCodigo->setText(QStringLiteral("C-9"));
    Form5->EditNombre->setFocus();
    EXPECT_EQ(Form5->EditCodigo->text(), QStringLiteral("C-9"));
}

// Neither way of accepting moves the focus out of the code box first, so the rule for leaving the
// box cannot have run and the save must apply it.
TEST_F(ClientsTest, anEmptiedCodeIsStoredAsCodeEvenWhenAceptarIsPressedFromTheBox)
{
    // The click comes first and stores CODE. The Enter press then empties the box too, and is
    // refused only because the empty code again became CODE.
    for (const bool withEnter : { false, true }) {
        seams.modalSteps.push_back([withEnter](Form *) {
            Form5->EditCodigo->setFocus();
            Form5->EditCodigo->clear();
            if (withEnter)
                QTest::keyClick(Form5->EditCodigo, Qt::Key_Return); // Aceptar is the default button
            else
                Form5->BitbtnAdd->click();
        });
    }
    // The refused second record brings the editor back, and this third step closes it.
    seams.modalSteps.push_back([](Form *form) { click(form, QStringLiteral("BitbtnCerrar")); });
    inList([&] {
        click(Form4, QStringLiteral("BitbtnCrear"));
        click(Form4, QStringLiteral("BitbtnCrear")); // the Enter press meets the code stored by the first
    });
    EXPECT_EQ(clients(), fixture + untouchedNewRecord("15-12-2026"));
    // Just the refusal: the box holds CODE again and nothing else was changed, so Cerrar asks no
    // question.
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { QStringLiteral("El Código ya existe.") });
}

// In an ordinary combo box Down and End would move the selection, and typing M or P would pick
// Mujer or Proveedor. Here the first item must stay selected.
TEST_F(EditorTest, keysTypedIntoTheComboBoxesChangeNothing)
{
    for (QComboBox *box : { static_cast<QComboBox *>(Form5->Combobox1), static_cast<QComboBox *>(Form5->Combobox2) }) {
        box->setFocus();
        box->setCurrentIndex(0);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_End);
        typeText(box, QStringLiteral("MP"));
        EXPECT_EQ(box->currentIndex(), 0) << box->objectName().toStdString();
        // The typed letters must not have added an item either.
        EXPECT_EQ(box->count(), box == Form5->Combobox1 ? 2 : 3);
    }
}

TEST_F(ClientsTest, editorHasEveryControlOfItsLayout)
{
    EXPECT_EQ(Form5->Caption(), QStringLiteral("Clientes"));
    EXPECT_EQ(Form5->size(), QSize(679, 479));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(Form5->minimumSize(), Form5->maximumSize());

    // Each length is the most the box accepts. The first two, 14 and 60, are the widths of the
    // code and the name in the file, so a full box still fits its field.
    const std::pair<const char *, int> edits[] = { { "EditCodigo", 14 }, { "EditNombre", 60 }, { "EditDir1", 60 },
        { "EditDir2", 60 }, { "EditCiudad", 40 }, { "EditEstado", 25 }, { "EditZIP", 5 }, { "EditPais", 30 },
        { "EditContacto", 30 }, { "EditTel", 25 }, { "EditFax", 25 }, { "EditRegT", 35 }, { "EditEMail", 40 },
        { "EditNotas1", 30 }, { "EditNotas2", 30 }, { "EditNotas3", 30 } };
    for (const auto &[name, maxLength] : edits) {
        auto *box = child<TEdit>(Form5, QLatin1String(name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxLength(), maxLength) << name;
        // The whole box must lie inside the window, or part of it could not be seen.
        EXPECT_TRUE(Form5->rect().contains(box->geometry())) << name;
    }
    EXPECT_TRUE(Form5->EditCodigo->UpperCase);

    const std::pair<const char *, const char *> labels[] = { { "Statictext1", "Código:" }, { "Statictext2", "Nombre:" },
        { "Statictext14", "Categoría:" }, { "Statictext15", "Sub Categoría:" }, { "Statictext3", "Dirección:" },
        { "Statictext5", "Ciudad:" }, { "Statictext6", "Província/Est:" }, { "Statictext7", "Zona Postal:" },
        { "Statictext8", "País:" }, { "Statictext4", "Contacto:" }, { "Statictext9", "Teléfono:" },
        { "Statictext10", "Fax:" }, { "Statictext11", "Registro Tributario:" }, { "Statictext12", "EMail:" },
        { "Statictext13", "Anotaciones:" }, { "Statictext16", "Fecha de creación:" } };
    for (const auto &[name, caption] : labels) {
        auto *label = child<QLabel>(Form5, QLatin1String(name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(label->font().bold()) << name;
        EXPECT_EQ(label->font().pixelSize(), 12) << name;
        // The size hint is the room the bold text needs; a narrower label would cut its caption.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " is cut";
    }

    EXPECT_EQ(Form5->Combobox1->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(Form5->Combobox2->currentText(), QStringLiteral("Entidad"));
    EXPECT_EQ(Form5->TextoFecha->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Form5->TextoFecha->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Form5->BitbtnAdd->Caption(), rsaaceptar);
    EXPECT_EQ(Form5->BitbtnCerrar->Caption(), rsacerrar);
    EXPECT_EQ(Form5->BitbtnAyuda->Caption(), rsaayuda);
}

// Reads single pixels from a picture of the window, so it checks what is really painted and not
// just the properties set.
TEST_F(ClientsTest, editorPaintsItsGreenBackgroundAndRedFrames)
{
    const QImage picture = Form5->grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(0, 255, 0));
    // The window is 679 by 479, so its last pixel is (678, 478) and this one lies two pixels in
    // from that corner, as (2, 2) does from the other.
    EXPECT_EQ(picture.pixelColor(676, 476), QColor(0, 255, 0));
    for (const char *name : { "Shape2", "Shape3", "Shape4", "Shape5" }) {
        QWidget *frame = child<QWidget>(Form5, QLatin1String(name));
        ASSERT_NE(frame, nullptr);
        // The middle of the frame's left edge is red; just inside it the green shows through.
        const QPoint edge = frame->geometry().topLeft() + QPoint(1, frame->height() / 2);
        EXPECT_EQ(picture.pixelColor(edge), QColor(255, 0, 0)) << name;
        // Four pixels further in the colour must be green again, so the frame is a thin outline
        // and does not cover the controls with a filled red area.
        EXPECT_EQ(picture.pixelColor(edge + QPoint(4, 0)), QColor(0, 255, 0)) << name;
    }
}

// Checks two things: that the expected list agrees with where the controls stand, and that the Tab
// key follows that list.
TEST_F(ClientsTest, editorTabOrderFollowsReadingOrder)
{
    // Left to right along a row, then the next row down: Dirección 2, Ciudad, Provincia, ... Contacto, Teléfono.
    const QList<QWidget *> order = { Form5->EditCodigo, Form5->Combobox1, Form5->Combobox2, Form5->EditNombre,
        Form5->EditDir1, Form5->EditDir2, Form5->EditCiudad, Form5->EditEstado, Form5->EditZIP, Form5->EditPais,
        Form5->EditContacto, Form5->EditTel, Form5->EditFax, Form5->EditRegT, Form5->EditEMail, Form5->EditNotas1,
        Form5->EditNotas2, Form5->EditNotas3, Form5->BitbtnAdd, Form5->BitbtnCerrar, Form5->BitbtnAyuda };
    const qsizetype boxes = order.indexOf(Form5->BitbtnAdd); // the buttons sit beside the notes and follow them
    for (qsizetype i = 1; i < boxes; ++i) {
        const QRect before = order[i - 1]->geometry();
        const QRect now = order[i]->geometry();
        // A control comes later if its top is lower, or if the tops are equal and it stands
        // further right. Controls of one row therefore need exactly the same top.
        EXPECT_TRUE(now.top() > before.top() || (now.top() == before.top() && now.left() > before.left()))
            << order[i]->objectName().toStdString() << " comes before " << order[i - 1]->objectName().toStdString()
            << " in reading order";
    }
    QList<QWidget *> chain;
    QWidget *widget = Form5->EditCodigo;
    // The focus chain is a ring that also passes through widgets not in the list, which are
    // skipped. The walk starts at the code box and must end there, so the test comes after the
    // first step.
    do {
        if (order.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != Form5->EditCodigo);
    // The buttons, left out of the position check, are compared here along with the boxes.
    EXPECT_EQ(chain, order);
}

} // namespace
