/*
 * Shows one report at a time in a window and lets the user export it, print it or open a buyer's
 * open invoices. A change of report, dates or days leads to showReport, which has readRequest turn
 * the controls into a ReportRequest, runs it and hands the result to the table model. Export and
 * print take the report from that model and the period from m_period, so they give what was last
 * shown and do not run the report again. The first report runs in FormShow, once the constructor
 * has built and connected the controls.
 */
#include "reports/informes.h"

#include "core/datastore/store.h"
#include "core/print/reportprintjob.h"
#include "forms/exportfile.h"
#include "core/reports/receivables.h"
#include "core/reports/stock.h"
#include "core/util/environment.h"
#include "core/util/errors.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/datebox.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/help.h"
#include "forms/launcher.h"
#include "forms/pagepreview.h"
#include "forms/text.h"
#include "forms/widgets.h"
#include "reports/openinvoiceswindow.h"
#include "reports/reporttablemodel.h"
#include "reports/salesmonthchart.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

TFormInformes *FormInformes = nullptr;

namespace {

// Counted from 0, so the third column; it has to follow the column order of the monthly sales
// report.
const int kTotalColumnOfMonths = 2; // Mes; Facturas; Total; ...

// The wait cursor while a report is read.
struct BusyCursor
{
    // Override cursors stack, so each set needs one restore; the destructor gives it even when
    // RunReport throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// A file name for the report's CSV or PDF: "ventas-mes-2024-03.csv", the period's first month where it has one.
QString proposedFileName(const ReportInfo &info, const ReportPeriod &period, TDate today, const char *extension)
{
    // With no period, or a period whose start is 0, today's date gives the year and month. March
    // is padded to "03".
    int32_t year = 0, month = 0, day = 0;
    DecodeDate(info.hasPeriod && period.from != 0 ? period.from : today, year, month, day);
    return QStringLiteral("%1-%2-%3.%4")
        .arg(L1(info.commandName))
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(extension));
}

} // namespace

// The model is made in the initializer list because createControls hands it to the table; as a
// child of the window it is deleted with it.
TFormInformes::TFormInformes(Store &store, QWidget *parent)
    : Form(QStringLiteral("FormInformes"), parent)
    , m_store(store)
    , m_model(new ReportTableModel(this))
{
    SetCaption(QStringLiteral("Informes"));
    resize(900, 620);
    setMinimumSize(700, 480);
    createControls();
}

// The signals are connected last: adding the first item to the combo box already changes its
// current index, and setting the days changes the spin box, which would run a report before the
// table and the notes label exist.
void TFormInformes::createControls()
{
    ComboInforme = new QComboBox(this);
    ComboInforme->setObjectName(QStringLiteral("ComboInforme"));
    // The kind travels as the item's data and shownKind casts it back, so the list may be in
    // another order than the enumeration.
    for (const ReportInfo &info : ReportCatalog())
        ComboInforme->addItem(L1(info.title), static_cast<int>(info.kind));
    ComboInforme->setMinimumContentsLength(22);
    auto *labelInforme = new QLabel(QStringLiteral("&Informe:"), this);
    labelInforme->setBuddy(ComboInforme);

    EditDesde = NewDateBox(this, QStringLiteral("EditDesde"));
    EditHasta = NewDateBox(this, QStringLiteral("EditHasta"));
    LabelDesde = new QLabel(QStringLiteral("&Desde:"), this);
    LabelDesde->setBuddy(EditDesde);
    LabelHasta = new QLabel(QStringLiteral("&Hasta:"), this);
    LabelHasta->setBuddy(EditHasta);
    SpinDias = new QSpinBox(this);
    SpinDias->setObjectName(QStringLiteral("SpinDias"));
    SpinDias->setRange(0, 3650);
    SpinDias->setValue(kExpiringStockDays);
    LabelDias = new QLabel(QStringLiteral("D\u00EDas &por delante:"), this);
    LabelDias->setBuddy(SpinDias);

    auto *choices = new QHBoxLayout;
    choices->addWidget(labelInforme);
    choices->addWidget(ComboInforme);
    choices->addSpacing(16);
    for (QWidget *control :
        std::initializer_list<QWidget *> { LabelDesde, EditDesde, LabelHasta, EditHasta, LabelDias, SpinDias })
        choices->addWidget(control);
    choices->addStretch(1);

    TablaInforme = new QTableView(this);
    TablaInforme->setObjectName(QStringLiteral("TablaInforme"));
    TablaInforme->setModel(m_model);
    TablaInforme->verticalHeader()->hide();
    TablaInforme->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablaInforme->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaInforme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaInforme->setAlternatingRowColors(true);
    GraficoVentas = new SalesMonthChart(this);
    GraficoVentas->setMinimumHeight(160);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(TablaInforme);
    split->addWidget(GraficoVentas);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    LabelNotas = new QLabel(this);
    LabelNotas->setObjectName(QStringLiteral("LabelNotas"));
    LabelNotas->setWordWrap(true);

    BitbtnCsv
        = NewIconButton(this, QStringLiteral("BitbtnCsv"), QStringLiteral("&Exportar"), QStyle::SP_DialogSaveButton);
    BitbtnImprimir = NewIconButton(
        this, QStringLiteral("BitbtnImprimir"), QStringLiteral("Imp&rimir"), QStyle::SP_FileDialogDetailedView);
    BitbtnAyuda = NewIconButton(this, QStringLiteral("BitbtnAyuda"), rsaayuda, QStyle::SP_DialogHelpButton);
    BitbtnCerrar = NewIconButton(this, QStringLiteral("BitbtnCerrar"), rsacerrar, QStyle::SP_DialogCloseButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitbtnCsv);
    buttons->addWidget(BitbtnImprimir);
    buttons->addStretch(1);
    buttons->addWidget(BitbtnAyuda);
    buttons->addWidget(BitbtnCerrar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(split, 1);
    layout->addWidget(LabelNotas);
    layout->addLayout(buttons);

    connect(ComboInforme, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { RunGuarded([this] { ComboInformeCHANGE(); }); });
    // editingFinished comes on Enter or when the box loses focus, so a half-typed date does not
    // run a report, while the spin box below runs one at each change of value.
    for (QLineEdit *box : { EditDesde, EditHasta })
        connect(box, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { PeriodoEXIT(); }); });
    connect(SpinDias, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RunGuarded([this] { showReport(); }); });
    connect(TablaInforme, &QTableView::doubleClicked, this,
        [this](const QModelIndex &index) { RunGuarded([this, index] { TablaInformeDBLCLICK(index); }); });
    OnClick(BitbtnCsv, [this] { BitbtnCsvCLICK(); });
    OnClick(BitbtnImprimir, [this] { BitbtnImprimirCLICK(); });
    OnClick(BitbtnAyuda, [this] { BitbtnAyudaCLICK(); });
    OnClick(BitbtnCerrar, [this] { Close(); });
}

ReportKind TFormInformes::shownKind() const
{
    return static_cast<ReportKind>(ComboInforme->currentData().toInt());
}

const Report &TFormInformes::shownReport() const
{
    return m_model->report();
}

// Each opening proposes the current month and shows the report chosen last.
void TFormInformes::FormShow()
{
    // The difference of the two centres is the top left corner: a 900 by 620 window in a free area
    // of 1920 by 1040 at the origin goes to 959 - 449 = 510 and 519 - 309 = 210.
    move(screen()->availableGeometry().center() - rect().center());
    const ReportPeriod month = MonthOf(Today());
    // setText does not emit editingFinished, so filling both boxes runs nothing and showReport is
    // called once by hand.
    EditDesde->setText(L1(DateToStr(month.from)));
    EditHasta->setText(L1(DateToStr(month.to)));
    showReport();
    ComboInforme->setFocus();
}

void TFormInformes::ComboInformeCHANGE()
{
    showReport();
}

void TFormInformes::PeriodoEXIT()
{
    showReport();
}

// Returns false with the reason in problem, which must be empty on entry because it is also how a
// box that does not read is noticed. The folder is left for showReport to set.
bool TFormInformes::readRequest(ReportRequest &request, QString &problem) const
{
    const ReportInfo &info = ReportInfoOf(shownKind());
    request.kind = info.kind;
    request.today = Today();
    request.days = SpinDias->value();
    // The date boxes are hidden for these reports, so what they hold must not stop one.
    if (!info.hasPeriod)
        return true;
    for (const auto &[box, name] :
        { std::pair { EditDesde, QStringLiteral("Desde") }, std::pair { EditHasta, QStringLiteral("Hasta") } }) {
        const TDate date = ReadDateBox(box, name, problem);
        if (!problem.isEmpty())
            return false;
        (box == EditDesde ? request.period.from : request.period.to) = date;
    }
    // A date of 0 on either side skips the comparison, and equal dates pass as a period of one
    // day.
    if (request.period.from != 0 && request.period.to != 0 && request.period.from > request.period.to) {
        problem = QStringLiteral("La fecha «Desde» es posterior a «Hasta».");
        return false;
    }
    return true;
}

void TFormInformes::showReport()
{
    const ReportInfo &info = ReportInfoOf(shownKind());
    for (QWidget *control : std::initializer_list<QWidget *> { LabelDesde, EditDesde, LabelHasta, EditHasta })
        control->setVisible(info.hasPeriod);
    LabelDias->setVisible(info.hasDays);
    SpinDias->setVisible(info.hasDays);
    GraficoVentas->setVisible(info.kind == ReportKind::SalesByMonth);

    // When the request does not read, the empty report still goes through the steps below, so the
    // table is cleared instead of keeping rows that no longer match the controls.
    ReportRequest request;
    QString problem;
    Report report;
    if (readRequest(request, problem)) {
        // The cursor object lives only in this block, so it is gone before ShowError can open its
        // dialog.
        BusyCursor busy;
        request.folder = m_store.folder().path();
        report = RunReport(request);
    }
    m_period = request.period;
    const bool failed = report.failed;
    m_model->setReport(std::move(report));
    TablaInforme->scrollToTop(); // another report or period starts at its first row
    // The header's sections come from the model, so the columns can only be sized once the new
    // report is in it.
    FitReportColumns(TablaInforme, shownReport());
    if (info.kind == ReportKind::SalesByMonth)
        GraficoVentas->showReport(shownReport(), kTotalColumnOfMonths);
    // Export and print are off without a good report; m_period may then be half filled, as a good
    // "Desde" is kept when "Hasta" does not read.
    const bool shown = problem.isEmpty() && !failed;
    BitbtnCsv->setEnabled(shown);
    BitbtnImprimir->setEnabled(shown);
    TablaInforme->setToolTip(info.kind == ReportKind::Receivables
            ? QStringLiteral("Doble clic en un cliente: sus facturas pendientes")
            : QString());
    showNotes(problem);
    if (failed && !shownReport().notes.empty())
        ShowError(L1(shownReport().notes.front()));
}

void TFormInformes::showNotes(const QString &problem)
{
    QStringList notes;
    if (!problem.isEmpty())
        notes << problem;
    for (const std::string &note : shownReport().notes)
        notes << L1(note);
    LabelNotas->setText(notes.join(QLatin1Char('\n')));
}

void TFormInformes::TablaInformeDBLCLICK(const QModelIndex &index)
{
    if (shownKind() != ReportKind::Receivables)
        return;
    // The table shows the model directly, with no sorting between, so the view's row number is the
    // report's.
    const ReportRow *row = m_model->reportRow(index.row());
    if (!row || row->size() < 2)
        return; // the total row
    const std::string code = row->at(0).text;
    Report invoices = OpenInvoicesOf(m_store.folder().path(), code, Today());
    if (invoices.failed) {
        ShowError(L1(invoices.notes.empty() ? std::string() : invoices.notes.front()));
        return;
    }
    OpenInvoicesWindow window(L1(code), L1(row->at(1).text), std::move(invoices), this);
    window.ShowModal();
}

void TFormInformes::BitbtnCsvCLICK()
{
    const ReportInfo &info = ReportInfoOf(shownKind());
    const QString file
        = AskExportFile(this, QStringLiteral("Exportar el informe"), proposedFileName(info, m_period, Today(), "xlsx"));
    if (file.isEmpty())
        return;
    // Only EFileError becomes this message; another exception leaves the method.
    try {
        WriteExportFile(file, shownReport(), m_store.settings());
    } catch (const EFileError &error) {
        ShowError(QStringLiteral("No se ha podido exportar el informe.\n") + L1(error.what()));
    }
}

void TFormInformes::BitbtnImprimirCLICK()
{
    const ReportInfo &info = ReportInfoOf(shownKind());
    ReportPageHeading heading;
    heading.title = std::string(info.title);
    // The period is in Latin-1 bytes. Its literal is split after \xED because a hex escape takes
    // in as many hex digits as follow, so the "a" of "as" would join it.
    if (info.hasPeriod)
        heading.period = PeriodText(m_period);
    else if (info.kind == ReportKind::ExpiringStock)
        heading.period = "Vencidos o que vencen en " + std::to_string(SpinDias->value())
            + " d\xED"
              "as";
    else if (info.kind == ReportKind::Receivables)
        heading.period = "Al " + DateToStr(Today());
    heading.made = Today();
    const std::string programDir = m_store.folder().path();
    PagePrintJob job;
    try {
        job = PrintReportPage(shownReport(), heading, programDir, ToL1(SystemText(programDir)));
    } catch (const EFileError &error) {
        ShowError(QStringLiteral("No se ha podido imprimir el informe.\n") + L1(error.what()));
        return;
    }
    // A preview that opens ends the job here; when PreviewPage returns a problem, the job already
    // made falls through to the browser below.
    if (ReadPrintSettings(programDir).previewPages) {
        const std::string title = heading.period.empty() ? heading.title : heading.title + " - " + heading.period;
        const QString problem
            = PreviewPage(SystemText(job.page), title, proposedFileName(info, m_period, Today(), "pdf"), this);
        if (problem.isEmpty())
            return;
        ShowError(QStringLiteral("No se puede mostrar la vista previa del informe.\n") + problem
            + QStringLiteral("\nEl informe se abre en el navegador."));
    }
    const char *const page = "La p\xE1gina del informe";
    if (!StartProcess(job.browser, PageLeftText(job, page)))
        ShowError(L1(BrowserNotStartedText(job, page)));
}

void TFormInformes::BitbtnAyudaCLICK()
{
    ShowHelp(m_store, QStringLiteral("#3.2._Informes"));
}
