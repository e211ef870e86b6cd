#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

// What the page renderer plugin gives: an HTML page made into a PDF in the program. The plugin carries the web
// engine, which the program loads only when it first needs it.
class PageRendererInterface
{
public:
    virtual ~PageRendererInterface() = default;
    // The page's PDF: A4, the margins the page asks for (@page), its <title> as the PDF's title, text kept as
    // text. Empty, with *error saying why in Spanish, when the page cannot be loaded or printed.
    virtual QByteArray renderPdf(const QString &htmlFile, QString *error) = 0;
    // The PDF with "<head> — Página N de M" at the foot of every page, kept as text. Empty, with *error saying why
    // in Spanish, when the PDF cannot be read.
    virtual QByteArray numberPages(const QByteArray &pdf, const QString &head, QString *error) = 0;
};

#define PageRendererInterface_iid "org.zeltrav.PageRenderer/2"
Q_DECLARE_INTERFACE(PageRendererInterface, PageRendererInterface_iid)
