#include "clients/adicionar.h"

#include "core/invoicing/boxrules.h"
#include "core/records/client.h"
#include "core/datastore/clientstore.h"
#include "core/datastore/store.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/cuttexttips.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/damagereport.h"
#include "forms/showncontents.h"
#include "forms/text.h"
#include "forms/widgets.h"
#include "resources/zeltravstrconst.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <utility>

TForm5 *Form5 = nullptr;

namespace {

const QColor kGreen(0, 255, 0); // colour value 65280
const QColor kDateBlue(0, 0, 255); // colour value 16711680
const QColor kFrameRed(255, 0, 0);
const QSize kClientSize(679, 479);
const QSize kButtonSize(99, 65);

// A rounded rectangle with a red outline, transparent inside.
class RoundFrame : public QWidget
{
public:
    RoundFrame(QWidget *parent, const QString &name, const QRect &place)
        : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(place);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kFrameRed, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
};

// The dialog's plain text boxes after name, category and sub-category, with the client's texts they show.
struct TextBox
{
    TEdit *TForm5::*box;
    std::string Client::*value;
};
const TextBox kTextBoxes[] = {
    { &TForm5::EditDir1, &Client::address1 },
    { &TForm5::EditDir2, &Client::address2 },
    { &TForm5::EditCiudad, &Client::city },
    { &TForm5::EditEstado, &Client::state },
    { &TForm5::EditZIP, &Client::zip },
    { &TForm5::EditPais, &Client::country },
    { &TForm5::EditContacto, &Client::contact },
    { &TForm5::EditTel, &Client::phone },
    { &TForm5::EditFax, &Client::fax },
    { &TForm5::EditRegT, &Client::taxId },
    { &TForm5::EditEMail, &Client::email },
    { &TForm5::EditNotas1, &Client::note1 },
    { &TForm5::EditNotas2, &Client::note2 },
    { &TForm5::EditNotas3, &Client::note3 },
};

// The window that opened the dialog hides while the dialog is open. Hiding would end its own modal display,
// so afterwards it sets its modal result back to none and shows itself again (a list refills itself then),
// also when the flow failed on the way.
class OpenerHidden
{
public:
    explicit OpenerHidden(Form *opener)
        : m_opener(opener)
    {
        if (m_opener)
            m_opener->hide();
    }
    ~OpenerHidden()
    {
        if (!m_opener)
            return;
        m_opener->SetModalResult(mrNone);
        m_opener->show();
    }
    OpenerHidden(const OpenerHidden &) = delete;
    OpenerHidden &operator=(const OpenerHidden &) = delete;

private:
    Form *m_opener;
};

QWidget *filledShape(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *shape = new QWidget(parent);
    shape->setObjectName(name);
    FillBackground(shape, colour);
    return shape;
}

// A caption in the dialog's bold type, as wide as its text needs with the fonts this machine has.
QLabel *boldLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    QLabel *text = NewLabel(parent, name, caption, place);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    font.setBold(true);
    text->setFont(font);
    FitLabelToText(text);
    return text;
}

} // namespace

TForm5::TForm5(Store &store, QWidget *parent)
    : Form(QStringLiteral("Form5"), parent)
    , m_store(store)
{
    SetCaption(QStringLiteral("Clientes"));
    setFixedSize(kClientSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    KeyPreview = true; // Enter anywhere presses the default button
    createFrames();
    createPartyControls();
    createTaxAndNoteControls();
    createButtons();
    fitBoxesToLabels();
    arrangeTabOrder();
    ShowCutTextsWhole(this);
    Form5CREATE();
}

// Pixel places of the controls; the frames group them as the record does.
void TForm5::createFrames()
{
    Shape1 = filledShape(this, QStringLiteral("Shape1"), kGreen);
    Shape2 = new RoundFrame(this, QStringLiteral("Shape2"), QRect(6, 6, 667, 242));
    Shape3 = new RoundFrame(this, QStringLiteral("Shape3"), QRect(6, 254, 667, 44));
    Shape4 = new RoundFrame(this, QStringLiteral("Shape4"), QRect(6, 304, 336, 169));
    Shape5 = new RoundFrame(this, QStringLiteral("Shape5"), QRect(348, 304, 325, 44));
}

void TForm5::createPartyControls()
{
    // Two columns of label and box; the wide boxes (name, address) span both.
    const int leftLabel = 16, leftBox = 118, leftWidth = 250;
    const int rightLabel = 380, rightBox = 484, rightWidth = 178;
    const int wideWidth = rightBox + rightWidth - leftBox;
    auto row = [](int i) { return 14 + i * 28; };
    auto labelAt = [&](int x, int i, int width) { return QRect(x, row(i), width, 22); };
    auto boxAt = [&](int x, int i, int width) { return QRect(x, row(i), width, 22); };

    Statictext1 = boldLabel(this, QStringLiteral("Statictext1"), QStringLiteral("Código:"), labelAt(leftLabel, 0, 98));
    EditCodigo = NewEdit(this, QStringLiteral("EditCodigo"), 14, boxAt(leftBox, 0, 130));
    EditCodigo->UpperCase = true;
    EditCodigo->OnKeyPress = [this](QChar &key) { EditCodigoKEYPRESS(key); };
    EditCodigo->OnExit = [this] { EditCodigoEXIT(); };
    Statictext14 = boldLabel(this, QStringLiteral("Statictext14"), QStringLiteral("Categoría:"), labelAt(258, 0, 72));
    // Both combo boxes discard every key (Combobox2KEYDOWN): the value is chosen from the list only.
    Combobox1 = new TListOnlyComboBox(
        this, QStringLiteral("Combobox1"), { QStringLiteral("Cliente"), QStringLiteral("Proveedor") });
    Combobox1->setGeometry(boxAt(332, 0, 100));
    Statictext15
        = boldLabel(this, QStringLiteral("Statictext15"), QStringLiteral("Sub Categoría:"), labelAt(440, 0, 98));
    Combobox2 = new TListOnlyComboBox(this, QStringLiteral("Combobox2"),
        { QStringLiteral("Entidad"), QStringLiteral("Hombre"), QStringLiteral("Mujer") });
    Combobox2->setGeometry(boxAt(540, 0, 122));

    Statictext2 = boldLabel(this, QStringLiteral("Statictext2"), QStringLiteral("Nombre:"), labelAt(leftLabel, 1, 98));
    EditNombre = NewEdit(this, QStringLiteral("EditNombre"), 60, boxAt(leftBox, 1, wideWidth));
    Statictext3
        = boldLabel(this, QStringLiteral("Statictext3"), QStringLiteral("Dirección:"), labelAt(leftLabel, 2, 98));
    EditDir1 = NewEdit(this, QStringLiteral("EditDir1"), 60, boxAt(leftBox, 2, wideWidth));
    EditDir2 = NewEdit(this, QStringLiteral("EditDir2"), 60, boxAt(leftBox, 3, wideWidth));

    Statictext5 = boldLabel(this, QStringLiteral("Statictext5"), QStringLiteral("Ciudad:"), labelAt(leftLabel, 4, 98));
    EditCiudad = NewEdit(this, QStringLiteral("EditCiudad"), 40, boxAt(leftBox, 4, leftWidth));
    Statictext6
        = boldLabel(this, QStringLiteral("Statictext6"), QStringLiteral("Província/Est:"), labelAt(rightLabel, 4, 102));
    EditEstado = NewEdit(this, QStringLiteral("EditEstado"), 25, boxAt(rightBox, 4, rightWidth));
    Statictext7
        = boldLabel(this, QStringLiteral("Statictext7"), QStringLiteral("Zona Postal:"), labelAt(leftLabel, 5, 98));
    EditZIP = NewEdit(this, QStringLiteral("EditZIP"), 5, boxAt(leftBox, 5, 60));
    Statictext8 = boldLabel(this, QStringLiteral("Statictext8"), QStringLiteral("País:"), labelAt(rightLabel, 5, 102));
    EditPais = NewEdit(this, QStringLiteral("EditPais"), 30, boxAt(rightBox, 5, rightWidth));
    Statictext4
        = boldLabel(this, QStringLiteral("Statictext4"), QStringLiteral("Contacto:"), labelAt(leftLabel, 6, 98));
    EditContacto = NewEdit(this, QStringLiteral("EditContacto"), 30, boxAt(leftBox, 6, leftWidth));
    Statictext9
        = boldLabel(this, QStringLiteral("Statictext9"), QStringLiteral("Teléfono:"), labelAt(leftLabel, 7, 98));
    EditTel = NewEdit(this, QStringLiteral("EditTel"), 25, boxAt(leftBox, 7, leftWidth));
    Statictext10 = boldLabel(this, QStringLiteral("Statictext10"), QStringLiteral("Fax:"), labelAt(rightLabel, 7, 102));
    EditFax = NewEdit(this, QStringLiteral("EditFax"), 25, boxAt(rightBox, 7, rightWidth));
}

void TForm5::createTaxAndNoteControls()
{
    Statictext11 = boldLabel(
        this, QStringLiteral("Statictext11"), QStringLiteral("Registro Tributario:"), QRect(16, 265, 140, 22));
    EditRegT = NewEdit(this, QStringLiteral("EditRegT"), 35, QRect(158, 265, 190, 22));
    Statictext12 = boldLabel(this, QStringLiteral("Statictext12"), QStringLiteral("EMail:"), QRect(362, 265, 50, 22));
    EditEMail = NewEdit(this, QStringLiteral("EditEMail"), 40, QRect(414, 265, 248, 22));

    Statictext13
        = boldLabel(this, QStringLiteral("Statictext13"), QStringLiteral("Anotaciones:"), QRect(16, 316, 140, 22));
    EditNotas1 = NewEdit(this, QStringLiteral("EditNotas1"), 30, QRect(16, 346, 316, 22));
    EditNotas2 = NewEdit(this, QStringLiteral("EditNotas2"), 30, QRect(16, 378, 316, 22));
    EditNotas3 = NewEdit(this, QStringLiteral("EditNotas3"), 30, QRect(16, 410, 316, 22));

    Statictext16 = boldLabel(
        this, QStringLiteral("Statictext16"), QStringLiteral("Fecha de creación:"), QRect(362, 315, 140, 22));
    TextoFecha = new QLabel(QStringLiteral("00-00-2003"), this);
    TextoFecha->setObjectName(QStringLiteral("TextoFecha"));
    TextoFecha->setGeometry(QRect(514, 314, 110, 24));
    TextoFecha->setAlignment(Qt::AlignCenter);
    TextoFecha->setFrameStyle(QFrame::Box | QFrame::Plain);
    TextoFecha->setFont(Statictext16->font());
    QPalette blue = TextoFecha->palette();
    blue.setColor(QPalette::WindowText, kDateBlue);
    TextoFecha->setPalette(blue);
}

void TForm5::createButtons()
{
    const int top = 408;
    // A click takes the focus, so the code box's exit runs first.
    BitbtnAdd = NewPictureButton(this, QStringLiteral("BitbtnAdd"), QStringLiteral("&Aceptar"),
        QStyle::SP_DialogOkButton, QRect(QPoint(356, top), kButtonSize));
    BitbtnCerrar = NewPictureButton(this, QStringLiteral("BitbtnCerrar"), QStringLiteral("&Cerrar"),
        QStyle::SP_DialogCloseButton, QRect(QPoint(463, top), kButtonSize));
    BitbtnAyuda = NewPictureButton(this, QStringLiteral("BitbtnAyuda"), QStringLiteral("Ayuda"),
        QStyle::SP_DialogHelpButton, QRect(QPoint(570, top), kButtonSize));

    OnClick(BitbtnAdd, {}, mrOk); // the save applies the code box's rule first (showSaving)
    OnClick(BitbtnCerrar, [this] { Close(); });
    OnClick(BitbtnAyuda, [this] { BitbtnAyudaCLICK(); });
}

// A box that follows its label starts after the label's text, however wide the fonts make it, and keeps its
// right edge.
void TForm5::fitBoxesToLabels()
{
    const std::pair<QLabel *, QWidget *> pairs[] = { { Statictext1, EditCodigo }, { Statictext14, Combobox1 },
        { Statictext15, Combobox2 }, { Statictext2, EditNombre }, { Statictext3, EditDir1 },
        { Statictext5, EditCiudad }, { Statictext6, EditEstado }, { Statictext7, EditZIP }, { Statictext8, EditPais },
        { Statictext4, EditContacto }, { Statictext9, EditTel }, { Statictext10, EditFax }, { Statictext11, EditRegT },
        { Statictext12, EditEMail }, { Statictext16, TextoFecha } };
    const int gap = 2;
    for (const auto &[text, box] : pairs) {
        const int left = text->geometry().right() + 1 + gap;
        if (box->x() >= left)
            continue;
        const int right = box->geometry().right();
        box->setGeometry(left, box->y(), right + 1 - left, box->height());
    }
}

// Tab goes through the boxes in reading order: left to right, then down.
void TForm5::arrangeTabOrder()
{
    const QList<QWidget *> order = { EditCodigo, Combobox1, Combobox2, EditNombre, EditDir1, EditDir2, EditCiudad,
        EditEstado, EditZIP, EditPais, EditContacto, EditTel, EditFax, EditRegT, EditEMail, EditNotas1, EditNotas2,
        EditNotas3, BitbtnAdd, BitbtnCerrar, BitbtnAyuda };
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm5::Form5CREATE()
{
    Shape1->setGeometry(rect());
    Shape1->lower();
    BitbtnAdd->SetCaption(rsaaceptar);
    BitbtnCerrar->SetCaption(rsacerrar);
    BitbtnAyuda->SetCaption(rsaayuda);
}

bool TForm5::CreateNew(Form *opener)
{
    if (!ReportDamage(m_store.clients().check()))
        return false; // a file that did not read whole is never written
    m_mode = ClientEditorMode::New;
    m_storedCode.clear();
    showNewClient();
    SetCaption(rsnuevo);
    OpenerHidden hidden(opener);
    bool duplicate = false;
    bool saved = false;
    auto save = [this, &duplicate, &saved] {
        // The file counts as it is at every Aceptar.
        duplicate = m_store.clients().add(shownClient()) == ClientStore::Added::CodeTaken;
        saved = !duplicate;
        return true; // a taken code closes the dialog, is said, and the dialog comes back as the user left it
    };
    for (;;) {
        duplicate = false;
        if (showSaving(save) != mrOk || !duplicate)
            return saved;
        ShowInfo(QStringLiteral("El Código ya existe."));
    }
}

bool TForm5::EditStored(const std::string &code, Form *opener)
{
    ClientStore &clients = m_store.clients();
    if (!ReportDamage(clients.check()))
        return false;
    m_mode = ClientEditorMode::Modify;
    m_storedCode = code;
    SetCaption(rsmodificar);
    const std::optional<Client> client = clients.find(code);
    if (!client) {
        sayClientGone();
        return false;
    }
    showClient(*client);
    OpenerHidden hidden(opener);
    bool saved = false;
    const int result = showSaving([this, &clients, &saved] {
        Client changed = shownClient();
        changed.code = m_storedCode;
        saved = clients.update(changed);
        if (!saved)
            sayClientGone();
        return true;
    });
    return result == mrOk && saved;
}

int TForm5::showSaving(std::function<bool()> save)
{
    // Enter and Alt+A press Aceptar without leaving the code box: its rule runs before every save.
    OnAccept = [this, save = std::move(save)] {
        applyBoxRules();
        return save();
    };
    const auto noSaveAfter = qScopeGuard([this] { OnAccept = nullptr; }); // however the showing ends
    return ShowModal();
}

void TForm5::showNewClient()
{
    EditCodigo->setEnabled(true);
    EditCodigo->setText(QStringLiteral("CODE"));
    EditNombre->clear();
    Combobox1->setCurrentIndex(0);
    Combobox2->setCurrentIndex(0);
    for (const TextBox &text : kTextBoxes)
        (this->*text.box)->clear();
    TextoFecha->setText(L1(DateToStr(Today())));
    RememberShownContents();
}

void TForm5::showClient(const Client &client)
{
    EditCodigo->setEnabled(false);
    EditCodigo->setText(L1(client.code));
    EditNombre->setText(L1(client.name));
    SelectItemOrLast(Combobox1, L1(client.category));
    SelectItemOrLast(Combobox2, L1(client.subcategory));
    for (const TextBox &text : kTextBoxes)
        (this->*text.box)->setText(L1(client.*text.value));
    TextoFecha->setText(L1(client.created));
    for (TEdit *box : findChildren<TEdit *>())
        box->setCursorPosition(0); // long values show their beginning
    RememberShownContents();
}

Client TForm5::shownClient() const
{
    Client client;
    client.code = ToL1(EditCodigo->text());
    client.name = ToL1(EditNombre->text());
    client.category = ToL1(Combobox1->currentText());
    client.subcategory = ToL1(Combobox2->currentText());
    for (const TextBox &text : kTextBoxes)
        client.*text.value = ToL1((this->*text.box)->text());
    client.created = ToL1(TextoFecha->text());
    return client;
}

void TForm5::FormShow()
{
    move(screen()->availableGeometry().center() - rect().center());
    BitbtnAdd->setFocus();
}

void TForm5::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Enter presses the focused button, or else the default button.
    auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
    (focused ? focused : BitbtnAdd)->click();
    key = 0;
}

// The code characters of this dialog (boxrules.h); the box writes letters in upper case, so ñ becomes Ñ as a
// becomes A. Editing keys such as Backspace never reach this filter, so a code can always be corrected.
void TForm5::EditCodigoKEYPRESS(QChar &key)
{
    if (key.unicode() > 0xFF || !IsCodeChar(static_cast<char>(key.unicode()), CodeAlphabet::Client))
        key = QChar();
}

// A record is never saved with an empty code.
void TForm5::EditCodigoEXIT()
{
    const QString ruled = L1(RuledCode(ToL1(EditCodigo->text()), CodeAlphabet::Client));
    if (ruled != EditCodigo->text())
        EditCodigo->setText(ruled);
}

// The code box's rule, which only a new client's code box has (a stored client's code is its key).
void TForm5::applyBoxRules()
{
    if (EditCodigo->isEnabled())
        EditCodigoEXIT();
}

void TForm5::BitbtnAyudaCLICK()
{
    ShowHelp(m_store, QStringLiteral("#5._Creando_un_cliente_o_proveedor_nuevo"));
}

void TForm5::RememberShownContents()
{
    m_openedContents = ShownContents(this);
}

void TForm5::sayClientGone() const
{
    ShowError(QStringLiteral("Ese cliente o proveedor ya no está en clientes.txt (código %1): no se muestra ni se "
                             "guarda.")
                  .arg(L1(m_storedCode)));
}

// Closing without the OK result asks first when the user changed something; No keeps the dialog with all it
// shows.
bool TForm5::CloseQuery()
{
    if (ModalResult() == mrOk || ShownContents(this) == m_openedContents)
        return true;
    return AskDiscardChanges();
}
