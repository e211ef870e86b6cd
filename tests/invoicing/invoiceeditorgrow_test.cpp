// The invoice editor that grows: its layout at the default size, and where its controls go when it is enlarged.
#include "invoicing/invoicingtest.h"

#include "forms/cuttexttips.h"
#include "support/windows.h"

#include "forms/controls.h"
#include "invoicing/factura.h"
#include "resources/zeltravstrconst.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <map>

namespace {

// Every named control of the editor and its place inside its parent, as the layout gives them.
const std::map<QString, QRect> kLayoutPlaces = {
    { QStringLiteral("LabelNF"), { 6, 6, 100, 22 } },
    { QStringLiteral("EditNF"), { 108, 6, 80, 22 } },
    { QStringLiteral("LabelFecha"), { 198, 6, 46, 22 } },
    { QStringLiteral("EditFecha"), { 246, 6, 86, 22 } },
    { QStringLiteral("LabelEnviar"), { 342, 6, 72, 22 } },
    { QStringLiteral("EditEnviar"), { 416, 6, 104, 22 } },
    { QStringLiteral("LabelVend"), { 524, 6, 80, 22 } },
    { QStringLiteral("EditV"), { 608, 6, 64, 22 } },
    { QStringLiteral("LabelPago"), { 6, 32, 100, 22 } },
    { QStringLiteral("ComboboxP"), { 108, 32, 110, 22 } },
    { QStringLiteral("Groupbox1"), { 4, 58, 333, 98 } },
    { QStringLiteral("ComboboxCN1"), { 8, 18, 118, 22 } },
    { QStringLiteral("ComboboxCC1"), { 130, 18, 195, 22 } },
    { QStringLiteral("EditDir11"), { 8, 44, 317, 22 } },
    { QStringLiteral("EditDir12"), { 8, 70, 317, 22 } },
    { QStringLiteral("Groupbox2"), { 342, 58, 333, 98 } },
    { QStringLiteral("ComboboxCN2"), { 8, 18, 118, 22 } },
    { QStringLiteral("ComboboxCC2"), { 130, 18, 195, 22 } },
    { QStringLiteral("EditDir21"), { 8, 44, 317, 22 } },
    { QStringLiteral("EditDir22"), { 8, 70, 317, 22 } },
    { QStringLiteral("Panel1"), { 4, 160, 671, 32 } },
    { QStringLiteral("ButtonVer"), { 4, 3, 110, 26 } },
    { QStringLiteral("ButtonInv"), { 118, 3, 110, 26 } },
    { QStringLiteral("ButtonIns"), { 232, 3, 100, 26 } },
    { QStringLiteral("ButtonEli"), { 336, 3, 100, 26 } },
    { QStringLiteral("BitbtnAyuda"), { 577, 3, 90, 26 } },
    { QStringLiteral("StringGrid1"), { 4, 194, 671, 140 } },
    { QStringLiteral("Groupbox3"), { 4, 338, 250, 104 } },
    { QStringLiteral("EditC1"), { 8, 18, 234, 22 } },
    { QStringLiteral("EditC2"), { 8, 44, 234, 22 } },
    { QStringLiteral("EditC3"), { 8, 70, 234, 22 } },
    { QStringLiteral("LabelSubTotal"), { 258, 340, 78, 22 } },
    { QStringLiteral("EditSub"), { 338, 340, 130, 22 } },
    { QStringLiteral("LabelOtros"), { 258, 366, 78, 22 } },
    { QStringLiteral("EditOtros"), { 338, 366, 130, 22 } },
    { QStringLiteral("LabelDesc"), { 258, 392, 78, 22 } },
    { QStringLiteral("EditDes1"), { 338, 392, 44, 22 } },
    { QStringLiteral("Label1"), { 384, 392, 12, 22 } },
    { QStringLiteral("EditDes2"), { 398, 392, 70, 22 } },
    { QStringLiteral("LabelImp"), { 258, 418, 78, 22 } },
    { QStringLiteral("EditImp1"), { 338, 418, 44, 22 } },
    { QStringLiteral("Label2"), { 384, 418, 12, 22 } },
    { QStringLiteral("EditImp2"), { 398, 418, 70, 22 } },
    { QStringLiteral("Groupbox4"), { 474, 336, 201, 46 } },
    { QStringLiteral("Statictext1"), { 6, 20, 189, 20 } },
    { QStringLiteral("LabelPagado"), { 474, 388, 70, 22 } },
    { QStringLiteral("EditPagado"), { 546, 388, 129, 22 } },
    { QStringLiteral("LabelSaldo"), { 474, 414, 70, 22 } },
    { QStringLiteral("EditSaldo"), { 546, 414, 129, 22 } },
    { QStringLiteral("LabelVence"), { 474, 440, 70, 22 } },
    { QStringLiteral("EditVence"), { 546, 440, 129, 22 } },
    { QStringLiteral("ButtonCerrar"), { 4, 448, 80, 26 } },
    { QStringLiteral("ButtonGuardar"), { 88, 448, 80, 26 } },
    { QStringLiteral("ButtonGI"), { 172, 448, 130, 26 } },
};
// All growth is measured from this size, which is also the smallest the window takes. It must
// change together with the places above.
const QSize kLayoutSize(679, 479);
// The widths add up to 645, which fits into the grid's 671. When the window grows, the second
// column, DescColumn, takes the whole gain and the others keep these values.
const int kLayoutColumnWidths[] = { 115, 200, 110, 110, 110 };

// The controls the layout places: the window's own, and those inside its boxes (not the parts Qt makes inside a
// combo box or the grid).
QList<QWidget *> namedControls()
{
    QList<QWidget *> controls;
    // findChildren goes down through all levels, so the parent is checked to drop the line edits
    // inside combo boxes and the parts of the grid. Names beginning with qt_ are those Qt gives to
    // its own helpers.
    for (QWidget *child : Form9->findChildren<QWidget *>()) {
        QWidget *parent = child->parentWidget();
        const bool placedByLayout = parent == Form9 || qobject_cast<QGroupBox *>(parent) || parent == Form9->Panel1;
        if (placedByLayout && !child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            controls << child;
    }
    return controls;
}

// A control's geometry counts from its parent, so controls in different boxes cannot be compared
// directly. EditDir21 lies at 8, 44 in Groupbox2, which lies at 342, 58, so in the window it is at
// 350, 102.
QRect inWindow(const QWidget *control)
{
    return QRect(control->mapTo(Form9, QPoint(0, 0)), control->size());
}

// Buttons keep their order left to right, do not overlap, and lie wholly inside the window.
void expectInOrderInside(const QList<QPushButton *> &buttons, const QString &where)
{
    const QRect window(QPoint(0, 0), Form9->size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->objectName().toStdString() + " at " + where.toStdString());
        EXPECT_TRUE(window.contains(inWindow(buttons[i])));
        if (i > 0) {
            // QRect's right() is the last column inside the rectangle, left plus width minus 1.
            // ButtonCerrar ends at 83 and ButtonGuardar begins at 88; a button beginning at 84
            // would touch without overlapping and still pass.
            EXPECT_GT(inWindow(buttons[i]).left(), inWindow(buttons[i - 1]).right());
        }
    }
}

} // namespace

TEST_F(InvoicingTest, editorOpensWithEveryControlWhereItsLayoutPutsIt)
{
    inEditor(rsnuevo, 0, [] {
        EXPECT_EQ(Form9->size(), kLayoutSize);
        EXPECT_EQ(Form9->minimumSize(), kLayoutSize);
        const QList<QWidget *> controls = namedControls();
        EXPECT_EQ(controls.size(), qsizetype(kLayoutPlaces.size())); // a control added needs its place here
        for (const QWidget *control : controls) {
            const auto place = kLayoutPlaces.find(control->objectName());
            // This has to stop the test, because the next line reads through the iterator, and
            // that is not allowed at the end of the map. Together with the count above it makes
            // the match hold both ways: no control without a place and no place without a control.
            ASSERT_NE(place, kLayoutPlaces.end()) << control->objectName().toStdString();
            EXPECT_EQ(control->geometry(), place->second) << control->objectName().toStdString();
        }
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(Form9->StringGrid1->columnWidth(column), kLayoutColumnWidths[column]) << column;
    });
}

TEST_F(InvoicingTest, editorCanBeMaximised)
{
    EXPECT_TRUE(Form9->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Form9->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_EQ(Form9->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    inEditor(rsnuevo, 0, [] {
        Form9->showMaximized();
        const QSize screen = Form9->screen()->availableGeometry().size();
        // On a screen no larger than the layout, the checks below would prove nothing about
        // growing, so the test fails here with a clear reason.
        ASSERT_TRUE(screen.width() > kLayoutSize.width() && screen.height() > kLayoutSize.height());
        // The windowing system may maximise the window some time after the call, so the test lets
        // events run until the frame fills the available area.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form9->frameGeometry().size() == screen; }));
        EXPECT_TRUE(Form9->isMaximized());
        // The grid gets the entire gain in both directions. The next check demands more than 100
        // pixels of it, so that the equality is not met by a window that hardly grew.
        EXPECT_EQ(Form9->StringGrid1->size(), QSize(671, 140) + (Form9->size() - kLayoutSize));
        EXPECT_GT(Form9->StringGrid1->width(), 671 + 100);
        // The form keeps its state between openings, so it is put back before the step ends and
        // the next opening does not start maximised.
        Form9->showNormal();
    });
}

TEST_F(InvoicingTest, grownEditorGivesTheRoomToTheGridAndKeepsEverythingReachable)
{
    // The sizes cover much room, a little, a single pixel each way, and less than the minimum.
    // They go downwards, so the layout is also tested when it has to give room back.
    const QSize sizes[] = { QSize(1600, 1000), QSize(900, 520), QSize(680, 480), QSize(400, 300) };
    for (const QSize asked : sizes) {
        inEditor(rsnuevo, 0, [&] {
            Form9->resize(asked);
            const QString where = QStringLiteral("%1x%2").arg(asked.width()).arg(asked.height());
            SCOPED_TRACE(where.toStdString());
            // Each dimension is raised to the minimum on its own, so 400x300 becomes 679x479 and
            // gains nothing.
            const QSize size = asked.expandedTo(kLayoutSize); // never smaller than its layout
            EXPECT_EQ(Form9->size(), size);
            const QSize gained = size - kLayoutSize;
            const InvoiceGrid *grid = Form9->StringGrid1;
            // At 1600x1000 the gain is 921 by 521, so the grid measures 1592 by 661 while its
            // corner stays at 4, 194.
            EXPECT_EQ(grid->geometry(), QRect(4, 194, 671 + gained.width(), 140 + gained.height()));
            EXPECT_EQ(grid->columnWidth(InvoiceGrid::DescColumn), 200 + gained.width());
            EXPECT_EQ(grid->columnWidth(InvoiceGrid::AmountColumn), 110);

            expectInOrderInside({ Form9->ButtonCerrar, Form9->ButtonGuardar, Form9->ButtonGI }, where);
            expectInOrderInside({ Form9->ButtonVer, Form9->ButtonInv, Form9->ButtonIns, Form9->ButtonEli }, where);
            EXPECT_GT(inWindow(Form9->BitbtnAyuda).left(), inWindow(Form9->ButtonEli).right());
            // One margin of 4 lies inside the panel and one between the panel and the window; the
            // 1 comes from right() being the last column inside. At the layout width that is 679 -
            // 9 = 670, which is also 4 + 577 + 90 - 1.
            EXPECT_EQ(inWindow(Form9->BitbtnAyuda).right(), size.width() - 4 - 4 - 1);
            for (const QWidget *control : namedControls()) {
                // The grid is left out because it would intersect itself; its place has been
                // checked exactly above.
                if (control == grid)
                    continue;
                EXPECT_FALSE(inWindow(control).intersects(inWindow(grid))) << control->objectName().toStdString();
                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(inWindow(control)))
                    << control->objectName().toStdString();
            }
            // The amounts stay at the right edge, the boxes above the grid share the width.
            EXPECT_EQ(inWindow(Form9->EditPagado).right(), size.width() - 4 - 1);
            EXPECT_EQ(inWindow(Form9->Groupbox2).right(), size.width() - 4 - 1);
            // The half is rounded down: a gain of 921 gives Groupbox1 460 more, and a gain of 1
            // gives it nothing. Groupbox2 must still end at the right margin, so the odd pixel may
            // not be lost there.
            EXPECT_EQ(Form9->Groupbox1->width() - 333, gained.width() / 2);
            EXPECT_EQ(inWindow(Form9->EditDir21).right(), inWindow(Form9->Groupbox2).right() - 8);
        });
    }
}

TEST_F(InvoicingTest, editorShownAgainAfterGrowingGivesItsNewGridTheRoom)
{
    inEditor(rsnuevo, 0, [] { Form9->resize(1000, 700); });
    inEditor(rsmodificar, 3, [] {
        EXPECT_EQ(Form9->size(), QSize(1000, 700));
        // The gain is 1000 - 679 = 321 by 700 - 479 = 221. Closing destroyed the grid that had
        // been enlarged, and the new one is made in a window that is already large, so it must get
        // its size without any further resize.
        EXPECT_EQ(Form9->StringGrid1->geometry(), QRect(4, 194, 671 + 321, 140 + 221));
        EXPECT_EQ(Form9->StringGrid1->columnWidth(InvoiceGrid::DescColumn), 200 + 321);
    });
}

// A buyer whose name the name box cuts: typed by its code, the box shows the name's beginning and the whole name
// in its tooltip; in the grown editor the whole name shows and the tooltip goes.
TEST_F(InvoicingTest, aBuyersNameTheBoxCutsShowsWholeInItsTooltipUntilTheEditorGrows)
{
    const char *longName = "Distribuidora de Materiales de Construcción del Norte, S.A.";
    std::vector<FieldValues> clients = clientRecords();
    // The name is turned into Latin-1 for the data file, while the checks read the same literal as
    // UTF-8. The category makes the record a client; without it the code would not be offered in
    // the box.
    clients.push_back({ { "CODIGO", "C-004" }, { "NOMBRE", latin1(longName) }, { "CATEGORIA", "Cliente" } });
    write("clientes.txt", dataFile("clientes.txt", clients));
    inEditor(rsnuevo, 0, [&] {
        Form9->ComboboxCN1->setFocus();
        Form9->ComboboxCN1->lineEdit()->selectAll();
        typeText(Form9->ComboboxCN1, QStringLiteral("C-004"));
        QLineEdit *name = Form9->ComboboxCC1->lineEdit();
        ASSERT_EQ(name->text(), QString::fromUtf8(longName));
        // Qt puts the cursor at the end of a text that is set, which would scroll a long name to
        // its last part. The cursor has to be moved back to 0 for the beginning to show.
        EXPECT_EQ(name->cursorPosition(), 0) << "the name shows its beginning";
        EXPECT_EQ(TooltipShownOver(name), QString::fromUtf8(longName));
        EXPECT_EQ(TooltipShownOver(Form9->EditDir11), QString()) << "an address that fits has no tooltip";

        Form9->resize(1600, 1000);
        // Two things are checked: that the name is no longer cut in the wider box, and that the
        // tooltip follows this and does not keep the text from before the resize.
        EXPECT_EQ(CutText(name), QString());
        EXPECT_EQ(TooltipShownOver(name), QString());
    });
}
