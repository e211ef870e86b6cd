#include "invoicing/invoicepdf.h"

#include "core/print/invoicearchive.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "forms/dialogs.h"
#include "forms/launcher.h"
#include "forms/pagerenderer.h"
#include "forms/text.h"

#include <QFile>

#include <string_view>

namespace {

QString FileText(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

QString ArchiveInvoicePdf(const std::string &dataDir, const std::string &page, const std::string &number,
    const std::string &date, const std::string &title)
{
    std::string pdf = "facturas/FACTURA-" + number + ".pdf"; // named in a message before its folder is known
    try {
        const FileBytes bytes = ReadFileBytes(page);
        const InvoiceArchivePlan plan
            = PlanInvoiceArchive(dataDir, number, InvoiceYear(date), std::string_view(bytes.data.get(), bytes.size));
        pdf = plan.pdf;
        if (plan.alreadyKept)
            return FileText(plan.pdf);
        const RenderedPdf rendered = RenderPagePdf(FileText(page), title);
        if (!rendered.error.isEmpty()) {
            ShowError(L1(ArchiveFailedText(plan.pdf, {})) + rendered.error);
            return {};
        }
        KeepArchivedPdf(plan, std::string_view(rendered.pdf.constData(), static_cast<size_t>(rendered.pdf.size())));
        return FileText(plan.pdf);
    } catch (const EFileError &error) {
        ShowError(L1(error.what()));
    } catch (const EConvertError &error) {
        ShowError(L1(ArchiveFailedText(pdf, error.what())));
    }
    return {};
}

void OpenNewestInvoicePdf(const std::string &dataDir, const QString &number, const QString &date)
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
    const std::string pdfText = ToL1(SystemText(pdf)); // the launcher takes ISO 8859-1 words
    if (!StartProcess({ "xdg-open", pdfText }))
        ShowError(QStringLiteral("No se puede abrir %1: no se puede iniciar xdg-open.").arg(SystemText(pdf)));
}
