#include "pagepreview/pdfpreview.h"

#include "pagepreview/pdfpageview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <cups/cups.h>

namespace {

// Pages go to the printer as pictures of this resolution at most: sharp on paper, and an A4 page stays a few
// tens of megabytes in memory whatever the printer's own resolution.
const int kMostDotsPerInch = 300;

PdfPageView *pagesOf(QWidget *view)
{
    return static_cast<PdfPageView *>(view);
}

// Why the job did not go where it was sent: the file that cannot be written, or what the printer does (`what`).
QString refusalOf(const QPrinter &printer, const QString &what)
{
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("No se puede escribir el archivo %1.").arg(printer.outputFileName());
    return QStringLiteral("La impresora %1 %2.").arg(printer.printerName(), what);
}

bool choosePrinter(QPrinter &printer, QWidget *parent, int pages, const PrinterChooser &choose)
{
    printer.setFromTo(0, 0);
    if (choose)
        return choose(&printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

// The page drawn as large as the sheet takes it, centred, its shape kept (the page carries its own margins). It is
// laid on white paper first: what the page leaves transparent would otherwise reach the printer as a picture with a
// mask, and show its edges.
void drawPage(QPainter &painter, QPdfDocument &document, int page, int dotsPerInch)
{
    const QSizeF points = document.pagePointSize(page);
    QImage sheet((points * dotsPerInch / 72.0).toSize(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(0, 0, document.render(page, sheet.size()));
    const QSize paper = painter.viewport().size();
    QRect place(QPoint(0, 0), sheet.size().scaled(paper, Qt::KeepAspectRatio));
    place.moveCenter(QRect(QPoint(0, 0), paper).center());
    painter.drawImage(place, sheet);
}

// The pages the dialog asks for, counted from 0.
struct PageRange
{
    int first = 0;
    int last = 0;
};

PageRange chosenPages(const QPrinter &printer, int pages)
{
    PageRange range { 0, pages - 1 };
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        range.first = std::clamp(printer.fromPage(), 1, pages) - 1;
        range.last = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, range.first + 1, pages) - 1;
    }
    return range;
}

// What Qt keeps of the print dialog's printer properties (paper tray, pages per sheet, ...) for the printing
// system: names and values, one after the other.
const auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The job as the printing system takes it: the pages, copies, sides and colour chosen in the dialog, and the rest of
// what its printer properties set.
QList<PrintOption> jobOptions(QPrinter &printer, PageRange range, int pages)
{
    QList<PrintOption> options;
    options.append(PrintOption("copies", QByteArray::number(std::max(1, printer.copyCount()))));
    options.append(PrintOption("collate", printer.collateCopies() ? "true" : "false"));
    if (range.first > 0 || range.last < pages - 1)
        options.append(
            { "page-ranges", QByteArray::number(range.first + 1) + '-' + QByteArray::number(range.last + 1) });
    if (printer.pageLayout().pageSize().isValid())
        options.append(PrintOption("media", printer.pageLayout().pageSize().key().toUtf8()));
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.append(PrintOption("sides", "one-sided"));
        break;
    case QPrinter::DuplexLongSide:
        options.append(PrintOption("sides", "two-sided-long-edge"));
        break;
    case QPrinter::DuplexShortSide:
        options.append(PrintOption("sides", "two-sided-short-edge"));
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        options.append(PrintOption("print-color-mode", "monochrome"));
    const QStringList chosen = printer.printEngine()->property(kPrintSystemOptions).toStringList();
    for (qsizetype at = 0; at + 1 < chosen.size(); at += 2)
        options.append(PrintOption(chosen[at].toUtf8(), chosen[at + 1].toUtf8()));
    return options;
}

QString sendThroughCups(
    const QString &printer, const QString &pdfFile, const QString &title, const QList<PrintOption> &options)
{
    cups_option_t *cupsOptions = nullptr;
    int count = 0;
    for (const PrintOption &option : options)
        count = cupsAddOption(option.first.constData(), option.second.constData(), count, &cupsOptions);
    const int job = cupsPrintFile(printer.toLocal8Bit().constData(), QFile::encodeName(pdfFile).constData(),
        title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    return job > 0 ? QString() : QString::fromUtf8(cupsLastErrorString());
}

// A print queue gets the PDF itself, its text as sharp as the printer makes it; the printing system's answer says
// whether the queue took the job.
PrintOutcome sendToQueue(const QPrinter &printer, const QByteArray &pdf, const QList<PrintOption> &options,
    const PrintQueueSender &send, QString *error)
{
    if (printer.printerName().isEmpty()) {
        *error = QStringLiteral("No hay ninguna impresora elegida.");
        return PrintOutcome::Failed;
    }
    // A queue the system does not list is for the printing system to refuse, with its own words.
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printer.printerName());
    if (!queue.isNull() && queue.state() == QPrinter::Error) {
        *error = refusalOf(printer, QStringLiteral("está detenida y no acepta trabajos"));
        return PrintOutcome::Failed;
    }
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zeltrav-XXXXXX.pdf"));
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        *error = QStringLiteral("No se puede preparar el trabajo para la impresora %1 en %2: %3")
                     .arg(printer.printerName(), file.fileName(), file.errorString());
        return PrintOutcome::Failed;
    }
    const QString refused = send ? send(printer.printerName(), file.fileName(), printer.docName(), options)
                                 : sendThroughCups(printer.printerName(), file.fileName(), printer.docName(), options);
    if (refused.isEmpty())
        return PrintOutcome::Printed;
    *error = QStringLiteral("La impresora %1 no acepta el trabajo: %2").arg(printer.printerName(), refused);
    return PrintOutcome::Failed;
}

// A file gets the pages drawn, copy after copy (a file makes no copies of its own).
PrintOutcome drawToFile(QPrinter &printer, QPdfDocument &document, PageRange range, QString *error)
{
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int dotsPerInch = std::min(printer.resolution(), kMostDotsPerInch);
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = refusalOf(printer, QStringLiteral("no acepta el trabajo"));
        return PrintOutcome::Failed;
    }
    bool firstSheet = true;
    bool sheetsTaken = true;
    for (int copy = 0; copy < copies && sheetsTaken; ++copy)
        for (int page = range.first; page <= range.last && sheetsTaken; ++page) {
            sheetsTaken = firstSheet || printer.newPage();
            firstSheet = false;
            if (sheetsTaken)
                drawPage(painter, document, page, dotsPerInch);
        }
    painter.end();
    if (!sheetsTaken || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        *error = refusalOf(printer, QStringLiteral("no ha terminado el trabajo"));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

} // namespace

QWidget *PdfPreview::createPageView(const QByteArray &pdf, QWidget *parent, QString *error)
{
    auto *view = new PdfPageView(pdf, parent);
    const QString problem = view->loadError();
    if (problem.isEmpty())
        return view;
    delete view;
    *error = QStringLiteral("No se puede mostrar la página: %1.").arg(problem);
    return nullptr;
}

int PdfPreview::pageCount(QWidget *view) const
{
    return pagesOf(view)->document()->pageCount();
}

void PdfPreview::setZoom(QWidget *view, double factor)
{
    PdfPageView *pages = pagesOf(view);
    if (factor == 0) {
        pages->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    } else if (factor < 0) {
        pages->setZoomMode(QPdfView::ZoomMode::FitInView);
    } else {
        pages->setZoomMode(QPdfView::ZoomMode::Custom);
        pages->setZoomFactor(factor);
    }
}

double PdfPreview::zoom(QWidget *view) const
{
    switch (pagesOf(view)->zoomMode()) {
    case QPdfView::ZoomMode::FitToWidth:
        return 0;
    case QPdfView::ZoomMode::FitInView:
        return -1;
    case QPdfView::ZoomMode::Custom:
        break;
    }
    return pagesOf(view)->zoomFactor();
}

PrintOutcome PdfPreview::print(QWidget *view, const QString &documentName, const PrinterChooser &choose,
    const PrintQueueSender &send, const OutputFileCheck &fileAllowed, QString *error)
{
    PdfPageView *pages = pagesOf(view);
    QPdfDocument &document = *pages->document();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(document.pagePointSize(0), QPageSize::Point));
    if (!choosePrinter(printer, view->window(), document.pageCount(), choose))
        return PrintOutcome::Cancelled;
    const PageRange range = chosenPages(printer, document.pageCount());
    if (!printer.outputFileName().isEmpty()) {
        if (fileAllowed && !fileAllowed(printer.outputFileName()))
            return PrintOutcome::Cancelled;
        return drawToFile(printer, document, range, error);
    }
    return sendToQueue(printer, pages->bytes(), jobOptions(printer, range, document.pageCount()), send, error);
}
