#include "invoicing/invoicepdf.h"

#include "core/print/invoicearchive.h"
#include "core/print/invoiceprint.h"
#include "core/print/pagejob.h"
#include "core/records/companysettings.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "forms/dialogs.h"
#include "forms/launcher.h"
#include "forms/pagepreview.h"
#include "forms/text.h"

#include <QByteArray>

#include <string_view>

namespace {

// Reads the page to tell where its PDF goes. Throws EFileError for a page that cannot be read, EConvertError for a
// date that names no year.
InvoiceArchivePlan planArchive(
    const std::string &dataDir, const std::string &page, const std::string &number, const std::string &date)
{
    const FileBytes bytes = ReadFileBytes(page);
    return PlanInvoiceArchive(dataDir, number, InvoiceYear(date), std::string_view(bytes.data.get(), bytes.size));
}

// The PDF the archive would have kept of the page, for a message saying it was not; "" when the newest one kept was
// made of this very page, or when the page cannot be planned for (the other messages say why).
std::string pdfNotKept(
    const std::string &dataDir, const std::string &page, const std::string &number, const std::string &date)
{
    try {
        const InvoiceArchivePlan plan = planArchive(dataDir, page, number, date);
        return plan.alreadyKept ? std::string() : plan.pdf;
    } catch (const EFileError &) {
    } catch (const EConvertError &) {
    }
    return {};
}

} // namespace

QString ArchiveInvoicePdf(const std::string &dataDir, const std::string &page, const std::string &number,
    const std::string &date, const std::string &title, const RenderedPdf *rendered)
{
    std::string pdf = "facturas/FACTURA-" + number + ".pdf"; // named in a message before its folder is known
    try {
        const InvoiceArchivePlan plan = planArchive(dataDir, page, number, date);
        pdf = plan.pdf;
        if (plan.alreadyKept)
            return SystemText(plan.pdf);
        const RenderedPdf made = rendered ? *rendered : RenderPagePdf(SystemText(page), title, InvoicePageHead(number));
        if (!made.error.isEmpty()) {
            ShowError(L1(ArchiveFailedText(plan.pdf, {})) + made.error);
            return {};
        }
        KeepArchivedPdf(plan, std::string_view(made.pdf.constData(), static_cast<size_t>(made.pdf.size())));
        return SystemText(plan.pdf);
    } catch (const EFileError &error) {
        ShowError(L1(error.what()));
    } catch (const EConvertError &error) {
        ShowError(L1(ArchiveFailedText(pdf, error.what())));
    }
    return {};
}

namespace {

void showInBrowser(const PagePrintJob &job)
{
    if (!StartProcess(job.browser, PageLeftText(job)))
        ShowError(L1(BrowserNotStartedText(job)));
}

// The preview, with the PDF kept from the same rendering; or why it cannot be shown ("" once the user has closed
// it).
QString previewInvoice(const std::string &dataDir, const PagePrintJob &job, const CompanySettings &settings,
    const std::string &number, const std::string &date, QWidget *parent)
{
    const std::string title = InvoicePageTitle(number, settings.name);
    bool made = false;
    const QString problem = PreviewPage(
        SystemText(job.page), title, L1("FACTURA-" + number + ".pdf"), parent,
        [&](const RenderedPdf &pdf) {
            made = true;
            if (settings.archivePdf)
                ArchiveInvoicePdf(dataDir, job.page, number, date, title, &pdf);
        },
        InvoicePageHead(number));
    const std::string notKept
        = made || !settings.archivePdf ? std::string() : pdfNotKept(dataDir, job.page, number, date);
    if (!notKept.empty())
        return problem + QStringLiteral("\nNo se ha guardado su PDF %1.").arg(SystemText(notKept));
    return problem;
}

} // namespace

void ShowPrintedInvoice(const std::string &dataDir, const PagePrintJob &job, const CompanySettings &settings,
    const std::string &number, const std::string &date, QWidget *parent)
{
    if (settings.previewPages) {
        const QString problem = previewInvoice(dataDir, job, settings, number, date, parent);
        if (problem.isEmpty())
            return;
        ShowError(QStringLiteral("No se puede mostrar la vista previa de la factura.\n") + problem
            + QStringLiteral("\nLa factura está guardada y se abre en el navegador."));
        showInBrowser(job);
        return;
    }
    showInBrowser(job);
    if (settings.archivePdf)
        ArchiveInvoicePdf(dataDir, job.page, number, date, InvoicePageTitle(number, settings.name));
}

void OpenNewestInvoicePdf(const std::string &dataDir, const QString &number, const QString &date, QWidget *parent)
{
    std::string pdf;
    try {
        pdf = NewestArchivedPdf(dataDir, ToL1(number), InvoiceYear(ToL1(date)));
    } catch (const EConvertError &) {
        // a date that names no year has no folder of PDFs
    }
    if (pdf.empty()) {
        ShowInfo(QStringLiteral("La factura %1 todavía no tiene ningún PDF guardado: se guarda al imprimirla con "
                                "Guardar-Imprimir.")
                     .arg(number));
        return;
    }
    QString problem;
    try {
        const FileBytes bytes = ReadFileBytes(pdf);
        const QByteArray shown(bytes.data.get(), static_cast<qsizetype>(bytes.size));
        const QString title = QStringLiteral("Factura %1").arg(number);
        problem = ShowPagePreview(shown, title, SystemText(pdf.substr(pdf.rfind('/') + 1)), parent);
        if (problem.isEmpty())
            return;
    } catch (const EFileError &error) {
        ShowError(L1(error.what()));
        return;
    }
    // Without the preview, the system's viewer; without either, the user hears why nothing opened.
    const std::string pdfText = ToL1(SystemText(pdf)); // the launcher takes ISO 8859-1 words
    if (!StartProcess({ "xdg-open", pdfText }))
        ShowError(QStringLiteral("No se puede abrir %1.\n%2\nTampoco se puede iniciar xdg-open.")
                      .arg(SystemText(pdf), problem));
}
