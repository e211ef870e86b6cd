#pragma once

#include "core/records/invoice.h"
#include "core/records/invoiceline.h"

#include <cstdint>
#include <string>
#include <vector>

// Saving an invoice and the stock bookkeeping around it, on plain data the invoice window gathers. Every
// function takes the data folder ("" is the working directory) and throws EFileError naming the file when a
// data file cannot be read or written; nothing is written then.
//
// Saving (Guardar), after the window has recomputed the rows and checked the total's length:
//   InvoiceSaveResult r = SaveInvoice(folder, invoice);
//   r.status: Saved; NoStock (r.shortageCode, r.shortageStock: the window shows rsnoexist "\n" rscode code
//   "\n" rstotal " " stock); NumberExists ("Número de Factura ya existe."); RecordMissing (a modification
//   whose invoice, found by the number it was opened on, is no longer in factura.txt); NoProduct (no line names a
//   product). Only Saved writes anything: factura.txt, items.txt and inventario.txt are replaced together, all or
//   nothing.
// Opening a modification: lines = LoadInvoiceLines(folder, number); after normalising the cells the window
//   calls GiveBackStock(folder, number, lines) and keeps what it returns; Cerrar without a save calls
//   TakeBackStock(folder, kept). A saved modification needs no take-back.
// At start, before any window reads a file: RecoverDataFolder(folder) returns the messages to show.

// The header boxes' texts as the window shows them: the invoice record itself.
using InvoiceHeader = Invoice;

struct StockGiveBack;

struct InvoiceToSave
{
    bool isNew = true; // otherwise a modification of the stored invoice `openedNumber`
    std::string openedNumber; // of a modification: the number of the invoice it was opened on
    InvoiceHeader header;
    std::vector<InvoiceLine> lines; // grid rows 1 to n
    const StockGiveBack *givenBack = nullptr; // of a modification: the stock its opening gave back
};

enum class InvoiceSaveStatus { Saved, NoStock, NumberExists, RecordMissing, NoProduct };

struct InvoiceSaveResult
{
    InvoiceSaveStatus status = InvoiceSaveStatus::Saved;
    std::string shortageCode; // NoStock: the code of the first line found short
    std::string shortageStock; // NoStock: the stock that line would leave, as stored and trimmed ("-2.00")
};

// The checks and the save, in the order of the Guardar button: a product on some line, stock, number, then
// the three files. An invoice without a buyer is a counter sale and is saved.
InvoiceSaveResult SaveInvoice(const std::string &folder, const InvoiceToSave &invoice);

// Whether some line holds a product code: an invoice of empty lines, or of lines with only a description or
// amounts, sells nothing from the inventory.
bool InvoiceHasProduct(const std::vector<InvoiceLine> &lines);

// The stock check alone: the lines' quantities subtracted in turn, several lines of one product against
// their total; a product that may not be sold without stock must not go below 0.
InvoiceSaveResult CheckInvoiceStock(const std::string &folder, const std::vector<InvoiceLine> &lines);

bool InvoiceNumberExists(const std::string &folder, const std::string &number);

// The largest invoice number of factura.txt read as an integer, plus 1, with leading zeros to 8 digits.
std::string NextInvoiceNumber(const std::string &folder);

// The first run of items.txt records with this number, fields as stored (trimmed); the quantity and price
// are not yet normalised to the grid's forms.
std::vector<InvoiceLine> LoadInvoiceLines(const std::string &folder, const std::string &number);

// What an opened modification gave back to stock: the codes and quantities of its lines as loaded.
struct StockGiveBack
{
    std::string number;
    std::vector<std::string> codes;
    std::vector<std::string> quantities;
    // The stock of each line's product as it was stored before the give-back (blanks included; empty for a line
    // without a product). Kept in memory only: a save or a take-back that brings a stock back to the same value
    // writes these bytes again, so that an invoice opened and saved untouched changes no byte of inventario.txt.
    std::vector<std::string> storedStocks;
    // The number of an earlier modification whose record was still in the folder (its take-back had failed,
    // on a full disk for instance) and whose stock this give-back took out first; empty when there was none.
    std::string earlierTakenBack;
};

// Adds the lines' quantities back to inventario.txt and records the open modification in the folder, both
// in one commit. A record of an earlier modification still in the folder is taken back in the same commit,
// before this one is written over it, so that its given-back stock is never left in the inventory.
StockGiveBack GiveBackStock(
    const std::string &folder, const std::string &number, const std::vector<InvoiceLine> &lines);

// What the window says once when a give-back took an earlier modification's stock out first (ISO 8859-1).
std::string EarlierTakenBackText(const std::string &number);

// Takes the given-back quantities out again and drops the record of the open modification.
void TakeBackStock(const std::string &folder, const StockGiveBack &givenBack);

// Deletes record `recordNumber` of factura.txt and the first run of its lines in items.txt, together. The
// stock is not given back. False (nothing written) when there is no such record.
bool DeleteInvoice(const std::string &folder, int32_t recordNumber);
// The same on the factura.txt of `folder` already open for writing.
bool DeleteInvoiceRecord(const std::string &folder, InvoiceTable &invoices, int32_t recordNumber);

// Completes or discards a save that a killed program left half done, then takes back the stock of a
// modification that was left open. Returns the messages (ISO 8859-1 Spanish) to show the user, once.
std::vector<std::string> RecoverDataFolder(const std::string &folder);

// The record of an open modification in the data folder.
inline constexpr const char *kOpenModificationName = ".zeltrav-modificacion";
