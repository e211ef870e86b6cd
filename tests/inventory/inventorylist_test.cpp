// The inventory list: its rows, its two modes and the pick protocol, deletion, and the editor it opens.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// Turns UTF-8 literals into the cells of one row, in column order, so that accented text compares
// equal to what row() returns.
QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8)
        list << QString::fromUtf8(text);
    return list;
}

// Renders the icon at the size the button uses and brings it to the same pixel format as builtIn
// does, because QImage comparison fails on a different size or format even when the pictures look
// alike.
QImage buttonPicture(TBitBtn *button)
{
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage builtIn(const char *name)
{
    return LoadPixmapResource(QLatin1String(name)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A double click as the window system delivers it: press, release, double click, release.
void doubleClick(QWidget *widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease }) {
        // Qt reports the buttons still held after the event, so a release carries none while a
        // press and a double click carry the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack and the four
        // arrive strictly in order.
        QApplication::sendEvent(widget, &event);
    }
}

// Starts from a file that has a header and no records, for what the list does when there is
// nothing to select.
class EmptyInventoryTest : public InventoryTest
{
protected:
    EmptyInventoryTest()
        : InventoryTest(QStringLiteral("inventario_vacio.txt"))
    {
    }
};

TEST_F(InventoryTest, listShowsEveryProductInFileOrderWithItsTypeByName)
{
    // Empty amounts stay blank instead of turning into 0.00, and a blank type shows the name of
    // type 0, while -1 and 7 show no name.
    const QList<QStringList> expected = {
        texts({ "MART-16OZ", "Martillo de uña 16 oz", "Físico", "16.00", "199.99", "175.00", "01-12-2026" }),
        texts({ "SERV-INST", "Instalación a domicilio", "Servicio", "5.00", "12.50", "14.00", "" }),
        texts({ "TORN-1/4", "Tornillo 1/4 pulgada", "Físico", "5.00", "12.50", "14.00", "" }), // blank type
        texts({ "SIN-TIPO", "Producto sin tipo", "", "5.00", "12.50", "14.00", "" }), // -1: no type chosen
        texts({ "TIPO-XX", "Tipo ilegible", "", "5.00", "12.50", "14.00", "" }), // 7: no type of that number
        texts({ "VACIO", "Montos vacíos", "Físico", "", "", "", "" }),
    };
    inList(rsaver, [&] {
        // Has to be an ASSERT: with fewer rows than expected, the loop would ask for rows that do
        // not exist.
        ASSERT_EQ(rowCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(row(i), expected[i]) << "row " << i;
        // Records count from 1, so 0 means that no row is selected; opening the list selects none.
        EXPECT_EQ(Form6->Listview1->selectedRecord(), 0);
    });
}

TEST_F(EmptyInventoryTest, headerOnlyFileShowsAnEmptyListAndEveryButtonAsksForARow)
{
    for (const QString &caption : { rsaver, rsinsertar }) {
        seams.messages.clear();
        inList(caption, [&] {
            EXPECT_EQ(rowCount(), 0);
            for (const char *button : { "BitbtnModificar", "BitbtnVer", "BitbtnEliminar" })
                click(Form6, QLatin1String(button));
            EXPECT_TRUE(Form6->isVisible()) << "pick mode stays open without a choice";
        });
        // One message for each of the three buttons, and the same three in both modes; the
        // messages are cleared before each showing so that the counts do not add up.
        EXPECT_EQ(seams.messageTexts(), (std::vector<QString> { rsnoselected, rsnoselected, rsnoselected }));
    }
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form6", "Form6" })); // the editor never showed
}

TEST_F(InventoryTest, browseModeShowsTheEyesAndViewsTheProductInTheEditor)
{
    // Set up before the list opens, because the editor appears in the middle of the click on
    // BitbtnVer below, while inList is still running.
    inEditor(
        [](TForm7 *editor) {
            EXPECT_EQ(editor->Caption(), rsver);
            EXPECT_EQ(editor->mode(), TForm7::Mode::View);
            EXPECT_EQ(editor->storedCode(), "TORN-1/4");
            EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("TORN-1/4"));
            EXPECT_TRUE(Form6->isVisible()) << "the list stays visible under the editor";
        },
        QStringLiteral("Bitbtn2"));
    const int32_t tag = inList(rsaver, [&] {
        EXPECT_EQ(buttonPicture(Form6->BitbtnVer), builtIn("ojos"));
        selectRow(2);
        click(Form6, QStringLiteral("BitbtnVer"));
        EXPECT_TRUE(Form6->isVisible()) << "viewing never closes the list";
    });
    // Row 2 is record 3, since rows count from 0 and records from 1. BitbtnVer sets the tag in
    // browse mode too, although there the list stays open.
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form6", "Form7" }));
    EXPECT_EQ(inventory(), fixture);
}

TEST_F(InventoryTest, pickModeHandsBackTheChosenRecordAndNothingAfterCerrar)
{
    int32_t tag = inList(rsinsertar, [&] {
        EXPECT_EQ(Form6->BitbtnVer->Caption(), rsinsertar);
        EXPECT_EQ(buttonPicture(Form6->BitbtnVer), builtIn("fact"));
        selectRow(4);
        click(Form6, QStringLiteral("BitbtnVer"));
        EXPECT_FALSE(Form6->isVisible()) << "choosing closes the list";
    });
    EXPECT_EQ(tag, 5);

    tag = inList(rsinsertar, [&] {
        EXPECT_EQ(Form6->Tag, 0) << "every showing starts with nothing chosen";
        selectRow(1);
    });
    // Selecting a row is not yet a choice: row 1 was selected, but the list closed without
    // BitbtnVer, so the tag is still 0.
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form6", "Form6" }));
}

// In pick mode Enter in the list (either Enter key) and a double click on a row pick it, as Insertar does; in
// browse mode they open nothing.
TEST_F(InventoryTest, enterOrADoubleClickInTheListPicksTheRow)
{
    enum Gesture { Return, KeypadEnter, DoubleClick };
    for (const Gesture gesture : { Return, KeypadEnter, DoubleClick }) {
        SCOPED_TRACE(gesture);
        for (const QString &caption : { rsinsertar, rsaver }) {
            // Each round checks the windows of its own showing, so those of the round before must
            // go first.
            seams.modalWindows.clear();
            const int32_t tag = inList(caption, [&] {
                RecordListView *list = Form6->Listview1;
                list->setFocus();
                if (gesture == DoubleClick) {
                    // visualRect gives viewport coordinates, so the viewport receives the events.
                    // No selectRow is needed here: the press that begins the double click selects
                    // row 3.
                    doubleClick(list->viewport(), list->visualRect(list->model()->index(3, 1)).center());
                } else {
                    selectRow(3);
                    // The two Enter keys have different key codes, and the one on the keypad also
                    // carries a modifier, so a handler that looks for only one of them fails here.
                    QTest::keyClick(list, gesture == Return ? Qt::Key_Return : Qt::Key_Enter,
                        gesture == Return ? Qt::NoModifier : Qt::KeypadModifier);
                }
                EXPECT_EQ(list->selectedRecord(), 4);
                EXPECT_EQ(Form6->isVisible(), caption == rsaver) << "picking closes the list";
            });
            // Row 3 is record 4. In browse mode the gestures choose nothing, so the tag keeps the
            // 0 it starts with, even though the row is selected.
            EXPECT_EQ(tag, caption == rsinsertar ? 4 : 0);
            EXPECT_EQ(seams.modalWindows, std::vector<QString> { "Form6" }) << "no editor opens";
        }
    }
    EXPECT_TRUE(seams.messages.empty());
}

// Enter with no row selected asks for one, as the button does, and the list stays open.
TEST_F(InventoryTest, enterInPickModeWithoutARowAsksForOne)
{
    const int32_t tag = inList(rsinsertar, [&] {
        Form6->Listview1->setFocus();
        QTest::keyClick(Form6->Listview1, Qt::Key_Return);
        EXPECT_TRUE(Form6->isVisible());
    });
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { rsnoselected });
}

// Typing in the list, in either mode, goes on in the search box: the rows narrow to those holding every word
// typed, Down goes into the list on the first of them, and that row stands for its own record.
TEST_F(InventoryTest, typingInTheListSearchesInBothModes)
{
    for (const QString &caption : { rsaver, rsinsertar }) {
        const int32_t tag = inList(caption, [&] {
            Form6->Listview1->setFocus();
            // Makes the first row current before typing, so that record 5 further down shows that
            // Down moved to the row found rather than keeping the earlier position.
            Form6->Listview1->setCurrentIndex(Form6->Listview1->model()->index(0, 6));
            QTest::keyClick(Form6->Listview1, Qt::Key_T);
            EXPECT_EQ(Form6->focusWidget(), Form6->EditBuscar);
            // The T typed in the list is already in the box, so these keys complete "tipo xx".
            // Both words must match: "Producto sin tipo" holds the first but not the second, and
            // drops out.
            QTest::keyClicks(Form6->EditBuscar, QStringLiteral("ipo xx"));
            EXPECT_EQ(Form6->EditBuscar->text(), QStringLiteral("tipo xx"));
            ASSERT_EQ(rowCount(), 1);
            EXPECT_EQ(row(0).first(), QStringLiteral("TIPO-XX"));
            QTest::keyClick(Form6->EditBuscar, Qt::Key_Down);
            EXPECT_EQ(Form6->focusWidget(), Form6->Listview1);
            // The only row left is row 0 on the screen but record 5 in the file; the number must
            // come from the file, or the wrong product would be picked.
            EXPECT_EQ(Form6->Listview1->selectedRecord(), 5);
            if (caption == rsinsertar)
                click(Form6, QStringLiteral("BitbtnVer"));
        });
        EXPECT_EQ(tag, caption == rsinsertar ? 5 : 0);
    }
}

TEST_F(InventoryTest, aProductCreatedInPickModeCanBeChosenAtOnce)
{
    inEditor([](TForm7 *editor) { editor->EditCodigo->setText(QStringLiteral("NUEVO-1")); });
    const int32_t tag = inList(rsinsertar, [&] {
        click(Form6, QStringLiteral("BitbtnNuevo"));
        ASSERT_EQ(rowCount(), 7);
        EXPECT_EQ(row(6).first(), QStringLiteral("NUEVO-1"));
        // The new product is added to the list but not selected, which is why the test selects row
        // 6 itself before picking.
        EXPECT_EQ(Form6->Listview1->selectedRecord(), 0);
        selectRow(6);
        click(Form6, QStringLiteral("BitbtnVer"));
    });
    // The six records of the fixture come first and the new one is appended, so it is record 7.
    EXPECT_EQ(tag, 7);
    EXPECT_EQ(field(7, "CODIGO"), "NUEVO-1");
}

// The list picks only while PickProduct shows it: shown again as the menu shows it, it browses.
TEST_F(InventoryTest, afterAPickTheListBrowsesAgain)
{
    // Queued by hand instead of through inList, because here PickProduct itself shows the list.
    seams.modalSteps.push_back([this](Form *) {
        EXPECT_EQ(Form6->BitbtnVer->Caption(), rsinsertar);
        selectRow(1);
        click(Form6, QStringLiteral("BitbtnVer"));
    });
    // PickProduct hands back the code of the product, not its record number: row 1 gives the
    // CODIGO of record 2.
    EXPECT_EQ(Form6->PickProduct(), field(2, "CODIGO"));

    inEditor([](TForm7 *editor) { EXPECT_EQ(editor->Caption(), rsver); }, QStringLiteral("Bitbtn2"));
    // Goes to the front because inEditor has already queued the editor's step, and the list is
    // shown before the editor it opens.
    seams.modalSteps.push_front([this](Form *form) {
        EXPECT_EQ(Form6->BitbtnVer->Caption(), rsaver);
        EXPECT_EQ(buttonPicture(Form6->BitbtnVer), builtIn("ojos"));
        selectRow(2);
        click(Form6, QStringLiteral("BitbtnVer"));
        EXPECT_TRUE(Form6->isVisible()) << "browsing never closes the list";
        // Browsing leaves the list open, so the step has to close it, or ShowModal below would not
        // come to its end.
        click(form, QStringLiteral("Bitbtn1"));
    });
    Form6->ShowModal();
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form6", "Form6", "Form7" }));
}

TEST_F(InventoryTest, theListIsRebuiltOnlyWhenTheEditorSaved)
{
    // Someone else removes the last record while the editor is open: Cerrar keeps the rows shown,
    // Aceptar shows the file as it now is.
    auto removeLast = [this] {
        const std::string file = inventory();
        // Starting at size - 2 passes over the newline that ends the file and finds the one before
        // the last line. In "h\na\nb\n" the search starts at 4 and stops at 3, and keeping 4
        // characters leaves "h\na\n". The file must end in a newline.
        const size_t end = file.rfind('\n', file.size() - 2);
        dir.write(QStringLiteral("inventario.txt"), file.substr(0, end + 1));
    };
    // The two editors are met in the order they are queued: the first is closed with Bitbtn2 and
    // the second saves. Each removes one record from the file behind the list's back.
    inEditor([&](TForm7 *) { removeLast(); }, QStringLiteral("Bitbtn2"));
    inEditor([&](TForm7 *editor) {
        removeLast();
        editor->EditDesc->setText(QStringLiteral("Martillo cambiado"));
    });
    inList(rsaver, [&] {
        selectRow(0);
        click(Form6, QStringLiteral("BitbtnModificar"));
        // The file already holds five records, but without a save the list is not read again. The
        // selection stays as well, so the second click needs no selectRow.
        EXPECT_EQ(rowCount(), 6);
        EXPECT_EQ(Form6->Listview1->selectedRecord(), 1);
        click(Form6, QStringLiteral("BitbtnModificar"));
        // Two records were removed from six, and only the refill after the save makes both
        // removals visible.
        EXPECT_EQ(rowCount(), 4);
        EXPECT_EQ(row(0)[1], QStringLiteral("Martillo cambiado"));
    });
}

TEST_F(InventoryTest, deletingTheFirstRowRemovesRecordOneAfterConfirmation)
{
    // The first question is answered no and the second yes, so the same selected row is first kept
    // and then deleted.
    seams.confirmAnswers = { false, true };
    inList(rsaver, [&] {
        selectRow(0);
        click(Form6, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(rowCount(), 6);
        EXPECT_EQ(inventory(), fixture);
        click(Form6, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(rowCount(), 5);
        EXPECT_EQ(Form6->Listview1->selectedRecord(), 0);
        EXPECT_EQ(row(0).first(), QStringLiteral("SERV-INST"));
    });
    const QString asked = rsdeletereg + QStringLiteral("\nProducto MART-16OZ");
    EXPECT_EQ(seams.messageTexts(), (std::vector<QString> { asked, asked }));
    EXPECT_EQ(seams.messages[0].defaultButton, ConfirmDefault::No);
    // The header line joined to everything after the second newline: exactly the line of record 1
    // is gone and the rest is byte for byte the same.
    const std::string expected
        = fixture.substr(0, fixture.find('\n') + 1) + fixture.substr(fixture.find('\n', fixture.find('\n') + 1) + 1);
    EXPECT_EQ(inventory(), expected);
}

TEST_F(InventoryTest, aDeletionTheTableRefusesIsReportedAndTheListKept)
{
    seams.confirmAnswers = { true };
    inList(rsaver, [&] {
        selectRow(5);
        // Cuts the file down to its header after row 5 was selected, so the list asks to delete a
        // record 6 that the table no longer has.
        dir.write(QStringLiteral("inventario.txt"), fixture.substr(0, fixture.find('\n') + 1));
        click(Form6, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(rowCount(), 6);
    });
    // The first message is the question before the deletion, the second the refusal.
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(seams.messages[1].text, rsnodeleted);
}

TEST_F(InventoryTest, helpButtonsOpenTheirAnchors)
{
    // Queued first but run last: the editor opens only at the click on BitbtnNuevo, so its help
    // page is the second launch.
    inEditor([](TForm7 *) { click(Form7, QStringLiteral("Bitbtn3")); }, QStringLiteral("Bitbtn2"));
    inList(rsaver, [&] {
        click(Form6, QStringLiteral("BitbtnAyuda"));
        click(Form6, QStringLiteral("BitbtnNuevo"));
    });
    ASSERT_EQ(seams.launches.size(), 2u);
    EXPECT_TRUE(seams.launches[0].back().ends_with("ayuda/ayuda.html#4._Opciones_basicas"));
    EXPECT_TRUE(seams.launches[1].back().ends_with("ayuda/ayuda.html#6._Creando_un_producto_nuevo"));
}

TEST_F(InventoryTest, buttonsCarryTheirCaptionsAndPictures)
{
    // Read without showing the list. BitbtnVer is left out because its caption and picture depend
    // on the mode in which the list is shown.
    EXPECT_EQ(Form6->BitbtnNuevo->Caption(), rsanuevo);
    EXPECT_EQ(Form6->BitbtnModificar->Caption(), rsamodificar);
    EXPECT_EQ(Form6->BitbtnEliminar->Caption(), rsaeliminar);
    EXPECT_EQ(Form6->BitbtnAyuda->Caption(), rsaayuda);
    EXPECT_EQ(buttonPicture(Form6->BitbtnNuevo), builtIn("cajan"));
    EXPECT_EQ(buttonPicture(Form6->BitbtnModificar), builtIn("cajam"));
    EXPECT_EQ(buttonPicture(Form6->BitbtnEliminar), builtIn("cajae"));
    EXPECT_EQ(Form6->size(), QSize(639, 479));
}

} // namespace
