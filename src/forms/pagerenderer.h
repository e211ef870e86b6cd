#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

// An HTML page made into a PDF in the program, by the page renderer plugin (zeltrav_pagerenderer beside the
// executable), loaded on the first page rendered and kept loaded after.
struct RenderedPdf
{
    QByteArray pdf;
    QString error; // in Spanish, naming what failed; empty when pdf holds the document
};

// A test seam: while set, renders instead of the plugin.
using PageRendererHook = std::function<RenderedPdf(const QString &htmlFile, const std::string &title)>;
void SetPageRendererHook(PageRendererHook hook);

// The page's PDF, carrying `title` (ISO 8859-1 text) as the title a PDF reader shows. With a `pageHead`
// ("Factura 00000123", ISO 8859-1), every page says at its foot "<pageHead> — Página N de M".
RenderedPdf RenderPagePdf(const QString &htmlFile, const std::string &title, const std::string &pageHead = {});
