// The invoice list searched, sorted and filtered: the row the user selects is always its own invoice (Modificar
// opens it, Eliminar names and deletes it), the status line counts and sums what is shown, and the keys of the
// search box.
#include "invoicing/invoicingtest.h"

#include "core/reports/csv.h"
#include "forms/exportfile.h"
#include "core/reports/tableexport.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "invoicing/invoicelistfilters.h"
#include "resources/zeltravstrconst.h"
#include "support/realmessageboxes.h"
#include "support/seams.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

enum Column { Number, Date, Buyer, Seller, Terms, Total };

// A real click on a column's title.
void clickTitle(Column column)
{
    QHeaderView *header = Form8->Listview1->header();
    const QPoint centre(
        header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

void search(const QString &text)
{
    QTest::keyClicks(Form8->EditBuscar, text);
}

void chooseBuyer(const char *code)
{
    QComboBox *buyers = Form8->PanelFiltros->ComboComprador;
    buyers->showPopup(); // the buyers are listed when the user goes to the box
    buyers->hidePopup();
    const int index = buyers->findData(QString::fromLatin1(code));
    ASSERT_GE(index, 0) << code;
    buyers->setCurrentIndex(index);
}

QStringList numbersShown()
{
    QStringList numbers;
    for (int row = 0; row < Form8->Listview1->rowCount(); ++row)
        numbers << Form8->Listview1->recordModel()->cellText(row, Number);
    return numbers;
}

void selectRow(int row)
{
    RecordListView *list = Form8->Listview1;
    ASSERT_LT(row, list->rowCount());
    list->setFocus();
    list->selectionModel()->setCurrentIndex(
        list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString statusLine()
{
    QCoreApplication::processEvents(); // the line is drawn just after the rows
    return Form8->LabelEstado->text();
}

} // namespace

// The fixture's invoices, record: number, date, buyer, total (balance):
//   1: 00000012 01-02-2026 Ana Ruiz           100.00 (100.00)
//   2: 00000007 02-02-2026 ---                  7.50 (7.50)
//   3: 00000010 03-02-2026 Ferretería Núñez   999.99 (949.99)
//   4: 00000011 04-02-2026 Bruno Díaz           0.00 (0.00)
TEST_F(InvoicingTest, theSelectedRowIsItsOwnInvoiceUnderAnyOrderSearchOrFilter)
{
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QStringList shown;
        int row;
        int32_t record;
    };
    const Case cases[] = {
        { "file order", [] {}, { "00000012", "00000007", "00000010", "00000011" }, 1, 2 },
        { "by total", [] { clickTitle(Total); }, { "00000011", "00000007", "00000012", "00000010" }, 2, 1 },
        { "by total, reversed",
            [] {
                clickTitle(Total);
                clickTitle(Total);
            },
            { "00000010", "00000012", "00000007", "00000011" }, 0, 3 },
        { "third click: file order again",
            [] {
                for (int click = 0; click < 3; ++click)
                    clickTitle(Total);
            },
            { "00000012", "00000007", "00000010", "00000011" }, 3, 4 },
        { "by number", [] { clickTitle(Number); }, { "00000007", "00000010", "00000011", "00000012" }, 1, 3 },
        { "by buyer's name", [] { clickTitle(Buyer); }, { "00000007", "00000012", "00000011", "00000010" }, 2, 4 },
        { "searched", [] { search(QStringLiteral("ferreteria")); }, { "00000010" }, 0, 3 },
        { "searched and by date, reversed",
            [] {
                search(QStringLiteral("EFECTIVO"));
                clickTitle(Date);
                clickTitle(Date);
            },
            { "00000011", "00000012" }, 1, 1 },
        { "with a balance, by total reversed",
            [] {
                Form8->PanelFiltros->CheckSaldo->click();
                clickTitle(Total);
                clickTitle(Total);
            },
            { "00000010", "00000012", "00000007" }, 2, 2 },
        { "a period and a search",
            [] {
                QTest::keyClicks(Form8->PanelFiltros->EditDesde, QStringLiteral("02-02-2026"));
                QTest::keyClicks(Form8->PanelFiltros->EditHasta, QStringLiteral("03-02-2026"));
                search(QStringLiteral("rmz"));
            },
            { "00000010" }, 0, 3 },
        { "one buyer", [] { chooseBuyer("C-002"); }, { "00000012" }, 0, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int32_t opened = -1;
        seams.modalSteps.push_back([&](Form *form) {
            opened = invoiceRecordOf(Form9->openedNumber());
            click(form, QStringLiteral("ButtonCerrar"));
        });
        seams.confirmAnswers = { false };
        inList([&] {
            c.arrange();
            EXPECT_EQ(numbersShown(), c.shown);
            selectRow(c.row);
            EXPECT_EQ(Form8->Listview1->selectedRecord(), c.record);
            click(Form8, QStringLiteral("BitbtnModificar"));
            click(Form8, QStringLiteral("BitbtnEliminar"));
        });
        EXPECT_EQ(opened, c.record);
        ASSERT_FALSE(seams.messages.empty());
        EXPECT_EQ(seams.messages.back().text, rsdeletereg + QStringLiteral("\nFactura ") + c.shown[c.row])
            << "Eliminar names the invoice selected";
        seams.messages.clear();
    }
}

// A deletion and a fill after a save that appends: the list keeps its order and search, and a row still opens
// its own invoice, whose record number moved up by one past the deleted record.
TEST_F(InvoicingTest, afterADeletionOrAnAppendedInvoiceTheRowsStillMapToTheirRecords)
{
    const std::string invoices = read("factura.txt");
    std::vector<int32_t> opened;
    for (int i = 0; i < 2; ++i)
        seams.modalSteps.push_back([&](Form *form) {
            opened.push_back(invoiceRecordOf(Form9->openedNumber()));
            click(form, QStringLiteral("ButtonCerrar"));
        });
    seams.confirmAnswers = { true };
    inList([&] {
        clickTitle(Total);
        selectRow(0); // 00000011, record 4, total 0.00
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(numbersShown(), (QStringList { "00000007", "00000012", "00000010" }));
        EXPECT_EQ(Form8->Listview1->selectedRecord(), 0) << "no row stays selected on another invoice";
        EXPECT_EQ(read("factura.txt").find("00000011"), std::string::npos);
        EXPECT_NE(read("factura.txt").find("00000007"), std::string::npos);

        // Another invoice saved meanwhile: appended as record 4, shown where its total puts it.
        write("factura.txt",
            read("factura.txt")
                + recordLine(shippedHeader("factura.txt"),
                    { { "NRO_FACT", "00000013" }, { "FECHA_FACT", "05-02-2026" }, { "COMPRADOR", "C-003" },
                        { "TOTAL", "50.00" } }));
        Form8->FillList();
        EXPECT_EQ(numbersShown(), (QStringList { "00000007", "00000013", "00000012", "00000010" }));
        selectRow(1);
        click(Form8, QStringLiteral("BitbtnModificar"));
        selectRow(3);
        click(Form8, QStringLiteral("BitbtnModificar"));
    });
    EXPECT_EQ(opened, (std::vector<int32_t> { 4, 3 }));
}

TEST_F(InvoicingTest, theStatusLineCountsAndSumsWhatIsShown)
{
    inList([&] {
        struct Case
        {
            const char *what;
            std::function<void()> arrange;
            QString status;
        };
        const Case cases[] = {
            { "every invoice", [] {}, QStringLiteral("4 facturas    Total: 1107.49    Pendiente: 1057.49") },
            { "from a day on", [] { QTest::keyClicks(Form8->PanelFiltros->EditDesde, QStringLiteral("03-02-2026")); },
                QStringLiteral("2 facturas    Total: 999.99    Pendiente: 949.99") },
            { "and with a balance", [] { Form8->PanelFiltros->CheckSaldo->click(); },
                QStringLiteral("1 factura    Total: 999.99    Pendiente: 949.99") },
            { "a search that finds nothing more", [] { search(QStringLiteral(" zzz")); },
                QStringLiteral("0 facturas    Total: 0.00    Pendiente: 0.00") },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            c.arrange();
            EXPECT_EQ(statusLine(), c.status);
        }
        // An order changes nothing of the sums.
        Form8->EditBuscar->clear();
        clickTitle(Total);
        EXPECT_EQ(statusLine(), QStringLiteral("1 factura    Total: 999.99    Pendiente: 949.99"));

        // An invoice paid 30.00 beyond its total: what the others owe stays, the surplus shows apart.
        write("factura.txt",
            read("factura.txt")
                + recordLine(shippedHeader("factura.txt"),
                    { { "NRO_FACT", "00000013" }, { "FECHA_FACT", "05-02-2026" }, { "COMPRADOR", "C-003" },
                        { "TOTAL", "50.00" }, { "CAJA_PAGO", "80.00" } }));
        Form8->FillList();
        Form8->PanelFiltros->CheckSaldo->click();
        QApplication::processEvents();
        EXPECT_EQ(statusLine(), QStringLiteral("3 facturas    Total: 1049.99    Pendiente: 949.99    A favor: 30.00"));
    });
}

// A date that does not read shows no invoice and says why until it is mended (a list of every invoice would pass
// for the period asked); the filters and the search are gone at the next opening.
TEST_F(InvoicingTest, aBadDateShowsNothingUntilMendedAndFiltersAreForgottenOnClosing)
{
    inList([&] {
        QLineEdit *from = Form8->PanelFiltros->EditDesde;
        QTest::keyClicks(from, QStringLiteral("31-02-2026"));
        EXPECT_EQ(Form8->Listview1->rowCount(), 0);
        EXPECT_EQ(statusLine(), QStringLiteral("La fecha de «Desde» no es válida: escriba dd-mm-aaaa."));
        EXPECT_FALSE(from->toolTip().isEmpty());
        EXPECT_NE(from->palette().color(QPalette::Text), Form8->PanelFiltros->palette().color(QPalette::Text));
        QTest::keyClick(from, Qt::Key_Backspace); // "31-02-202" reads no better
        EXPECT_EQ(Form8->Listview1->rowCount(), 0);
        from->selectAll();
        QTest::keyClick(from, Qt::Key_Delete); // an empty box bounds nothing: every invoice again
        EXPECT_EQ(Form8->Listview1->rowCount(), 4);
        EXPECT_EQ(statusLine(), QStringLiteral("4 facturas    Total: 1107.49    Pendiente: 1057.49"));
        QTest::keyClicks(from, QStringLiteral("4-2-2026"));
        EXPECT_EQ(numbersShown(), QStringList { "00000011" });
        EXPECT_TRUE(from->toolTip().isEmpty());
        search(QStringLiteral("bruno"));
        clickTitle(Total);
    });
    inList([&] {
        EXPECT_TRUE(Form8->PanelFiltros->EditDesde->text().isEmpty());
        EXPECT_TRUE(Form8->EditBuscar->text().isEmpty());
        EXPECT_EQ(numbersShown(), (QStringList { "00000012", "00000007", "00000010", "00000011" }));
    });
}

// The search box's keys, typed as a person types them: a letter in the list starts a search, Down goes into
// the list (on the first row when none is selected), Enter opens the only invoice left, Escape empties the box
// and then closes the window; Ctrl+F comes back to the box.
TEST_F(InvoicingTest, theSearchBoxKeys)
{
    int32_t opened = -1;
    seams.modalSteps.push_back([&](Form *form) {
        opened = invoiceRecordOf(Form9->openedNumber());
        click(form, QStringLiteral("ButtonCerrar"));
    });
    seams.modalSteps.push_front([&](Form *form) {
        ASSERT_EQ(form, Form8);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form)); // shortcuts reach the active window only
        RecordListView *list = Form8->Listview1;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_B);
        EXPECT_EQ(Form8->focusWidget(), Form8->EditBuscar);
        QTest::keyClicks(Form8->EditBuscar, QStringLiteral("runo"));
        EXPECT_EQ(numbersShown(), QStringList { "00000011" });
        QTest::keyClick(Form8->EditBuscar, Qt::Key_Return);
        EXPECT_EQ(opened, 4);

        QTest::keyClick(Form8->EditBuscar, Qt::Key_Escape);
        EXPECT_TRUE(Form8->EditBuscar->text().isEmpty());
        EXPECT_EQ(list->rowCount(), 4);
        EXPECT_TRUE(Form8->isVisible()) << "the first Escape only empties the box";

        QTest::keyClick(Form8->EditBuscar, Qt::Key_Down);
        EXPECT_EQ(Form8->focusWidget(), list);
        EXPECT_EQ(list->selectedRecord(), 4) << "the invoice just opened stays selected";
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(Form8->focusWidget(), Form8->EditBuscar);
        list->clearSelection();
        QTest::keyClick(Form8->EditBuscar, Qt::Key_Down);
        EXPECT_EQ(list->selectedRecord(), 1);
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(Form8->EditBuscar, Qt::Key_Escape);
        EXPECT_FALSE(Form8->isVisible()) << "Escape in an empty box closes the list";
    });
    Form8->ShowModal();
    EXPECT_EQ(opened, 4);
}

// Eliminar on a searched row, asked in the real message box: it names the invoice of that row, and Enter takes
// the box's default, No.
TEST_F(InvoicingTest, deletingASearchedInvoiceIsAskedInARealBox)
{
    const std::string invoices = read("factura.txt");
    inList([&] {
        search(QStringLiteral("diaz"));
        QTest::keyClick(Form8->EditBuscar, Qt::Key_Down);
        RealMessageBoxes boxes(seams);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(boxes.texts, QStringList { rsdeletereg + QStringLiteral("\nFactura 00000011") });
        EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
        EXPECT_EQ(numbersShown(), QStringList { "00000011" });
    });
    EXPECT_EQ(read("factura.txt"), invoices);
}

TEST_F(InvoicingTest, exportWritesTheInvoicesFilteredAndSortedInTheirOrder)
{
    inList([&] {
        Form8->PanelFiltros->CheckSaldo->click();
        clickTitle(Total);
        clickTitle(Total);
        ASSERT_EQ(numbersShown(), (QStringList { "00000010", "00000012", "00000007" }));
        seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("facturas.csv")));
        QTest::mouseClick(Form8->BitbtnExportar, Qt::LeftButton);
        EXPECT_TRUE(seams.fileDialogAnswers.empty());
        EXPECT_TRUE(seams.messages.empty());
        const std::vector<int32_t> shown = { 3, 1, 2 };
        EXPECT_EQ(read("facturas.csv"),
            ReportCsv(ExportInvoices(dir.path().toStdString(), &shown), CsvDecimalForLocale(SystemDecimalPoint())));
    });
}

TEST_F(InvoicingTest, anExportOfADamagedFileIsSaidInARealBoxAndWritesNothing)
{
    inList([&] {
        write("clientes.txt", "roto\n"); // since the list was filled
        seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("facturas.csv")));
        RealMessageBoxes boxes(seams);
        QTest::mouseClick(Form8->BitbtnExportar, Qt::LeftButton);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("No se ha podido exportar la lista a ")))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("clientes.txt"))) << boxes.texts[0].toStdString();
        EXPECT_EQ(numbersShown().size(), 4);
    });
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("facturas.csv"))));
}

// At its layout's size the list and its buttons stand where they always stood (the search box sits in the row
// of tabs, beside them, not above the page); the filters and the status line use the room under the buttons and
// under the notebook. Made bigger, the list takes the room and everything else stays in order and in sight.
TEST_F(InvoicingTest, theListKeepsItsLayoutAndGrowsWithTheWindow)
{
    inList([&] {
        const QSize layout(679, 479);
        EXPECT_EQ(Form8->size(), layout);
        EXPECT_EQ(Form8->minimumSize(), layout);
        QTabWidget plain;
        plain.setGeometry(0, 0, 679, 344);
        auto *page = new QWidget;
        plain.addTab(page, QStringLiteral("Facturas"));
        plain.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(Form8->Page1->geometry(), page->geometry()) << "the search box does not push the page down";
        EXPECT_EQ(Form8->Listview1->geometry(), QRect(0, 0, 673, 211));

        const QList<QWidget *> buttons = { child<QWidget>(Form8, QStringLiteral("BitbtnNuevo")),
            child<QWidget>(Form8, QStringLiteral("BitbtnModificar")),
            child<QWidget>(Form8, QStringLiteral("BitbtnEliminar")),
            child<QWidget>(Form8, QStringLiteral("BitbtnAyuda")) };
        const QList<QRect> atLayout
            = { QRect(144, 225, 75, 48), QRect(249, 225, 75, 48), QRect(354, 225, 75, 48), QRect(459, 225, 75, 48) };
        for (qsizetype i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->geometry(), atLayout[i]) << buttons[i]->objectName().toStdString();
        EXPECT_EQ(Form8->Bitbtn1->geometry(), QRect(302, 380, 75, 49));
        EXPECT_GT(Form8->PanelFiltros->y(), atLayout[0].bottom());
        EXPECT_LE(Form8->PanelFiltros->geometry().bottom(), Form8->Page1->height());
        EXPECT_GT(Form8->LabelEstado->y(), Form8->Notebook1->geometry().bottom());
        EXPECT_LT(Form8->LabelEstado->geometry().bottom(), Form8->Bitbtn1->y());

        Form8->resize(1600, 1000);
        EXPECT_EQ(Form8->Listview1->size(), QSize(673 + 921, 211 + 521));
        EXPECT_EQ(Form8->Listview1->columnWidth(Buyer), 260 + 921) << "the buyers' names take the width gained";
        const QRect window = Form8->rect();
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const QRect place(buttons[i]->mapTo(Form8, QPoint()), buttons[i]->size());
            EXPECT_TRUE(window.contains(place)) << buttons[i]->objectName().toStdString();
            if (i > 0) {
                EXPECT_GT(buttons[i]->x(), buttons[i - 1]->geometry().right());
            }
            EXPECT_GT(place.top(), Form8->Listview1->mapTo(Form8, QPoint()).y() + Form8->Listview1->height());
        }
        EXPECT_TRUE(window.contains(QRect(Form8->Bitbtn1->pos(), Form8->Bitbtn1->size())));
        EXPECT_TRUE(window.contains(Form8->LabelEstado->geometry()));
        EXPECT_EQ(Form8->PanelFiltros->width(), 673 + 921);

        Form8->resize(layout);
        EXPECT_EQ(Form8->Listview1->geometry(), QRect(0, 0, 673, 211));
        EXPECT_EQ(Form8->Listview1->columnWidth(Buyer), 260);
        for (qsizetype i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->geometry(), atLayout[i]);
    });
}
