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
#include "core/records/fields.h"
#include "core/store/datafiles.h"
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
    : RecordListWindow(QStringLiteral("Form4"), QStringLiteral("Clientes/Proveedores"), kClientSize, parent)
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

    // Three action buttons in a row under the list; help and close under the left and right ones.
    const int left = 110, centre = 290, right = 470, firstRow = 255, secondRow = 355;
    auto place = [](int x, int y) { return QRect(QPoint(x, y), kButtonSize); };
    BitbtnCrear = addButton(this, QStringLiteral("BitbtnCrear"), QStringLiteral("Nuevo"), place(left, firstRow),
                            [this] { BitbtnCrearCLICK(); });
    BitbtnMod = addButton(this, QStringLiteral("BitbtnMod"), QStringLiteral("Modificar"), place(centre, firstRow),
                          [this] { BitbtnModCLICK(); });
    BitbtnEli = addButton(this, QStringLiteral("BitbtnEli"), QStringLiteral("Eliminar"), place(right, firstRow),
                          [this] { BitbtnEliCLICK(); });
    Bitbtn4 = addButton(this, QStringLiteral("Bitbtn4"), QStringLiteral("Ayuda"), place(left, secondRow),
                        [this] { Bitbtn4CLICK(); });
    BitbtnCerrar = addButton(this, QStringLiteral("BitbtnCerrar"), rsacerrar, place(right, secondRow),
                             [this] { Close(); });
    const int iconSide = 24;
    Bitbtn4->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    Bitbtn4->setIconSize(QSize(iconSide, iconSide));
    BitbtnCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitbtnCerrar->setIconSize(QSize(iconSide, iconSide));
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
std::unique_ptr<DataTable> TForm4::rowsTable(bool &opened)
{
    auto table = std::make_unique<DataTable>(std::string(kClientesFile));
    OpenTable(*table);
    opened = true;
    return table;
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
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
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
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    // The question names the party as the list shows it, and how many invoices and products still name it.
    const QString code = shownText(record, 0);
    QString question = rsdeletereg + QStringLiteral("\n") + code + QStringLiteral(" - ") + shownText(record, 1);
    const std::string references = PartyReferencesText(CountPartyReferences("", ToL1(code)));
    if (!references.empty())
        question += QStringLiteral("\n") + L1(references);
    if (!AskConfirm(question, ConfirmDefault::No))
        return;
    DataTable table{std::string(kClientesFile)};
    deleteIfStillNamed(table, record, ClientField::Code, code);
}

void TForm4::Bitbtn4CLICK()
{
    ShowHelp(QStringLiteral("#4._Opciones_basicas"));
}
