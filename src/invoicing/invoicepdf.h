#pragma once

#include "forms/pagerenderer.h"

#include <QString>

#include <string>

class QWidget;
struct CompanySettings;
struct PagePrintJob;

// The printed invoice shown and kept: the page in the browser or the preview window, and the PDF kept of it
// (core/print/invoicearchive.h), made by the page renderer.

// Keeps the PDF of the page just printed, unless the newest one kept was made of the same page. Returns the PDF's
// path; on a failure shows one message naming the file (the invoice stays saved) and returns "".
// `title` is the page's, which the PDF carries; `rendered`, when given, is the page's PDF made already.
QString ArchiveInvoicePdf(const std::string &dataDir, const std::string &page, const std::string &number,
    const std::string &date, const std::string &title, const RenderedPdf *rendered = nullptr);

// Shows the page of the invoice just saved as the settings ask: in the browser, or in the preview window (which
// falls back to the browser, after saying why, when the page cannot be previewed); keeps its PDF when the settings
// ask for it. Every failure is one message; the invoice stays saved.
void ShowPrintedInvoice(const std::string &dataDir, const PagePrintJob &job, const CompanySettings &settings,
    const std::string &number, const std::string &date, QWidget *parent);

// The list's "PDF": shows the newest PDF kept of the invoice in the program's preview window, or says there is none
// yet. When the preview cannot start, the system's viewer (xdg-open) opens it, or a message says why neither did.
void OpenNewestInvoicePdf(const std::string &dataDir, const QString &number, const QString &date, QWidget *parent);
