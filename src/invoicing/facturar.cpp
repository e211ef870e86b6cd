/*
 * Shows the stored invoices as a list and starts the work on them: writing, changing, deleting,
 * exporting, and opening a PDF. Showing the window fills the list, with beforeFill supplying the
 * buyers' names and readRows the rows. A fill resets the model, which drops the cached sums and
 * has the status line worked out again a moment later. Filter changes go through applyFilters to
 * the model, and its layout change brings showStatus back to add up the records still shown. Form9
 * does the editing, and the list is refilled when it reports a saved invoice.
 */
#include "invoicing/facturar.h"

#include "core/invoicing/buyernames.h"
#include "core/invoicing/invoicefilter.h"
#include "core/invoicing/invoicesave.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/reports/tableexport.h"
#include "core/store/datafiles.h"
#include "core/datastore/invoicestore.h"
#include "core/datastore/liststore.h"
#include "core/datastore/store.h"
#include "core/util/environment.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/help.h"
#include "forms/damagereport.h"
#include "forms/pictures.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "forms/text.h"
#include "invoicing/factura.h"
#include "invoicing/invoicelistfilters.h"
#include "invoicing/invoicepdf.h"
#include "resources/zeltravstrconst.h"

#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QStyle>
#include <QTabWidget>

TForm8 *Form8 = nullptr;

namespace {

const QColor kGreen(0, 128, 0); // colour value 32768
const QSize kListSize(679, 479);
const QSize kButtonSize(75, 48);

} // namespace

TForm8::TForm8(Store &store, QWidget *parent)
    : RecordListWindow(QStringLiteral("Form8"), QStringLiteral("Facturas"), kListSize, parent)
    , m_store(store)
    , m_buyerNames(std::make_shared<BuyerNames>())
{
    // The order matters: Form8CREATE puts pictures and captions on buttons that createControls
    // makes. m_buyerNames is set even earlier, in the initializer list, because the buyer column
    // takes a weak pointer to it.
    createControls();
    Form8CREATE();
}

TForm8::~TForm8() = default;

void TForm8::createControls()
{
    Shape1 = addBackground(kGreen);

    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, kListSize.width(), 344);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page1->setAutoFillBackground(true);
    Notebook1->addTab(Page1, QStringLiteral("Facturas"));

    // The column's function outlives this call, so it holds the names weakly: it does not keep
    // them alive, and it gives "---" once they are gone.
    std::weak_ptr<BuyerNames> names = m_buyerNames;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The order of the columns is relied on elsewhere: the click handlers read the number as
    // column 0 and the date as column 1, and the growing column is set by index 2.
    std::vector<RecordListColumn> columns = {
        { QStringLiteral("Número"), 85, InvoiceField::Number, nullptr, left, SortKind::Number },
        { QStringLiteral("Fecha"), 80, InvoiceField::Date, nullptr, left, SortKind::Date },
        { QStringLiteral("Vendido a:"), 260, InvoiceField::Buyer,
            [names](const ListRows &rows, int32_t record) {
                const std::shared_ptr<BuyerNames> buyers = names.lock();
                return buyers ? buyers->nameOf(rows.text(record, InvoiceField::Buyer)) : std::string("---");
            },
            left },
        { QStringLiteral("Vendedor"), 60, InvoiceField::Seller, nullptr, left },
        { QStringLiteral("Términos"), 55, InvoiceField::PaymentType, nullptr, left },
        { QStringLiteral("Total"), 50, InvoiceField::Total, nullptr, Qt::AlignRight | Qt::AlignVCenter,
            SortKind::Number },
    };
    Listview1 = addList(Page1, std::move(columns), QRect(0, 0, kListSize.width() - 6, 211));
    // The widths above add up to 590 and the list is 673 wide, so Total ends up wider than its 50.
    Listview1->header()->setStretchLastSection(true); // the total gets the width the other columns leave
    Listview1->setGrowingColumn(2); // the buyers' names

    // The four buttons in one row under the list; Cerrar centred under the notebook.
    const int top = 225, gap = 30;
    // Centres the row: (679 - 4 * 75 - 3 * 30) / 2 gives 144, and the buttons start at 144, 249,
    // 354 and 459.
    const int first = (kListSize.width() - 4 * kButtonSize.width() - 3 * gap) / 2;
    auto place
        = [&](int index) { return QRect(QPoint(first + index * (kButtonSize.width() + gap), top), kButtonSize); };
    BitbtnNuevo = addButton(
        Page1, QStringLiteral("BitbtnNuevo"), QStringLiteral("Nuevo"), place(0), [this] { BitbtnNuevoCLICK(); });
    BitbtnModificar = addButton(Page1, QStringLiteral("BitbtnModificar"), QStringLiteral("Modificar"), place(1),
        [this] { BitbtnModificarCLICK(); });
    BitbtnEliminar = addButton(Page1, QStringLiteral("BitbtnEliminar"), QStringLiteral("Eliminar"), place(2),
        [this] { BitbtnEliminarCLICK(); });
    BitbtnAyuda = addButton(
        Page1, QStringLiteral("BitbtnAyuda"), QStringLiteral("Ayuda"), place(3), [this] { BitbtnAyudaCLICK(); });
    BitbtnAyuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitbtnAyuda->setIconSize(QSize(16, 16));
    Bitbtn1 = new TBitBtn(this, QStringLiteral("Bitbtn1"), rsacerrar);
    Bitbtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Bitbtn1->setIconSize(QSize(16, 16));
    // The export and PDF buttons below copy this button's height on the window and its size, so it
    // has to be placed before them.
    Bitbtn1->setGeometry(QRect(QPoint((kListSize.width() - kButtonSize.width()) / 2, 380), QSize(75, 49)));

    OnClick(Bitbtn1, [this] { Close(); });
    // The export under the status line, right of Cerrar, in the column of Ayuda.
    addExportButton(this, QRect(QPoint(BitbtnAyuda->x(), Bitbtn1->y()), Bitbtn1->size()),
        QStringLiteral("facturas.csv"), m_store, ExportInvoices);
    // Left of Cerrar, in the column of Nuevo, as the export is right of it.
    BitbtnPDF = addButton(this, QStringLiteral("BitbtnPDF"), QStringLiteral("PDF"),
        QRect(QPoint(BitbtnNuevo->x(), Bitbtn1->y()), Bitbtn1->size()), [this] { BitbtnPDFCLICK(); });
    EditBuscar = addSearchBox(Notebook1);

    // The filters in the room under the buttons; the status line between the notebook and Cerrar.
    PanelFiltros = new InvoiceListFilters(Page1);
    PanelFiltros->setGeometry(0, 283, kListSize.width() - 6, 24);
    connect(PanelFiltros, &InvoiceListFilters::changed, this, [this] { applyFilters(); });
    LabelEstado = new QLabel(this);
    LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    LabelEstado->setGeometry(6, 350, kListSize.width() - 12, 22);
    LabelEstado->setStyleSheet(QStringLiteral("color: white"));
    RecordListModel *rows = Listview1->recordModel();
    // After a fill the status line reads every total once, just after the rows show rather than before.
    connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        // The sums belong to the rows just replaced. Clearing them makes showStatus read them
        // anew, and clearing the label keeps old totals from standing beside the new rows.
        m_sums.reset();
        LabelEstado->clear();
        // A timer of zero fires once control is back in the event loop. With this window as its
        // context, it does not fire after the window is destroyed.
        QTimer::singleShot(0, this, [this] { showStatus(); });
    });
    // A new order shows the same invoices: only a search or a filter changes the sums.
    connect(rows, &QAbstractItemModel::layoutChanged, this,
        [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
            if (hint != QAbstractItemModel::VerticalSortHint)
                showStatus();
        });
    // Comes last because it places nearly every control made above, BitbtnExportar among them.
    placeForGrowth();
}

void TForm8::placeForGrowth()
{
    // The list's type is spelled out because the pointers have different classes, from which the
    // compiler could not deduce a common one.
    for (QWidget *grows : std::initializer_list<QWidget *> { Shape1, Notebook1, Listview1 })
        growth().place(grows, GrowingLayout::Grow, GrowingLayout::Grow);
    // Half of the added width goes to the left of these buttons, which keeps the centred row
    // centred.
    for (QWidget *below : std::initializer_list<QWidget *> {
             BitbtnNuevo, BitbtnModificar, BitbtnEliminar, BitbtnAyuda, BitbtnExportar, BitbtnPDF, Bitbtn1 })
        growth().place(below, GrowingLayout::MoveHalf, GrowingLayout::Move);
    for (QWidget *wide : std::initializer_list<QWidget *> { PanelFiltros, LabelEstado })
        growth().place(wide, GrowingLayout::Grow, GrowingLayout::Move);
}

void TForm8::applyFilters()
{
    // The function below holds its own copy of this filter, so later changes in the panel count
    // only when this method runs again.
    const InvoiceFilter filter = PanelFiltros->filter();
    if (filter.showsEverything()) {
        // With nothing to filter the model gets no function at all, which spares a call for each
        // record.
        Listview1->recordModel()->setRowFilter(nullptr);
        return;
    }
    Listview1->recordModel()->setRowFilter([filter](const ListRows &rows, int32_t record) {
        // The cast is unchecked and relies on readRows, which fills this list with the store's
        // invoice rows.
        return static_cast<const InvoiceRows &>(rows).passes(record, filter);
    });
}

void TForm8::showStatus()
{
    // rows() can be null when there is nothing loaded; the sums then stay unset and the line
    // reports an empty total.
    const RecordListModel *rows = Listview1->recordModel();
    const auto *invoices = static_cast<const InvoiceRows *>(rows->rows());
    // The sums are made once per fill and kept, so a search or a filter has only to add up the
    // records it leaves.
    if (!m_sums && invoices)
        m_sums = invoices->sums();
    // A problem with the filters takes the place of the totals, which return on the next call that
    // finds none.
    if (const QString problem = PanelFiltros->problem(); !problem.isEmpty()) {
        LabelEstado->setText(problem);
        return;
    }
    const InvoiceListTotals totals = m_sums ? m_sums->of(rows->shownRecords()) : InvoiceListTotals();
    // An overpaid invoice's surplus is its buyer's, shown apart: it never lowers what the others owe.
    QString status = QStringLiteral("%1 %2    Total: %3    Pendiente: %4")
                         .arg(totals.count)
                         .arg(totals.count == 1 ? QStringLiteral("factura") : QStringLiteral("facturas"))
                         .arg(L1(totals.total.text(0, 2)), L1(totals.pending.text(0, 2)));
    // Shown only when there is a credit, so the line normally ends with the pending amount.
    if (totals.credit.compare(DecimalAmount()) != 0)
        status += QStringLiteral("    A favor: %1").arg(L1(totals.credit.text(0, 2)));
    LabelEstado->setText(status);
}

void TForm8::FormClose()
{
    RecordListWindow::FormClose();
    // Without this a filter left set would still hide invoices when the window is next shown.
    PanelFiltros->clearAll();
}

void TForm8::Form8CREATE()
{
    // The background covers the window's area, so it goes beneath its siblings, where it cannot
    // hide them.
    Shape1->lower();
    const std::pair<TBitBtn *, const char *> pictures[]
        = { { BitbtnNuevo, "factn" }, { BitbtnModificar, "factm" }, { BitbtnEliminar, "facte" } };
    for (const auto &[button, name] : pictures)
        button->SetPicture(LoadPixmapResource(QLatin1String(name)));
    // These captions replace the literal ones given when the buttons were made, so a change of
    // wording belongs in the string constants.
    BitbtnNuevo->SetCaption(rsanuevo);
    BitbtnModificar->SetCaption(rsamodificar);
    BitbtnEliminar->SetCaption(rsaeliminar);
    Bitbtn1->SetCaption(rsacerrar);
    BitbtnAyuda->SetCaption(rsaayuda);
}

void TForm8::FormShow()
{
    // Each showing reads the store again, so invoices changed while the window was closed appear
    // as they now are.
    FillList();
}

void TForm8::beforeFill()
{
    // The names are loaded into the existing object, not a new one: the buyer column's weak
    // pointer refers to it, and replacing it would turn the column's names into "---".
    ReportDamage(m_store.lists().loadBuyerNames(*m_buyerNames));
    PanelFiltros->setBuyers(m_buyerNames);
}

std::unique_ptr<ListRows> TForm8::readRows()
{
    return m_store.lists().invoices(shownFields());
}

void TForm8::BitbtnNuevoCLICK()
{
    // CreateNew returns after its modal window has closed, with true if the invoice was saved; a
    // cancelled one leaves the list and its selection alone.
    refillIf(Form9->CreateNew());
}

void TForm8::BitbtnModificarCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    // Record 0 means that no invoice is selected; the other handlers that need one leave in the
    // same way.
    if (record == 0)
        return;
    // The editor gets the invoice's number as the list shows it, not the record, and finds the
    // stored invoice by that.
    refillIf(Form9->EditStored(ToL1(shownText(record, 0))));
}

void TForm8::BitbtnEliminarCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    const QString number = shownText(record, 0);
    // No is the preset answer, so pressing Enter by habit does not delete.
    if (!AskConfirm(rsdeletereg + QStringLiteral("\nFactura ") + number, ConfirmDefault::No))
        return;
    // The invoice record and the first run of its lines go together, or neither does; the stock the invoice
    // took out stays out.
    if (!m_store.invoices().deleteInvoice(ToL1(number))) {
        // The list is left as it is, since a deletion that failed took nothing away.
        ShowError(rsnodeleted);
        return;
    }
    FillList();
}

void TForm8::BitbtnAyudaCLICK()
{
    ShowHelp(m_store, QStringLiteral("#4._Opciones_basicas"));
}

void TForm8::BitbtnPDFCLICK()
{
    const int32_t record = selectedRecordOrAsk();
    if (record == 0)
        return;
    // The number and the date are passed as the texts of columns 0 and 1, so the way the list
    // writes them matters to the call.
    OpenNewestInvoicePdf(m_store.folder().path(), shownText(record, 0), shownText(record, 1), this);
}
