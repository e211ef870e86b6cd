#pragma once

#include "support/programdir.h"
#include "support/seams.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using FieldValues = std::vector<std::pair<std::string, std::string>>;

// One record line of a data file whose header line is given: the named fields (ISO 8859-1 bytes), every other
// field blank, each padded to its width; with the line feed.
std::string recordLine(const std::string &header, const FieldValues &values);
// The header line (with its line feed) of a shipped data file.
std::string shippedHeader(const std::string &fileName);
// A data file made of the shipped header and these records.
std::string dataFile(const std::string &fileName, const std::vector<FieldValues> &records);

std::string latin1(const char *utf8); // a UTF-8 literal as the ISO 8859-1 bytes of a data file

struct InvoicePrintValues;
// The printed values of an invoice of 15-12-2026 to "Cliente de prueba" with a line per code: "<desc> N", one
// unit at `price`.
InvoicePrintValues manyLineInvoice(const std::string &number, const std::vector<std::string> &codes,
    const std::string &desc, const std::string &price);

// The program as it starts, on the shipped data with small clientes.txt, factura.txt and items.txt:
//   clients  C-001 (full address), P-001 (a provider), C-002 (no city, state, second line, telephone or fax),
//            C-002 again as a provider, C-003;
//   invoices 1: 00000012 for C-002, 2: 00000007 for C-009 (no such client), 3: 00000010 for C-001 with
//            every field, 4: 00000011 for C-003 without lines;
//   items    00000012 one line, 00000010 two lines, 00000012 one more, 00000010 one more (a second run).
class Form;
class InvoiceGrid;
class QLineEdit;

class InvoicingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static std::vector<FieldValues> clientRecords();
    static std::vector<FieldValues> invoiceRecords();
    static std::vector<FieldValues> itemRecords();

    // Shows the invoice list modally as the menu does, runs the actions in it and closes it with Cerrar.
    void inList(const std::function<void()> &actions);
    // Shows the editor in a mode (for a modification, of the invoice at that record of factura.txt), runs the actions
    // and closes it with Cerrar, throwing away what they changed (closeDiscarding).
    void inEditor(const QString &mode, int record, const std::function<void()> &actions);
    // Cerrar, answering Sí when the editor asks before discarding changes; the question is not kept.
    void closeDiscarding(Form *editor);
    // Shows the editor in a mode, runs the actions in it; the window is closed by them or by closeDiscarding.
    int inEditorUntilClosed(const QString &mode, int record, const std::function<void()> &actions);
    // Goes as the user does from the menu: Facturas, Nuevo in the list (which then closes), the actions in the
    // new invoice's editor, which they must close.
    void inNewInvoiceFromTheMenu(const std::function<void()> &actions);

    // The open editor's grid.
    InvoiceGrid *grid() const;
    // Picks the product of that record of inventario.txt in the inventory list, into the current line.
    void pick(int record);
    // In the open editor: buyer C-001, then 3 x MART-16OZ (189.00) and 2 x FLEX-5M (104.40), picked and typed.
    void enterTwoLines();
    // Types into a cell as the user does: the first key opens the cell's editor, Enter ends the edit.
    void typeInCell(int column, int line, const QString &text);
    // Runs what the event loop runs after a key or a click: a cell edit's commit and the recomputation of its row.
    static void settle();
    // Replaces a box's text by typing.
    void typeInBox(QLineEdit *box, const QString &text);

    // The number of the invoice at that record of factura.txt ("" when there is none), and the record of an invoice
    // number (0 when none has it).
    std::string invoiceNumberOf(int record) const;
    int32_t invoiceRecordOf(const std::string &number) const;

    std::string read(const char *name) const { return dir.read(QLatin1String(name)); }
    void write(const char *name, const std::string &bytes) const { dir.write(QLatin1String(name), bytes); }

    ProgramDir dir;
    Seams seams;
};
