// The product editor's controls on its two pages and its buttons: places, sizes, colours and the
// handlers they are bound to.
#include "inventory/productos.h"

#include "forms/amountedit.h"
#include "forms/controls.h"
#include "forms/widgets.h"
#include "inventory/locationpicture.h"
#include "resources/zeltravstrconst.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

namespace {

const QColor kSilver(192, 192, 192); // colour value 12632256

// A panel's caption names the boxes under it, so it stays readable when the panel is disabled.
void keepReadable(QLabel *caption)
{
    // The palette is a copy, so the change counts only once it is set back. EnableProductFields
    // disables Panel1 and Panel2 in View mode and their captions go with them; the other labels of
    // the page stay enabled.
    QPalette colours = caption->palette();
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(64, 64, 64));
    caption->setPalette(colours);
}

// A label at least as large as its text.
QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    // The fit is done once, for the caption given here; text set later does not pass through it.
    QLabel *text = NewLabel(parent, name, caption, place);
    FitLabelToText(text);
    return text;
}

} // namespace

// Runs in the constructor once Notebook1 exists and before Form7CREATE, which already sets the
// texts of the toggle buttons made here. The change handlers are bound at the end because
// EditCostoCHANGE reaches across five boxes, and all of them must exist by then.
void TForm7::createGeneralPage()
{
    Page1 = new QWidget();
    Page1->setObjectName(QStringLiteral("Page1"));
    Notebook1->addTab(Page1, QStringLiteral("Descripción general"));

    Label1 = label(Page1, QStringLiteral("Label1"), QStringLiteral("Código:"), QRect(8, 10, 90, 22));
    EditCodigo = NewEdit(Page1, QStringLiteral("EditCodigo"), 14, QRect(100, 10, 140, 24));
    EditCodigo->UpperCase = true;
    EditCodigo->OnKeyPress = [this](QChar &key) { EditCodigoKEYPRESS(key); };
    EditCodigo->OnExit = [this] { EditCodigoEXIT(); };
    Label2 = label(Page1, QStringLiteral("Label2"), QStringLiteral("Descripción:"), QRect(8, 40, 90, 22));
    EditDesc = NewEdit(Page1, QStringLiteral("EditDesc"), 60, QRect(100, 40, 436, 24));

    Label3 = label(Page1, QStringLiteral("Label3"), QStringLiteral("Costo:"), QRect(8, 72, 60, 20));
    EditCosto = NewEdit(Page1, QStringLiteral("EditCosto"), 17, QRect(8, 94, 130, 24));
    QFont sign(QStringLiteral("Helvetica"));
    sign.setPixelSize(14);
    sign.setBold(true);
    // Only WindowText is set, for the disabled state too; the other colours still come from the
    // parent.
    QPalette red;
    red.setColor(QPalette::WindowText, Qt::red);
    Statictext1 = new QLabel(QStringLiteral("X"), Page1);
    Statictext1->setObjectName(QStringLiteral("Statictext1"));
    Statictext1->setFont(sign);
    Statictext1->setPalette(red);
    Statictext1->setAlignment(Qt::AlignCenter);
    Statictext1->setGeometry(140, 94, 20, 24);
    Label4 = label(Page1, QStringLiteral("Label4"), QStringLiteral("Utilidades"), QRect(162, 72, 70, 20));
    EditUtil1 = NewEdit(Page1, QStringLiteral("EditUtil1"), 6, QRect(162, 94, 62, 24));
    EditUtil2 = NewEdit(Page1, QStringLiteral("EditUtil2"), 6, QRect(162, 124, 62, 24));
    Statictext2 = new QLabel(QStringLiteral("%    ="), Page1);
    Statictext2->setObjectName(QStringLiteral("Statictext2"));
    Statictext2->setFont(sign);
    Statictext2->setPalette(red);
    // One sign serves both mark-up rows: it runs from 94 to 94 + 54 = 148, the bottom of EditUtil2
    // (124 + 24), and a label centres its text vertically by default.
    Statictext2->setGeometry(228, 94, 56, 54);
    Label5 = label(Page1, QStringLiteral("Label5"), QStringLiteral("Precio 1:"), QRect(288, 98, 70, 20));
    EditPrecio1 = NewEdit(Page1, QStringLiteral("EditPrecio1"), 17, QRect(370, 94, 166, 24));
    Label7 = label(Page1, QStringLiteral("Label7"), QStringLiteral("Precio 2:"), QRect(288, 128, 70, 20));
    EditPrecio2 = NewEdit(Page1, QStringLiteral("EditPrecio2"), 17, QRect(370, 124, 166, 24));

    Label6 = label(Page1, QStringLiteral("Label6"), QStringLiteral("Código del fabricante:"), QRect(8, 160, 150, 22));
    EditCod_Fab = NewEdit(Page1, QStringLiteral("EditCod_Fab"), 24, QRect(162, 160, 200, 24));

    Radiogroup1
        = NewGroup(Page1, QStringLiteral("Radiogroup1"), QStringLiteral("Tipo de Producto:"), QRect(370, 152, 166, 48));
    Radiogroup1Items = new QButtonGroup(Radiogroup1);
    Radiogroup1Fisico = new QRadioButton(rsfisico, Radiogroup1);
    Radiogroup1Fisico->setGeometry(10, 22, 70, 20);
    Radiogroup1Servicio = new QRadioButton(rsservicio, Radiogroup1);
    Radiogroup1Servicio->setGeometry(84, 22, 78, 20);
    // The ids are the product's type: openProduct compares it with 0 and 1, and shownProduct saves
    // checkedId(). Swapping them would turn stored goods into services.
    Radiogroup1Items->addButton(Radiogroup1Fisico, 0);
    Radiogroup1Items->addButton(Radiogroup1Servicio, 1);

    Panel2 = NewPanel(Page1, QStringLiteral("Panel2"), kSilver, QRect(8, 192, 354, 88));
    // One label holds both headings, and the run of spaces brings the second towards Edit11 at x
    // 156. Changing the words or the font shifts it.
    keepReadable(label(Panel2, QStringLiteral("Panel2Caption"), QStringLiteral("Cant. Disponible:      Cant. mínima:"),
        QRect(8, 4, 300, 18)));
    Edit10 = NewEdit(Panel2, QStringLiteral("Edit10"), 17, QRect(8, 26, 140, 24));
    Edit11 = NewEdit(Panel2, QStringLiteral("Edit11"), 17, QRect(156, 26, 140, 24));
    // The caption is only a start value; Form7CREATE replaces it. The checked state is what
    // counts: it is saved as sellWithoutStock.
    Togglebox2 = NewButton(Panel2, QStringLiteral("Togglebox2"), QStringLiteral("Togglebox2"), QRect(8, 56, 200, 26));
    Togglebox2->setCheckable(true);

    Panel1 = NewPanel(Page1, QStringLiteral("Panel1"), kSilver, QRect(370, 204, 166, 76));
    keepReadable(
        label(Panel1, QStringLiteral("Panel1Caption"), QStringLiteral("Fecha de expiración:"), QRect(6, 2, 150, 18)));
    EditFE = NewEdit(Panel1, QStringLiteral("EditFE"), 10, QRect(6, 22, 90, 24));
    // The result is dropped here. applyBoxRules runs the same check again at a save and stops the
    // save when it returns false.
    EditFE->OnExit = [this] { EditFEEXIT(); };
    Togglebox1 = NewButton(Panel1, QStringLiteral("Togglebox1"), QStringLiteral("Togglebox1"), QRect(6, 48, 154, 24));
    Togglebox1->setCheckable(true);

    // Every change of an amount box is checked; cost and mark-ups also set the prices.
    for (TEdit *box : { EditCosto, EditUtil1, EditUtil2, EditPrecio1, EditPrecio2, Edit10, Edit11 })
        MakeAmountBox(box);
    // textChanged also fires when the program sets the text, so loading a product computes prices
    // too, and openProduct must fill the prices after cost and mark-ups. A new cost recomputes
    // both prices, a new mark-up only its own; no price feeds back, so the chain ends there.
    connect(EditCosto, &QLineEdit::textChanged, this, [this] { EditCostoCHANGE(); });
    connect(EditUtil1, &QLineEdit::textChanged, this, [this] { EditUtil1CHANGE(); });
    connect(EditUtil2, &QLineEdit::textChanged, this, [this] { EditUtil2CHANGE(); });
    // Nothing is computed from these four, so a price typed by hand stays until the cost or its
    // own mark-up changes. The lambda copies the pointer, which gives each connection its own box.
    for (TEdit *box : { EditPrecio1, EditPrecio2, Edit10, Edit11 })
        connect(box, &QLineEdit::textChanged, this, [box] { CheckAmountEdit(box); });
}

// Must run before Form7CREATE, which fills the lists and loads the location picture into controls
// made here. Being called second makes this the second tab; showPageOf looks pages up by the box
// they contain, not by number.
void TForm7::createDetailsPage()
{
    Page2 = new QWidget();
    Page2->setObjectName(QStringLiteral("Page2"));
    Notebook1->addTab(Page2, QStringLiteral("Otros detalles"));

    Groupbox1
        = NewGroup(Page2, QStringLiteral("Groupbox1"), QStringLiteral("Imagen del Producto:"), QRect(4, 2, 334, 144));
    Listbox1 = new QListWidget(Groupbox1);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setGeometry(8, 24, 136, 112);
    Panel3 = NewPanel(Groupbox1, QStringLiteral("Panel3"), Qt::white, QRect(150, 24, 176, 112));
    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 172, 108);
    Image1->setAlignment(Qt::AlignCenter); // the picture at its own size, centred
    // Fires for the user's choice and for setCurrentRow alike, so opening a product also shows its
    // picture. Row 0 is no picture and hides Image1; row 1 loads the first file.
    connect(Listbox1, &QListWidget::currentRowChanged, this, [this] { ShowProductImage(); });

    Groupbox4 = NewGroup(Page2, QStringLiteral("Groupbox4"), QStringLiteral("Ubicación:"), QRect(342, 2, 200, 144));
    Panel4 = NewPanel(Groupbox4, QStringLiteral("Panel4"), Qt::white, QRect(12, 22, 177, 89));
    Image2 = new LocationPicture(Panel4, QStringLiteral("Image2"));
    // Marks are drawn at their own pixels while the picture stretches to this size. At double the
    // width, a mark at x 50 would stay at 50 though the spot it marked had moved to 100.
    Image2->setGeometry(2, 2, 173, 85);
    // Image2MOUSEDOWN does not check the mode. In View it is the disabled Groupbox4 that keeps
    // presses from reaching the picture and changing the marks.
    Image2->OnMouseDown = [this](Qt::MouseButton button, int x, int y) { Image2MOUSEDOWN(button, x, y); };
    EditUbi = NewEdit(Groupbox4, QStringLiteral("EditUbi"), 20, QRect(12, 114, 177, 24));

    Groupbox3 = NewGroup(Page2, QStringLiteral("Groupbox3"), QStringLiteral("Categoría:"), QRect(4, 148, 160, 132));
    Combobox1 = NewTypedComboBox(Groupbox3, QStringLiteral("Combobox1"), 14, QRect(8, 26, 144, 26));
    Button1 = NewButton(Groupbox3, QStringLiteral("Button1"), QStringLiteral("Añadir"), QRect(8, 60, 70, 28));
    Button2 = NewButton(Groupbox3, QStringLiteral("Button2"), QStringLiteral("Eliminar"), QRect(82, 60, 70, 28));
    // Both buttons change the stored categories at once, not with the product, so closing without
    // a save does not undo them.
    OnClick(Button1, [this] { Button1CLICK(); });
    OnClick(Button2, [this] { Button2CLICK(); });

    Groupbox5 = NewGroup(Page2, QStringLiteral("Groupbox5"), QStringLiteral("Proveedores:"), QRect(168, 148, 180, 132));
    Combobox2 = NewTypedComboBox(Groupbox5, QStringLiteral("Combobox2"), 14, QRect(8, 20, 164, 24));
    LabelNP1 = label(Groupbox5, QStringLiteral("LabelNP1"), QString(), QRect(8, 44, 164, 14));
    Combobox3 = NewTypedComboBox(Groupbox5, QStringLiteral("Combobox3"), 14, QRect(8, 58, 164, 24));
    LabelNP2 = label(Groupbox5, QStringLiteral("LabelNP2"), QString(), QRect(8, 82, 164, 14));
    Combobox4 = NewTypedComboBox(Groupbox5, QStringLiteral("Combobox4"), 14, QRect(8, 96, 164, 24));
    LabelNP3 = label(Groupbox5, QStringLiteral("LabelNP3"), QString(), QRect(8, 120, 164, 14));
    int slot = 0;
    for (QComboBox *box : { Combobox2, Combobox3, Combobox4 }) {
        // Slots count from 1, as ShowProviderName expects: Combobox2 gets 1 and so writes to
        // LabelNP1. A box without the property would read as 0 and be ignored.
        box->setProperty("Tag", ++slot);
        // Covers typing, choosing and setEditText, but not a text that stays the same;
        // chooseProvider and clearProduct therefore also call ShowProviderName directly.
        connect(box, &QComboBox::editTextChanged, this, [this, box] { Combobox2CHANGE(box); });
    }
    for (QLabel *name : { LabelNP1, LabelNP2, LabelNP3 }) {
        QFont small = name->font();
        small.setPixelSize(10);
        name->setFont(small);
    }

    // These boxes have no handlers. Together with EditUbi they are loaded, cleared and saved
    // through the kCommentBoxes table, so a new comment box needs an entry there.
    Groupbox2 = NewGroup(Page2, QStringLiteral("Groupbox2"), QStringLiteral("Comentarios:"), QRect(352, 148, 190, 132));
    EditC1 = NewEdit(Groupbox2, QStringLiteral("EditC1"), 30, QRect(8, 24, 174, 24));
    EditC2 = NewEdit(Groupbox2, QStringLiteral("EditC2"), 30, QRect(8, 60, 174, 24));
    EditC3 = NewEdit(Groupbox2, QStringLiteral("EditC3"), 30, QRect(8, 96, 174, 24));
}

// The buttons belong to the window, not to a page, so they stay in view on both tabs. They start
// at 318, below the notebook's 312, and end at 378 of 383. Each is 96 wide with gaps of 13 (118 +
// 96 + 13 = 227), which leaves 118 at either side.
void TForm7::createButtons()
{
    const QSize size(96, 60);
    const int top = 318;
    auto makeButton = [&](const QString &name, const QString &caption, QStyle::StandardPixmap picture, int left) {
        return NewPictureButton(this, name, caption, picture, QRect(QPoint(left, top), size));
    };
    Bitbtn1 = makeButton(QStringLiteral("Bitbtn1"), QStringLiteral("&Aceptar"), QStyle::SP_DialogOkButton, 118);
    Bitbtn2 = makeButton(QStringLiteral("Bitbtn2"), QStringLiteral("&Cerrar"), QStyle::SP_DialogCloseButton, 227);
    Bitbtn3 = makeButton(QStringLiteral("Bitbtn3"), QStringLiteral("Ayuda"), QStyle::SP_DialogHelpButton, 336);
    OnClick(Bitbtn1, {}, mrOk); // the save applies the boxes' rules first (saveProduct)
    // Closes without the OK result, so CloseQuery asks first when something was changed. FormShow
    // puts the focus on this button, so Enter right after opening presses Cerrar, not Aceptar.
    OnClick(Bitbtn2, [this] { Close(); });
    OnClick(Bitbtn3, [this] { Bitbtn3CLICK(); });
}
