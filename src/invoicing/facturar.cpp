#include "invoicing/facturar.h"

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/opentable.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "core/invoicing/buyernames.h"
#include "invoicing/factura.h"
#include "core/invoicing/invoicesave.h"
#include "resources/zeltravstrconst.h"
#include "core/store/txtdb.h"

#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>

TForm8 *Form8 = nullptr;

namespace {

const QColor kGreen(0, 128, 0); // colour value 32768
const QSize kListSize(679, 479);
const QSize kButtonSize(75, 48);
const char *const kInvoicesFile = "factura.txt";
const char *const kClientsFile = "clientes.txt";

} // namespace

TForm8::TForm8(QWidget *parent)
    : Form(QStringLiteral("Form8"), parent)
    , m_buyerNames(std::make_shared<BuyerNames>())
{
    SetCaption(QStringLiteral("Facturas"));
    setFixedSize(kListSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    Form8CREATE();
}

TForm8::~TForm8() = default;

void TForm8::createControls()
{
    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette colours = Shape1->palette();
    colours.setColor(QPalette::Window, kGreen);
    Shape1->setPalette(colours);
    Shape1->setGeometry(rect());

    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, kListSize.width(), 344);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page1->setAutoFillBackground(true);
    Notebook1->addTab(Page1, QStringLiteral("Facturas"));

    std::weak_ptr<BuyerNames> names = m_buyerNames;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<RecordListColumn> columns = {
        { QStringLiteral("Número"), 85, "NRO_FACT", nullptr, left },
        { QStringLiteral("Fecha"), 80, "FECHA_FACT", nullptr, left },
        { QStringLiteral("Vendido a:"), 260, "COMPRADOR",
            [names](const TTXTDB &table) {
                const std::shared_ptr<BuyerNames> buyers = names.lock();
                return buyers ? buyers->nameOf(table.GetField("COMPRADOR")) : std::string("---");
            },
            left },
        { QStringLiteral("Vendedor"), 60, "VENDEDOR", nullptr, left },
        { QStringLiteral("Términos"), 55, "TIPO_PAGO", nullptr, left },
        { QStringLiteral("Total"), 50, "TOTAL", nullptr, Qt::AlignRight | Qt::AlignVCenter },
    };
    Listview1 = new RecordListView(Page1, QStringLiteral("Listview1"), std::move(columns));
    Listview1->setGeometry(0, 0, kListSize.width() - 6, 211);
    Listview1->header()->setStretchLastSection(true); // the total gets the width the other columns leave

    // The four buttons in one row under the list; Cerrar centred under the notebook.
    const int top = 225, gap = 30;
    const int first = (kListSize.width() - 4 * kButtonSize.width() - 3 * gap) / 2;
    auto makeButton = [&](const QString &name, const QString &caption, int index) {
        auto *button = new TBitBtn(Page1, name, caption);
        button->setGeometry(QRect(QPoint(first + index * (kButtonSize.width() + gap), top), kButtonSize));
        return button;
    };
    BitbtnNuevo = makeButton(QStringLiteral("BitbtnNuevo"), QStringLiteral("Nuevo"), 0);
    BitbtnModificar = makeButton(QStringLiteral("BitbtnModificar"), QStringLiteral("Modificar"), 1);
    BitbtnEliminar = makeButton(QStringLiteral("BitbtnEliminar"), QStringLiteral("Eliminar"), 2);
    BitbtnAyuda = makeButton(QStringLiteral("BitbtnAyuda"), QStringLiteral("Ayuda"), 3);
    BitbtnAyuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitbtnAyuda->setIconSize(QSize(16, 16));
    Bitbtn1 = new TBitBtn(this, QStringLiteral("Bitbtn1"), rsacerrar);
    Bitbtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Bitbtn1->setIconSize(QSize(16, 16));
    Bitbtn1->setGeometry(QRect(QPoint((kListSize.width() - kButtonSize.width()) / 2, 380), QSize(75, 49)));

    OnClick(BitbtnNuevo, [this] { BitbtnNuevoCLICK(); });
    OnClick(BitbtnModificar, [this] { BitbtnModificarCLICK(); });
    OnClick(BitbtnEliminar, [this] { BitbtnEliminarCLICK(); });
    OnClick(BitbtnAyuda, [this] { BitbtnAyudaCLICK(); });
    OnClick(Bitbtn1, [this] { Close(); });
}

void TForm8::Form8CREATE()
{
    Shape1->lower();
    const std::pair<TBitBtn *, const char *> pictures[]
        = { { BitbtnNuevo, "factn" }, { BitbtnModificar, "factm" }, { BitbtnEliminar, "facte" } };
    for (const auto &[button, name] : pictures)
        button->SetPicture(LoadPixmapResource(QLatin1String(name)));
    BitbtnNuevo->SetCaption(rsanuevo);
    BitbtnModificar->SetCaption(rsamodificar);
    BitbtnEliminar->SetCaption(rsaeliminar);
    Bitbtn1->SetCaption(rsacerrar);
    BitbtnAyuda->SetCaption(rsaayuda);
}

void TForm8::FormShow()
{
    FillInvoiceList();
}

void TForm8::FillInvoiceList()
{
    // The rows go first, so a file that cannot be read leaves an empty list, not one of stale names.
    Listview1->recordModel()->clear();
    TTXTDB clients(kClientsFile);
    OpenTable(clients);
    m_buyerNames->load(clients);
    Listview1->fill(kInvoicesFile);
}

void TForm8::BitbtnNuevoCLICK()
{
    if (Form9->CreateNew())
        FillInvoiceList();
}

void TForm8::BitbtnModificarCLICK()
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0) {
        ShowInfo(rsnoselected);
        return;
    }
    if (Form9->EditStored(record))
        FillInvoiceList();
}

void TForm8::BitbtnEliminarCLICK()
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0) {
        ShowInfo(rsnoselected);
        return;
    }
    const QString number = Listview1->recordModel()->cellText(RecordListModel::rowOfRecord(record), 0);
    if (!AskConfirm(rsdeletereg + QStringLiteral("\nFactura ") + number, ConfirmDefault::No))
        return;
    // The invoice record and the first run of its lines go together, or neither does; the stock the invoice
    // took out stays out.
    if (!DeleteInvoice("", record)) {
        ShowError(rsnodeleted);
        return;
    }
    FillInvoiceList();
}

void TForm8::BitbtnAyudaCLICK()
{
    ShowHelp(QStringLiteral("#4._Opciones_basicas"));
}
