// The inventory list searched and sorted: the marks of low stock and expiry on their products, the sort of
// numbers, dates and descriptions, picking the record of the row seen, and the search box in the notebook's row
// of tabs.
#include "inventory/inventorytest.h"

#include "core/reports/csv.h"
#include "forms/exportfile.h"
#include "core/reports/tableexport.h"
#include "core/store/txtdb.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "inventory/inventario.h"
#include "resources/zeltravstrconst.h"

#include "support/windows.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <map>

namespace {

// The fields of the table are written as Latin-1 bytes, while the literals here are UTF-8; without
// this the accents and the Ñ would be stored as two characters each.
std::string latin1(const char *utf8)
{
    return QString::fromUtf8(utf8).toLatin1().toStdString();
}

// A product carries one mark at most. AMBOS is both low and expired: Expired wins the colour, but
// its reasons still name both.
enum class Mark { None, LowStock, Expired };

struct Product
{
    const char *code;
    const char *description; // UTF-8
    const char *stock;
    // Reaching the minimum is enough for the mark: EN-MINIMO has 5.00 of 5.00 and counts as low.
    const char *minimum;
    // The expiry date counts only when this is "1": VENCIDO-SIN has the same past date as
    // VENCIDO-AV but is not marked. VENCE-HOY expires on the test's own day and is not yet
    // expired.
    const char *warnExpiry;
    const char *expiry;
    const char *lastSale;
    Mark mark; // on 15-12-2026
    const char *reasons; // UTF-8, the tooltip's
};

// Record n is kProducts[n - 1]. Today is 15-12-2026.
const Product kProducts[] = {
    { "EN-MINIMO", "Ñame fresco", "5.00", "5.00", "0", "", "03-01-2026", Mark::LowStock,
        "Existencia 5.00: en o por debajo del mínimo 5.00" },
    { "BAJO", "Tornillo 1/4", "2.5", "5.00", "0", "", "15-12-2025", Mark::LowStock,
        "Existencia 2.50: en o por debajo del mínimo 5.00" },
    { "SOBRADO", "Ácido muriático", "100.00", "5.00", "0", "", "28-02-2026", Mark::None, "" },
    { "VENCIDO-AV", "leche entera", "10.00", "1.00", "1", "14-12-2026", "01-12-2026", Mark::Expired,
        "Vencido el 14-12-2026" },
    { "VENCIDO-SIN", "Nata", "9.00", "1.00", "0", "14-12-2026", "", Mark::None, "" },
    { "VENCE-HOY", "Yogur natural", "20.00", "1.00", "1", "15-12-2026", "10-01-2025", Mark::None, "" },
    { "AMBOS", "zanahoria", "0.00", "3.00", "1", "01-01-2026", "09-12-2026", Mark::Expired,
        "Existencia 0.00: en o por debajo del mínimo 3.00\nVencido el 01-01-2026" },
    { "NAVAJA-S", "Navaja suiza", "7.00", "2.00", "0", "", "31-12-2025", Mark::None, "" },
};

const Product &productCoded(const QString &code)
{
    for (const Product &product : kProducts)
        if (code == QLatin1String(product.code))
            return product;
    ADD_FAILURE() << "no product " << code.toStdString();
    // ADD_FAILURE does not end the function, which must return a reference to something; the test
    // has failed by then whatever the caller compares.
    return kProducts[0];
}

// Columns of the list, counted from 0; the code is column 0.
const int kDescription = 1, kStock = 3, kLastSale = 6;

// The inventory list on the eight products above and nothing else.
class InventorySearchTest : public InventoryTest
{
protected:
    InventorySearchTest()
        : InventoryTest(QStringLiteral("inventario_vacio.txt"))
    {
    }

    void prepare() override
    {
        // The expiry marks depend on the current day, so it is fixed before the list is shown;
        // with the real date the expected marks would change over time.
        seams.today = EncodeDate(2026, 12, 15);
        TTXTDB table("inventario.txt");
        table.Open();
        for (const Product &product : kProducts) {
            // The SetField calls below write to the record just added, so each product needs its
            // own AddRecord before them.
            table.AddRecord();
            table.SetField("CODIGO", product.code);
            table.SetField("DESC", latin1(product.description));
            table.SetField("PROD_TIPO", "0");
            table.SetField("CANT_ALM", product.stock);
            table.SetField("CANT_MINI", product.minimum);
            table.SetField("AVISAR_F_E", product.warnExpiry);
            table.SetField("F_EXP", product.expiry);
            table.SetField("ULT_VEN", product.lastSale);
        }
        // The list reads the file, so the products must be saved here, before a test opens it.
        table.Save();
    }

    RecordListView *list() const { return Form6->Listview1; }

    void clickTitle(int column, int times)
    {
        // Clicks add up on the same title: the first sorts ascending, the second descending, and
        // the third returns to file order.
        for (int click = 0; click < times; ++click)
            ClickColumnTitle(list(), column);
    }

    // Types into the list; the first key takes the focus to the search box, which takes the rest.
    void search(const QString &typed)
    {
        // Focus works only in the active window, and the typing goes to whichever control has the
        // focus, so both are settled before the first key.
        MakeActiveWindow(Form6);
        list()->setFocus(Qt::OtherFocusReason);
        TypeIntoFocus(Form6, typed);
    }

    void clickRow(int index)
    {
        // The index is that of the row as now shown, sorted and searched, not the record number.
        const QRect cell = list()->visualRect(list()->model()->index(index, kDescription));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    QStringList shownColumn(int column) const
    {
        QStringList shown;
        // value() gives an empty string for a column the row does not have, so a row that is too
        // short shows up as a failed comparison and not as a crash.
        for (int index = 0; index < rowCount(); ++index)
            shown << row(index).value(column);
        return shown;
    }

    QStringList codesOfRecords(std::initializer_list<int> records) const
    {
        QStringList codes;
        // Records count from 1 and the array from 0: record 4 is kProducts[3], VENCIDO-AV.
        for (const int record : records)
            codes << QLatin1String(kProducts[record - 1].code);
        return codes;
    }
};

// --- Marks
// ------------------------------------------------------------------------------------------------------------

// Every shown row carries the mark of the product its code names, in every column: a colour only when marked (one
// for low stock, another for expired) and the reasons in its tooltip.
void expectMarksOnTheirProducts(RecordListView *view)
{
    const QAbstractItemModel *model = view->model();
    // Holds the first colour met for each mark, to which all later cells with that mark are
    // compared.
    std::map<Mark, QColor> colours;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The code shown in the row decides which product is expected, so the check works in any
        // order and with any rows searched out.
        const QString code = model->data(model->index(row, 0)).toString();
        const Product &product = productCoded(code);
        SCOPED_TRACE(product.code);
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QVariant background = model->data(index, Qt::BackgroundRole);
            EXPECT_EQ(background.isValid(), product.mark != Mark::None) << "column " << column;
            if (product.mark == Mark::None)
                continue;
            const QColor colour = background.value<QBrush>().color();
            // emplace leaves an existing entry alone and returns it, so the first cell of a mark
            // sets the colour and each later one must equal it.
            EXPECT_TRUE(colours.emplace(product.mark, colour).first->second == colour) << "column " << column;
            EXPECT_TRUE(view->cellToolTip(index).contains(QString::fromUtf8(product.reasons))) << "column " << column;
        }
        // The code column is wide enough for every code: its tooltip is the reasons alone.
        EXPECT_EQ(view->cellToolTip(model->index(row, 0)), QString::fromUtf8(product.reasons));
    }
    // Compared only when both marks were on the screen; otherwise operator[] would add a default
    // colour for the missing one.
    if (colours.size() == 2) {
        EXPECT_NE(colours[Mark::LowStock], colours[Mark::Expired]);
    }
}

TEST_F(InventorySearchTest, lowStockAndExpiredProductsAreMarkedWithTheirReasons)
{
    inList(rsaver, [&] {
        ASSERT_EQ(shownColumn(0), codesOfRecords({ 1, 2, 3, 4, 5, 6, 7, 8 }));
        expectMarksOnTheirProducts(list());
    });
}

TEST_F(InventorySearchTest, marksStayOnTheirProductsSortedAndSearched)
{
    inList(rsaver, [&] {
        for (const int column : { kStock, kDescription, kLastSale }) {
            // Two single clicks, with the marks checked after each: the first pass sees the column
            // ascending, the second descending.
            for (const int clicks : { 1, 1 }) {
                SCOPED_TRACE(column);
                clickTitle(column, clicks);
                expectMarksOnTheirProducts(list());
            }
        }
        clickTitle(kStock, 1);
        search(QStringLiteral("en"));
        // These four have "en" in their codes, and they stay sorted by stock: 5.00, 9.00, 10.00
        // and 20.00.
        ASSERT_EQ(shownColumn(0), codesOfRecords({ 1, 5, 4, 6 }));
        expectMarksOnTheirProducts(list());
    });
}

// --- Sorting
// ----------------------------------------------------------------------------------------------------------

struct SortCase
{
    const char *title;
    int column;
    std::vector<int> ascending; // records in order
};

TEST_F(InventorySearchTest, titleClicksSortNumbersDatesAndDescriptionsByWhatTheyMean)
{
    // The values are chosen so that sorting them as text fails: "10.00" and "100.00" would come
    // before "2.5", and 01-12-2026 before 10-01-2025.
    const SortCase cases[] = {
        { "Almacen", kStock, { 7, 2, 1, 8, 5, 4, 6, 3 } },
        // An empty date first going up, last going down; the others by day, month and year.
        { "Ultima venta", kLastSale, { 5, 6, 2, 8, 1, 3, 4, 7 } },
        // Accents with their letter, Ñ after N, small and capital letters alike.
        { "Descripción", kDescription, { 3, 4, 5, 8, 1, 2, 6, 7 } },
    };
    inList(rsaver, [&] {
        QHeaderView *header = list()->header();
        for (const SortCase &c : cases) {
            SCOPED_TRACE(c.title);
            // Ties the column number to its title, so a moved column fails here instead of as a
            // puzzling order below.
            ASSERT_EQ(list()->model()->headerData(c.column, Qt::Horizontal).toString(), QString::fromUtf8(c.title));
            QStringList ascending;
            for (const int record : c.ascending)
                ascending << QLatin1String(kProducts[record - 1].code);
            QStringList descending = ascending;
            // The descending order is the exact reverse because no two products share a value in
            // these three columns.
            std::reverse(descending.begin(), descending.end());

            clickTitle(c.column, 1);
            EXPECT_EQ(shownColumn(0), ascending);
            EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
            clickTitle(c.column, 1);
            EXPECT_EQ(shownColumn(0), descending);
            EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
            clickTitle(c.column, 1);
            // The third click brings back file order and removes the sort indicator, so the next
            // case starts unsorted and its first click sorts ascending.
            EXPECT_EQ(shownColumn(0), codesOfRecords({ 1, 2, 3, 4, 5, 6, 7, 8 }));
            EXPECT_EQ(header->sortIndicatorSection(), -1);
        }
    });
}

// --- Exportar CSV
// ------------------------------------------------------------------------------------------------------------

TEST_F(InventorySearchTest, exportWritesTheRowsSearchedAndSortedInTheirOrder)
{
    inList(rsaver, [&] {
        ASSERT_TRUE(Form6->BitbtnExportar->isVisible());
        search(QStringLiteral("venc"));
        clickTitle(kStock, 2); // most stock first
        // "venc" leaves records 4, 5 and 6 with stocks 10.00, 9.00 and 20.00, so the highest first
        // gives 6, 4, 5, an order that is neither the file's nor its reverse.
        ASSERT_EQ(shownColumn(0), codesOfRecords({ 6, 4, 5 }));
        // The answer must be waiting before the click, which opens the file dialog; that it is
        // used up afterwards shows that the dialog asked for a name.
        seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("inventario.csv")));
        QTest::mouseClick(Form6->BitbtnExportar, Qt::LeftButton);
        EXPECT_TRUE(seams.fileDialogAnswers.empty());
        EXPECT_TRUE(seams.messages.empty());
        const std::vector<int32_t> shown = { 6, 4, 5 };
        // The expected text comes from the program's own export functions, so this checks which
        // records are written, in which order and with which decimal sign, not the CSV format
        // itself.
        EXPECT_EQ(dir.read(QStringLiteral("inventario.csv")),
            ReportCsv(ExportProducts(dir.path().toStdString(), &shown), CsvDecimalForLocale(SystemDecimalPoint())));
    });
}

TEST_F(InventorySearchTest, pickingAProductForAnInvoiceOffersNoExport)
{
    // Both showings use the same form, so the second line also checks that the button hidden for
    // picking comes back for browsing.
    inList(rsinsertar, [&] { EXPECT_FALSE(Form6->BitbtnExportar->isVisible()); });
    inList(rsaver, [&] { EXPECT_TRUE(Form6->BitbtnExportar->isVisible()); });
}

// --- Picking the row seen
// ---------------------------------------------------------------------------------------------

struct PickCase
{
    const char *what;
    int column; // clicked
    int clicks; // 1 ascending, 2 descending
    const char *typed;
    int row; // clicked before Insertar; -1: Enter in the search box
    int32_t record; // handed back, file order
};

void PrintTo(const PickCase &item, std::ostream *out)
{
    *out << item.what;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test.
class InventoryPickTest : public InventorySearchTest, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(InventoryPickTest, pickingHandsBackTheRecordOfTheRowSeen)
{
    const PickCase &c = GetParam();
    const int32_t tag = inList(rsinsertar, [&] {
        // Sorted first and searched afterwards, so the order must survive the narrowing of the
        // rows.
        clickTitle(c.column, c.clicks);
        search(QString::fromUtf8(c.typed));
        if (c.row < 0) {
            // Enter in the search box is tried only with a single row left, so there is no doubt
            // about which record it should pick.
            ASSERT_EQ(rowCount(), 1);
            QTest::keyClick(Form6->EditBuscar, Qt::Key_Return);
        } else {
            clickRow(c.row);
            click(Form6, QStringLiteral("BitbtnVer"));
        }
        EXPECT_FALSE(Form6->isVisible()) << "picking closes the list";
    });
    // The tag is the place in the file, whatever the row: by stock going down the list begins 3,
    // 6, 4, so row 2 hands back record 4.
    EXPECT_EQ(tag, c.record);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { "Form6" });
}

// In each case the record differs from the row number plus one, or the search alone decides it. By
// last sale with "na" the rows begin 5, 6, 8, so row 2 is record 8; by description going down with
// "NA", zanahoria leads and row 0 is record 7.
const PickCase kPickCases[] = {
    { "EnterOnTheOnlyRowSortedByDescription", kDescription, 1, "leche", -1, 4 },
    { "EnterOnTheOnlyRowSortedByStockDown", kStock, 2, "vencido-s", -1, 5 },
    { "InsertarSortedByDescription", kDescription, 1, "", 4, 1 },
    { "InsertarSortedByStockDown", kStock, 2, "", 2, 4 },
    { "InsertarSortedByLastSaleAndSearched", kLastSale, 1, "na", 2, 8 },
    { "InsertarSortedByDescriptionDownAndSearched", kDescription, 2, "NA", 0, 7 },
};

// The name becomes part of the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Picks, InventoryPickTest, testing::ValuesIn(kPickCases),
    [](const testing::TestParamInfo<PickCase> &info) { return std::string(info.param.what); });

// --- The window and its room ---------------------------------------------------------------------------------------

std::vector<QWidget *> buttonsOf(TForm6 *form)
{
    return { form->BitbtnNuevo, form->BitbtnModificar, form->BitbtnVer, form->BitbtnEliminar, form->BitbtnAyuda };
}

QRect inWindow(QWidget *control)
{
    // The controls have different parents, so their own geometries cannot be compared until they
    // are all expressed in window coordinates.
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The five buttons in one row, in their order, Cerrar under them; nothing overlaps and all is inside the window.
void expectButtonsInOrder(TForm6 *form)
{
    const std::vector<QWidget *> buttons = buttonsOf(form);
    // The list goes in first, so places[1] is the first button of the row, the one Bitbtn1 is
    // compared with below.
    std::vector<QRect> places = { inWindow(form->Listview1) };
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->y(), buttons[0]->y()) << buttons[i]->objectName().toStdString();
        if (i > 0) {
            EXPECT_LT(buttons[i - 1]->geometry().right(), buttons[i]->x()) << buttons[i]->objectName().toStdString();
        }
        places.push_back(inWindow(buttons[i]));
    }
    places.push_back(inWindow(form->Bitbtn1));
    EXPECT_GT(form->Bitbtn1->y(), places[1].bottom());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(form->rect().contains(places[i])) << i;
        // Starting at i + 1 compares each pair once and no rectangle with itself: seven places
        // make 21 pairs.
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " and " << j;
    }
}

// The search box sits in the row of tabs, right of the tab, and the page below keeps the place and size it has in
// a notebook without it: a notebook made the same way beside it tells where that is.
TEST_F(InventorySearchTest, theSearchBoxSitsInTheRowOfTabsAndMovesNothing)
{
    QWidget window;
    window.resize(Form6->size());
    // Declared after its parent on purpose: locals are destroyed in reverse order, so the notebook
    // leaves the window before the window would try to delete it.
    QTabWidget notebook(&window);
    notebook.setGeometry(Form6->Notebook1->geometry());
    auto *page = new QWidget;
    notebook.addTab(page, QStringLiteral("Inventario"));
    window.show();
    // The tab bar and page get their final places once the window is shown, so nothing is measured
    // before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    inList(rsaver, [&] {
        QTabWidget *shown = Form6->Notebook1;
        EXPECT_EQ(shown->cornerWidget(Qt::TopRightCorner), Form6->EditBuscar);
        EXPECT_TRUE(Form6->EditBuscar->isVisible());
        const QRect tabs = shown->tabBar()->geometry();
        const QRect box = Form6->EditBuscar->geometry();
        EXPECT_GE(box.top(), shown->rect().top());
        // The box may not reach below the tabs; a taller one would push the page down.
        EXPECT_LE(box.bottom(), tabs.bottom());
        EXPECT_GT(box.left(), tabs.right());
        EXPECT_LE(box.right(), shown->rect().right());
        EXPECT_GE(box.width(), 200);

        EXPECT_EQ(inWindow(Form6->Page1), inWindow(page));
        EXPECT_EQ(list()->geometry(), QRect(0, 0, 633, 205));
        EXPECT_EQ(inWindow(list()).topLeft(), inWindow(page).topLeft());
        EXPECT_EQ(shown->tabBar()->height(), notebook.tabBar()->height());
        expectButtonsInOrder(Form6);
    });
}

TEST_F(InventorySearchTest, aBiggerWindowGivesItsRoomToTheList)
{
    inList(rsaver, [&] {
        const QSize layout = Form6->size();
        const QRect listAtLayout = inWindow(list());
        const QPoint boxAtLayout = Form6->EditBuscar->mapTo(Form6, QPoint(0, 0));
        Form6->resize(1600, 1000);
        // Everything below is computed from this size, so the test stops if the window did not
        // take it.
        ASSERT_EQ(Form6->size(), QSize(1600, 1000));
        // From a layout of 639 by 479 this is 961 by 521, and the description column must then
        // grow from 185 to 1146.
        const QSize extra = Form6->size() - layout;
        // Only the right and bottom edges move; the top left corner of the list stays where it
        // was.
        EXPECT_EQ(inWindow(list()), listAtLayout.adjusted(0, 0, extra.width(), extra.height()));
        EXPECT_EQ(list()->columnWidth(1), 185 + extra.width()) << "the descriptions take the width gained";
        EXPECT_EQ(Form6->EditBuscar->mapTo(Form6, QPoint(0, 0)), boxAtLayout + QPoint(extra.width(), 0))
            << "the box stays in the right corner of the row of tabs";
        EXPECT_TRUE(Form6->rect().contains(inWindow(Form6->EditBuscar))) << "the whole box shows";
        expectButtonsInOrder(Form6);
    });
}

} // namespace
