#include "clients/clientes.h"

#include "clients/adicionar.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/opentable.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "forms/text.h"
#include "core/invoicing/partyreferences.h"
#include "resources/zeltravstrconst.h"
#include "core/store/txtdb.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <functional>
#include <memory>

TForm4 *Form4 = nullptr;

namespace {

const QColor kTeal(0, 128, 128); // colour value 8421376
const QSize kClientSize(679, 479);
const QSize kButtonSize(99, 65);
const char *const kClientsFile = "clientes.txt";

// The editor's plain text boxes after name, category and sub-category, with their fields, in the order
// the record is written.
struct TextField
{
    const char *field;
    TEdit *TForm5::*box;
};
const TextField kTextFields[] = {
    { "DIR1", &TForm5::EditDir1 },
    { "DIR2", &TForm5::EditDir2 },
    { "CIUDAD", &TForm5::EditCiudad },
    { "ESTADO", &TForm5::EditEstado },
    { "ZIP", &TForm5::EditZIP },
    { "PAIS", &TForm5::EditPais },
    { "CONTACTO", &TForm5::EditContacto },
    { "TEL", &TForm5::EditTel },
    { "FAX", &TForm5::EditFax },
    { "RT", &TForm5::EditRegT },
    { "EMAIL", &TForm5::EditEMail },
    { "NOTA1", &TForm5::EditNotas1 },
    { "NOTA2", &TForm5::EditNotas2 },
    { "NOTA3", &TForm5::EditNotas3 },
};

void clearEditor(TForm5 &editor)
{
    editor.EditCodigo->setEnabled(true);
    editor.EditCodigo->setText(QStringLiteral("CODE"));
    editor.EditNombre->clear();
    editor.Combobox1->setCurrentIndex(0);
    editor.Combobox2->setCurrentIndex(0);
    for (const TextField &text : kTextFields)
        (editor.*text.box)->clear();
    editor.TextoFecha->setText(L1(DateToStr(Today())));
    editor.RememberShownContents();
}

void fillEditor(TForm5 &editor, const TTXTDB &table)
{
    editor.EditCodigo->setEnabled(false);
    editor.EditCodigo->setText(L1(table.GetField("CODIGO")));
    editor.EditNombre->setText(L1(table.GetField("NOMBRE")));
    SelectItemOrLast(editor.Combobox1, L1(table.GetField("CATEGORIA")));
    SelectItemOrLast(editor.Combobox2, L1(table.GetField("SUBC")));
    for (const TextField &text : kTextFields)
        (editor.*text.box)->setText(L1(table.GetField(text.field)));
    editor.TextoFecha->setText(L1(table.GetField("FECHAC")));
    for (TEdit *box : editor.findChildren<TEdit *>())
        box->setCursorPosition(0); // long values show their beginning
    editor.RememberShownContents();
}

// Every field but CODIGO and FECHAC, which only a new record receives.
void writeEditor(const TForm5 &editor, TTXTDB &table)
{
    table.SetField("NOMBRE", ToL1(editor.EditNombre->text()));
    table.SetField("CATEGORIA", ToL1(editor.Combobox1->currentText()));
    table.SetField("SUBC", ToL1(editor.Combobox2->currentText()));
    for (const TextField &text : kTextFields)
        table.SetField(text.field, ToL1((editor.*text.box)->text()));
}

// A column of the list showing a field as stored.
RecordListColumn fieldColumn(const QString &title, int width, const char *field)
{
    RecordListColumn column;
    column.title = title;
    column.width = width;
    column.field = field;
    return column;
}

// The list window hides while the editor is open. Hiding would end its own modal display, so afterwards it
// sets its modal result back to none and shows itself again (which refills the list), also when the flow
// failed on the way.
class ListHidden
{
public:
    explicit ListHidden(Form *list)
        : m_list(list)
    {
        m_list->hide();
    }
    ~ListHidden()
    {
        m_list->SetModalResult(mrNone);
        m_list->show();
    }
    ListHidden(const ListHidden &) = delete;
    ListHidden &operator=(const ListHidden &) = delete;

private:
    Form *m_list;
};

// The editor saves through its accept handler while it is open, so that a failed save keeps it open with what
// was typed; the handler goes when the flow ends, however it ends.
class EditorSaves
{
public:
    explicit EditorSaves(std::function<bool()> save) { Form5->OnAccept = std::move(save); }
    ~EditorSaves() { Form5->OnAccept = nullptr; }
    EditorSaves(const EditorSaves &) = delete;
    EditorSaves &operator=(const EditorSaves &) = delete;
};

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
        { fieldColumn(QStringLiteral("Código"), 80, "CODIGO"), fieldColumn(QStringLiteral("Nombre"), 206, "NOMBRE"),
            fieldColumn(QStringLiteral("Contacto"), 206, "CONTACTO"),
            fieldColumn(QStringLiteral("Teléfono"), 85, "TEL"),
            fieldColumn(QStringLiteral("Categoría"), 50, "CATEGORIA") });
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
    auto table = std::make_unique<TTXTDB>(kClientsFile);
    OpenTable(*table);
    Listview1->recordModel()->refill(std::move(table));
}

void TForm4::BitbtnCrearCLICK()
{
    {
        TTXTDB table(kClientsFile);
        if (!OpenTable(table))
            return; // a table that did not read whole is never written
    }
    clearEditor(*Form5);
    Form5->SetCaption(rsnuevo);
    ListHidden hidden(this);
    bool duplicate = false;
    EditorSaves saves([&duplicate] {
        // Read again at every Aceptar: the file counts as it is now.
        TTXTDB table(kClientsFile);
        table.Open(); // a table that does not open cleanly refuses the save below
        const std::string code = ToL1(Form5->EditCodigo->text());
        duplicate = table.Find("CODIGO", code);
        if (duplicate)
            return true; // the editor closes, says so and comes back as the user left it
        table.AddRecord();
        table.SetField("CODIGO", code);
        writeEditor(*Form5, table);
        table.SetField("FECHAC", ToL1(Form5->TextoFecha->text()));
        table.Save();
        return true;
    });
    for (;;) {
        duplicate = false;
        if (Form5->ShowModal() != mrOk || !duplicate)
            return;
        ShowInfo(QStringLiteral("El Código ya existe."));
    }
}

void TForm4::BitbtnModCLICK()
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0) {
        ShowInfo(rsnoselected);
        return;
    }
    TTXTDB table(kClientsFile);
    if (!OpenTable(table))
        return;
    Form5->SetCaption(rsmodificar);
    Form5->Tag = record;
    if (!Form5->TagNamesRecord(table))
        return;
    table.Current = record;
    fillEditor(*Form5, table);
    ListHidden hidden(this);
    EditorSaves saves([&table] {
        writeEditor(*Form5, table);
        table.Save();
        return true;
    });
    Form5->ShowModal();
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
        TTXTDB table(kClientsFile);
        if (!OpenTable(table))
            return;
        table.Current = record;
        // The record at that place must still be the one named, or another one would go.
        if (record <= table.RecordCount && L1(table.GetField("CODIGO")) == code)
            deleted = table.DeleteRecord();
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
