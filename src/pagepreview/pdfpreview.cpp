#include "pagepreview/pdfpreview.h"

#include "pagepreview/pdfpageview.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

// Pages go to the printer as pictures of this resolution at most: sharp on paper, and an A4 page stays a few
// tens of megabytes in memory whatever the printer's own resolution.
const int kMostDotsPerInch = 300;

PdfPageView *pagesOf(QWidget *view)
{
    return static_cast<PdfPageView *>(view);
}

// Why the chosen printer cannot take the job, in Spanish ("" when nothing is wrong yet): a file that cannot be
// written, a printer that cannot begin or that its queue reports stopped.
QString refusalOf(const QPrinter &printer, const char *what)
{
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("No se puede escribir el archivo %1.").arg(printer.outputFileName());
    return QStringLiteral("La impresora %1 %2.").arg(printer.printerName(), QLatin1String(what));
}

bool queueStopped(const QPrinter &printer)
{
    return printer.outputFileName().isEmpty()
        && QPrinterInfo::printerInfo(printer.printerName()).state() == QPrinter::Error;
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

PrintOutcome PdfPreview::print(QWidget *view, const QString &documentName, const PrinterChooser &choose, QString *error)
{
    QPdfDocument &document = *pagesOf(view)->document();
    const int pages = document.pageCount();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(document.pagePointSize(0), QPageSize::Point));
    if (!choosePrinter(printer, view->window(), pages, choose))
        return PrintOutcome::Cancelled;

    int first = 0;
    int last = pages - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, pages) - 1;
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, first + 1, pages) - 1;
    }
    // A printer that cannot make copies itself gets each copy from us.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int dotsPerInch = std::min(printer.resolution(), kMostDotsPerInch);

    QPainter painter;
    if (queueStopped(printer) || !painter.begin(&printer)) {
        *error = refusalOf(printer, "no acepta el trabajo");
        return PrintOutcome::Failed;
    }
    bool firstSheet = true;
    bool sheetsTaken = true;
    for (int copy = 0; copy < copies && sheetsTaken; ++copy)
        for (int page = first; page <= last && sheetsTaken; ++page) {
            sheetsTaken = firstSheet || printer.newPage();
            firstSheet = false;
            if (sheetsTaken)
                drawPage(painter, document, page, dotsPerInch);
        }
    painter.end();
    if (!sheetsTaken || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        *error = refusalOf(printer, "no ha terminado el trabajo");
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}
