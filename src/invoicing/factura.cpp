#include "invoicing/factura.h"

#include "core/invoicing/invoiceheader.h"
#include "core/invoicing/productpick.h"
#include "core/print/invoiceprintjob.h"
#include "core/invoicing/boxrules.h"
#include "core/util/environment.h"
#include "core/util/errors.h"
#include "forms/amountedit.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/cuttexttips.h"
#include "forms/datebox.h"
#include "forms/dialogs.h"
#include "forms/growinglayout.h"
#include "forms/help.h"
#include "forms/launcher.h"
#include "forms/damagereport.h"
#include "forms/showncontents.h"
#include "forms/text.h"
#include "core/datastore/invoicestore.h"
#include "core/datastore/productstore.h"
#include "core/datastore/store.h"
#include "invoicing/invoicegather.h"
#include "invoicing/invoicegrid.h"
#include "invoicing/invoicepdf.h"
#include "invoicing/productpicker.h"
#include "resources/zeltravstrconst.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>

TForm9 *Form9 = nullptr;

namespace {

const QSize kEditorSize(679, 479);

// The box's text with no entry of its list chosen (the text stays, the caret where it was).
void setFreeText(QComboBox *box, const QString &text)
{
    const QSignalBlocker blocker(box);
    const int caret = box->lineEdit() ? box->lineEdit()->cursorPosition() : 0;
    box->setCurrentIndex(-1);
    box->setEditText(text);
    if (box->lineEdit())
        box->lineEdit()->setCursorPosition(qMin(caret, static_cast<int>(text.size())));
}

// Selects an entry without running the box's change handling.
void selectQuietly(QComboBox *box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

// The position in the box's list of its text, letter case ignored; when the chosen entry holds the text (two
// clients of one name), that entry.
int positionOfText(const QComboBox *box)
{
    const QString text = box->currentText();
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current).compare(text, Qt::CaseInsensitive) == 0)
        return current;
    return box->findText(text, Qt::MatchFixedString); // MatchFixedString ignores case
}

void setLatin1Items(QComboBox *box, const std::vector<std::string> &texts)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string &text : texts)
        items << L1(text);
    box->addItems(items);
}

} // namespace

TForm9::TForm9(Store &store, ProductPicker &products, QWidget *parent)
    : Form(QStringLiteral("Form9"), parent)
    , m_store(store)
    , m_products(products)
{
    SetCaption(rsnuevo);
    resize(kEditorSize);
    createHeaderControls();
    createClientBoxes();
    createGridBar();
    createAmountControls();
    createButtons();
    arrangeTabOrder();
    placeGrowingControls();
    ShowCutTextsWhole(this);
    Form9CREATE();
}

TForm9::~TForm9() = default;

void TForm9::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    if (m_growing)
        m_growing->apply();
}

void TForm9::Form9CREATE()
{
    KeyPreview = true;
    LabelNF->setText(rsnfactura);
    LabelFecha->setText(rsfecha);
    LabelEnviar->setText(rsenviar);
    LabelPago->setText(rspago);
    LabelVend->setText(rsvend);
    LabelSubTotal->setText(rssubtotal + QStringLiteral(":"));
    LabelOtros->setText(rsotros);
    LabelDesc->setText(rsdesc);
    LabelImp->setText(rsimp);
    LabelPagado->setText(rspagado);
    LabelSaldo->setText(rssaldo);
    LabelVence->setText(rsvence);
    Groupbox1->setTitle(rscomprador);
    Groupbox2->setTitle(rsenviar_a);
    Groupbox3->setTitle(rscomentario);
    Groupbox4->setTitle(rstotal);
    const std::pair<QPushButton *, QString> captions[] = { { ButtonIns, rsinsertarfila }, { ButtonEli, rseliminarfila },
        { ButtonCerrar, rsacerrar }, { ButtonGuardar, rsaguardar }, { ButtonGI, rsagi }, { ButtonVer, rsverprod },
        { ButtonInv, rslistaprod } };
    for (const auto &[button, caption] : captions) {
        button->setText(caption);
        button->setAccessibleName(caption);
    }
    BitbtnAyuda->SetCaption(rsaayuda);
    connectAmountBoxes();
    OnAccept = [this] { return storeShownInvoice(); };
}

bool TForm9::CreateNew()
{
    m_mode = Mode::New;
    m_openedNumber.clear();
    SetCaption(rsnuevo);
    return ShowModal() == mrOk;
}

bool TForm9::EditStored(const std::string &number)
{
    m_mode = Mode::Modify;
    m_openedNumber = number;
    SetCaption(rsmodificar);
    return ShowModal() == mrOk;
}

void TForm9::FormShow()
{
    m_paidFollowsTotal = true;
    m_stored = false;
    m_giveBackFailed = false;
    // Also when the opening fails on the way: the window then shows what it could read.
    const auto rememberShown = qScopeGuard([this] { m_openedContents = ShownContents(this); });
    createGrid();
    {
        const QSignalBlocker blocker(ComboboxP);
        ComboboxP->clear();
        ComboboxP->addItems(PaymentTypes);
    }
    ComboboxP->setCurrentIndex(0);
    fillClientLists();
    ComboboxCN1CHANGE(ComboboxCN1); // a code kept from the last showing gets its name and address refreshed
    ComboboxCN1CHANGE(ComboboxCN2);
    if (m_mode == Mode::New)
        fillNewInvoice();
    else
        fillModifiedInvoice();
    EditDir21ENTER();
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->setCursorPosition(0); // long texts show their beginning
    StringGrid1->setHandlersAttached(true);
    ButtonCerrar->setFocus();
}

// The four client boxes get the clients of clientes.txt (providers are not offered); their texts stay.
void TForm9::fillClientLists()
{
    CombosReady = false;
    FileDamage damage;
    const ClientChoices clients = m_store.invoices().buyers(ToL1(rscliente), damage);
    ReportDamage(damage);
    for (QComboBox *box : { ComboboxCN1, ComboboxCC1, ComboboxCN2, ComboboxCC2 }) {
        const QString text = box->currentText();
        const QSignalBlocker blocker(box);
        box->clear();
        const bool isCodeBox = box == ComboboxCN1 || box == ComboboxCN2;
        setLatin1Items(box, isCodeBox ? clients.codes : clients.names);
        setFreeText(box, text);
    }
    CombosReady = true;
}

void TForm9::fillNewInvoice()
{
    EditNF->setEnabled(true);
    EditNF->setText(L1(m_store.invoices().nextNumber()));
    const QString today = L1(DateToStr(Today()));
    EditFecha->setText(today);
    for (TEdit *box : { EditEnviar, EditV, EditDes1, EditImp1 })
        box->setText(QString());
    for (TEdit *percent : { EditDes1, EditImp1 }) // an empty percent reads as zero and shows so
        if (percent->text().isEmpty())
            percent->setText(QStringLiteral("0.00"));
    EditOtros->setText(EditDes1->text());
    for (TEdit *box : { EditC1, EditC2, EditC3 })
        box->setText(QString());
    EditVence->setText(today);
    // The fresh grid has no amount: the sub-total of the last invoice shown must not stay in its box.
    RecalcSubTotal();
    EditPagado->setText(EditDes1->text());
}

void TForm9::fillModifiedInvoice()
{
    EditNF->setEnabled(false);
    const std::optional<Invoice> stored = m_store.invoices().invoice(m_openedNumber);
    if (!stored)
        throw EFileError("factura.txt: no hay ninguna factura " + m_openedNumber);
    const Invoice &header = *stored;
    EditNF->setText(L1(header.number));
    EditFecha->setText(L1(header.date));
    EditEnviar->setText(L1(header.sendBy));
    ComboboxP->setCurrentIndex(ComboboxP->findText(L1(header.paymentType), Qt::MatchFixedString));
    const int buyer = ComboboxCN1->findText(L1(header.buyer), Qt::MatchFixedString);
    if (buyer >= 0) {
        ComboboxCN1->setCurrentIndex(buyer); // its change handling selects the name and fills the address
    } else {
        // A buyer no longer among the clients: its code stays on the invoice, with no name chosen.
        setFreeText(ComboboxCN1, L1(header.buyer));
        setFreeText(ComboboxCC1, QString());
    }
    EditDir11->setText(L1(header.address1));
    EditDir12->setText(L1(header.address2));
    EditDir21->setText(L1(header.shipTo1));
    EditDir22->setText(L1(header.shipTo2));
    EditV->setText(L1(header.seller));
    EditOtros->setText(L1(header.otherCharges));
    EditDes1->setText(L1(header.discount));
    EditImp1->setText(L1(header.tax));
    EditC1->setText(L1(header.comment1));
    EditC2->setText(L1(header.comment2));
    EditC3->setText(L1(header.comment3));
    EditVence->setText(L1(header.dueDate));
    loadInvoiceLines();
    // Last: while the lines load, every change of the sub-total sets the paid amount to the total.
    EditPagado->setText(L1(header.paid));
    // A paid amount apart from the total was typed: it stays when the amounts change; one equal to it follows.
    m_paidFollowsTotal = PaidIsTotal(ToL1(EditPagado->text()), ToL1(Statictext1->text()));
}

// The invoice's lines as stored (the first run of its number in items.txt), their numbers normalised as the
// cells show them, and their stock given back while the invoice is open: a save lowers the stock by the new
// quantities, closing without a save takes the given-back stock out again. The give-back runs also for an
// invoice without lines: a modification whose take-back failed left its record, and the give-back takes that
// stock out first, before this modification's record (or its save) replaces the record.
void TForm9::loadInvoiceLines()
{
    const std::string number = ToL1(EditNF->text());
    const std::vector<InvoiceLine> lines = m_store.invoices().lines(number);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i);
        if (line >= StringGrid1->lineCount())
            AddGridLine();
        StringGrid1->setLine(line, lines[i]);
        RecalcRow(line);
    }
    try {
        m_givenBack = m_store.invoices().giveBackStock(
            number, lines.empty() ? std::vector<InvoiceLine>() : StringGrid1->lines());
    } catch (const std::exception &error) {
        refuseModification(number, error.what());
        return;
    }
    if (!m_givenBack->earlierTakenBack.empty())
        ShowInfo(L1(EarlierTakenBackText(m_givenBack->earlierTakenBack)));
    RecalcSubTotal();
}

// The stock of the invoice could not be given back (a full disk): a save would take its quantities out a second
// time, so the editor says so and closes as soon as it has opened, with nothing written.
void TForm9::refuseModification(const std::string &number, const char *why)
{
    m_giveBackFailed = true;
    ShowError(L1(why)
        + QStringLiteral("\nNo se pudo devolver al inventario la existencia de la factura %1: la factura no se "
                         "modificó y la ventana se cierra.")
              .arg(L1(number)));
    QTimer::singleShot(0, this, [this] { Close(); });
}

void TForm9::EditNFKEYPRESS(QChar &key)
{
    if (key.unicode() > 0xFF || !IsInvoiceNumberChar(static_cast<char>(key.unicode())))
        key = QChar();
}

void TForm9::EditNFEXIT()
{
    EditNF->setText(L1(RuledInvoiceNumber(ToL1(EditNF->text()))));
}

void TForm9::EditFechaEXIT()
{
    ApplyDateRule(EditFecha);
}

void TForm9::EditVenceEXIT()
{
    ApplyDateRule(EditVence);
}

// The number and date boxes' rules, as leaving the boxes runs them: Alt+G, Alt+I and Enter press a button
// without leaving the box the caret is in. A refused date stops the save with the caret in its box.
bool TForm9::applyBoxRules()
{
    if (EditNF->isEnabled())
        EditNFEXIT();
    // The buyer's code box checks its code when it is left: a code typed that is no client's stops the save
    // there, as leaving the box would. Only then: a stored invoice whose client was removed since shows no
    // client and saves as it is.
    if (ComboboxCN1->lineEdit()->hasFocus() && ComboboxCN1->currentIndex() < 0) {
        ComboboxCN1EXIT(ComboboxCN1);
        return false;
    }
    for (TEdit *box : { EditFecha, EditVence }) {
        if (!ApplyDateRule(box)) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

QComboBox *TForm9::partnerOf(QComboBox *box) const
{
    if (box == ComboboxCN1)
        return ComboboxCC1;
    if (box == ComboboxCC1)
        return ComboboxCN1;
    if (box == ComboboxCN2)
        return ComboboxCC2;
    return ComboboxCN2;
}

QComboBox *TForm9::codeBoxOf(QComboBox *box) const
{
    return box == ComboboxCN1 || box == ComboboxCC1 ? ComboboxCN1 : ComboboxCN2;
}

// A client chosen or typed in one box of a pair: the other box shows the same client, and the pair's address
// lines get the client's address.
void TForm9::ComboboxCN1CHANGE(QComboBox *box)
{
    if (!CombosReady)
        return;
    const int position = positionOfText(box);
    if (position < 0) {
        if (box->currentIndex() >= 0)
            setFreeText(box, box->currentText()); // typed text that is no code: no client is chosen
        return;
    }
    selectQuietly(box, position);
    selectQuietly(partnerOf(box), position);
    QComboBox *nameBox = codeBoxOf(box) == box ? partnerOf(box) : box;
    nameBox->lineEdit()->setCursorPosition(0); // a long name shows its beginning
    const ClientAddress address = m_store.invoices().buyerAddress(ToL1(codeBoxOf(box)->currentText()));
    const bool buyer = codeBoxOf(box) == ComboboxCN1;
    for (const auto &[line, text] : { std::pair { buyer ? EditDir11 : EditDir21, &address.line1 },
             std::pair { buyer ? EditDir12 : EditDir22, &address.line2 } }) {
        line->setText(L1(*text));
        line->setCursorPosition(0);
    }
}

void TForm9::ComboboxCN1EXIT(QComboBox *box)
{
    if (box->currentIndex() < 0) {
        if (box->count() > 0)
            box->setCurrentIndex(0); // the first client, with its name and address
        ShowError(rsinvalidcode);
    }
    EditDir21ENTER();
}

// The ship-to boxes only choose the address copied into the ship-to lines; then they offer the choice again.
void TForm9::EditDir21ENTER()
{
    setFreeText(ComboboxCN2, rsselection);
    setFreeText(ComboboxCC2, rsselection);
}

void TForm9::BitbtnAyudaCLICK()
{
    ShowHelp(m_store, QStringLiteral("#7._Creando_una_factura"));
}

void TForm9::ButtonVerCLICK()
{
    const int row = StringGrid1 ? StringGrid1->currentRow() : -1;
    const QTableWidgetItem *cell = row >= 0 ? StringGrid1->item(row, 0) : nullptr;
    const QString code = cell ? cell->text() : QString();
    if (code.isEmpty()) {
        ShowInfo(rsnoselected);
        return;
    }
    FileDamage damage;
    const bool stored = m_store.products().product(ToL1(code), damage).has_value();
    ReportDamage(damage);
    if (!stored) {
        ShowError(rsinvalidcode);
        return;
    }
    m_products.showProduct(ToL1(code));
}

void TForm9::ButtonInvCLICK()
{
    if (const std::optional<std::string> code = m_products.pickProduct())
        PickProduct(*code);
}

void TForm9::ButtonInsCLICK()
{
    AddGridLine();
}

void TForm9::ButtonEliCLICK()
{
    RemoveLastGridLine();
}

void TForm9::AddGridLine()
{
    StringGrid1->addLine();
}

void TForm9::RemoveLastGridLine()
{
    StringGrid1->removeLastLine();
    RecalcSubTotal();
}

// The product picked in the inventory list fills the current line, after the stock and expiry checks.
void TForm9::PickProduct(const std::string &code)
{
    const std::optional<PickedProduct> picked = m_store.invoices().pickedProduct(code);
    if (!picked)
        return;
    const PickedProduct &product = *picked;
    const PickCheck check = CheckProductPick(product, Today());
    if (check.stock == PickStock::None) {
        ShowError(rsnoexist);
        return;
    }
    if (check.stock == PickStock::Low)
        ShowInfo(rspromini + L1(product.stockText));
    if (check.askExpired && !AskConfirm(rsexp1 + L1(product.expiry) + rsexp2))
        return;
    const int line = StringGrid1->currentLine();
    StringGrid1->setCellText(InvoiceGrid::CodeColumn, line, L1(product.code));
    StringGrid1->setCellText(InvoiceGrid::DescColumn, line, L1(product.desc));
    StringGrid1->setCellText(InvoiceGrid::PriceColumn, line, L1(product.price));
    RecalcRow(line); // the quantity it held (empty: 0.00) times the new price
}

// Saves what the window shows at once, so that Guardar e Imprimir prints a stored invoice; the window then
// closes with what it stored. A refusal shows its message and sets the modal result to none, which keeps the
// window open; a save that fails on a file does the same through the window's error report.
void TForm9::ButtonGuardarCLICK()
{
    if (!storeShownInvoice())
        SetModalResult(mrNone);
}

// The editor's accept rule, run by Guardar and by every close with the OK result: the invoice the window shows
// is stored once. False (the window has said why) keeps the window open with what the user typed.
bool TForm9::storeShownInvoice()
{
    if (m_stored)
        return true;
    if (m_giveBackFailed || !applyBoxRules())
        return false;
    StringGrid1->finishEditing();
    FinishAmountBoxes(this); // Enter pressed Guardar with the caret still in an amount box
    RecalcAllRows();
    if (ModalResult() == mrNone)
        return false;
    if (TotalTooLong()) {
        ShowError(QStringLiteral("Total demasiado grande..."));
        return false;
    }
    InvoiceToSave invoice = GatherInvoiceToSave(*this);
    invoice.isNew = m_mode == Mode::New;
    invoice.openedNumber = m_openedNumber;
    invoice.givenBack = m_givenBack ? &*m_givenBack : nullptr;
    const InvoiceSaveResult result = m_store.invoices().save(invoice);
    switch (result.status) {
    case InvoiceSaveStatus::Saved:
        break;
    case InvoiceSaveStatus::NoStock:
        ShowError(rsnoexist + QStringLiteral("\n") + rscode + L1(result.shortageCode) + QStringLiteral("\n") + rstotal
            + QStringLiteral(" ") + L1(result.shortageStock) + QStringLiteral("\nLa factura no se guardó."));
        return false;
    case InvoiceSaveStatus::NumberExists:
        ShowInfo(QStringLiteral("Número de Factura ya existe."));
        return false;
    case InvoiceSaveStatus::RecordMissing:
        ShowError(QStringLiteral("La factura ya no está en factura.txt; no se guardó."));
        return false;
    case InvoiceSaveStatus::NoProduct:
        ShowError(QStringLiteral("La factura no tiene ningún producto; no se guardó.\n"
                                 "Elija al menos un producto del inventario (Lista Prod. F4)."));
        return false;
    }
    m_stored = true;
    m_givenBack.reset(); // the saved quantities are the stock's now
    AddGridLine(); // marks the end of the lines until the window closes
    return true;
}

// Saves as Guardar does; only a saved invoice is printed. The page and the browser come after the save, so a
// failure there is reported once and the window still closes as after a save: the invoice is stored.
void TForm9::ButtonGICLICK()
{
    ButtonGuardarCLICK();
    if (ModalResult() == mrNone)
        return;
    const std::string programDir = m_store.folder().path();
    InvoicePrintJob job;
    try {
        job = PrintInvoicePage(
            GatherInvoicePrintValues(*this), programDir, ToL1(SystemText(programDir)), PictureFileAsPng);
    } catch (const EFileError &error) {
        ShowError(L1(InvoicePrintFailedText(error.what())));
        return;
    }
    ShowPrintedInvoice(
        programDir, job, ReadPrintSettings(programDir), ToL1(EditNF->text()), ToL1(EditFecha->text()), this);
}

void TForm9::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // The form layer hands each press to this handler once, however many controls it passes through, so
    // every press of a function key acts once, as the buttons' captions announce.
    if (key < Qt::Key_F3 || key > Qt::Key_F6)
        return;
    // A cell being edited keeps what was typed, as when the user leaves it, and its editor closes before a
    // message box or a window opens over it. The key goes no further: the control it was typed into may be
    // that editor, and the grid or a combo box would act on F5, F6 or F4 a second time.
    if (StringGrid1)
        StringGrid1->finishEditing();
    switch (key) {
    case Qt::Key_F3:
        ButtonVerCLICK();
        break;
    case Qt::Key_F4:
        ButtonInvCLICK();
        break;
    case Qt::Key_F5:
        ButtonInsCLICK();
        break;
    case Qt::Key_F6:
        ButtonEliCLICK();
        break;
    }
    key = 0;
}

bool TForm9::userChangedSomething() const
{
    return ShownContents(this) != m_openedContents;
}

// Closing without a save asks first when the user changed something; No keeps the window with all it shows.
// A modification closed without a save takes its given-back stock out again. When that cannot be written (a
// full disk) the record of the open modification stays in the folder: the next modification, or the next
// start, takes that stock out.
bool TForm9::CloseQuery()
{
    const bool saved = ModalResult() == mrOk;
    if (!saved && userChangedSomething() && !AskDiscardChanges())
        return false;
    if (m_givenBack && !saved) {
        const StockGiveBack givenBack = *m_givenBack;
        m_givenBack.reset();
        try {
            m_store.invoices().takeBackStock(givenBack);
        } catch (const EFileError &error) {
            ShowError(L1(error.what())
                + QStringLiteral("\nLa existencia de la factura %1 se descontará del inventario al abrir otra "
                                 "factura para modificar o al iniciar el programa.")
                      .arg(L1(givenBack.number)));
        }
    }
    m_givenBack.reset();
    return true;
}

void TForm9::FormClose()
{
    destroyGrid();
}

void TForm9::destroyGrid()
{
    delete StringGrid1;
    StringGrid1 = nullptr;
}
