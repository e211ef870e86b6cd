#pragma once

#include "core/invoicing/invoicesave.h"
#include "core/print/invoiceprint.h"

class TForm9;

// What the invoice editor's controls show, gathered as plain data (ISO 8859-1 texts).

// The invoice as the Guardar button stores it: the header boxes and the grid's lines (the editor adds its mode).
InvoiceToSave GatherInvoiceToSave(const TForm9 &form);

// The printed invoice's values as the controls show them right after a save: the buyer's name rather than the
// code, the discount and tax amounts rather than their percentages, the sub-total and the balance, then the
// buyer's code and address lines; the grid's lines, without the empty one the save added.
InvoicePrintValues GatherInvoicePrintValues(const TForm9 &form);

// A picture file (XPM, the company logo; ISO 8859-1 name) as PNG bytes for the printed page, which a browser
// shows where it would not show XPM; empty when the file cannot be read as a picture.
std::string PictureFileAsPng(const std::string &fileName);
