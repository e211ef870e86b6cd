/*
 * Loads a PDF held in memory and shows its pages in a scrolling view, or tells why it cannot. The
 * document reaches the view only when loadError() finds nothing wrong, so the caller asks
 * loadError() after construction.
 */
#include "pagepreview/pdfpageview.h"

PdfPageView::PdfPageView(const QByteArray &pdf, QWidget *parent)
    : QPdfView(parent)
    , m_pdf(pdf)
    , m_bytes(&m_pdf)
{
    setObjectName(QStringLiteral("VistaPaginas"));
    m_bytes.open(QIODevice::ReadOnly);
    // Bytes held in memory are read at once: a document still loading after this never will be (loadError says so).
    m_document.load(&m_bytes);
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    if (loadError().isEmpty())
        setDocument(&m_document);
}

PdfPageView::~PdfPageView()
{
    // The members are destroyed before the QPdfView base, which would otherwise still point at a
    // dead document.
    setDocument(nullptr);
}

QString PdfPageView::loadError() const
{
    // A document that opens with no pages fails here too; its error is None, so it gets the last
    // message.
    if (m_document.status() == QPdfDocument::Status::Ready && m_document.pageCount() > 0)
        return {};
    switch (m_document.error()) {
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("no se puede leer entero");
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("no hay ningún documento que mostrar");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("no es un PDF válido");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("está protegido");
    case QPdfDocument::Error::None:
    case QPdfDocument::Error::Unknown:
        break;
    }
    return QStringLiteral("no tiene ninguna página que se pueda leer");
}
