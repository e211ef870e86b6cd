// The controls of the invoice editor, their places, lengths and colours.
#include "invoicing/factura.h"

#include "forms/controls.h"
#include "forms/growinglayout.h"
#include "invoicing/invoicegrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

const QColor kOrange(250, 181, 120);
const int kRowHeight = 22;

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &place, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

TEdit *makeEdit(QWidget *parent, const QString &name, int maxLength, const QRect &place)
{
    auto *edit = maxLength > 0 ? new TEdit(parent, name, maxLength) : new TEdit(parent, name);
    edit->setGeometry(place);
    return edit;
}

TEdit *makeReadOnly(QWidget *parent, const QString &name, const QRect &place)
{
    TEdit *edit = makeEdit(parent, name, 0, place);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QGroupBox *makeGroup(QWidget *parent, const QString &name, const QRect &place)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(name);
    group->setGeometry(place);
    group->setAutoFillBackground(true);
    QPalette colours = group->palette();
    colours.setColor(QPalette::Window, kOrange);
    group->setPalette(colours);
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
    auto *box = new TListOnlyComboBox(parent, name, {});
    box->setProperty("tag", tag);
    box->setEditable(true);
    box->setLineEdit(new TEdit(box, name + QStringLiteral("Edit")));
    box->lineEdit()->setReadOnly(true);
    box->view()->setMinimumWidth(330); // whole names in the drop-down list
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setGeometry(place);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &place)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void TForm9::createHeaderControls()
{
    auto row = [](int x, int y, int width) { return QRect(x, y, width, kRowHeight); };
    LabelNF = makeLabel(this, QStringLiteral("LabelNF"), row(6, 6, 100));
    EditNF = makeEdit(this, QStringLiteral("EditNF"), 8, row(108, 6, 80));
    LabelFecha = makeLabel(this, QStringLiteral("LabelFecha"), row(198, 6, 46));
    EditFecha = makeEdit(this, QStringLiteral("EditFecha"), 10, row(246, 6, 86));
    LabelEnviar = makeLabel(this, QStringLiteral("LabelEnviar"), row(342, 6, 72));
    EditEnviar = makeEdit(this, QStringLiteral("EditEnviar"), 12, row(416, 6, 104));
    LabelVend = makeLabel(this, QStringLiteral("LabelVend"), row(524, 6, 80), Qt::AlignRight);
    EditV = makeEdit(this, QStringLiteral("EditV"), 5, row(608, 6, 64));
    LabelPago = makeLabel(this, QStringLiteral("LabelPago"), row(6, 32, 100));
    ComboboxP = new TListOnlyComboBox(this, QStringLiteral("ComboboxP"), {});
    ComboboxP->setGeometry(row(108, 32, 110));

    EditNF->OnKeyPress = [this](QChar &key) { EditNFKEYPRESS(key); };
    EditNF->OnExit = [this] { EditNFEXIT(); };
    EditFecha->OnExit = [this] { EditFechaEXIT(); };
}

void TForm9::createClientBoxes()
{
    Groupbox1 = makeGroup(this, QStringLiteral("Groupbox1"), QRect(4, 58, 333, 98));
    ComboboxCN1 = makeCodeBox(Groupbox1, QStringLiteral("ComboboxCN1"), 0, QRect(8, 18, 118, kRowHeight));
    ComboboxCC1 = makeNameBox(Groupbox1, QStringLiteral("ComboboxCC1"), 1, QRect(130, 18, 195, kRowHeight));
    EditDir11 = makeEdit(Groupbox1, QStringLiteral("EditDir11"), 60, QRect(8, 44, 317, kRowHeight));
    EditDir12 = makeEdit(Groupbox1, QStringLiteral("EditDir12"), 60, QRect(8, 70, 317, kRowHeight));

    Groupbox2 = makeGroup(this, QStringLiteral("Groupbox2"), QRect(342, 58, 333, 98));
    ComboboxCN2 = makeCodeBox(Groupbox2, QStringLiteral("ComboboxCN2"), 2, QRect(8, 18, 118, kRowHeight));
    ComboboxCC2 = makeNameBox(Groupbox2, QStringLiteral("ComboboxCC2"), 3, QRect(130, 18, 195, kRowHeight));
    EditDir21 = makeEdit(Groupbox2, QStringLiteral("EditDir21"), 60, QRect(8, 44, 317, kRowHeight));
    EditDir22 = makeEdit(Groupbox2, QStringLiteral("EditDir22"), 60, QRect(8, 70, 317, kRowHeight));

    for (QComboBox *box : { ComboboxCN1, ComboboxCN2 }) {
        connect(box, &QComboBox::currentTextChanged, this, [this, box] { ComboboxCN1CHANGE(box); });
        static_cast<TEdit *>(box->lineEdit())->OnExit = [this, box] { ComboboxCN1EXIT(box); };
    }
    // A name is only ever chosen, so its box changes when its selection does.
    for (QComboBox *box : { ComboboxCC1, ComboboxCC2 })
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { ComboboxCN1CHANGE(box); });
    static_cast<TEdit *>(ComboboxCC2->lineEdit())->OnExit = [this] { EditDir21ENTER(); };
    EditDir21->OnEnter = [this] { EditDir21ENTER(); };
    EditDir22->OnEnter = [this] { EditDir21ENTER(); };
}

void TForm9::createGridBar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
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

    OnClick(ButtonVer, [this] { ButtonVerCLICK(); });
    OnClick(ButtonInv, [this] { ButtonInvCLICK(); });
    OnClick(ButtonIns, [this] { ButtonInsCLICK(); });
    OnClick(ButtonEli, [this] { ButtonEliCLICK(); });
    OnClick(BitbtnAyuda, [this] { BitbtnAyudaCLICK(); });
}

void TForm9::createGrid()
{
    destroyGrid(); // a showing that ended without closing left its grid
    StringGrid1 = new InvoiceGrid(this);
    StringGrid1->setGeometry(4, 194, 671, 140);
    StringGrid1->setLayoutWidth(671);
    connect(StringGrid1, &InvoiceGrid::rowRecalcWanted, this, [this](int line) { RecalcRow(line); });
    connect(StringGrid1, &InvoiceGrid::lastLineRemoval, this, [this] { RecalcSubTotal(); });
    StringGrid1->show();
    m_growing->place(StringGrid1, GrowingLayout::Grow, GrowingLayout::Grow);
    m_growing->apply(); // the window may have kept a grown size from its last showing
}

void TForm9::createAmountControls()
{
    Groupbox3 = makeGroup(this, QStringLiteral("Groupbox3"), QRect(4, 338, 250, 104));
    Groupbox3->setAutoFillBackground(false);
    EditC1 = makeEdit(Groupbox3, QStringLiteral("EditC1"), 30, QRect(8, 18, 234, kRowHeight));
    EditC2 = makeEdit(Groupbox3, QStringLiteral("EditC2"), 30, QRect(8, 44, 234, kRowHeight));
    EditC3 = makeEdit(Groupbox3, QStringLiteral("EditC3"), 30, QRect(8, 70, 234, kRowHeight));

    // The middle column: sub-total, other charges, discount and tax.
    const int labelX = 258, boxX = 338;
    const Qt::Alignment right = Qt::AlignRight;
    auto at = [](int x, int y, int width) { return QRect(x, y, width, kRowHeight); };
    LabelSubTotal = makeLabel(this, QStringLiteral("LabelSubTotal"), at(labelX, 340, 78), right);
    EditSub = makeReadOnly(this, QStringLiteral("EditSub"), at(boxX, 340, 130));
    LabelOtros = makeLabel(this, QStringLiteral("LabelOtros"), at(labelX, 366, 78), right);
    EditOtros = makeEdit(this, QStringLiteral("EditOtros"), 9, at(boxX, 366, 130));
    LabelDesc = makeLabel(this, QStringLiteral("LabelDesc"), at(labelX, 392, 78), right);
    EditDes1 = makeEdit(this, QStringLiteral("EditDes1"), 5, at(boxX, 392, 44));
    Label1 = makeLabel(this, QStringLiteral("Label1"), at(boxX + 46, 392, 12));
    Label1->setText(QStringLiteral("%"));
    EditDes2 = makeReadOnly(this, QStringLiteral("EditDes2"), at(boxX + 60, 392, 70));
    LabelImp = makeLabel(this, QStringLiteral("LabelImp"), at(labelX, 418, 78), right);
    EditImp1 = makeEdit(this, QStringLiteral("EditImp1"), 5, at(boxX, 418, 44));
    Label2 = makeLabel(this, QStringLiteral("Label2"), at(boxX + 46, 418, 12));
    Label2->setText(QStringLiteral("%"));
    EditImp2 = makeReadOnly(this, QStringLiteral("EditImp2"), at(boxX + 60, 418, 70));

    // The right column: total, paid, balance and due date.
    Groupbox4 = makeGroup(this, QStringLiteral("Groupbox4"), QRect(474, 336, 201, 46));
    Statictext1 = new QLabel(Groupbox4);
    Statictext1->setObjectName(QStringLiteral("Statictext1"));
    Statictext1->setProperty("tag", 17); // the longest total text a save allows
    Statictext1->setGeometry(6, 20, 189, 20);
    Statictext1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont totalFont(QStringLiteral("Helvetica"));
    totalFont.setBold(true);
    totalFont.setPixelSize(19);
    Statictext1->setFont(totalFont);
    Statictext1->setAutoFillBackground(true);
    QPalette colours = Statictext1->palette();
    colours.setColor(QPalette::Window, kOrange);
    colours.setColor(QPalette::WindowText, Qt::red);
    Statictext1->setPalette(colours);

    const int rightLabelX = 474, rightBoxX = 546;
    LabelPagado = makeLabel(this, QStringLiteral("LabelPagado"), at(rightLabelX, 388, 70), right);
    EditPagado = makeEdit(this, QStringLiteral("EditPagado"), 17, at(rightBoxX, 388, 129));
    LabelSaldo = makeLabel(this, QStringLiteral("LabelSaldo"), at(rightLabelX, 414, 70), right);
    EditSaldo = makeReadOnly(this, QStringLiteral("EditSaldo"), at(rightBoxX, 414, 129));
    LabelVence = makeLabel(this, QStringLiteral("LabelVence"), at(rightLabelX, 440, 70), right);
    EditVence = makeEdit(this, QStringLiteral("EditVence"), 10, at(rightBoxX, 440, 129));
    EditVence->OnExit = [this] { EditVenceEXIT(); };
}

void TForm9::createButtons()
{
    ButtonCerrar = makeButton(this, QStringLiteral("ButtonCerrar"), QRect(4, 448, 80, 26));
    ButtonGuardar = makeButton(this, QStringLiteral("ButtonGuardar"), QRect(88, 448, 80, 26));
    ButtonGI = makeButton(this, QStringLiteral("ButtonGI"), QRect(172, 448, 130, 26));
    OnClick(ButtonCerrar, nullptr, mrCancel);
    OnClick(
        ButtonGuardar, [this] { ButtonGuardarCLICK(); }, mrOk);
    OnClick(
        ButtonGI, [this] { ButtonGICLICK(); }, mrOk);
}

void TForm9::arrangeTabOrder()
{
    const QList<QWidget *> order = { EditNF, EditFecha, EditEnviar, EditV, ComboboxP, ComboboxCN1, ComboboxCC1,
        EditDir11, EditDir12, ComboboxCN2, ComboboxCC2, EditDir21, EditDir22, ButtonVer, ButtonInv, ButtonIns,
        ButtonEli, BitbtnAyuda, EditC1, EditC2, EditC3, EditOtros, EditDes1, EditImp1, EditPagado, EditVence,
        ButtonCerrar, ButtonGuardar, ButtonGI };
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm9::placeGrowingControls()
{
    using Stretch = GrowingLayout::Stretch;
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
    place({ ComboboxCC1, EditDir11, EditDir12, ComboboxCC2, EditDir21, EditDir22 }, GrowingLayout::Grow,
        GrowingLayout::Keep);
    place({ Panel1 }, GrowingLayout::Grow, GrowingLayout::Keep);
    place({ BitbtnAyuda }, GrowingLayout::Move, GrowingLayout::Keep);
    // The grid (placed when it is made, at every showing) takes the room down; under it the comments and the
    // buttons stay left, the amounts stay at the right edge, under the grid's amount column.
    place({ Groupbox3, ButtonCerrar, ButtonGuardar, ButtonGI }, GrowingLayout::Keep, GrowingLayout::Move);
    place({ LabelSubTotal, EditSub, LabelOtros, EditOtros, LabelDesc, EditDes1, Label1, EditDes2, LabelImp, EditImp1,
              Label2, EditImp2, Groupbox4, LabelPagado, EditPagado, LabelSaldo, EditSaldo, LabelVence, EditVence },
        GrowingLayout::Move, GrowingLayout::Move);
}
