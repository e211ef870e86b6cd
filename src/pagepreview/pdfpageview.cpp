#include "pagepreview/pdfpageview.h"

#include <QEventLoop>

PdfPageView::PdfPageView(const QByteArray &pdf, QWidget *parent)
    : QPdfView(parent)
    , m_pdf(pdf)
    , m_bytes(&m_pdf)
{
    setObjectName(QStringLiteral("VistaPaginas"));
    m_bytes.open(QIODevice::ReadOnly);
    m_document.load(&m_bytes);
    // Bytes held in memory are read at once; the wait only guards a reader that reports later.
    if (m_document.status() == QPdfDocument::Status::Loading) {
        QEventLoop loop;
        connect(&m_document, &QPdfDocument::statusChanged, &loop, &QEventLoop::quit);
        while (m_document.status() == QPdfDocument::Status::Loading)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setDocument(&m_document);
}

QString PdfPageView::loadError() const
{
    if (m_document.status() == QPdfDocument::Status::Ready && m_document.pageCount() > 0)
        return {};
    switch (m_document.error()) {
    case QPdfDocument::Error::DataNotYetAvailable:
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
