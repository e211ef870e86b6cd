#pragma once

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>

// A PDF's pages one under the other, holding the document and the bytes it reads from.
class PdfPageView : public QPdfView
{
    Q_OBJECT

public:
    PdfPageView(const QByteArray &pdf, QWidget *parent);
    // The view draws pages on a thread of its own: it lets go of the document (waiting for a page being drawn)
    // before the document and its bytes go.
    ~PdfPageView() override;

    QPdfDocument *document() { return &m_document; }
    const QByteArray &bytes() const { return m_pdf; }
    // Empty when the document was read; otherwise why not, in Spanish.
    QString loadError() const;

private:
    QByteArray m_pdf;
    QBuffer m_bytes;
    QPdfDocument m_document;
};
