#include "clients/clientes.h"

#include "clients/adicionar.h"
#include "core/invoicing/partyreferences.h"
#include "core/datastore/clientstore.h"
#include "core/datastore/liststore.h"
#include "core/datastore/store.h"
#include "core/records/client.h"
#include "core/records/fields.h"
#include "core/reports/tableexport.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/damagereport.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <memory>

TForm4 *Form4 = nullptr;

namespace {

const QColor kTeal(0, 128, 128); // colour value 8421376
const QSize kClientSize(679, 479);
const QSize kButtonSize(99, 65);
} // namespace

TForm4::TForm4(Store &store, QWidget *parent)
    : RecordListWindow(QStringLiteral("Form4"), QStringLiteral("Clientes/Proveedores"), kClientSize, parent)
    , m_store(store)
{
    createControls();
    Form4CREATE();
}

void TForm4::createControls()
{
    Shape1 = addBackground(kTeal);

    const Qt::Alignment text = Qt::AlignLeft | Qt::AlignVCenter;
    Listview1 = addList(this,
        { { QStringLiteral("Código"), 80, ClientField::Code, {}, text },
            { QStringLiteral("Nombre"), 206, ClientField::Name, {}, text },
            { QStringLiteral("Contacto"), 206, ClientField::Contact, {}, text },
            { QStringLiteral("Teléfono"), 85, ClientField::Phone, {}, text },
            { QStringLiteral("Categoría"), 50, ClientField::Category, {}, text } },
        QRect(0, 0, kClientSize.width(), 200));
    Listview1->setGrowingColumn(1); // the names

    // Three action buttons in a row under the list; help and close under the left and right ones.
    const int left = 110, centre = 290, right = 470, firstRow = 255, secondRow = 355;
    auto place = [](int x, int y) { return QRect(QPoint(x, y), kButtonSize); };
    BitbtnCrear = addButton(this, QStringLiteral("BitbtnCrear"), QStringLiteral("Nuevo"), place(left, firstRow),
        [this] { BitbtnCrearCLICK(); });
    BitbtnMod = addButton(this, QStringLiteral("BitbtnMod"), QStringLiteral("Modificar"), place(centre, firstRow),
        [this] { BitbtnModCLICK(); });
    BitbtnEli = addButton(this, QStringLiteral("BitbtnEli"), QStringLiteral("Eliminar"), place(right, firstRow),
        [this] { BitbtnEliCLICK(); });
    Bitbtn4 = addButton(
        this, QStringLiteral("Bitbtn4"), QStringLiteral("Ayuda"), place(left, secondRow), [this] { Bitbtn4CLICK(); });
    BitbtnCerrar
        = addButton(this, QStringLiteral("BitbtnCerrar"), rsacerrar, place(right, secondRow), [this] { Close(); });
    // The export in the free middle of the second row.
    addExportButton(this, place(centre, secondRow), QStringLiteral("clientes.csv"), m_store, ExportClients);
    // The search box in the room between the list and the buttons, as wide as the button rows.
    EditBuscar = addSearchBox(this, QRect(left, 214, right + kButtonSize.width() - left, 24));
    const int iconSide = 24;
    Bitbtn4->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    Bitbtn4->setIconSize(QSize(iconSide, iconSide));
    BitbtnCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitbtnCerrar->setIconSize(QSize(iconSide, iconSide));

    growth().place(Shape1, GrowingLayout::Grow, GrowingLayout::Grow);
    growth().place(Listview1, GrowingLayout::Grow, GrowingLayout::Grow);
    for (QWidget *below : std::initializer_list<QWidget *> {
             EditBuscar, BitbtnCrear, BitbtnMod, BitbtnEli, Bitbtn4, BitbtnExportar, BitbtnCerrar })
        growth().place(below, GrowingLayout::MoveHalf, GrowingLayout::Move);
}

void TForm4::Form4CREATE()
{
    Shape1->lower();
    const std::pair<TBitBtn *, const char *> pictures[]
        = { { BitbtnCrear, "clientec" }, { BitbtnMod, "clientem" }, { BitbtnEli, "clientee" } };
    for (const auto &[button, name] : pictures)
        button->SetPicture(LoadPixmapResource(QLatin1String(name)));
    BitbtnCrear->SetCaption(rsanuevo);
    BitbtnMod->SetCaption(rsamodificar);
    BitbtnEli->SetCaption(rsaeliminar);
    Bitbtn4->SetCaption(rsaayuda);
}

void TForm4::FormShow()
{
    move(screen()->availableGeometry().center() - rect().center());
    FillList();
    BitbtnCrear->setFocus();
}

// The client editor shows whole records: the list looks at all of each record for damage.
std::unique_ptr<ListRows> TForm4::readRows()
{
    return m_store.lists().clients();
}

void TForm4::BitbtnCrearCLICK()
{
    Form5->CreateNew(this); // the list hides meanwhile and refills when it shows again
}

void TForm4::BitbtnModCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record != 0)
        Form5->EditStored(ToL1(shownText(record, 0)), this);
}

void TForm4::BitbtnEliCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    // The question names the party as the list shows it, and how many invoices and products still name it.
    const QString code = shownText(record, 0);
    QString question = rsdeletereg + QStringLiteral("\n") + code + QStringLiteral(" - ") + shownText(record, 1);
    ClientStore &clients = m_store.clients();
    const std::string references = PartyReferencesText(clients.references(ToL1(code)));
    if (!references.empty())
        question += QStringLiteral("\n") + L1(references);
    if (!AskConfirm(question, ConfirmDefault::No))
        return;
    if (!ReportDamage(clients.check()))
        return; // a file whose header is damaged is never written
    if (clients.remove(ToL1(code)))
        FillList();
    else
        ShowError(rsnodeleted);
}

void TForm4::Bitbtn4CLICK()
{
    ShowHelp(m_store, QStringLiteral("#4._Opciones_basicas"));
}
