/*
 * Lets the user edit the shop's settings in a window of three tabs, try the browser, and make or
 * restore copies of the data. The constructor builds the controls and then fills in their fixed
 * captions; each showing reads the stored record into the controls, and accepting builds a whole
 * new record from them and saves it. Between those two moments the controls, LogoFileName and
 * m_csvDecimal are the only place where changes live, so choosing a logo, browser or folder writes
 * nothing. Loading and saving walk the same tables of fields and flags, which keeps the two
 * directions in step.
 */
#include "settings/configuraciones.h"

#include "core/backup/copies.h"
#include "core/records/companysettings.h"
#include "core/datastore/copystore.h"
#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"
#include "core/store/datafiles.h"
#include "core/util/browser.h"
#include "core/util/environment.h"
#include "core/util/paths.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/exportfile.h"
#include "forms/help.h"
#include "forms/launcher.h"
#include "forms/damagereport.h"
#include "forms/pictures.h"
#include "forms/text.h"
#include "forms/widgets.h"
#include "resources/zeltravstrconst.h"
#include "settings/restaurarcopia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <functional>

// Null until code outside the constructor assigns it; creating a TForm3 does not set it.
TForm3 *Form3 = nullptr;

namespace {

const QColor kOlive(128, 128, 0); // colour value 32896
const QColor kWebRed(255, 0, 0);
const QSize kClientSize(639, 479);
const QSize kLogoButtonSize(158, 89);
// The button's 158 by 89 less 4 pixels on each side gives 150 by 81; change the two sizes
// together.
const QSize kLogoPictureBox(150, 81); // the logo button's face inside its border
// Used to centre the lines of the about page, whose labels have fixed positions rather than a
// layout.
const int kPageWidth = 615; // a notebook page's inner width
const QString kHelpAnchor = QStringLiteral("#3.1._La_ventana_de_configuraciones");
const QString kNotSaved = QStringLiteral("No se guardaron las configuraciones.\n");
// The settings the print flags stand for, in the order of printFlags().
bool CompanySettings::*const kFlagSettings[] = { &CompanySettings::printName, &CompanySettings::printSlogan,
    &CompanySettings::printAddress, &CompanySettings::printCity, &CompanySettings::printPhone,
    &CompanySettings::printEmail, &CompanySettings::printLogo };

// A static text that answers a click, as the web address on the about page does.
class ClickableLabel : public QLabel
{
public:
    ClickableLabel(QWidget *parent, std::function<void()> onClick)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, and only if the left button is let go inside the label, so dragging off it
    // cancels the click as on a real button. The action runs last, after the base class has
    // finished with the event.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            RunGuarded(m_onClick);
    }

private:
    std::function<void()> m_onClick;
};

// Sets both from one value, so what assistive tools read out stays in step with what the button
// shows.
void setButtonCaption(QAbstractButton *button, const QString &caption)
{
    button->setText(caption);
    button->setAccessibleName(caption);
}

// A print flag: checked, unchecked, or greyed (which counts as unchecked).
QCheckBox *makeFlag(QWidget *parent, const QString &name, const QRect &place)
{
    // The caption starts as "No" to match the initial unchecked state; Checkbox2CLICK rewrites it
    // from then on.
    auto *box = new QCheckBox(rsno, parent);
    box->setObjectName(name);
    // With three states a click steps from unchecked to greyed to checked, so turning a flag on
    // takes two clicks.
    box->setTristate(true);
    box->setGeometry(place);
    return box;
}

// A text the user chose (a file name, the browser's arguments) must reach conf.txt whole: a box or a field
// that cuts it short, or a character that ISO 8859-1 cannot hold, would save a file name that names nothing.
bool acceptableText(const QString &text, int maxLength)
{
    // Checked before the length: once the text is known to be ISO 8859-1, each character is one
    // byte, so size() below also counts the bytes to be stored.
    if (!IsLatin1(text)) {
        ShowError(text + QLatin1Char('\n') + Latin1RefusedMessage(text));
        return false;
    }
    // A negative limit means no limit. The limit itself is allowed: with 60, a text of 60
    // characters passes and one of 61 is refused.
    if (maxLength >= 0 && text.size() > maxLength) {
        // Both values go into a single arg() call, so a "%2" inside the user's file name is not
        // mistaken for the second placeholder.
        ShowError(QStringLiteral("«%1»\nes demasiado largo para guardarlo: el máximo es de %2 caracteres.")
                      .arg(text, QString::number(maxLength)));
        return false;
    }
    return true;
}

// The file that a browser setting names: a bare name is looked up in PATH, as it is when the browser starts.
bool namesExecutableFile(const QString &navegador)
{
    if (navegador.isEmpty())
        return false;
    // A name with a slash is a path and is taken as it stands. For a bare name the search works on
    // bytes in the system's encoding, not ISO 8859-1, hence the conversions on both sides.
    const QString file = navegador.contains(QLatin1Char('/'))
        ? navegador
        : SystemText(FindInSearchPath(
            QFile::encodeName(navegador).toStdString(), qgetenv("PATH").toStdString(), WorkingDirectory()));
    const QFileInfo info(file);
    // An empty result means that PATH had no match. isFile() is needed as well because directories
    // usually carry the execute permission too.
    return !file.isEmpty() && info.isFile() && info.isExecutable();
}

// Makes the program's directory the working directory again when it goes out of scope, whatever happened.
struct BackToProgramDirectory
{
    // Being a destructor, it also runs on an early return or an exception in the function that
    // declares the object.
    ~BackToProgramDirectory() { InitProgramEnvironment(); }
};

} // namespace

// The order matters: Form3CREATE writes into controls that createControls makes. The record is not
// read here but on each showing.
TForm3::TForm3(Store &store, QWidget *parent)
    : Form(QStringLiteral("Form3"), parent)
    , m_store(store)
{
    SetCaption(QStringLiteral("Configuraciones"));
    // The controls are placed at absolute coordinates, so a resized window would not rearrange
    // them.
    setFixedSize(kClientSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kOlive);
    setPalette(colours);
    KeyPreview = true; // Enter anywhere presses the default button
    createControls();
    Form3CREATE();
    // The Aceptar button has no click handler of its own, only the result mrOk; saving hangs on
    // this hook.
    OnAccept = [this] { return acceptSettings(); };
}

void TForm3::createControls()
{
    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(8, 8, 623, 412);
    Notebook1->setPalette(QApplication::palette()); // the pages keep the usual colour; olive shows around them
    // The pages are created without a parent; addTab makes the notebook their owner, so they are
    // deleted with it.
    Notebook1->addTab(createCompanyPage(), QStringLiteral("Empresa"));
    Notebook1->addTab(createProgramPage(), QStringLiteral("Programa"));
    Notebook1->addTab(createAboutPage(), QStringLiteral("Acerca de"));
    createButtons();
}

// Builds one row per company detail from a table: label, text box and print flag side by side,
// with the logo row below them.
QWidget *TForm3::createCompanyPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page1"));
    Groupbox1
        = NewGroup(page, QStringLiteral("Groupbox1"), QStringLiteral("Datos de la empresa"), QRect(8, 8, 601, 365));

    // The boxes end at 112 + 384 = 496, which leaves 12 pixels before this column.
    const int flagColumn = 508;
    // Created before the flags so that it lies beneath them; a frame created later would cover
    // them and take their clicks.
    Bevel1 = new QFrame(Groupbox1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Reaches down to 28 + 222 = 250, just past the sixth flag, which ends at 215 + 26 = 241. The
    // logo's flag lies outside the frame.
    Bevel1->setGeometry(flagColumn, 28, 80, 222);
    Label8 = NewLabel(Groupbox1, QStringLiteral("Label8"), QString(), QRect(flagColumn, 34, 80, 20), Qt::AlignCenter);

    struct Row
    {
        const char *label;
        // Address of the window's member rather than its value: the member has no control yet, and
        // the loop below stores the new one through this pointer.
        TEdit **edit;
        const char *editName;
        int maxLength;
        QCheckBox **flag;
    };
    const Row rows[] = {
        { "NOMBRE :", &Edit6, "Edit6", 60, &Checkbox1 },
        { "SLOGAN :", &Edit5, "Edit5", 30, &Checkbox2 },
        { "DIRECCION :", &Edit4, "Edit4", 40, &Checkbox3 },
        { "CIUDAD :", &Edit3, "Edit3", 40, &Checkbox4 },
        { "Tel./Fax. :", &Edit2, "Edit2", 40, &Checkbox5 },
        { "Web/EMail :", &Edit1, "Edit1", 60, &Checkbox6 },
    };
    // Each row is 26 high with a gap of 5, so the rows start at 60, 91, 122, 153, 184 and 215, and
    // top is 246 after the loop.
    int top = 60;
    // Numbers the labels and flags downwards, while the boxes are numbered upwards: the first row
    // holds Label1, Checkbox1 and Edit6.
    int number = 1;
    for (const Row &row : rows) {
        // QLatin1String reads one byte per character, so the labels in the table must stay plain
        // ASCII; an accented letter in UTF-8 would show as two characters.
        NewLabel(Groupbox1, QStringLiteral("Label%1").arg(number), QLatin1String(row.label), QRect(14, top, 96, 26));
        *row.edit = NewEdit(Groupbox1, QLatin1String(row.editName), row.maxLength, QRect(112, top, 384, 26));
        *row.flag = makeFlag(Groupbox1, QStringLiteral("Checkbox%1").arg(number), QRect(flagColumn + 16, top, 58, 26));
        top += 31;
        ++number;
    }

    // 246 + 16 = 262, so the logo button, 89 high, ends at 351, inside the group's height of 365.
    const int logoTop = top + 16;
    NewLabel(Groupbox1, QStringLiteral("Label7"), QStringLiteral("LOGO :"), QRect(14, logoTop, 96, 26));
    BitbtnLogo = new TBitBtn(Groupbox1, QStringLiteral("BitbtnLogo"), QString());
    BitbtnLogo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BitbtnLogo->setAccessibleName(QStringLiteral("LOGO"));
    BitbtnLogo->setGeometry(QRect(QPoint(112, logoTop), kLogoButtonSize));
    BitbtnLogo->setIconSize(kLogoPictureBox);
    NewLabel(Groupbox1, QStringLiteral("Label9"), QStringLiteral("Ver"), QRect(flagColumn, logoTop, 80, 20),
        Qt::AlignCenter);
    Checkbox7 = makeFlag(Groupbox1, QStringLiteral("Checkbox7"), QRect(flagColumn + 16, logoTop + 22, 58, 26));

    // Has to follow the creation of Checkbox7, since printFlags() returns the members as they are
    // now. The signal also fires when code changes a state, so loading the record updates the
    // captions too.
    for (QCheckBox *flag : printFlags())
        connect(flag, &QCheckBox::stateChanged, this, [this] { Checkbox2CLICK(); });
    OnClick(BitbtnLogo, [this] { BitbtnLogoCLICK(); });
    return page;
}

QWidget *TForm3::createProgramPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page2"));
    Groupbox2 = NewGroup(page, QStringLiteral("Groupbox2"), QStringLiteral("Navegador"), QRect(8, 8, 601, 180));

    Button1 = NewButton(Groupbox2, QStringLiteral("Button1"), QString(), QRect(14, 30, 140, 30));
    Button3 = NewButton(Groupbox2, QStringLiteral("Button3"), QStringLiteral("Probar"), QRect(164, 30, 100, 30));
    // This limit is read back through maxLength() when a browser is chosen by button, so typed and
    // chosen names obey the same one.
    EditNavegador = NewEdit(Groupbox2, QStringLiteral("EditNavegador"), 60, QRect(14, 74, 526, 26));
    Button2 = NewButton(Groupbox2, QStringLiteral("Button2"), QStringLiteral("..."), QRect(548, 74, 38, 26));
    Label10 = NewLabel(Groupbox2, QStringLiteral("Label10"), QString(), QRect(14, 112, 200, 22));
    EditParametros = NewEdit(Groupbox2, QStringLiteral("EditParametros"), 100, QRect(14, 136, 572, 26));

    // Right of the browser's buttons, in the room the box has there.
    CheckboxPDF = new QCheckBox(QStringLiteral("Guardar un PDF de cada factura impresa"), Groupbox2);
    CheckboxPDF->setObjectName(QStringLiteral("CheckboxPDF"));
    CheckboxPDF->setGeometry(280, 30, 306, 30);
    // Right of the arguments' caption, under the archive's box.
    CheckboxVistaPrevia = new QCheckBox(QStringLiteral("Vista previa en vez del navegador"), Groupbox2);
    CheckboxVistaPrevia->setObjectName(QStringLiteral("CheckboxVistaPrevia"));
    CheckboxVistaPrevia->setToolTip(QStringLiteral("Guardar-Imprimir muestra la factura en la vista previa del "
                                                   "programa, desde donde se imprime o se guarda como PDF."));
    CheckboxVistaPrevia->setGeometry(280, 108, 306, 26);

    OnClick(Button1, [this] { Button1CLICK(); });
    OnClick(Button2, [this] { Button2CLICK(); });
    OnClick(Button3, [this] { Button3CLICK(); });
    // The browser's group ends at 188 and this one spans 196 to 346, which leaves the CSV row its
    // place at 352.
    createCopiesBox(page);
    createCsvDecimalRow(page);
    return page;
}

// Under the copies' box. The items are in CsvDecimal's order.
void TForm3::createCsvDecimalRow(QWidget *page)
{
    LabelDecimalCsv
        = NewLabel(page, QStringLiteral("LabelDecimalCsv"), QStringLiteral("Números en CSV:"), QRect(14, 352, 130, 26));
    ComboDecimalCsv = new QComboBox(page);
    ComboDecimalCsv->setObjectName(QStringLiteral("ComboDecimalCsv"));
    // The index is cast straight to CsvDecimal and back, so swapping or inserting items here would
    // show and save the wrong choice.
    ComboDecimalCsv->addItems(
        { QStringLiteral("1234,50 (separados por punto y coma)"), QStringLiteral("1234.50 (separados por comas)") });
    ComboDecimalCsv->setToolTip(QStringLiteral("Cómo escriben los importes los archivos CSV exportados: como los "
                                               "espera la hoja de cálculo de quien los abre."));
    ComboDecimalCsv->setGeometry(150, 352, 300, 26);
    LabelDecimalCsv->setBuddy(ComboDecimalCsv);
}

// The shop's choice, or the one the system's language proposes before there is one.
void TForm3::showCsvDecimal(const std::optional<CsvDecimal> &chosen)
{
    // Remembers whether a choice was stored at all, which the combo cannot show: it displays a
    // stored choice and a mere proposal alike.
    m_csvDecimal = chosen;
    ComboDecimalCsv->setCurrentIndex(static_cast<int>(chosen.value_or(CsvDecimalForLocale(SystemDecimalPoint()))));
}

// What Aceptar keeps: the combo's choice once there is one; a file without a choice stays so while the combo shows
// the proposal, so that an older folder is written back as it was.
std::optional<CsvDecimal> TForm3::shownCsvDecimal() const
{
    const auto shown = static_cast<CsvDecimal>(ComboDecimalCsv->currentIndex());
    // Suppose the file has no choice and the system proposes item 0. Leaving the combo at 0
    // returns none, and picking 1 returns 1. With a stored choice the combo's item is returned
    // even if it equals the proposal.
    if (!m_csvDecimal && shown == CsvDecimalForLocale(SystemDecimalPoint()))
        return std::nullopt;
    return shown;
}

// Under the browser's box, in the room the page has there.
void TForm3::createCopiesBox(QWidget *page)
{
    GroupboxCopias = NewGroup(
        page, QStringLiteral("GroupboxCopias"), QStringLiteral("Copias de seguridad"), QRect(8, 196, 601, 150));
    NewLabel(GroupboxCopias, QStringLiteral("LabelCopias"),
        QStringLiteral("Carpeta de las copias (vacía: la carpeta copias de los datos):"), QRect(14, 26, 572, 22));
    // The limit comes from the description of the stored field, so the box and the record cannot
    // disagree about it.
    EditCopias
        = NewEdit(GroupboxCopias, QStringLiteral("EditCopias"), kConfCopiesField.longest, QRect(14, 50, 526, 26));
    ButtonCopias
        = NewButton(GroupboxCopias, QStringLiteral("ButtonCopias"), QStringLiteral("..."), QRect(548, 50, 38, 26));
    ButtonCopiarAhora = NewButton(
        GroupboxCopias, QStringLiteral("ButtonCopiarAhora"), QStringLiteral("Copiar ahora"), QRect(14, 96, 180, 30));
    ButtonRestaurar = NewButton(
        GroupboxCopias, QStringLiteral("ButtonRestaurar"), QStringLiteral("Restaurar copia…"), QRect(204, 96, 180, 30));

    OnClick(ButtonCopias, [this] { ButtonCopiasCLICK(); });
    OnClick(ButtonCopiarAhora, [this] { ButtonCopiarAhoraCLICK(); });
    OnClick(ButtonRestaurar, [this] { ButtonRestaurarCLICK(); });
}

QWidget *TForm3::createAboutPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page3"));
    Image1 = NewLabel(page, QStringLiteral("Image1"), QString(), QRect(0, 24, kPageWidth, 93), Qt::AlignCenter);
    // This label and Label12 to Label15 have no member; Form3CREATE finds them by object name and
    // uses the result unchecked, so a rename must be made in both places.
    NewLabel(page, QStringLiteral("Label11"), QString(), QRect(0, 134, kPageWidth, 22), Qt::AlignCenter);
    NewLabel(page, QStringLiteral("Label12"), QString(), QRect(0, 158, kPageWidth, 22), Qt::AlignCenter);
    NewLabel(page, QStringLiteral("Label13"), QString(), QRect(0, 182, kPageWidth, 22), Qt::AlignCenter);

    Statictext1 = new ClickableLabel(page, [this] { Statictext1CLICK(); });
    Statictext1->setObjectName(QStringLiteral("Statictext1"));
    QFont webFont = Statictext1->font();
    webFont.setBold(true);
    webFont.setUnderline(true);
    Statictext1->setFont(webFont);
    QPalette red = Statictext1->palette();
    red.setColor(QPalette::WindowText, kWebRed);
    Statictext1->setPalette(red);

    // No size yet: Form3CREATE places this label and the next once their texts, and so their
    // widths, are known.
    NewLabel(page, QStringLiteral("Label14"), QStringLiteral("Info:"), QRect(0, 0, 0, 0));
    NewLabel(page, QStringLiteral("Label15"), QString(), QRect(0, 0, 0, 0));
    return page;
}

void TForm3::createButtons()
{
    // Three buttons 112 wide with gaps of 18 run from 134 to 506, which centres them in the
    // window's 639 pixels.
    const int top = 432;
    const QSize size(112, 36);
    Bitbtn1 = NewButton(this, QStringLiteral("Bitbtn1"), QString(), QRect(QPoint(134, top), size));
    BitbtnCerrar = NewButton(this, QStringLiteral("BitbtnCerrar"), QString(), QRect(QPoint(264, top), size));
    Bitbtn3 = NewButton(this, QStringLiteral("Bitbtn3"), QString(), QRect(QPoint(394, top), size));
    Bitbtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitbtnCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Bitbtn3->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    // FormKeyDown clicks this same button for Enter, so both must name the same one.
    Bitbtn1->setDefault(true);

    // No handler, only the result; the OnAccept hook set in the constructor does the saving.
    OnClick(Bitbtn1, {}, mrOk);
    OnClick(BitbtnCerrar, [this] { Close(); });
    OnClick(Bitbtn3, [this] { Bitbtn3CLICK(); });
}

void TForm3::Form3CREATE()
{
    Image1->setPixmap(LoadPixmapResource(QStringLiteral("logo")));
    findChild<QLabel *>(QStringLiteral("Label11"))->setText(rsversion);
    findChild<QLabel *>(QStringLiteral("Label12"))->setText(rsinfo1);
    findChild<QLabel *>(QStringLiteral("Label13"))->setText(rsinfo2);
    Label8->setText(rsimprimir);
    Label10->setText(rsparametros + QLatin1Char(':'));
    setButtonCaption(Bitbtn1, rsaaceptar);
    setButtonCaption(Bitbtn3, rsaayuda);
    setButtonCaption(BitbtnCerrar, rsacerrar);
    setButtonCaption(Button1, rspredeterminado);

    // The web address, centred under the product lines; "Info:" and the contact line centred under it.
    Statictext1->setText(rsweb);
    // The label must take the size of its text first, because the next line centres it by its
    // width.
    Statictext1->adjustSize();
    Statictext1->move((kPageWidth - Statictext1->width()) / 2, 220);
    auto *info = findChild<QLabel *>(QStringLiteral("Label14"));
    auto *contact = findChild<QLabel *>(QStringLiteral("Label15"));
    contact->setText(rscontacto);
    info->adjustSize();
    contact->adjustSize();
    // Centres the two labels as one line with 8 pixels between them. With widths of 30 and 200,
    // left is (615 - 30 - 8 - 200) / 2 = 188, and the contact line starts at 226.
    const int left = (kPageWidth - info->width() - 8 - contact->width()) / 2;
    info->move(left, 262);
    contact->move(left + info->width() + 8, 262);
}

// Pairs each box with the member of the record it edits. Form3SHOW and saveRecord both loop over
// it, so a detail added here is loaded and saved alike; the array's size in the declaration must
// grow with it.
std::array<std::pair<TEdit *, std::string CompanySettings::*>, 6> TForm3::companyFields() const
{
    return { { { Edit6, &CompanySettings::name }, { Edit5, &CompanySettings::slogan },
        { Edit4, &CompanySettings::address }, { Edit3, &CompanySettings::city }, { Edit2, &CompanySettings::phone },
        { Edit1, &CompanySettings::email } } };
}

// The position links a flag to its setting in kFlagSettings: index 0 is Checkbox1 and printName,
// index 6 is Checkbox7 and printLogo. Reordering one list alone would swap what gets printed.
std::array<QCheckBox *, 7> TForm3::printFlags() const
{
    return { Checkbox1, Checkbox2, Checkbox3, Checkbox4, Checkbox5, Checkbox6, Checkbox7 };
}

void TForm3::FormShow()
{
    Form3SHOW();
}

// Fills the controls from the stored record, replacing whatever they held. It runs on each showing
// and again after a restored copy, so changes that were not accepted are dropped both times.
void TForm3::Form3SHOW()
{
    {
        const StoredSettings conf = m_store.settings().read();
        // Damage is reported before the boxes are filled, so the user hears of it before accepting
        // could write the record again.
        ReportDamage(conf.damage);
        if (!conf.hasRecord)
            ShowError(L1(conf.fileName)
                + QStringLiteral(" no tiene ningún registro: las configuraciones están vacías."
                                 "\nEscriba los datos y pulse Aceptar para guardarlos."));
        // A file without its record shows empty boxes, which Aceptar then writes as its record.
        const CompanySettings &settings = conf.values;
        for (const auto &[edit, value] : companyFields())
            edit->setText(L1(settings.*value));
        // Kept even if the picture cannot be loaded or its flag is off, so accepting writes the
        // same name back.
        LogoFileName = L1(settings.logo);
        const auto flags = printFlags();
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i]->setCheckState(settings.*kFlagSettings[i] ? Qt::Checked : Qt::Unchecked);
        Checkbox2CLICK();
        EditNavegador->setText(L1(settings.browser));
        EditParametros->setText(L1(settings.browserArguments));
        EditCopias->setText(L1(settings.copiesFolder));
        CheckboxPDF->setChecked(settings.archivePdf);
        CheckboxVistaPrevia->setChecked(settings.previewPages);
        showCsvDecimal(settings.csvDecimal);
    }
    // Clears the picture of an earlier showing first, so that neither the early return nor a
    // failed load leaves an old logo on the button.
    showLogo(QPixmap());
    // A logo that is not printed is not loaded, so a missing file raises no message then.
    if (Checkbox7->checkState() != Qt::Checked)
        return;
    try {
        showLogo(LoadPixmapFile(LogoFileName));
    } catch (const std::exception &error) {
        // The button stays blank and LOGO keeps its name: the user did not choose another logo.
        ShowError(L1(error.what()));
    }
}

void TForm3::showLogo(const QPixmap &picture)
{
    // A null picture means an empty icon, which is how callers blank the button.
    BitbtnLogo->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

void TForm3::Checkbox2CLICK()
{
    // Any flag's change refreshes all seven captions. Greyed reads "No", just as saveRecord stores
    // it.
    for (QCheckBox *flag : printFlags())
        flag->setText(flag->checkState() == Qt::Checked ? rssi : rsno);
}

void TForm3::BitbtnLogoCLICK()
{
    const QString chosen = OpenFileDialog(
        this, QStringLiteral("Seleccione un archivo."), QStringLiteral("Archivos Gráficos (*.xpm)|*.xpm"));
    // A cancelled dialog gives an empty text, which fails this test as well.
    if (!chosen.endsWith(QLatin1String(".xpm"), Qt::CaseInsensitive))
        return; // cancelled, or not an XPM picture
    // The logo has no text box to limit its length, so the limit comes from the settings store.
    if (!acceptableText(chosen, m_store.settings().logoWidth()))
        return;
    QPixmap picture;
    try {
        // Loaded before anything changes: the name and the shown picture are replaced together or
        // not at all.
        picture = LoadPixmapFile(chosen);
    } catch (const std::exception &error) {
        ShowError(L1(error.what())); // the logo stays as it was
        return;
    }
    LogoFileName = chosen;
    showLogo(picture);
}

void TForm3::Button1CLICK()
{
    // The environment speaks the system's encoding, not ISO 8859-1.
    QString fullPath = SystemText(EnvBrowser("FullPath"));
    QString parameters = SystemText(EnvBrowser("Para"));
    if (fullPath.isEmpty()) {
        // No BROWSER, as on most desktops: the desktop's own opener shows a page in the user's browser.
        fullPath = SystemText(FindInSearchPath("xdg-open", qgetenv("PATH").toStdString(), WorkingDirectory()));
        // Arguments meant for a browser would make no sense to xdg-open.
        parameters.clear();
        if (fullPath.isEmpty()) {
            const QString why = qEnvironmentVariableIsEmpty("BROWSER")
                ? QStringLiteral("la variable BROWSER no está definida")
                : QStringLiteral("la variable BROWSER no nombra ningún programa que se pueda iniciar");
            ShowError(QStringLiteral("No se encontró un navegador predeterminado: %1 y xdg-open no está instalado."
                                     "\nEl navegador no se cambió; elíjalo con el botón «...».")
                          .arg(why));
            return;
        }
    }
    // Both texts are checked before either box is set, so a refusal leaves the old browser with
    // its own arguments.
    if (!acceptableText(fullPath, EditNavegador->maxLength())
        || !acceptableText(parameters, EditParametros->maxLength()))
        return;
    EditNavegador->setText(fullPath);
    EditParametros->setText(parameters);
}

void TForm3::Button2CLICK()
{
    BackToProgramDirectory back; // even when the dialog is cancelled
    const QString chosen = OpenFileDialog(this, QStringLiteral("Seleccione un Navegador Web."), QString());
    if (chosen.isEmpty() || !acceptableText(chosen, EditNavegador->maxLength()))
        return;
    EditNavegador->setText(chosen);
    // The old arguments belonged to the previous browser.
    EditParametros->clear();
}

void TForm3::Button3CLICK()
{
    // Checked before starting, so that an empty box and a missing program each get their own
    // message.
    if (!namesExecutableFile(EditNavegador->text())) {
        ShowError(EditNavegador->text().isEmpty()
                ? QStringLiteral("No hay ningún navegador que probar: escriba o elija uno.")
                : QStringLiteral("No se puede iniciar el navegador «%1»: el programa no existe o no es ejecutable.")
                      .arg(EditNavegador->text()));
        return;
    }
    // Uses what the boxes hold now, not the stored record, so a browser can be tried before it is
    // saved.
    const std::vector<std::string> command
        = BrowserCommand(ToL1(EditNavegador->text()), ToL1(EditParametros->text()), ToL1(rsweb));
    if (!StartProcess(command))
        ShowError(QStringLiteral("No se puede iniciar el navegador «%1».").arg(L1(command.front())));
}

void TForm3::ButtonCopiasCLICK()
{
    const QString chosen = OpenFolderDialog(this, QStringLiteral("Seleccione la carpeta de las copias."));
    if (!chosen.isEmpty() && acceptableText(chosen, EditCopias->maxLength()))
        EditCopias->setText(chosen);
}

// Resolves the box's current text, not the saved folder, so copying and restoring follow a folder
// that has not been accepted yet.
std::string TForm3::copiesFolder() const
{
    return m_store.copies().copiesFolder(ToL1(EditCopias->text()));
}

void TForm3::ButtonCopiarAhoraCLICK()
{
    // The folder can be typed by hand, so it needs the same check as one chosen with the button.
    if (!acceptableText(EditCopias->text(), EditCopias->maxLength()))
        return;
    std::string result;
    // Override cursors form a stack, so each set needs exactly one restore. Restoring before the
    // result is shown keeps the wait cursor off the message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int failed = m_store.copies().makeCopyNow(copiesFolder(), result); // throws nothing
    QApplication::restoreOverrideCursor();
    // The one result string has two uses: the reason when the copy failed, and what was made when
    // it worked. The two are in different encodings, hence L1 for one and SystemText for the
    // other.
    if (failed)
        ShowError(QStringLiteral("No se pudo hacer la copia de los datos.\n") + L1(result));
    else
        ShowInfo(QStringLiteral("Copia hecha:\n") + SystemText(result));
}

void TForm3::ButtonRestaurarCLICK()
{
    if (!acceptableText(EditCopias->text(), EditCopias->maxLength()))
        return;
    TFormRestaurarCopia restore(m_store.copies(), copiesFolder(), this);
    // With any other result nothing is read again, so changes not yet accepted stay in the boxes.
    if (restore.ShowModal() == mrOk)
        Form3SHOW(); // the settings as the copy had them
}

void TForm3::Statictext1CLICK()
{
    // Takes the same path as "Probar", so the click also uses the browser in the boxes, saved or
    // not.
    Button3CLICK();
}

void TForm3::Bitbtn3CLICK()
{
    ShowHelp(m_store, kHelpAnchor);
}

void TForm3::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so that one is tolerated; Enter
    // with Shift, Ctrl or Alt is left alone.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || (modifiers & ~Qt::KeypadModifier))
        return;
    // A focused push button takes Enter itself; anywhere else Enter is the default button's.
    auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    // A check box is also a QAbstractButton, so it is excluded by name: Enter on a print flag
    // accepts the window instead of changing the flag. isAncestorOf leaves out buttons that are
    // not inside this window.
    if (focused && !qobject_cast<QCheckBox *>(focused) && isAncestorOf(focused))
        focused->click();
    else
        Bitbtn1->click();
    // Cleared only when Enter was acted on; other keys leave through the early return unchanged.
    key = 0;
}

// Aceptar saves; a record that cannot be saved keeps the window open with the user's changes, so they are not
// lost behind an OK result; Cerrar still leaves and writes nothing.
bool TForm3::acceptSettings()
{
    try {
        saveRecord();
    } catch (const std::exception &error) {
        ShowError(kNotSaved + L1(error.what()));
        return false;
    }
    return true;
}

// Builds the record from scratch instead of changing the stored one. A setting not copied from a
// control here would be saved with its default, so each new setting needs a line here and one in
// Form3SHOW.
void TForm3::saveRecord()
{
    CompanySettings settings;
    for (const auto &[edit, value] : companyFields())
        settings.*value = ToL1(edit->text());
    settings.logo = ToL1(LogoFileName);
    const auto flags = printFlags();
    // Only a full check counts: a greyed flag is saved as off and comes back unchecked at the next
    // showing.
    for (size_t i = 0; i < flags.size(); ++i)
        settings.*kFlagSettings[i] = flags[i]->checkState() == Qt::Checked;
    settings.browser = ToL1(EditNavegador->text());
    settings.browserArguments = ToL1(EditParametros->text());
    settings.copiesFolder = ToL1(EditCopias->text());
    settings.archivePdf = CheckboxPDF->isChecked();
    settings.previewPages = CheckboxVistaPrevia->isChecked();
    // May be none, which keeps a file without a choice as it was.
    settings.csvDecimal = shownCsvDecimal();
    // The only write, made after all values are gathered, so an exception on the way here leaves
    // the stored record untouched.
    m_store.settings().save(settings);
}
