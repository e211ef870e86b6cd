// The controls of the invoice editor, their places, lengths and colours.
#include "invoicing/factura.h"

#include "forms/controls.h"
#include "forms/growinglayout.h"
#include "forms/widgets.h"
#include "invoicing/invoicegrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Shared by the groups' backgrounds and by the total label, which has to match the group it sits
// in.
const QColor kOrange(250, 181, 120);
const int kRowHeight = 22;

// A group of the buyer's, the ship-to's or the total's boxes, on the editor's orange.
QGroupBox *orangeGroup(QWidget *parent, const QString &name, const QRect &place)
{
    QGroupBox *group = NewGroup(parent, name, QString(), place);
    FillBackground(group, kOrange);
    return group;
}

// A client code box: typed (up to 14 characters, ISO 8859-1 only) or chosen from the list.
QComboBox *makeCodeBox(QWidget *parent, const QString &name, int tag, const QRect &place)
{
    QComboBox *box = NewTypedComboBox(parent, name, 14, place);
    box->setProperty("tag", tag);
    return box;
}

// A name box: it shows any text the window puts there ("Seleccione") but its value is chosen from the list
// only; every key is discarded.
QComboBox *makeNameBox(QWidget *parent, const QString &name, int tag, const QRect &place)
{
    // The box is made editable so that it has a line edit able to show a text that is not in the
    // list; the read-only setting then keeps typing out of it.
    auto *box = new TListOnlyComboBox(parent, name, {});
    box->setProperty("tag", tag);
    box->setEditable(true);
    // A TEdit replaces the line edit Qt made, because it offers OnExit, which createClientBoxes
    // sets on ComboboxCC2 through a cast to TEdit. The combo box takes ownership of it.
    box->setLineEdit(new TEdit(box, name + QStringLiteral("Edit")));
    box->lineEdit()->setReadOnly(true);
    box->view()->setMinimumWidth(330); // whole names in the drop-down list
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo box a completer by default. It belongs to the line edit, so it is
    // removed after the edit has been replaced.
    box->setCompleter(nullptr);
    box->setGeometry(place);
    return box;
}

// A button that Enter does not press.
QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &place)
{
    QPushButton *button = NewButton(parent, name, QString(), place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void TForm9::createHeaderControls()
{
    // Rows in this window step by 26 pixels, a 22 pixel box and a gap of 4: here the tops are 6
    // and 32. A box mostly starts 2 pixels after its label, as EditNF at 108 after a label that
    // runs from 6 to 106.
    auto row = [](int x, int y, int width) { return QRect(x, y, width, kRowHeight); };
    LabelNF = NewLabel(this, QStringLiteral("LabelNF"), QString(), row(6, 6, 100));
    EditNF = NewEdit(this, QStringLiteral("EditNF"), 8, row(108, 6, 80));
    LabelFecha = NewLabel(this, QStringLiteral("LabelFecha"), QString(), row(198, 6, 46));
    EditFecha = NewEdit(this, QStringLiteral("EditFecha"), 10, row(246, 6, 86));
    LabelEnviar = NewLabel(this, QStringLiteral("LabelEnviar"), QString(), row(342, 6, 72));
    EditEnviar = NewEdit(this, QStringLiteral("EditEnviar"), 12, row(416, 6, 104));
    LabelVend
        = NewLabel(this, QStringLiteral("LabelVend"), QString(), row(524, 6, 80), Qt::AlignRight | Qt::AlignVCenter);
    EditV = NewEdit(this, QStringLiteral("EditV"), 5, row(608, 6, 64));
    LabelPago = NewLabel(this, QStringLiteral("LabelPago"), QString(), row(6, 32, 100));
    ComboboxP = new TListOnlyComboBox(this, QStringLiteral("ComboboxP"), {});
    ComboboxP->setGeometry(row(108, 32, 110));

    EditNF->OnKeyPress = [this](QChar &key) { EditNFKEYPRESS(key); };
    EditNF->OnExit = [this] { EditNFEXIT(); };
    EditFecha->OnExit = [this] { EditFechaEXIT(); };
}

void TForm9::createClientBoxes()
{
    // The two groups fill the width between them: the first runs from 4 to 337, the second from
    // 342 to 675, the right edge that the button bar and the grid also have. Places inside a group
    // count from the group's own corner.
    Groupbox1 = orangeGroup(this, QStringLiteral("Groupbox1"), QRect(4, 58, 333, 98));
    ComboboxCN1 = makeCodeBox(Groupbox1, QStringLiteral("ComboboxCN1"), 0, QRect(8, 18, 118, kRowHeight));
    ComboboxCC1 = makeNameBox(Groupbox1, QStringLiteral("ComboboxCC1"), 1, QRect(130, 18, 195, kRowHeight));
    EditDir11 = NewEdit(Groupbox1, QStringLiteral("EditDir11"), 60, QRect(8, 44, 317, kRowHeight));
    EditDir12 = NewEdit(Groupbox1, QStringLiteral("EditDir12"), 60, QRect(8, 70, 317, kRowHeight));

    Groupbox2 = orangeGroup(this, QStringLiteral("Groupbox2"), QRect(342, 58, 333, 98));
    ComboboxCN2 = makeCodeBox(Groupbox2, QStringLiteral("ComboboxCN2"), 2, QRect(8, 18, 118, kRowHeight));
    ComboboxCC2 = makeNameBox(Groupbox2, QStringLiteral("ComboboxCC2"), 3, QRect(130, 18, 195, kRowHeight));
    EditDir21 = NewEdit(Groupbox2, QStringLiteral("EditDir21"), 60, QRect(8, 44, 317, kRowHeight));
    EditDir22 = NewEdit(Groupbox2, QStringLiteral("EditDir22"), 60, QRect(8, 70, 317, kRowHeight));

    // Both code boxes share their handlers, and the box is passed along so that the handler knows
    // which one changed. currentTextChanged covers typing and choosing, and also texts the program
    // sets.
    for (QComboBox *box : { ComboboxCN1, ComboboxCN2 }) {
        connect(box, &QComboBox::currentTextChanged, this, [this, box] { ComboboxCN1CHANGE(box); });
        // The cast is unchecked: it relies on NewTypedComboBox giving the box a TEdit as its line
        // edit.
        static_cast<TEdit *>(box->lineEdit())->OnExit = [this, box] { ComboboxCN1EXIT(box); };
    }
    // A name is only ever chosen, so its box changes when its selection does.
    for (QComboBox *box : { ComboboxCC1, ComboboxCC2 })
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { ComboboxCN1CHANGE(box); });
    // Leaving the ship-to name and entering either address line run the same handler, so tabbing
    // from the name into EditDir21 runs it twice. It has to bear being repeated.
    static_cast<TEdit *>(ComboboxCC2->lineEdit())->OnExit = [this] { EditDir21ENTER(); };
    EditDir21->OnEnter = [this] { EditDir21ENTER(); };
    EditDir22->OnEnter = [this] { EditDir21ENTER(); };
}

void TForm9::createGridBar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The buttons are children of this panel and are placed from its corner: the first starts at 4
    // and the help button ends at 577 + 90 = 667, 4 pixels short of the panel's 671.
    Panel1->setGeometry(4, 160, 671, 32);
    ButtonVer = makeButton(Panel1, QStringLiteral("ButtonVer"), QRect(4, 3, 110, 26));
    ButtonInv = makeButton(Panel1, QStringLiteral("ButtonInv"), QRect(118, 3, 110, 26));
    ButtonIns = makeButton(Panel1, QStringLiteral("ButtonIns"), QRect(232, 3, 100, 26));
    ButtonEli = makeButton(Panel1, QStringLiteral("ButtonEli"), QRect(336, 3, 100, 26));
    BitbtnAyuda = new TBitBtn(Panel1, QStringLiteral("BitbtnAyuda"), QStringLiteral("Ayuda"));
    BitbtnAyuda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BitbtnAyuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitbtnAyuda->setIconSize(QSize(16, 16));
    BitbtnAyuda->setGeometry(577, 3, 90, 26);

    // No modal result is given here, unlike for the buttons of createButtons: these act on the
    // open invoice and are not meant to end the window.
    OnClick(ButtonVer, [this] { ButtonVerCLICK(); });
    OnClick(ButtonInv, [this] { ButtonInvCLICK(); });
    OnClick(ButtonIns, [this] { ButtonInsCLICK(); });
    OnClick(ButtonEli, [this] { ButtonEliCLICK(); });
    OnClick(BitbtnAyuda, [this] { BitbtnAyudaCLICK(); });
}

// Needs m_growing, so placeGrowingControls must have run before the first showing.
void TForm9::createGrid()
{
    destroyGrid(); // a showing that ended without closing left its grid
    StringGrid1 = new InvoiceGrid(this);
    // This is the place at the window's unstretched size, so it is set before the grid is handed
    // to m_growing. The layout width below repeats its 671 and has to change with it.
    StringGrid1->setGeometry(4, 194, 671, 140);
    StringGrid1->setLayoutWidth(671);
    // Connected here and not once in the constructor, because each showing has a new grid and a
    // connection ends with the object it was made on.
    connect(StringGrid1, &InvoiceGrid::rowRecalcWanted, this, [this](int line) { RecalcRow(line); });
    // Taking away the last line leaves the other rows' amounts as they are, so the sum alone is
    // renewed.
    connect(StringGrid1, &InvoiceGrid::lastLineRemoval, this, [this] { RecalcSubTotal(); });
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    StringGrid1->show();
    m_growing->place(StringGrid1, GrowingLayout::Grow, GrowingLayout::Grow);
    m_growing->apply(); // the window may have kept a grown size from its last showing
}

void TForm9::createAmountControls()
{
    Groupbox3 = orangeGroup(this, QStringLiteral("Groupbox3"), QRect(4, 338, 250, 104));
    // Switches off the fill that orangeGroup asked for, so the comments stand on the window's own
    // background.
    Groupbox3->setAutoFillBackground(false);
    EditC1 = NewEdit(Groupbox3, QStringLiteral("EditC1"), 30, QRect(8, 18, 234, kRowHeight));
    EditC2 = NewEdit(Groupbox3, QStringLiteral("EditC2"), 30, QRect(8, 44, 234, kRowHeight));
    EditC3 = NewEdit(Groupbox3, QStringLiteral("EditC3"), 30, QRect(8, 70, 234, kRowHeight));

    // The middle column: sub-total, other charges, discount and tax.
    const int labelX = 258, boxX = 338;
    // Labels in both amount columns are right-aligned to end next to their boxes: in the middle
    // column a label runs from 258 to 336 and its box starts at 338.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    auto at = [](int x, int y, int width) { return QRect(x, y, width, kRowHeight); };
    LabelSubTotal = NewLabel(this, QStringLiteral("LabelSubTotal"), QString(), at(labelX, 340, 78), right);
    // The read-only boxes hold results of the amount chain. showAmounts writes them and
    // shownAmounts reads them back as the start of the next step, so their texts are data and not
    // just display.
    EditSub = NewReadOnlyEdit(this, QStringLiteral("EditSub"), at(boxX, 340, 130));
    LabelOtros = NewLabel(this, QStringLiteral("LabelOtros"), QString(), at(labelX, 366, 78), right);
    EditOtros = NewEdit(this, QStringLiteral("EditOtros"), 9, at(boxX, 366, 130));
    LabelDesc = NewLabel(this, QStringLiteral("LabelDesc"), QString(), at(labelX, 392, 78), right);
    // The percent, its sign and the amount share the width of one full box: 338 to 382, 384 to 396
    // and 398 to 468, where EditSub ends too. The tax row below is split the same way.
    EditDes1 = NewEdit(this, QStringLiteral("EditDes1"), 5, at(boxX, 392, 44));
    Label1 = NewLabel(this, QStringLiteral("Label1"), QStringLiteral("%"), at(boxX + 46, 392, 12));
    EditDes2 = NewReadOnlyEdit(this, QStringLiteral("EditDes2"), at(boxX + 60, 392, 70));
    LabelImp = NewLabel(this, QStringLiteral("LabelImp"), QString(), at(labelX, 418, 78), right);
    EditImp1 = NewEdit(this, QStringLiteral("EditImp1"), 5, at(boxX, 418, 44));
    Label2 = NewLabel(this, QStringLiteral("Label2"), QStringLiteral("%"), at(boxX + 46, 418, 12));
    EditImp2 = NewReadOnlyEdit(this, QStringLiteral("EditImp2"), at(boxX + 60, 418, 70));

    // The right column: total, paid, balance and due date.
    Groupbox4 = orangeGroup(this, QStringLiteral("Groupbox4"), QRect(474, 336, 201, 46));
    Statictext1 = new QLabel(Groupbox4);
    Statictext1->setObjectName(QStringLiteral("Statictext1"));
    // Kept as a property on the label; setting it does not shorten or cut the text.
    Statictext1->setProperty("tag", 17); // the longest total text a save allows
    Statictext1->setGeometry(6, 20, 189, 20);
    Statictext1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont totalFont(QStringLiteral("Helvetica"));
    totalFont.setBold(true);
    // A size in pixels, not points, keeps the text within the label's 20 pixel height whatever the
    // screen's resolution.
    totalFont.setPixelSize(19);
    Statictext1->setFont(totalFont);
    // A label paints no background of its own by default; without this the Window colour set below
    // would not show.
    Statictext1->setAutoFillBackground(true);
    QPalette colours = Statictext1->palette();
    colours.setColor(QPalette::Window, kOrange);
    colours.setColor(QPalette::WindowText, Qt::red);
    Statictext1->setPalette(colours);

    // The right column ends at 546 + 129 = 675, in line with the grid's right edge.
    const int rightLabelX = 474, rightBoxX = 546;
    LabelPagado = NewLabel(this, QStringLiteral("LabelPagado"), QString(), at(rightLabelX, 388, 70), right);
    // The same 17 as the total's tag, so a paid amount as long as the longest total a save allows
    // still fits.
    EditPagado = NewEdit(this, QStringLiteral("EditPagado"), 17, at(rightBoxX, 388, 129));
    LabelSaldo = NewLabel(this, QStringLiteral("LabelSaldo"), QString(), at(rightLabelX, 414, 70), right);
    EditSaldo = NewReadOnlyEdit(this, QStringLiteral("EditSaldo"), at(rightBoxX, 414, 129));
    LabelVence = NewLabel(this, QStringLiteral("LabelVence"), QString(), at(rightLabelX, 440, 70), right);
    EditVence = NewEdit(this, QStringLiteral("EditVence"), 10, at(rightBoxX, 440, 129));
    EditVence->OnExit = [this] { EditVenceEXIT(); };
}

void TForm9::createButtons()
{
    ButtonCerrar = makeButton(this, QStringLiteral("ButtonCerrar"), QRect(4, 448, 80, 26));
    ButtonGuardar = makeButton(this, QStringLiteral("ButtonGuardar"), QRect(88, 448, 80, 26));
    ButtonGI = makeButton(this, QStringLiteral("ButtonGI"), QRect(172, 448, 130, 26));
    // Closing needs no handler: the modal result alone ends the window, and mrCancel tells it
    // apart from the mrOk of the two saving buttons.
    OnClick(ButtonCerrar, nullptr, mrCancel);
    // mrOk is what the click asks for, not what it must end with: RecalcRow sets the result to
    // mrNone when a cell is refused, and the window then stays open.
    OnClick(
        ButtonGuardar, [this] { ButtonGuardarCLICK(); }, mrOk);
    OnClick(
        ButtonGI, [this] { ButtonGICLICK(); }, mrOk);
}

void TForm9::arrangeTabOrder()
{
    // The grid cannot be listed because it is made anew at each showing. The read-only amount
    // boxes are left out, as there is nothing to type in them.
    const QList<QWidget *> order = { EditNF, EditFecha, EditEnviar, EditV, ComboboxP, ComboboxCN1, ComboboxCC1,
        EditDir11, EditDir12, ComboboxCN2, ComboboxCC2, EditDir21, EditDir22, ButtonVer, ButtonInv, ButtonIns,
        ButtonEli, BitbtnAyuda, EditC1, EditC2, EditC3, EditOtros, EditDes1, EditImp1, EditPagado, EditVence,
        ButtonCerrar, ButtonGuardar, ButtonGI };
    // Each call puts one control right after another, so the pairs must run from front to back:
    // EditNF then EditFecha, EditFecha then EditEnviar, and so on. A control missing from the list
    // gets no set place in the order.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm9::placeGrowingControls()
{
    using Stretch = GrowingLayout::Stretch;
    // Runs after the controls have been created, since their pointers are handed over here, and
    // before createGrid, which adds the grid to this same layout.
    m_growing = std::make_unique<GrowingLayout>(this);
    auto place = [this](std::initializer_list<QWidget *> controls, Stretch across, Stretch down) {
        for (QWidget *control : controls)
            m_growing->place(control, across, down);
    };
    // Above the grid: the short header boxes keep their places; the buyer and the ship-to address share the
    // width, their names and address lines stretching with their boxes; the grid's buttons stay left, its help
    // right.
    place({ Groupbox1 }, GrowingLayout::FirstHalf, GrowingLayout::Keep);
    place({ Groupbox2 }, GrowingLayout::SecondHalf, GrowingLayout::Keep);
    // These are children of the two groups, so they stretch with their group and not directly with
    // the window. The code boxes beside the names are not placed and keep their width.
    place({ ComboboxCC1, EditDir11, EditDir12, ComboboxCC2, EditDir21, EditDir22 }, GrowingLayout::Grow,
        GrowingLayout::Keep);
    place({ Panel1 }, GrowingLayout::Grow, GrowingLayout::Keep);
    // A child of Panel1: it follows the panel's right edge, which works because the panel itself
    // grows.
    place({ BitbtnAyuda }, GrowingLayout::Move, GrowingLayout::Keep);
    // The grid (placed when it is made, at every showing) takes the room down; under it the comments and the
    // buttons stay left, the amounts stay at the right edge, under the grid's amount column.
    place({ Groupbox3, ButtonCerrar, ButtonGuardar, ButtonGI }, GrowingLayout::Keep, GrowingLayout::Move);
    // Labels are listed along with their boxes so that the pairs stay together. Statictext1 is
    // not: Groupbox4 moves without widening, so the label keeps its place inside it.
    place({ LabelSubTotal, EditSub, LabelOtros, EditOtros, LabelDesc, EditDes1, Label1, EditDes2, LabelImp, EditImp1,
              Label2, EditImp2, Groupbox4, LabelPagado, EditPagado, LabelSaldo, EditSaldo, LabelVence, EditVence },
        GrowingLayout::Move, GrowingLayout::Move);
}
