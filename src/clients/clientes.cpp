#include "clients/clientes.h"

#include "clients/adicionar.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/opentable.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "forms/text.h"
#include "core/invoicing/partyreferences.h"
#include "core/records/client.h"
#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/store/txtdb.h"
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
// A column of the list showing a field as stored.
RecordListColumn fieldColumn(const QString &title, int width, FieldRef field)
{
    RecordListColumn column;
    column.title = title;
    column.width = width;
    column.field = field.name;
    return column;
}

} // namespace

TForm4::TForm4(QWidget *parent)
    : Form(QStringLiteral("Form4"), parent)
{
    SetCaption(QStringLiteral("Clientes/Proveedores"));
    setFixedSize(kClientSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    Form4CREATE();
}

void TForm4::createControls()
{
    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette colours = Shape1->palette();
    colours.setColor(QPalette::Window, kTeal);
    Shape1->setPalette(colours);

    Listview1 = new RecordListView(this, QStringLiteral("Listview1"),
        { fieldColumn(QStringLiteral("Código"), 80, ClientField::Code),
            fieldColumn(QStringLiteral("Nombre"), 206, ClientField::Name),
            fieldColumn(QStringLiteral("Contacto"), 206, ClientField::Contact),
            fieldColumn(QStringLiteral("Teléfono"), 85, ClientField::Phone),
            fieldColumn(QStringLiteral("Categoría"), 50, ClientField::Category) });
    Listview1->setGeometry(0, 0, kClientSize.width(), 200);

    // Three action buttons in a row under the list; help and close under the left and right ones.
    const int left = 110, centre = 290, right = 470, firstRow = 255, secondRow = 355;
    auto makeButton = [&](const QString &name, const QString &caption, QPoint at) {
        auto *button = new TBitBtn(this, name, caption);
        button->setGeometry(QRect(at, kButtonSize));
        return button;
    };
    BitbtnCrear = makeButton(QStringLiteral("BitbtnCrear"), QStringLiteral("Nuevo"), { left, firstRow });
    BitbtnMod = makeButton(QStringLiteral("BitbtnMod"), QStringLiteral("Modificar"), { centre, firstRow });
    BitbtnEli = makeButton(QStringLiteral("BitbtnEli"), QStringLiteral("Eliminar"), { right, firstRow });
    Bitbtn4 = makeButton(QStringLiteral("Bitbtn4"), QStringLiteral("Ayuda"), { left, secondRow });
    BitbtnCerrar = makeButton(QStringLiteral("BitbtnCerrar"), rsacerrar, { right, secondRow });
    const int iconSide = 24;
    Bitbtn4->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    Bitbtn4->setIconSize(QSize(iconSide, iconSide));
    BitbtnCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitbtnCerrar->setIconSize(QSize(iconSide, iconSide));

    OnClick(BitbtnCrear, [this] { BitbtnCrearCLICK(); });
    OnClick(BitbtnMod, [this] { BitbtnModCLICK(); });
    OnClick(BitbtnEli, [this] { BitbtnEliCLICK(); });
    OnClick(Bitbtn4, [this] { Bitbtn4CLICK(); });
    OnClick(BitbtnCerrar, [this] { Close(); });
}

void TForm4::Form4CREATE()
{
    Shape1->setGeometry(rect());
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
    FillClientList();
    BitbtnCrear->setFocus();
}

void TForm4::FillClientList()
{
    // The rows go first: a file that cannot be read leaves an empty list, not the records it held before.
    Listview1->recordModel()->clear();
    auto table = std::make_unique<TTXTDB>(std::string(kClientesFile));
    OpenTable(*table);
    Listview1->recordModel()->refill(std::move(table));
}

void TForm4::BitbtnCrearCLICK()
{
    Form5->CreateNew(this);
}

void TForm4::BitbtnModCLICK()
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0) {
        ShowInfo(rsnoselected);
        return;
    }
    Form5->EditStored(record, this);
}

void TForm4::BitbtnEliCLICK()
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0) {
        ShowInfo(rsnoselected);
        return;
    }
    // The question names the party as the list shows it, and how many invoices and products still name it.
    const RecordListModel *rows = Listview1->recordModel();
    const int row = RecordListModel::rowOfRecord(record);
    const QString code = rows->cellText(row, 0);
    QString question = rsdeletereg + QStringLiteral("\n") + code + QStringLiteral(" - ") + rows->cellText(row, 1);
    const std::string references = PartyReferencesText(CountPartyReferences("", ToL1(code)));
    if (!references.empty())
        question += QStringLiteral("\n") + L1(references);
    if (!AskConfirm(question, ConfirmDefault::No))
        return;
    bool deleted = false;
    {
        ClientTable clients;
        if (!OpenTable(clients))
            return;
        // The record at that place must still be the one named, or another one would go.
        if (clients.contains(record) && L1(clients.code(record)) == code)
            deleted = clients.remove(record);
    }
    if (deleted)
        FillClientList();
    else
        ShowError(rsnodeleted);
}

void TForm4::Bitbtn4CLICK()
{
    ShowHelp(QStringLiteral("#4._Opciones_basicas"));
}
