// The client list searched, sorted and driven from the keyboard: the rows a search keeps, the Spanish order of
// the names, the record each row stands for whatever the order, and the window growing around its list.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "core/reports/csv.h"
#include "forms/exportfile.h"
#include "core/reports/tableexport.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "resources/zeltravstrconst.h"

#include "support/realmessageboxes.h"
#include "support/windows.h"

#include <QHeaderView>
#include <QTest>

namespace {

// The file holds Latin-1, one byte per letter, so a field's width in bytes is also its width in
// characters. In UTF-8 "Ñandú" would take 7 bytes instead of 5.
std::string latin1(const char *utf8)
{
    return QString::fromUtf8(utf8).toLatin1().toStdString();
}

// Decodes the UTF-8 literals so that they can be compared with the texts the list shows.
QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8)
        list << QString::fromUtf8(text);
    return list;
}

// One client as the tests need it. The texts are UTF-8 and have to go through latin1 before they
// are written to the file.
struct Party
{
    const char *code;
    const char *name;
    const char *contact;
    const char *category;
    const char *address = ""; // not shown by the list: a search never finds it
};

// Record n is kParties[n - 1]. Names mix capitals and small letters, accents and Ñ, so that neither the byte
// order nor a case-sensitive order gives the Spanish one.
const Party kParties[] = {
    { "C-001", "Zapata Hnos.", "Luis Zapata", "Cliente" },
    { "C-002", "Pérez Díaz, Juan", "Juan Pérez", "Cliente" },
    { "C-003", "Peña Hermanos", "Rosa Peña", "Cliente" },
    { "P-001", "bodega Sur", "Marta Ríos", "Proveedor" },
    { "C-005", "Ruiz y Cía.", "Ana Gómez", "Cliente" },
    { "P-002", "ávila y asociados", "Ana Lara", "Proveedor" },
    { "C-006", "Nava Rubio", "Pedro Ruiz", "Cliente" },
    { "C-007", "Ñandú Textiles", "Óscar Díaz", "Cliente" },
    { "C-008", "Oaxaca Papel", "Eva Mora", "Cliente", "Calle Pérez 3" },
    { "C-009", "Pena Luis", "Luis Pena", "Cliente" },
    { "C-010", "Perla Negra", "Iván Soto", "Cliente" },
    { "C-011", "Azul Marino", "Tere Sosa", "Cliente" },
};
// Taken from the array, so a new party changes the expected row counts by itself; the record
// numbers written out in the tests still have to be checked by hand.
constexpr int kPartyCount = static_cast<int>(std::size(kParties));

// The client list on the twelve parties above.
class ClientSearchTest : public ClientsTest
{
protected:
    // The base class writes its own fixture and creates the forms first. Replacing the file
    // afterwards is enough, because the list reads it at each showing.
    void SetUp() override
    {
        ClientsTest::SetUp();
        dir.write(QStringLiteral("clientes.txt"), joined(partyLines()));
    }

    // The header of the shipped file, then one line per party.
    std::vector<std::string> partyLines() const
    {
        // The header comes from the shipped fixture, so it stays at index 0 and the line of record
        // n at index n, as the deletion test relies on.
        std::vector<std::string> lines = { linesOf(fixture).front() };
        int phone = 1;
        for (const Party &party : kParties)
            lines.push_back(clientLine({ { "CODIGO", party.code }, { "NOMBRE", latin1(party.name) },
                { "CONTACTO", latin1(party.contact) }, { "CATEGORIA", party.category },
                { "DIR1", latin1(party.address) }, { "TEL", "442 100 " + std::to_string(1000 + phone++) } }));
        return lines;
    }

    // Types into the list (the first key takes the focus to the search box) or straight into the box.
    void search(const QString &typed, bool startInList = true)
    {
        // The window is made active first, since the keys go to whichever widget of it has the
        // focus.
        MakeActiveWindow(Form4);
        if (startInList)
            list()->setFocus(Qt::OtherFocusReason);
        else
            Form4->EditBuscar->setFocus(Qt::OtherFocusReason);
        // Typing starts at the focused widget. From the list, the first key must both move the
        // focus and arrive in the box, or the searched text would lack its first letter.
        TypeIntoFocus(Form4, typed);
    }

    // One click sorts upwards, two sort downwards and three return to file order. With 0 the loop
    // doesn't run and the order stays as it is.
    void clickName(int times = 1)
    {
        for (int click = 0; click < times; ++click)
            ClickColumnTitle(list(), 1);
    }

    // Selects a row with the mouse, as a person does.
    void clickRow(int index)
    {
        // The index is a row as shown, after sorting and searching. The click goes to the viewport
        // because that is the widget of an item view that receives the mouse, and visualRect uses
        // its coordinates.
        const QRect cell = list()->visualRect(list()->model()->index(index, 1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    // Reads the rows from top to bottom as they are shown, so both the order and the choice of
    // rows can be checked in one comparison.
    QStringList shownColumn(int column) const
    {
        QStringList shown;
        for (int index = 0; index < rowCount(); ++index)
            shown << row(index).value(column);
        return shown;
    }
    QStringList shownCodes() const { return shownColumn(0); }
    QStringList shownNames() const { return shownColumn(1); }

    // Takes record numbers, which count from 1, and so subtracts 1 to index kParties: record 6
    // gives "ávila y asociados".
    QStringList namesOfRecords(std::initializer_list<int> records) const
    {
        QStringList names;
        for (const int record : records)
            names << QString::fromUtf8(kParties[record - 1].name);
        return names;
    }
};

// --- What a search keeps ------------------------------------------------------------------------------------------

struct SearchCase
{
    const char *typed; // UTF-8
    QStringList codes; // the rows kept, in file order
    bool startInList = true;
};

TEST_F(ClientSearchTest, typingKeepsTheRowsHoldingEveryWordWhateverTheCaseAndTheVowelAccents)
{
    // Words may match in different columns, but all of them must match in the same row. For "ana
    // ruiz", C-005 has Ruiz in its name and Ana in its contact; P-002 has just Ana and C-006 just
    // Ruiz, so both drop out.
    const SearchCase cases[] = {
        { "perez", { "C-002" } }, // not C-008, whose street (not shown) is Pérez
        { "pérez", { "C-002" }, false },
        { "PEREZ", { "C-002" } },
        { "PÉREZ", { "C-002" }, false },
        { "pena", { "C-009" } }, // ñ is a letter of its own: not Peña
        { "peña", { "C-003" } },
        { "PEÑA", { "C-003" }, false },
        { "oscar", { "C-007" } },
        { "díaz", { "C-002", "C-007" } },
        { "ana", { "C-005", "P-002" } },
        { "ruiz", { "C-005", "C-006" } },
        { "ana ruiz", { "C-005" } }, // the name holds one word, the contact the other
        { "ruiz ana", { "C-005" }, false },
        { "p-00 ana", { "P-002" } }, // code and contact
        { "ana  xyz", {} },
        { "xyz", {} },
    };
    inList([&] {
        for (const SearchCase &c : cases) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(c.typed);
            // Clearing the box must bring back the twelve rows, so that no case starts from the
            // rows left by the one before.
            Form4->EditBuscar->clear();
            ASSERT_EQ(rowCount(), kPartyCount);
            search(typed, c.startInList);
            // Wherever the typing started, the focus must end in the box and the box must hold the
            // whole text, first letter included.
            EXPECT_EQ(Form4->focusWidget(), Form4->EditBuscar);
            EXPECT_EQ(Form4->EditBuscar->text(), typed);
            // No title has been clicked, so the codes come in file order.
            EXPECT_EQ(shownCodes(), c.codes);
        }
    });
}

// --- Sorting by the name
// ----------------------------------------------------------------------------------------------

TEST_F(ClientSearchTest, clicksOnTheNameTitleSortInSpanishThenReverseThenGoBackToFileOrder)
{
    // Ñ after N, accented letters with their own letter, small and capital letters alike.
    const QStringList spanish = namesOfRecords({ 6, 12, 4, 7, 8, 9, 10, 3, 2, 11, 5, 1 });
    // Expected order upwards: ávila, Azul, bodega, Nava, Ñandú, Oaxaca, Pena, Peña, Pérez, Perla,
    // Ruiz, Zapata. Pena Luis before Peña Hermanos shows that ñ is not treated as n; otherwise
    // Hermanos would come before Luis.
    QStringList reversed = spanish;
    std::reverse(reversed.begin(), reversed.end());
    QStringList fileOrder;
    for (const Party &party : kParties)
        fileOrder << QString::fromUtf8(party.name);

    inList([&] {
        QHeaderView *header = list()->header();
        clickName();
        EXPECT_EQ(shownNames(), spanish);
        EXPECT_EQ(header->sortIndicatorSection(), 1);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
        clickName();
        EXPECT_EQ(shownNames(), reversed);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // The third click removes the sort instead of starting again upwards, so the indicator
        // goes back to -1.
        clickName();
        EXPECT_EQ(shownNames(), fileOrder);
        EXPECT_EQ(header->sortIndicatorSection(), -1);
    });
}

TEST_F(ClientSearchTest, aSortedListKeepsItsOrderUnderASearch)
{
    inList([&] {
        // Sorting comes first, so the search must filter an already sorted list. The expected rows
        // are the full Spanish order without records 6, 12, 4, 8, 5 and 1.
        clickName();
        search(QStringLiteral("pe"));
        // Pedro Ruiz is the contact of Nava Rubio; Oaxaca Papel holds "pe" too.
        EXPECT_EQ(shownNames(), namesOfRecords({ 7, 9, 10, 3, 2, 11 }));
    });
}

// --- The row stands for its record -----------------------------------------------------------------------------------

struct RowCase
{
    const char *what;
    int nameClicks; // 0 file order, 1 Spanish order, 2 reversed
    const char *typed;
    int row; // clicked
    int32_t record; // file order, from 1
};

// GoogleTest finds this overload by the type of the argument and uses it to name the case in a
// failure, in place of a dump of the struct's bytes.
void PrintTo(const RowCase &item, std::ostream *out)
{
    *out << item.what;
}

// Joins the fixture of the twelve parties with GoogleTest's parameter interface, so that GetParam
// gives each run its row of kRowCases.
class ClientRowTest : public ClientSearchTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(ClientRowTest, modificarOpensTheRecordOfTheSelectedRow)
{
    const RowCase &c = GetParam();
    const Party &party = kParties[c.record - 1];
    // Queued before inList, because the editor opens inside the click on BitbtnMod. The step
    // checks that the editor holds the expected record, then closes it with BitbtnCerrar.
    inEditor(
        [&](TForm5 *editor) {
            EXPECT_EQ(editor->storedCode(), party.code);
            EXPECT_EQ(editor->EditCodigo->text(), QLatin1String(party.code));
            EXPECT_EQ(editor->EditNombre->text(), QString::fromUtf8(party.name));
        },
        QStringLiteral("BitbtnCerrar"));
    inList([&] {
        // The order of steps matters: the row number of a case counts in the list as it stands
        // after both the sort and the search.
        clickName(c.nameClicks);
        search(QString::fromUtf8(c.typed));
        clickRow(c.row);
        // Checks the case itself first. If the table names the wrong row, the failure shows here
        // and not as a wrong record in the editor.
        ASSERT_EQ(row(c.row).value(1), QString::fromUtf8(party.name)) << "the row clicked shows the party";
        click(Form4, QStringLiteral("BitbtnMod"));
    });
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form5" }));
}

// The record follows from the row by sorting and then filtering. For "ReversedAndSearched", "pe"
// keeps 7, 9, 10, 3, 2, 11 in Spanish order; reversed, row 0 is record 11. For "Searched", "ruiz"
// keeps records 5 and 7 in file order, so row 1 is record 7.
const RowCase kRowCases[] = {
    { "FileOrder", 0, "", 3, 4 },
    { "Sorted", 1, "", 0, 6 },
    { "SortedLastRow", 1, "", 11, 1 },
    { "Reversed", 2, "", 1, 5 },
    { "Searched", 0, "ruiz", 1, 7 },
    { "SortedAndSearched", 1, "ruiz", 1, 5 },
    { "ReversedAndSearched", 2, "pe", 0, 11 },
    { "SortedAndSearchedWithAccents", 1, "PÉ", 4, 2 },
};

// The name of the case becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ClientRowTest, testing::ValuesIn(kRowCases),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.what); });

// Eliminar under a sort and a search asks about the client of the selected row, in the real question box; No
// keeps the file, Sí takes exactly that record out. The records after it move up one place, and the rows follow.
TEST_F(ClientSearchTest, eliminarInASortedSearchDeletesTheClientOfTheSelectedRow)
{
    // The code is no guide to the position: C-006 is record 7, because P-001 and P-002 stand among
    // the C codes.
    const QString question = rsdeletereg + QStringLiteral("\nC-006 - Nava Rubio");
    const std::string before = joined(partyLines());
    // This step waits until the click on BitbtnMod at the end of the actions, after the deletion.
    // Perla Negra was record 11 and is record 10 by then.
    inEditor(
        [](TForm5 *editor) {
            EXPECT_EQ(editor->storedCode(), "C-010") << "Perla Negra, one place up after the deletion";
            EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("C-010"));
        },
        QStringLiteral("BitbtnCerrar"));
    inList([&] {
        clickName();
        search(QStringLiteral("ruiz"));
        // In Spanish order Nava Rubio (record 7) comes before Ruiz y Cía. (record 5), so row 0 is
        // neither record 1 nor the first match in the file.
        ASSERT_EQ(shownCodes(), texts({ "C-006", "C-005" }));
        clickRow(0);
        {
            // Each block makes its own boxes object, so the texts and focused buttons checked
            // inside it belong to one question.
            RealMessageBoxes boxes(seams); // Enter: the question's default, No
            click(Form4, QStringLiteral("BitbtnEli"));
            ASSERT_EQ(boxes.texts.size(), 1);
            EXPECT_TRUE(boxes.texts[0].startsWith(question)) << boxes.texts[0].toStdString();
            EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
        }
        EXPECT_EQ(clients(), before);
        // Record 7 is still selected after the No, so the second click on BitbtnEli asks about the
        // same client without a new selection.
        EXPECT_EQ(list()->selectedRecord(), 7);

        {
            RealMessageBoxes boxes(seams, { Qt::Key_Left, Qt::Key_Return }); // over to Sí, then Enter
            click(Form4, QStringLiteral("BitbtnEli"));
            ASSERT_EQ(boxes.texts.size(), 1);
            EXPECT_TRUE(boxes.texts[0].startsWith(question)) << boxes.texts[0].toStdString();
            EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("Sí") });
        }
        std::vector<std::string> lines = partyLines();
        // Index 0 is the header, so index 7 is record 7, Nava Rubio.
        lines.erase(lines.begin() + 7);
        EXPECT_EQ(clients(), joined(lines));
        EXPECT_EQ(shownCodes(), texts({ "C-005" })) << "the search stays after the list is filled again";

        QTest::keyClick(Form4->EditBuscar, Qt::Key_Escape);
        ASSERT_EQ(rowCount(), kPartyCount - 1);
        // In the full order Perla Negra is at index 9. With Nava Rubio gone from before it, it
        // moves to 8.
        const int perla = static_cast<int>(shownNames().indexOf(QStringLiteral("Perla Negra")));
        ASSERT_EQ(perla, 8) << "still in Spanish order";
        clickRow(perla);
        click(Form4, QStringLiteral("BitbtnMod"));
    });
    // Both questions went through the real boxes, so nothing may be left among the messages
    // recorded by the seams.
    EXPECT_TRUE(seams.messages.empty());
}

// --- Keys
// -------------------------------------------------------------------------------------------------------------

TEST_F(ClientSearchTest, ctrlFTakesTheFocusToTheSearchWithItsTextSelected)
{
    inList([&] {
        search(QStringLiteral("ruiz"));
        // The element type is spelled out because the list and the button are pointers to
        // different classes. The shortcut has to work from either of them.
        for (QWidget *from : std::initializer_list<QWidget *> { list(), Form4->BitbtnMod }) {
            SCOPED_TRACE(from->objectName().toStdString());
            from->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(Form4->focusWidget(), from);
            QTest::keyClick(from, Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(Form4->focusWidget(), Form4->EditBuscar);
            EXPECT_EQ(Form4->EditBuscar->selectedText(), QStringLiteral("ruiz"));
        }
        TypeIntoFocus(Form4, QStringLiteral("pena")); // replaces the selected text
        EXPECT_EQ(shownCodes(), texts({ "C-009" }));
    });
}

TEST_F(ClientSearchTest, escapeClearsTheSearchThenASecondEscapeClosesTheWindow)
{
    // Adds its own step instead of calling inList, which would end with a click on BitbtnCerrar.
    // Here the second Escape has to close the window.
    seams.modalSteps.push_back([&](Form *form) {
        search(QStringLiteral("ruiz"));
        ASSERT_EQ(rowCount(), 2);
        QTest::keyClick(Form4->EditBuscar, Qt::Key_Escape);
        EXPECT_EQ(Form4->EditBuscar->text(), QString());
        EXPECT_EQ(rowCount(), kPartyCount);
        EXPECT_TRUE(form->isVisible());
        // The box is already empty, so this Escape has nothing to clear and closes the window,
        // with the same mrCancel that the close button gives.
        QTest::keyClick(Form4->EditBuscar, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(Form4->ShowModal(), mrCancel);
}

TEST_F(ClientSearchTest, enterInTheSearchModifiesTheOnlyRowLeft)
{
    inEditor(
        [](TForm5 *editor) { EXPECT_EQ(editor->storedCode(), kParties[5 - 1].code); }, QStringLiteral("BitbtnCerrar"));
    inList([&] {
        clickName(2);
        // Leaves just Ruiz y Cía., which is record 5. Under the reversed order its row says
        // nothing about the record, so the editor must get it from the row itself.
        search(QStringLiteral("ana ruiz"));
        ASSERT_EQ(rowCount(), 1);
        // Nothing is selected before the key: Enter takes the single row left without a selection.
        ASSERT_EQ(list()->selectedRecord(), 0);
        QTest::keyClick(Form4->EditBuscar, Qt::Key_Return);
    });
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form5" }));
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ClientSearchTest, enterInTheSearchAmongSeveralRowsAsksForOne)
{
    inList([&] {
        search(QStringLiteral("ruiz"));
        // The Enter of the number pad is a key of its own in Qt, apart from Key_Return, so it is
        // tried here. Two rows match "ruiz" and none is selected, so the list asks for one and the
        // editor stays closed.
        QTest::keyClick(Form4->EditBuscar, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(Form4->isVisible());
    });
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { rsnoselected });
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { "Form4" });
}

TEST_F(ClientSearchTest, downInTheSearchGoesIntoTheListOnItsFirstRow)
{
    inList([&] {
        clickName();
        search(QStringLiteral("ruiz"));
        // The first Down must select the first row shown, not skip to the second; the next one
        // then moves from record 7 to record 5, following the order on screen.
        QTest::keyClick(Form4->EditBuscar, Qt::Key_Down);
        EXPECT_EQ(Form4->focusWidget(), list());
        EXPECT_EQ(list()->selectedRecord(), 7) << "Nava Rubio comes first in Spanish order";
        QTest::keyClick(list(), Qt::Key_Down);
        EXPECT_EQ(list()->selectedRecord(), 5);
    });
}

// --- The search across openings and edits --------------------------------------------------------------------------

TEST_F(ClientSearchTest, closingTheListForgetsItsSearch)
{
    inList([&] {
        search(QStringLiteral("ruiz"));
        EXPECT_EQ(rowCount(), 2);
    });
    // A second inList is a new opening of the same form, which is not created again in between.
    // The text must be gone and the rows complete.
    inList([&] {
        EXPECT_EQ(Form4->EditBuscar->text(), QString());
        EXPECT_EQ(rowCount(), kPartyCount);
    });
}

TEST_F(ClientSearchTest, aSavedEditRefillsTheListUnderTheSameSearchAndOrder)
{
    // No button is named, so inEditor uses its default one, which has to save for the checks below
    // to hold. The new contact still contains "Ruiz"; without it the row would drop out of the
    // search.
    inEditor([](TForm5 *editor) {
        ASSERT_EQ(editor->storedCode(), kParties[7 - 1].code);
        editor->EditContacto->setText(QStringLiteral("Pedro Ruiz Ortega"));
    });
    inList([&] {
        clickName();
        search(QStringLiteral("ruiz"));
        clickRow(0);
        click(Form4, QStringLiteral("BitbtnMod"));
        EXPECT_TRUE(Form4->isVisible());
        EXPECT_EQ(Form4->EditBuscar->text(), QStringLiteral("ruiz"));
        // Row 0 is C-006 again, so both the Spanish order and the search outlive the refill.
        ASSERT_EQ(shownCodes(), texts({ "C-006", "C-005" }));
        EXPECT_EQ(row(0).value(2), QStringLiteral("Pedro Ruiz Ortega")) << "the list was filled again";
    });
    EXPECT_NE(clients().find("Pedro Ruiz Ortega"), std::string::npos);
}

// --- The window and its room ---------------------------------------------------------------------------------------

std::vector<QWidget *> buttonsOf(TForm4 *form)
{
    // The order matters: the layout test pairs these buttons with its places by index.
    // BitbtnExportar is left out, so callers that need it add or check it themselves.
    return { form->BitbtnCrear, form->BitbtnMod, form->BitbtnEli, form->Bitbtn4, form->BitbtnCerrar };
}

// Every control but the background lies inside the window and overlaps no other one.
void expectApartInside(const std::vector<QWidget *> &controls, const QRect &window)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(window.contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
        // Starting at i + 1 compares each pair once and no control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " and " << controls[j]->objectName().toStdString();
    }
}

// The search box lies between the list and the button rows, which keep their order.
void expectSearchBetweenListAndButtons(TForm4 *form)
{
    const QRect box = form->EditBuscar->geometry();
    // QRect::bottom is the last row inside, 199 for a list of height 200. A box starting on that
    // same row would pass here, but the overlap check at the end would catch it.
    EXPECT_GE(box.top(), form->Listview1->geometry().bottom());
    EXPECT_LT(box.bottom(), form->BitbtnCrear->y());
    EXPECT_GT(box.width(), 0);
    EXPECT_EQ(form->BitbtnCrear->y(), form->BitbtnMod->y());
    EXPECT_EQ(form->BitbtnMod->y(), form->BitbtnEli->y());
    EXPECT_LT(form->BitbtnCrear->geometry().right(), form->BitbtnMod->x());
    EXPECT_LT(form->BitbtnMod->geometry().right(), form->BitbtnEli->x());
    EXPECT_EQ(form->Bitbtn4->y(), form->BitbtnCerrar->y());
    EXPECT_GT(form->Bitbtn4->y(), form->BitbtnCrear->geometry().bottom());
    EXPECT_LT(form->Bitbtn4->geometry().right(), form->BitbtnCerrar->x());
    std::vector<QWidget *> controls = buttonsOf(form);
    controls.push_back(form->BitbtnExportar);
    controls.push_back(form->Listview1);
    controls.push_back(form->EditBuscar);
    // The controls' geometry is measured from the window's corner, so it is compared with rect(),
    // which starts at 0, 0, and not with the window's position on the screen.
    expectApartInside(controls, form->rect());
}

TEST_F(ClientSearchTest, atItsLayoutSizeEveryControlKeepsItsPlaceAndTheSearchFitsBetween)
{
    inList([&] {
        EXPECT_EQ(Form4->size(), QSize(679, 479));
        EXPECT_EQ(list()->geometry(), QRect(0, 0, 679, 200));
        // In the order of buttonsOf: three buttons in the first row, then help under the first and
        // close under the third.
        const QPoint places[] = { { 110, 255 }, { 290, 255 }, { 470, 255 }, { 110, 355 }, { 470, 355 } };
        const std::vector<QWidget *> buttons = buttonsOf(Form4);
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->geometry(), QRect(places[i], QSize(99, 65)))
                << buttons[i]->objectName().toStdString();
        EXPECT_TRUE(Form4->EditBuscar->isVisible());
        expectSearchBetweenListAndButtons(Form4);
    });
}

// --- Exportar CSV --------------------------------------------------------------------------------------------------

TEST_F(ClientSearchTest, exportWritesTheRowsSearchedAndSortedInTheirOrder)
{
    inList([&] {
        // The export button fills the middle of the second row, between help at x 110 and close at
        // 470.
        EXPECT_EQ(Form4->BitbtnExportar->geometry(), QRect(QPoint(290, 355), QSize(99, 65)));
        search(QStringLiteral("ana"));
        clickName(); // ávila y asociados (record 6) before Ruiz y Cía. (record 5)
        ASSERT_EQ(shownCodes(), texts({ "P-002", "C-005" }));
        // The answer to the file dialog is queued before the click. Finding the queue empty
        // afterwards shows that the dialog was asked for.
        seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("clientes.csv")));
        QTest::mouseClick(Form4->BitbtnExportar, Qt::LeftButton);
        EXPECT_TRUE(seams.fileDialogAnswers.empty());
        EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().size();
        // Record numbers in the order shown. The expected text is built with the program's own
        // export functions, so this test checks which rows are written and in what order, not the
        // CSV format itself.
        const std::vector<int32_t> shown = { 6, 5 };
        // No choice in the settings: the decimal (and separator) of the system's language the test runs under.
        EXPECT_EQ(dir.read(QStringLiteral("clientes.csv")),
            ReportCsv(ExportClients(dir.path().toStdString(), &shown), CsvDecimalForLocale(SystemDecimalPoint())));

        // Cancelled: nothing is written.
        seams.fileDialogAnswers.push_back(QString());
        // An empty answer stands for a cancelled dialog, which must pass without a message.
        QTest::mouseClick(Form4->BitbtnExportar, Qt::LeftButton);
        EXPECT_TRUE(seams.fileDialogAnswers.empty());
        EXPECT_TRUE(seams.messages.empty());
    });
}

TEST_F(ClientSearchTest, anExportThatFailsIsSaidInARealBoxNamingTheFile)
{
    inList([&] {
        // The test doesn't create the folder no-hay, so the file can't be opened for writing
        // there.
        seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("no-hay/clientes.csv")));
        RealMessageBoxes boxes(seams);
        QTest::mouseClick(Form4->BitbtnExportar, Qt::LeftButton);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("No se ha podido exportar la lista a ")))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("no-hay/clientes.csv"))) << boxes.texts[0].toStdString();
        // After the failure the list must stay open with its twelve rows.
        EXPECT_TRUE(Form4->isVisible());
        EXPECT_EQ(rowCount(), kPartyCount);
    });
}

TEST_F(ClientSearchTest, aBiggerWindowGivesItsRoomToTheList)
{
    inList([&] {
        const QSize layout = Form4->size();
        const QRect listAtLayout = list()->geometry();
        // From 679 x 479 this adds 921 in width and 521 in height, so the list should become 1600
        // x 721 and the name column 206 + 921 = 1127 wide.
        Form4->resize(1600, 1000);
        ASSERT_EQ(Form4->size(), QSize(1600, 1000));
        const QSize extra = Form4->size() - layout;
        // Only the right and bottom edges move; the list stays at 0, 0.
        EXPECT_EQ(list()->geometry(), listAtLayout.adjusted(0, 0, extra.width(), extra.height()));
        EXPECT_EQ(list()->columnWidth(1), 206 + extra.width()) << "the names take the width gained";
        EXPECT_EQ(list()->columnWidth(0), 80);
        expectSearchBetweenListAndButtons(Form4);
        for (QWidget *button : buttonsOf(Form4))
            EXPECT_EQ(button->size(), QSize(99, 65)) << button->objectName().toStdString();
    });
}

} // namespace
