#pragma once

#include "forms/form.h"
#include "forms/pagepreviewinterface.h"

#include <QByteArray>

#include <functional>
#include <string>

class PagePreviewInterface;
class QComboBox;
class QLabel;
class QPrinter;
class TBitBtn;

// A test seam: while set, it stands for Qt's print dialog; it sets up the printer and returns false to cancel.
using PrintDialogHook = std::function<bool(QPrinter *printer)>;
void SetPrintDialogHook(PrintDialogHook hook);

// A test seam: while set, it stands for the printing system's queues; it receives each job sent to a print queue
// and returns "" when the queue takes it, or why not.
void SetPrintQueueHook(PrintQueueSender hook);

// "Vista previa": a page made into a PDF, shown as it will print, with its zoom, "Imprimir…" (Qt's print dialog,
// the system's printers), "Guardar PDF…" and "Cerrar" (or Escape). The pages are shown by the preview plugin.
class TFormVistaPrevia : public Form
{
    Q_OBJECT

public:
    // `pages` is the plugin's view of `pdf`; the window takes it. `title` is the document's, `proposedFile` the
    // name the save dialog proposes.
    TFormVistaPrevia(PagePreviewInterface *preview, QWidget *pages, const QByteArray &pdf, const QString &title,
        const QString &proposedFile, QWidget *parent = nullptr);

    TBitBtn *BitbtnImprimir;
    TBitBtn *BitbtnGuardar;
    QComboBox *ComboZoom;
    QLabel *LabelPaginas;
    TBitBtn *BitbtnCerrar;
    QWidget *VistaPaginas;

    void BitbtnImprimirCLICK();
    void BitbtnGuardarCLICK();
    void ComboZoomCHANGE();
    // The zoom one step nearer (+1) or farther (-1), as Ctrl++ and Ctrl+- do.
    void stepZoom(int step);
    double zoom() const;

protected:
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    void createControls();

    PagePreviewInterface *m_preview;
    QByteArray m_pdf;
    QString m_title;
    QString m_proposedFile;
};

struct RenderedPdf;

// Makes the HTML page into a PDF titled `title` (ISO 8859-1), its pages numbered under `pageHead` when given
// (RenderPagePdf), hands it to `made` when given (to keep it) once the preview has read it, then shows it in the
// preview window until the user closes it. Returns "" then, or why the page cannot be previewed (the renderer, the
// plugin), in Spanish, having shown nothing.
QString PreviewPage(const QString &htmlFile, const std::string &title, const QString &proposedFile, QWidget *parent,
    const std::function<void(const RenderedPdf &)> &made = {}, const std::string &pageHead = {});

// Shows the PDF in the preview window until the user closes it, calling `readable` first, once the PDF has been
// read. When the preview cannot start (its plugin, a PDF it cannot read) shows nothing and returns why, in Spanish;
// otherwise "".
QString ShowPagePreview(const QByteArray &pdf, const QString &title, const QString &proposedFile,
    QWidget *parent = nullptr, const std::function<void()> &readable = {});
