/*
 * Stamps a numbered line on the pages of a PDF by building a second PDF and merging the two.
 * WithPageNumbers reads the pages, numberSheets draws a sheet to match each, and layOver adds the
 * sheet to its page as a form object. Pages and sheets are paired by position alone.
 */
#include "pagerenderer/pagenumbers.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <vector>

namespace {

// Where the line goes: the right margin and the middle of the bottom margin of the invoice page, in points.
constexpr double kRightMargin = 13 * 72 / 25.4;
// Qt counts y from the top, so on a page 842 points high the baseline lies at about 842 - 19.8 =
// 822.2.
constexpr double kBaselineFromBottom = 7 * 72 / 25.4;

QSizeF pageSize(QPDFPageObjectHelper &page)
{
    // A media box need not start at 0: [10 10 605 852] is a page of 595 by 842.
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    return { box.urx - box.llx, box.ury - box.lly };
}

// One sheet per page, of the same size, with only its line on it.
QByteArray numberSheets(std::vector<QPDFPageObjectHelper> &pages, const QString &head)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setResolution(72); // one unit is one point
    writer.setPageLayout(QPageLayout(
        QPageSize(pageSize(pages.front()), QPageSize::Point), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    painter.setFont(font);
    painter.setPen(QColor(0x6b, 0x77, 0x85));
    const int count = static_cast<int>(pages.size());
    for (int at = 0; at < count; ++at) {
        const QSizeF size = pageSize(pages[static_cast<size_t>(at)]);
        // The first sheet exists once the painter begins; for the others the size is set before
        // newPage(), which applies it.
        if (at > 0) {
            writer.setPageSize(QPageSize(size, QPageSize::Point));
            writer.newPage();
        }
        const QString line = QStringLiteral("%1 — Página %2 de %3").arg(head).arg(at + 1).arg(count);
        // At 72 dots per inch the width is in points too, so taking it off the right margin's edge
        // aligns the line right.
        const double width = painter.fontMetrics().horizontalAdvance(line);
        painter.drawText(QPointF(size.width() - kRightMargin - width, size.height() - kBaselineFromBottom), line);
    }
    // Ending the painter completes the PDF; before that the buffer holds only part of it.
    painter.end();
    return bytes.data();
}

void layOver(QPDF &document, QPDFPageObjectHelper &page, QPDFPageObjectHelper &sheet)
{
    // An object belongs to the document it was read from, so the form is copied before this one
    // can refer to it.
    QPDFObjectHandle form = document.copyForeignObject(sheet.getFormXObjectForPage());
    // With true, resources shared with other pages are copied first, so the new name lands on this
    // page only.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    int suffix = 1;
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    const std::string place = page.placeFormXObject(form, name, page.getTrimBox().getArrayAsRectangle());
    if (place.empty())
        return;
    // Makes sure there is an /XObject dictionary to add the form to, keeping the entries already
    // there.
    resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
    resources.getKey("/XObject").replaceKey(name, form);
    // The page's own drawing keeps its graphics state to itself.
    page.addPageContents(document.newStream("q\n"), true);
    // The form is placed after Q, or a scale or shift left by the page's drawing would move the
    // line.
    page.addPageContents(document.newStream("\nQ\n" + place), false);
}

} // namespace

QByteArray WithPageNumbers(const QByteArray &pdf, const QString &head, QString *error)
{
    try {
        QPDF document;
        document.processMemoryFile("page", pdf.constData(), static_cast<size_t>(pdf.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        // numberSheets takes its first size from pages.front(), so it needs at least one page.
        if (pages.empty())
            return pdf;
        const QByteArray sheetBytes = numberSheets(pages, head);
        QPDF sheets;
        sheets.processMemoryFile("numbers", sheetBytes.constData(), static_cast<size_t>(sheetBytes.size()));
        std::vector<QPDFPageObjectHelper> sheetPages = QPDFPageDocumentHelper(sheets).getAllPages();
        for (size_t at = 0; at < pages.size() && at < sheetPages.size(); ++at)
            layOver(document, pages[at], sheetPages[at]);
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // A classic cross-reference table, which the title written after it needs.
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.write();
        // The QByteArray copies the bytes, so they outlive this buffer.
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        return QByteArray(
            reinterpret_cast<const char *>(written->getBuffer()), static_cast<qsizetype>(written->getSize()));
    } catch (const std::exception &failure) {
        *error = QStringLiteral("No se pueden numerar las páginas del PDF: %1")
                     .arg(QString::fromLocal8Bit(failure.what()));
        return {};
    }
}
