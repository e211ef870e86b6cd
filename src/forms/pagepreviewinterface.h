#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QList>
#include <QPair>
#include <QString>
#include <QtPlugin>

#include <functional>

class QPrinter;
class QWidget;

// An option of a print job, as the printing system names it ("copies", "2").
using PrintOption = QPair<QByteArray, QByteArray>;

// Sends a PDF file to a print queue of the system under a title; returns "" when the queue took the job, or why it
// did not (in Spanish or as the printing system says it). The printing system in the program; tests stand in for it.
using PrintQueueSender = std::function<QString(
    const QString &printer, const QString &pdfFile, const QString &title, const QList<PrintOption> &options)>;

// Chooses the printer and its settings before a print: Qt's print dialog in the program, a scripted choice in tests.
// False when the user cancelled.
using PrinterChooser = std::function<bool(QPrinter *printer, QWidget *parent)>;

// An option of a print job, as the printing system names it ("copies", "2").
using PrintOption = QPair<QByteArray, QByteArray>;

// Sends a PDF file to a print queue of the system under a title; returns "" when the queue took the job, or why it
// did not (in Spanish or as the printing system says it). The printing system in the program; tests stand in for it.
using PrintQueueSender = std::function<QString(
    const QString &printer, const QString &pdfFile, const QString &title, const QList<PrintOption> &options)>;

// Whether a print to a file may write the file chosen; false (having said why) cancels the print.
using OutputFileCheck = std::function<bool(const QString &file)>;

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
    // `documentName`: a print queue gets the PDF itself through `send` (the printing system when empty), with the
    // pages, copies and settings chosen; a file gets the pages drawn, once `fileAllowed` allows it. A printer or a
    // queue that refuses the job is Failed with *error naming it.
    virtual PrintOutcome print(QWidget *view, const QString &documentName, const PrinterChooser &choose,
        const PrintQueueSender &send, const OutputFileCheck &fileAllowed, QString *error)
        = 0;
};

#define PagePreviewInterface_iid "org.zeltrav.PagePreview/2"
Q_DECLARE_INTERFACE(PagePreviewInterface, PagePreviewInterface_iid)
