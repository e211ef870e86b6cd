#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>

class QPrinter;
class QWidget;

// Chooses the printer and its settings before a print: Qt's print dialog in the program, a scripted choice in tests.
// False when the user cancelled.
using PrinterChooser = std::function<bool(QPrinter *printer, QWidget *parent)>;

enum class PrintOutcome { Printed, Cancelled, Failed };

// What the page preview plugin gives: the pages of a PDF on screen and on a printer. The plugin carries the PDF
// reader and the printing support (which brings the printing system's libraries with it), so that the program loads
// them only when it first shows a preview.
class PagePreviewInterface
{
public:
    virtual ~PagePreviewInterface() = default;
    // A view of the document's pages, one under the other, that scrolls; null with *error in Spanish when the bytes
    // are not a PDF that can be read.
    virtual QWidget *createPageView(const QByteArray &pdf, QWidget *parent, QString *error) = 0;
    virtual int pageCount(QWidget *view) const = 0;
    // A factor of the page's real size; 0 fits the page's width into the view, -1 the whole page.
    virtual void setZoom(QWidget *view, double factor) = 0;
    virtual double zoom(QWidget *view) const = 0;
    // Asks for a printer with `choose` (Qt's print dialog when empty) and prints the view's pages on it as
    // `documentName`; a printer that refuses the job is Failed with *error naming it.
    virtual PrintOutcome print(QWidget *view, const QString &documentName, const PrinterChooser &choose, QString *error)
        = 0;
};

#define PagePreviewInterface_iid "org.zeltrav.PagePreview/1"
Q_DECLARE_INTERFACE(PagePreviewInterface, PagePreviewInterface_iid)
