#include "inventory/inventario.h"

#include "core/datastore/liststore.h"
#include "core/datastore/productstore.h"
#include "core/datastore/store.h"
#include "core/inventory/productalerts.h"
#include "core/records/fields.h"
#include "core/records/product.h"
#include "core/reports/tableexport.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/damagereport.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "forms/text.h"
#include "forms/widgets.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"

#include <QStyle>
#include <QTabWidget>

#include <utility>

TForm6 *Form6 = nullptr;

namespace {

const QColor kBackground(160, 209, 242); // colour value 15913376
const QColor kShapeBrush(161, 210, 243); // colour value 15979169
const QSize kClientSize(639, 479);
const QSize kButtonSize(75, 52);

// The product type as the list shows it: 0 (also a text that is not a number) and 1 by name, any other
// value as an empty cell.
std::string productTypeText(const ListRows &rows, int32_t record)
{
    const int32_t type = rows.integer(record, ProductField::Type);
    return type >= 0 && type < ProductTypeNames.size() ? ToL1(ProductTypeNames[type]) : std::string();
}

// A product low on stock shows on amber, one past its expiry date on pink; the tooltip says why.
RecordListMark productMark(const ListRows &rows, int32_t record)
{
    const ProductAlert alert = static_cast<const ProductRows &>(rows).alertOf(record, Today());
    if (!alert)
        return {};
    return { alert.expired ? QColor(255, 205, 210) : QColor(255, 224, 160), L1(alert.text) };
}

} // namespace

std::vector<RecordListColumn> InventoryListColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    const SortKind text = SortKind::Text, number = SortKind::Number, date = SortKind::Date;
    // Wider than the first layout's columns where codes, prices and dates were cut; the sum still fits the list.
    std::vector<RecordListColumn> columns = {
        { QStringLiteral("Código"), 105, ProductField::Code, {}, left, text },
        { QStringLiteral("Descripción"), 185, ProductField::Description, {}, left, text },
        { QStringLiteral("Tipo Prod."), 70, ProductField::Type, productTypeText, left, text },
        { QStringLiteral("Almacen"), 55, ProductField::Stock, {}, right, number },
        { QStringLiteral("Precio 1"), 60, ProductField::Price1, {}, right, number },
        { QStringLiteral("Precio 2"), 60, ProductField::Price2, {}, right, number },
        { QStringLiteral("Ultima venta"), 80, ProductField::LastSale, {}, left, date },
    };
    return columns;
}

TForm6::TForm6(Store &store, QWidget *parent)
    : RecordListWindow(QStringLiteral("Form6"), QStringLiteral("Inventario"), kClientSize, parent)
    , m_store(store)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);
    createControls();
    Form6CREATE();
}

void TForm6::createControls()
{
    Shape1 = addBackground(kShapeBrush);

    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, kClientSize.width(), 336);
    Page1 = new QWidget();
    Page1->setObjectName(QStringLiteral("Page1"));
    Notebook1->addTab(Page1, QStringLiteral("Inventario"));

    Listview1 = addList(Page1, InventoryListColumns(), QRect(0, 0, kClientSize.width() - 6, 205));
    Listview1->setGrowingColumn(1); // the descriptions

    // Five buttons in one row under the list; Cerrar centred under the notebook.
    const int gap = 30, top = 225;
    const int rowWidth = 5 * kButtonSize.width() + 4 * gap;
    int left = (kClientSize.width() - rowWidth) / 2;
    auto makeButton = [&](const QString &name, const QString &caption, std::function<void()> onClick) {
        TBitBtn *button = addButton(Page1, name, caption, QRect(QPoint(left, top), kButtonSize), std::move(onClick));
        button->setFocusPolicy(Qt::StrongFocus);
        left += kButtonSize.width() + gap;
        return button;
    };
    BitbtnNuevo = makeButton(QStringLiteral("BitbtnNuevo"), QStringLiteral("Nuevo"), [this] { BitbtnNuevoCLICK(); });
    BitbtnModificar = makeButton(
        QStringLiteral("BitbtnModificar"), QStringLiteral("Modificar"), [this] { BitbtnModificarCLICK(); });
    BitbtnVer = makeButton(QStringLiteral("BitbtnVer"), rsaver, [this] { BitbtnVerCLICK(); });
    BitbtnEliminar
        = makeButton(QStringLiteral("BitbtnEliminar"), QStringLiteral("Eliminar"), [this] { BitbtnEliminarCLICK(); });
    BitbtnAyuda = makeButton(QStringLiteral("BitbtnAyuda"), QStringLiteral("Ayuda"), [this] { BitbtnAyudaCLICK(); });
    BitbtnAyuda->SetPicture(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(24, 24));

    Bitbtn1 = NewPictureButton(this, QStringLiteral("Bitbtn1"), rsacerrar, QStyle::SP_DialogCloseButton,
        QRect(QPoint((kClientSize.width() - 75) / 2, 370), QSize(75, 49)));

    OnClick(Bitbtn1, [this] { Close(); });
    // The export under the notebook, right of Cerrar, in the column of Ayuda.
    addExportButton(this, QRect(QPoint(BitbtnAyuda->x(), Bitbtn1->y()), Bitbtn1->size()),
        QStringLiteral("inventario.csv"), m_store, ExportProducts);
    BitbtnExportar->setFocusPolicy(Qt::StrongFocus);
    EditBuscar = addSearchBox(Notebook1);
    Listview1->recordModel()->setRowMarker(productMark);
    placeForGrowth();
    // A double click on a row picks it in pick mode (the button's road, so that nothing is picked twice).
    connect(Listview1, &QAbstractItemView::doubleClicked, this, [this] {
        if (isPicking())
            BitbtnVer->click();
    });
    KeyPreview = true;
}

void TForm6::placeForGrowth()
{
    for (QWidget *grows : std::initializer_list<QWidget *> { Shape1, Notebook1, Listview1 })
        growth().place(grows, GrowingLayout::Grow, GrowingLayout::Grow);
    for (QWidget *below : std::initializer_list<QWidget *> {
             BitbtnNuevo, BitbtnModificar, BitbtnVer, BitbtnEliminar, BitbtnAyuda, BitbtnExportar, Bitbtn1 })
        growth().place(below, GrowingLayout::MoveHalf, GrowingLayout::Move);
}

void TForm6::Form6CREATE()
{
    Shape1->lower();
    BitbtnNuevo->SetPicture(LoadPixmapResource(QStringLiteral("cajan")));
    BitbtnModificar->SetPicture(LoadPixmapResource(QStringLiteral("cajam")));
    BitbtnEliminar->SetPicture(LoadPixmapResource(QStringLiteral("cajae")));
    BitbtnNuevo->SetCaption(rsanuevo);
    BitbtnModificar->SetCaption(rsamodificar);
    BitbtnEliminar->SetCaption(rsaeliminar);
    BitbtnAyuda->SetCaption(rsaayuda);
}

void TForm6::FormShow()
{
    Tag = 0;
    BitbtnVer->SetPicture(LoadPixmapResource(isPicking() ? QStringLiteral("fact") : QStringLiteral("ojos")));
    BitbtnExportar->setVisible(!isPicking()); // picking a product for an invoice exports nothing
    FillList();
    // A focused list would mark its first row as if it were chosen. Picking for an invoice starts with a search:
    // the first key typed goes to the search box.
    if (isPicking()) {
        EditBuscar->setFocus();
        EditBuscar->selectAll();
    } else {
        BitbtnNuevo->setFocus();
    }
}

std::optional<std::string> TForm6::PickProduct()
{
    m_pickedCode.reset();
    m_picking = true;
    BitbtnVer->SetCaption(rsinsertar);
    ShowModal();
    m_picking = false;
    BitbtnVer->SetCaption(rsaver); // the caption always names what the button does
    return std::exchange(m_pickedCode, std::nullopt);
}

void TForm6::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter || (modifiers & ~Qt::KeypadModifier) || !isPicking() || focusWidget() != Listview1)
        return;
    key = 0;
    BitbtnVer->click();
}

std::unique_ptr<ListRows> TForm6::readRows()
{
    return m_store.lists().products(shownFields());
}

void TForm6::BitbtnNuevoCLICK()
{
    refillIf(Form7->CreateNew());
}

void TForm6::BitbtnModificarCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    refillIf(Form7->EditStored(ToL1(shownText(record, 0))));
}

void TForm6::BitbtnVerCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    Tag = record;
    if (!isPicking()) {
        Form7->ViewStored(ToL1(shownText(record, 0)));
        return;
    }
    m_pickedCode = ToL1(shownText(record, 0));
    Close(); // pick mode: PickProduct hands the code back
}

void TForm6::BitbtnEliminarCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    const QString code = shownText(record, 0);
    if (!AskConfirm(rsdeletereg + QStringLiteral("\nProducto ") + code, ConfirmDefault::No))
        return;
    // By its code: a product another window removed meanwhile is said, never another one deleted in its place.
    FileDamage damage;
    const ProductStore::Change change = m_store.products().removeProduct(ToL1(code), damage);
    ReportDamage(damage);
    if (change == ProductStore::Change::Done)
        FillList();
    else if (change == ProductStore::Change::KeyMissing)
        ShowError(rsnodeleted);
}

void TForm6::BitbtnAyudaCLICK()
{
    ShowHelp(m_store, QStringLiteral("#4._Opciones_basicas"));
}
