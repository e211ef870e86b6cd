#include "invoicing/invoicepdf.h"

#include "core/print/invoicearchive.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "forms/dialogs.h"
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

QString NewestInvoicePdf(const std::string &dataDir, const std::string &number, const std::string &date)
{
    try {
        return FileText(NewestArchivedPdf(dataDir, number, InvoiceYear(date)));
    } catch (const EConvertError &) {
        return {};
    }
}
