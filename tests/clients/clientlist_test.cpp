// The client list: listing in file order, deletion by row position, the buttons' checks, its look.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "resources/zeltravstrconst.h"

#include <QHeaderView>

namespace {

// The literals are UTF-8 source text and are decoded explicitly, so that an accented name such as
// "Papelería Núñez" compares equal to the text of a cell.
QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *text : utf8)
        list << QString::fromUtf8(text);
    return list;
}

// Runs the same setup on a fixture that holds just the header line, so the list opens with no
// record to show.
class EmptyClientsTest : public ClientsTest
{
protected:
    EmptyClientsTest()
        : ClientsTest(QStringLiteral("clientes_vacio.txt"))
    {
    }
};

TEST_F(ClientsTest, listShowsEveryRecordInFileOrderWithNothingSelected)
{
    // Row i stands for record i + 1, and the five cells follow the columns: code, name, contact,
    // phone, category.
    const QList<QStringList> expected = {
        texts({ "C-001", "Papelería Núñez, S.A.", "Lucía Peña", "442 212 3344", "Cliente" }),
        texts({ "P-001", "Aceros del Bajío", "Ramón Ibáñez", "461 100 2000", "Proveedor" }),
        texts({ "C-002", "José Luis Hernández", "José Luis", "442 555 0101", "Cliente" }),
        texts({ "P-002", "Mercería Doña Inés", "Inés Ortiz", "442 214 7788", "Proveedor" }),
        texts({ "C-003", "Ana María Ruiz", "Ana María", "427 272 1010", "Cliente" }),
        texts({ "X-001", "Transportes Ágiles", "Óscar Díaz", "442 300 4000", "Mayorista" }),
    };
    inList([&] {
        // A wrong count ends the actions here, before the loop compares rows that aren't there.
        ASSERT_EQ(rowCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(row(i), expected[i]) << "row " << i;
        EXPECT_TRUE(noRowSelected());
    });
}

TEST_F(ClientsTest, listIsRefilledFromTheFileAtEveryShowing)
{
    // The first showing loads six rows, so the three seen later must come from a new reading of
    // the file.
    inList([&] { EXPECT_EQ(rowCount(), 6); });
    // Index 0 is the header, so lines[n] is record n. Erasing the range from 1 up to but not
    // including 4 leaves three of the six records, the first of them P-002.
    std::vector<std::string> lines = linesOf(fixture);
    lines.erase(lines.begin() + 1, lines.begin() + 4); // records 1 to 3 removed by someone else
    dir.write(QStringLiteral("clientes.txt"), joined(lines));
    inList([&] {
        ASSERT_EQ(rowCount(), 3);
        EXPECT_EQ(row(0).first(), QStringLiteral("P-002"));
    });
}

TEST_F(EmptyClientsTest, headerOnlyFileShowsAnEmptyList)
{
    inList([&] {
        EXPECT_EQ(rowCount(), 0);
        click(Form4, QStringLiteral("BitbtnMod"));
        click(Form4, QStringLiteral("BitbtnEli"));
    });
    // One message per click, in the order of the clicks: an empty list counts as nothing selected.
    EXPECT_EQ(seams.messageTexts(), (std::vector<QString> { rsnoselected, rsnoselected }));
}

TEST_F(ClientsTest, modifyAndDeleteWithoutASelectedRowOnlyAskForOne)
{
    for (const char *button : { "BitbtnMod", "BitbtnEli" }) {
        SCOPED_TRACE(button);
        // The messages are cleared for each button so that the count below is its own. The modal
        // windows are not, which is why the check after the loop finds "Form4" twice.
        seams.messages.clear();
        inList([&] { click(Form4, QLatin1String(button)); });
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Info);
        EXPECT_EQ(seams.messages[0].text, rsnoselected);
        EXPECT_EQ(clients(), fixture);
    }
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form4" })); // the editor never showed
}

TEST_F(ClientsTest, deletingTheRowAtIndexThreeRemovesRecordFour)
{
    // The answer is queued before the list opens, because the question comes up inside the click
    // on BitbtnEli.
    seams.confirmAnswers = { true };
    inList([&] {
        // Row 3 is record 4, P-002, since rows count from 0 and records from 1.
        selectRow(3);
        click(Form4, QStringLiteral("BitbtnEli"));
        EXPECT_EQ(rowCount(), 5);
        EXPECT_TRUE(noRowSelected());
        // Record 5 has moved up into the place of the deleted one, which shows that the list was
        // filled again.
        EXPECT_EQ(row(3).first(), QStringLiteral("C-003"));
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Confirm);
    // Just the start of the question is compared: the fixed text, then code and name of the record
    // on the next line.
    EXPECT_TRUE(seams.messages[0].text.startsWith(rsdeletereg + QStringLiteral("\nP-002 - Mercería Doña Inés")))
        << seams.messages[0].text.toStdString();
    EXPECT_EQ(seams.messages[0].defaultButton, ConfirmDefault::No);
    std::vector<std::string> lines = linesOf(fixture);
    // The header takes index 0, so index 4 is record 4. The rest of the file must stay the same
    // byte for byte.
    lines.erase(lines.begin() + 4);
    EXPECT_EQ(clients(), joined(lines));
}

TEST_F(ClientsTest, answeringNoToTheConfirmationChangesNothing)
{
    seams.confirmAnswers = { false };
    inList([&] {
        selectRow(3);
        click(Form4, QStringLiteral("BitbtnEli"));
        EXPECT_EQ(rowCount(), 6);
        // After a No the selection stays as well: still record 4, the one at row 3.
        EXPECT_EQ(list()->selectedRecord(), 4);
    });
    EXPECT_EQ(clients(), fixture);
}

TEST_F(ClientsTest, aDeletionTheTableRefusesIsReportedAndTheListKept)
{
    seams.confirmAnswers = { true };
    inList([&] {
        selectRow(5);
        // The file lost its records since the list was filled: record 6 no longer exists.
        dir.write(QStringLiteral("clientes.txt"), linesOf(fixture).front());
        click(Form4, QStringLiteral("BitbtnEli"));
        // Six rows, not zero: a refused deletion doesn't fill the list again from the file, which
        // by now holds just the header.
        EXPECT_EQ(rowCount(), 6);
    });
    // The first message is the confirmation, answered with Sí; the second is the error. The count
    // is asserted because messages[1] is read next.
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(seams.messages[1].text, rsnodeleted);
}

TEST_F(ClientsTest, helpButtonsOpenTheirAnchors)
{
    struct Case
    {
        QString button;
        std::string anchor;
    };
    const Case cases[] = { { QStringLiteral("Bitbtn4"), "ayuda/ayuda.html#4._Opciones_basicas" },
        { QStringLiteral("BitbtnAyuda"), "ayuda/ayuda.html#5._Creando_un_cliente_o_proveedor_nuevo" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        seams.launches.clear();
        // The cast gives both branches a common type; pointers to two unrelated form classes can't
        // be mixed in a conditional expression.
        click(c.button == QLatin1String("Bitbtn4") ? static_cast<QWidget *>(Form4) : Form5, c.button);
        ASSERT_EQ(seams.launches.size(), 1u);
        // The page is the last part of the recorded launch. Its end alone is compared, as the
        // folder before it depends on where the program runs.
        const std::string page = seams.launches[0].back();
        EXPECT_TRUE(page.ends_with(c.anchor)) << page;
    }
}

TEST_F(ClientsTest, listWindowKeepsItsLayout)
{
    EXPECT_EQ(Form4->Caption(), QStringLiteral("Clientes/Proveedores"));
    EXPECT_EQ(Form4->size(), QSize(679, 479));
    EXPECT_EQ(Form4->minimumSize(), QSize(679, 479)); // it may grow, never shrink below its layout

    RecordListView *view = list();
    EXPECT_EQ(view->geometry(), QRect(0, 0, 679, 200));
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(view->isSortingEnabled());
    EXPECT_EQ(view->header()->sortIndicatorSection(), -1); // file order until a title is clicked
    const QStringList headers = texts({ "Código", "Nombre", "Contacto", "Teléfono", "Categoría" });
    // Four widths for five columns: they add up to 577 of the 679 pixels, and the last column
    // takes what remains, so it gets a lower bound instead of a fixed value.
    const int widths[] = { 80, 206, 206, 85 };
    ASSERT_EQ(view->model()->columnCount(), 5);
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(view->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(view->columnWidth(column), widths[column]) << "column " << column;
    EXPECT_GE(view->columnWidth(4), 50);

    struct Button
    {
        const char *name;
        QString caption;
        bool builtInPicture;
    };
    const Button buttons[] = { { "BitbtnCrear", rsanuevo, true }, { "BitbtnMod", rsamodificar, true },
        { "BitbtnEli", rsaeliminar, true }, { "Bitbtn4", rsaayuda, false }, { "BitbtnCerrar", rsacerrar, false } };
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        auto *button = child<TBitBtn>(Form4, QLatin1String(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(99, 65));
        EXPECT_EQ(button->Caption(), b.caption);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(button->icon().isNull());
        if (b.builtInPicture) {
            EXPECT_EQ(button->iconSize(), QSize(32, 18));
        }
        // The list covers y from 0 to 199, so a button at 200 or more lies below it.
        EXPECT_GE(button->y(), 200);
    }
    // Nuevo, Modificar, Eliminar in one row, left to right; help and close under the left and right ones.
    EXPECT_EQ(Form4->BitbtnCrear->y(), Form4->BitbtnMod->y());
    EXPECT_EQ(Form4->BitbtnMod->y(), Form4->BitbtnEli->y());
    EXPECT_LT(Form4->BitbtnCrear->x(), Form4->BitbtnMod->x());
    EXPECT_LT(Form4->BitbtnMod->x(), Form4->BitbtnEli->x());
    EXPECT_EQ(Form4->Bitbtn4->x(), Form4->BitbtnCrear->x());
    EXPECT_EQ(Form4->BitbtnCerrar->x(), Form4->BitbtnEli->x());
    // A button is 65 high, so being more than 65 below the first row leaves at least one pixel
    // free between the two rows.
    EXPECT_GT(Form4->Bitbtn4->y(), Form4->BitbtnCrear->y() + 65);
    EXPECT_EQ(Form4->Bitbtn4->y(), Form4->BitbtnCerrar->y());

    // The window is drawn into an image, and two points clear of the controls are sampled: near
    // the bottom left corner and under the right end of the list.
    const QImage picture = Form4->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 470), QColor(0, 128, 128));
    EXPECT_EQ(picture.pixelColor(670, 220), QColor(0, 128, 128));
}

// A line of clientes.txt longer than a record is said once as the list opens. Modificar reads the table again,
// hides the list under the editor and shows it again (which fills it anew): all within one opening of the list,
// so nothing more is said. The next opening says it again.
TEST_F(ClientsTest, aDamagedLineIsSaidOncePerOpeningOfTheList)
{
    std::vector<std::string> lines = linesOf(fixture);
    lines[2].insert(20, "XY"); // the second record, its name typed two bytes over its width
    dir.write(QStringLiteral("clientes.txt"), joined(lines));
    const QString report = QString::fromUtf8(
        "El archivo clientes.txt tiene registros dañados: línea 3: tiene 569 caracteres y un registro tiene 567.");
    // With no fill function the step just checks the windows and clicks BitbtnCerrar. It has to be
    // queued before inList, which runs the whole showing before it returns.
    inEditor(nullptr, QStringLiteral("BitbtnCerrar"));
    inList([&] {
        // The damaged line still counts as a record, so the list keeps its six rows.
        EXPECT_EQ(rowCount(), 6);
        selectRow(0);
        click(Form4, QStringLiteral("BitbtnMod"));
        EXPECT_TRUE(Form4->isVisible());
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(report)) << seams.messages[0].text.toStdString();
    inList([] {});
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_TRUE(seams.messages[1].text.startsWith(report));
    // Showing the list again after the editor adds no entry here: the second "Form4" is the second
    // opening.
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form5", "Form4" }));
}

TEST_F(ClientsTest, theListComesBackStillModalWhenTheEditorCloses)
{
    inEditor(nullptr, QStringLiteral("BitbtnCerrar"));
    inList([&] {
        click(Form4, QStringLiteral("BitbtnCrear"));
        EXPECT_TRUE(Form4->isVisible());
        EXPECT_TRUE(Form4->IsModal());
        // A result other than mrNone here would mean that closing the editor had also ended the
        // list's own modal showing.
        EXPECT_EQ(Form4->ModalResult(), mrNone);
        EXPECT_EQ(rowCount(), 6);
    });
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form5" }));
    EXPECT_EQ(clients(), fixture);
}

} // namespace
