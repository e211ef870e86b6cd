#pragma once

#include "core/print/invoiceprint.h"
#include "core/print/pagejob.h"

#include <functional>
#include <string>
#include <string_view>

// The printed invoice, from the values the editor shows after a save to the command that opens the page.

using InvoicePrintJob = PagePrintJob;

// Reads a picture file (the company logo, XPM) and returns it as PNG bytes; empty when it cannot be read.
using PictureToPng = std::function<std::string(const std::string &fileName)>;

// Fills plantillas/factura.html of the program directory with the invoice (values.header and values.lines
// as the editor shows them; the company details are read here from conf.txt, only those whose flag is set)
// and writes temp/print_factura.html atomically. programDir is the absolute program directory as the file
// system names it; programDirText is the same directory as ISO 8859-1 text for the browser's command line
// (empty: programDir itself, right for a directory whose name is plain ASCII). The header's amounts are
// printed with two decimals. When conf.txt's PLOGO is set, logoToPng turns the file named by LOGO (relative
// to the program directory unless absolute) into the PNG the page embeds; a logo it cannot read, or no
// logoToPng, prints the invoice without a logo.
//
// Throws EFileError naming the file when the template is missing or broken, when the temp folder is missing
// or cannot be written, or when conf.txt is missing, did not open cleanly or holds no record. Nothing is
// written then: an earlier page stays whole and no browser is to be started.
InvoicePrintJob PrintInvoicePage(InvoicePrintValues values, const std::string &programDir,
    std::string_view programDirText = {}, const PictureToPng &logoToPng = {});

// The message for a print that failed after the invoice was saved, around the error's own text.
std::string InvoicePrintFailedText(std::string_view cause);
