#pragma once

#include <QString>

#include <string>

// The PDF kept of a printed invoice (core/print/invoicearchive.h), made by the page renderer.

// Keeps the PDF of the page just printed, unless the newest one kept was made of the same page. Returns the PDF's
// path; on a failure shows one message naming the file (the invoice stays saved) and returns "".
// `title` is the page's, which the PDF carries.
QString ArchiveInvoicePdf(const std::string &dataDir, const std::string &page, const std::string &number,
    const std::string &date, const std::string &title);

// The list's "PDF": opens the newest PDF kept of the invoice in the system's viewer (xdg-open), or says there is
// none yet, or that the viewer cannot be started.
void OpenNewestInvoicePdf(const std::string &dataDir, const QString &number, const QString &date);
