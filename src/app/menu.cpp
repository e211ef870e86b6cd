/*
 * Builds the fixed-size main menu, fills its company header from the stored settings and opens the
 * working windows. Construction creates the controls first, then loads pictures, captions and
 * settings into them. A click on a working window's button hides the menu, runs that window
 * modally and shows the menu again; accepting the settings window also reloads the header. The
 * working windows are reached through global pointers that must be set before a click, except the
 * reports window, which is made on first use. The logo is no control: loading sets a flag and a
 * picture, and painting reads both.
 */
#include "app/menu.h"

#include "clients/clientes.h"
#include "core/records/companysettings.h"
#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/cuttexttips.h"
#include "forms/datetext.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/help.h"
#include "forms/damagereport.h"
#include "forms/pictures.h"
#include "forms/text.h"
#include "inventory/inventario.h"
#include "invoicing/facturar.h"
#include "reports/informes.h"
#include "resources/zeltravstrconst.h"
#include "settings/configuraciones.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

// Null until the working windows are made and again after DestroyForms. The startup code takes a
// non-null value to mean that they exist already.
TForm2 *Form2 = nullptr;

namespace {

// Red is the low byte of that value: 80 + 160 * 256 + 144 * 65536 = 9478224.
const QColor kMenuColour(80, 160, 144); // colour value 9478224
const QColor kSilver(192, 192, 192);
const QPoint kLogoPlace(255, 6);
const QSize kLogoBox(130, 80);

// A framed text in the menu's silver font, on a panel dark enough for silver to read well.
template <typename Label = QLabel> Label *framedText(QWidget *parent, const QString &name, const QRect &place)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setGeometry(place);
    // Without this the label would not paint the Window colour set below, and the menu's
    // background would show through.
    label->setAutoFillBackground(true);
    label->setMargin(2);
    QPalette colours = label->palette();
    // 250 divides the brightness by 2.5, which takes (80, 160, 144) to about (32, 64, 58).
    colours.setColor(QPalette::Window, kMenuColour.darker(250));
    colours.setColor(QPalette::WindowText, kSilver);
    label->setPalette(colours);
    return label;
}

} // namespace

// Keeps a reference to the store, which must outlive the window. createControls has to run before
// Form2CREATE, which uses the labels and buttons through their pointers.
TForm2::TForm2(Store &store, QWidget *parent)
    : Form(QStringLiteral("Form2"), parent)
    , m_store(store)
{
    SetCaption(QStringLiteral("Menú Principal"));
    setFixedSize(639, 479);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kSilver);
    setPalette(colours);
    createControls();
    ShowCutTextsWhole(this);
    Form2CREATE();
}

void TForm2::createControls()
{
    const QStringList names
        = { QStringLiteral("Statictext1"), QStringLiteral("Statictext2"), QStringLiteral("Statictext3"),
              QStringLiteral("Statictext4"), QStringLiteral("Statictext5"), QStringLiteral("Statictext6") };
    // Addresses of the members, so the loop can create and assign them in order. The tops run 8,
    // 35, 62 and so on to 143, and the last line ends at 165, above the first full row of buttons
    // at 200.
    QLabel **texts[] = { &Statictext1, &Statictext2, &Statictext3, &Statictext4, &Statictext5, &Statictext6 };
    for (int i = 0; i < 6; ++i)
        *texts[i] = framedText(this, names[i], QRect(12, 8 + i * 27, 227, i == 0 ? 24 : 22));
    QFont nameFont(QStringLiteral("Helvetica"));
    nameFont.setPixelSize(14);
    nameFont.setBold(true);
    Statictext1->setFont(nameFont);
    QPalette namePlate = Statictext1->palette(); // the company name in black on a light plate
    namePlate.setColor(QPalette::Window, QColor(240, 240, 232));
    namePlate.setColor(QPalette::WindowText, Qt::black);
    Statictext1->setPalette(namePlate);

    TextoFecha = framedText<DateText>(this, QStringLiteral("TextoFecha"), QRect(497, 8, 130, 24));
    TextoFecha->setAlignment(Qt::AlignCenter);
    TextoFecha->setToolTip(QStringLiteral("Fecha actual"));

    const QSize buttonSize(220, 80);
    // The parent window owns each button. The callers pass only the top left corner, as the size
    // is shared.
    auto makeButton = [&](const QString &name, const QString &caption, const QString &hint, QPoint at) {
        auto *button = new TBitBtn(this, name, caption);
        button->setToolTip(hint);
        button->setGeometry(QRect(at, buttonSize));
        return button;
    };
    BitbtnFact = makeButton(
        QStringLiteral("BitbtnFact"), QStringLiteral("Facturas"), QStringLiteral("ENTRAR A FACTURAR"), QPoint(90, 200));
    BitbtnConf = makeButton(QStringLiteral("BitbtnConf"), QStringLiteral("Configurar"),
        QStringLiteral("ENTRAR LOS PARAMETROS DEL PROGRAMA"), QPoint(329, 200));
    BitbtnCli = makeButton(QStringLiteral("BitbtnCli"), QStringLiteral("Clientes/Proveedores"),
        QStringLiteral("BASE DE DATOS DE CLIENTES Y PROVEEDORES"), QPoint(90, 295));
    BitbtnMerc = makeButton(QStringLiteral("BitbtnMerc"), QStringLiteral("Inventario"),
        QStringLiteral("BASE DE DATOS DE MERCANCIA"), QPoint(329, 295));
    // The reports above the right-hand column, in the room between the company's header and the buttons.
    BitbtnInformes = makeButton(QStringLiteral("BitbtnInformes"), QStringLiteral("Informes"),
        QStringLiteral("VENTAS, CUENTAS POR COBRAR, EXISTENCIAS Y VENCIMIENTOS"), QPoint(329, 105));
    BitbtnAyuda = makeButton(
        QStringLiteral("BitbtnAyuda"), QStringLiteral("Ayuda"), QStringLiteral("Ayuda sobre Zeltrav"), QPoint(90, 390));
    BitbtnCerrar = makeButton(QStringLiteral("BitbtnCerrar"), QStringLiteral("&Cerrar"),
        QStringLiteral("Retornar a la ventana anterior"), QPoint(329, 390));
    // Shortens the last row after the shared size was applied, so it ends at 450 instead of 470 in
    // a window 479 high.
    BitbtnAyuda->setFixedHeight(60);
    BitbtnCerrar->setFixedHeight(60);
    BitbtnAyuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitbtnCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    OnClick(BitbtnFact, [this] { BitbtnFactCLICK(); });
    OnClick(BitbtnConf, [this] { BitbtnConfCLICK(); });
    OnClick(BitbtnCli, [this] { BitbtnCliCLICK(); });
    OnClick(BitbtnMerc, [this] { BitbtnMercCLICK(); });
    OnClick(BitbtnInformes, [this] { BitbtnInformesCLICK(); });
    OnClick(BitbtnAyuda, [this] { BitbtnAyudaCLICK(); });
    OnClick(BitbtnCerrar, [this] { Close(); });
    // Focus given to the menu goes to this button, so Enter has a button to press from the start.
    setFocusProxy(BitbtnFact);
}

void TForm2::Form2CREATE()
{
    const std::pair<TBitBtn *, const char *> pictures[] = { { BitbtnFact, "fact" }, { BitbtnConf, "conf" },
        { BitbtnCli, "cliente" }, { BitbtnMerc, "caja" }, { BitbtnInformes, "informe" } };
    for (const auto &[button, name] : pictures)
        button->SetPicture(LoadPixmapResource(QLatin1String(name)));
    BitbtnCerrar->SetCaption(rsacerrar);
    BitbtnAyuda->SetCaption(rsaayuda);
    LoadCompanyHeader();
}

// Runs at construction and again after the settings were accepted, so it has to replace everything
// an earlier call left, the old logo included.
void TForm2::LoadCompanyHeader()
{
    const StoredSettings conf = m_store.settings().read();
    ReportDamage(conf.damage);
    // Reports but does not return: the header is filled from conf.values all the same and the menu
    // stays usable, so the data can be entered.
    if (!conf.hasRecord)
        ShowError(L1(conf.fileName)
            + QStringLiteral(" no tiene ningún registro: faltan los datos de la empresa.\nEscríbalos en Configurar."));
    const CompanySettings &settings = conf.values;
    // Points into conf, which lives until the end of this method.
    const std::pair<QLabel *, const std::string *> lines[]
        = { { Statictext1, &settings.name }, { Statictext2, &settings.slogan }, { Statictext3, &settings.address },
              { Statictext4, &settings.city }, { Statictext5, &settings.phone }, { Statictext6, &settings.email } };
    for (const auto &[line, value] : lines) {
        const QString text = L1(*value);
        line->setText(text);
        line->setToolTip(text); // a line cut by its fixed width shows whole under the mouse
    }
    ShowCompanyLogo = settings.printLogo;
    // Dropped before the new one is loaded, so a failed load or a logo turned off leaves no old
    // picture behind.
    FreeCompanyLogo();
    if (ShowCompanyLogo) {
        const QString logoFile = L1(settings.logo);
        try {
            CompanyLogo = LoadPixmapFile(logoFile);
        } catch (const std::exception &) {
            // Turn the logo off in conf.txt, so that the next start does not try again.
            ShowCompanyLogo = false;
            ShowError(Caption() + QStringLiteral("\n\r") + logoFile);
            if (conf.damage.writable()) // a damaged conf.txt was reported already and is never written
                RunGuarded(
                    [&] { m_store.settings().savePrintLogo(false); }); // nor may an unwritable one stop the start
        }
    }
    // The logo is painted by the window itself, so a change to it shows only after a repaint.
    update();
}

// Each side is capped on its own and a small logo is not enlarged: 400 by 60 gives 130 by 60, and
// 100 by 50 stays as it is.
QRect TForm2::CompanyLogoRect() const
{
    if (!ShowCompanyLogo || CompanyLogo.isNull())
        return QRect();
    return QRect(kLogoPlace,
        QSize(std::min(kLogoBox.width(), CompanyLogo.width()), std::min(kLogoBox.height(), CompanyLogo.height())));
}

// Exceptions must not travel through Qt's event delivery, hence the guard. The base class is not
// called, as the painting covers the whole window.
void TForm2::paintEvent(QPaintEvent *)
{
    RunGuarded([this] { Form2PAINT(); });
}

void TForm2::Form2PAINT()
{
    QPainter painter(this);
    // Comes first, because it would paint over the logo.
    painter.fillRect(rect(), kMenuColour);
    const QRect logo = CompanyLogoRect();
    if (!logo.isEmpty())
        painter.drawPixmap(logo, CompanyLogo); // a larger logo is scaled down into the box
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // The buttons take the space bar themselves and pass Enter on to the menu.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
    // The Enter of the numeric keypad carries KeypadModifier, so that one is masked out. Enter
    // with Ctrl, Shift or Alt, or with no enabled button in focus, goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0 && focused && focused->isEnabled()) {
        event->accept();
        // For a working window's button this returns only when that window has closed.
        focused->click();
        return;
    }
    Form::keyPressEvent(event);
}

namespace {
// Shows the menu again when the working window is done, even when showing it failed.
struct ShowAgain
{
    QWidget *menu;
    // Runs on a normal return and while an exception unwinds, so a failure in the working window
    // cannot leave the menu hidden.
    ~ShowAgain() { menu->show(); }
};
} // namespace

// The window must exist already. The guard is created before hide, so from then on every way out
// shows the menu again.
void TForm2::showWorkingWindow(Form *window)
{
    ShowAgain showAgain { this };
    hide();
    window->ShowModal();
}

void TForm2::BitbtnFactCLICK()
{
    showWorkingWindow(Form8);
}

// Does not use showWorkingWindow because it needs the modal result. The header is reloaded while
// the menu is still hidden, since the guard shows it only at the end of the method.
void TForm2::BitbtnConfCLICK()
{
    ShowAgain showAgain { this };
    hide();
    if (Form3->ShowModal() == mrOk)
        LoadCompanyHeader(); // the settings may have changed
}

void TForm2::BitbtnCliCLICK()
{
    showWorkingWindow(Form4);
}

void TForm2::BitbtnMercCLICK()
{
    // Set on each opening, not once, because the invoice editor picks products in this same
    // window.
    Form6->BitbtnVer->SetCaption(rsaver); // the inventory list browses
    showWorkingWindow(Form6);
}

void TForm2::BitbtnInformesCLICK()
{
    // Made on the first click and kept for later ones. DestroyForms deletes it and sets the
    // pointer back to null.
    if (!FormInformes)
        FormInformes = new TFormInformes(m_store, parentWidget()); // above the main window, like the others
    showWorkingWindow(FormInformes);
}

// Unlike the working windows, help is opened without hiding the menu.
void TForm2::BitbtnAyudaCLICK()
{
    ShowHelp(m_store, QString());
}
