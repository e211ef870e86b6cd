/*
 * Turns the client, product, invoice and invoice line tables into reports. The first three
 * describe their columns to a TableExport as titles paired with cell functions, copy the titles to
 * the report, open the table and then fill in the rows, from a given list of records or the whole
 * table. No cell function runs before that fill, so the columns can be set up while the table is
 * still unopened. The invoice line export builds its rows directly instead, joining each line to
 * the date of its invoice.
 */
#include "core/reports/tableexport.h"

#include "core/invoicing/buyernames.h"
#include "core/invoicing/invoicefilter.h"
#include "core/records/client.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/records/invoiceline.h"
#include "core/records/product.h"
#include "core/reports/invoiceruns.h"
#include "core/reports/reportreading.h"

#include <functional>
#include <unordered_map>

namespace {

// The columns of one table's export and how each cell of a record is read, counting the amounts that are not
// numbers.
class TableExport
{
public:
    using MakeCell = std::function<ReportCell(int32_t record)>;

    // Keeps a reference to the table's data, so the table must outlive this object; the exporters
    // declare the table first for that reason.
    explicit TableExport(const TypedTable &table)
        : m_table(table.data())
    {
    }

    void text(std::string title, FieldRef field)
    {
        // The stored function captures this, as those of amount and date do. A copied or moved
        // TableExport would hold functions still pointing at the old object, so it has to stay
        // where it was built.
        add(std::move(title), [this, field](int32_t record) { return ReportCell::Text(m_table.text(record, field)); });
    }
    void amount(std::string title, FieldRef field)
    {
        add(std::move(title), [this, field](int32_t record) { return amountCell(record, field); });
    }
    void date(std::string title, FieldRef field)
    {
        add(std::move(title), [this, field](int32_t record) { return dateCell(record, field); });
    }
    // Titles and cell functions are pushed in pairs, so the cell at an index belongs under the
    // title at the same index. Calls to this and its wrappers set the column order.
    void add(std::string title, MakeCell make)
    {
        m_titles.push_back(std::move(title));
        m_cells.push_back(std::move(make));
    }

    // Not const, because reading through m_amounts also updates the tally that fill turns into a
    // note.
    ReportCell amountCell(int32_t record, FieldRef field)
    {
        return ReportCell::Amount(m_amounts.rounded(m_table.view(record, field)));
    }
    // A field that does not read as a date is exported with its own text, so nothing of the record
    // is lost. It touches no tally, which lets the line export call it on a const object.
    ReportCell dateCell(int32_t record, FieldRef field) const
    {
        TDate date = 0;
        if (ReadReportDate(m_table.view(record, field), date))
            return ReportCell::Date(date);
        return ReportCell::Text(m_table.text(record, field));
    }

    const std::vector<std::string> &titles() const { return m_titles; }

    // The rows of the records (every record in file order when `records` is null), then the notes.
    void fill(Report &report, const std::vector<int32_t> *records)
    {
        // Null and empty differ: null exports the whole table, an empty list gives no rows. A list
        // keeps its own order, a record named twice gives two rows, and a number the table does
        // not contain is skipped.
        if (records) {
            report.rows.reserve(records->size());
            for (const int32_t record : *records)
                if (m_table.contains(record))
                    report.rows.push_back(row(record));
        } else {
            report.rows.reserve(static_cast<size_t>(m_table.count()));
            // Record numbers start at 1, so the last one equals the count and the loop includes
            // it.
            for (int32_t record = 1; record <= m_table.count(); ++record)
                report.rows.push_back(row(record));
        }
        // Has to follow the rows, since the tally grows only as their cells are read.
        NoteNotNumbers(report, m_amounts.notNumbers());
    }

private:
    ReportRow row(int32_t record)
    {
        ReportRow cells;
        cells.reserve(m_cells.size());
        for (const MakeCell &make : m_cells)
            cells.push_back(make(record));
        return cells;
    }

    const DataTable &m_table;
    std::vector<std::string> m_titles;
    std::vector<MakeCell> m_cells;
    // One tally for all amount columns of the export, so the note covers them together.
    ReportAmounts m_amounts;
};

// Split so that the "d" is not taken as part of the hex escape; the titles below with an escape
// before "a", "b" or "f" are split for the same reason.
const std::string kCode = "C\xF3"
                          "digo";
const std::string kDescription = "Descripci\xF3n";

} // namespace

Report ExportClients(const std::string &folder, const std::vector<int32_t> *records)
{
    ClientTable clients(folder);
    TableExport out(clients);
    out.text(kCode, ClientField::Code);
    out.text("Nombre", ClientField::Name);
    out.text("Categor\xED"
             "a",
        ClientField::Category);
    out.text("Subcategor\xED"
             "a",
        ClientField::Subcategory);
    out.text("Direcci\xF3n 1", ClientField::Address1);
    out.text("Direcci\xF3n 2", ClientField::Address2);
    out.text("Ciudad", ClientField::City);
    out.text("Provincia/Estado", ClientField::State);
    out.text("Zona postal", ClientField::Zip);
    out.text("Pa\xEDs", ClientField::Country);
    out.text("Contacto", ClientField::Contact);
    out.text("Tel\xE9"
             "fono",
        ClientField::Phone);
    out.text("Fax", ClientField::Fax);
    out.text("Registro tributario", ClientField::TaxId);
    out.text("Correo", ClientField::Email);
    out.text("Nota 1", ClientField::Note1);
    out.text("Nota 2", ClientField::Note2);
    out.text("Nota 3", ClientField::Note3);
    out.date("Alta", ClientField::Created);
    Report report;
    report.title = "Clientes";
    // Copied before the table is opened, so a report whose table fails to open still has its
    // headings.
    report.columns = out.titles();
    if (OpenForReport(clients, report, { ClientField::Code, ClientField::Name }))
        out.fill(report, records);
    return report;
}

Report ExportProducts(const std::string &folder, const std::vector<int32_t> *records)
{
    ProductTable products(folder);
    TableExport out(products);
    out.text(kCode, ProductField::Code);
    out.text(kDescription, ProductField::Description);
    out.amount("Costo", ProductField::Cost);
    out.amount("Precio 1", ProductField::Price1);
    out.amount("Precio 2", ProductField::Price2);
    out.amount("Existencia", ProductField::Stock);
    out.amount("M\xEDnimo", ProductField::MinimumStock);
    out.date("Vence", ProductField::Expiry);
    // 0 a physical product, 1 a service; the list shows any other value as nothing, and so does the export.
    out.add("Tipo", [&products](int32_t record) {
        const int32_t type = products.data().integer(record, ProductField::Type);
        return ReportCell::Text(type == 0 ? "F\xEDsico" : type == 1 ? "Servicio" : "");
    });
    out.amount("Incremento 1 %", ProductField::Markup1);
    out.amount("Incremento 2 %", ProductField::Markup2);
    // Adjacent literals join before the + is applied, so this adds one whole text to kCode and
    // gives "Código de fábrica".
    out.text(kCode
            + " de f\xE1"
              "brica",
        ProductField::MakerCode);
    out.text("Categor\xED"
             "a",
        ProductField::Category);
    out.text("Proveedor 1", ProductField::Provider1);
    out.text("Proveedor 2", ProductField::Provider2);
    out.text("Proveedor 3", ProductField::Provider3);
    out.text("Ubicaci\xF3n", ProductField::Location);
    out.text("Comentario 1", ProductField::Comment1);
    out.text("Comentario 2", ProductField::Comment2);
    out.text("Comentario 3", ProductField::Comment3);
    out.date("\xDAltima venta", ProductField::LastSale);
    Report report;
    report.title = "Inventario";
    report.columns = out.titles();
    if (OpenForReport(products, report, { ProductField::Code, ProductField::Description }))
        out.fill(report, records);
    return report;
}

Report ExportInvoices(const std::string &folder, const std::vector<int32_t> *records)
{
    InvoiceTable invoices(folder);
    BuyerNames names;
    TableExport out(invoices);
    out.text("Factura", InvoiceField::Number);
    out.date("Fecha", InvoiceField::Date);
    out.date("Vence", InvoiceField::DueDate);
    out.text("Cliente", InvoiceField::Buyer);
    // Holds names by reference while it is still empty. The lookup runs only in fill, after
    // OpenWithClientNames has been given the same object.
    out.add("Nombre", [&invoices, &names](int32_t record) {
        return ReportCell::Text(names.nameOf(invoices.data().text(record, InvoiceField::Buyer)));
    });
    out.text("Vendedor", InvoiceField::Seller);
    out.text("T\xE9rminos de pago", InvoiceField::PaymentType);
    out.text("Enviar por", InvoiceField::SendBy);
    out.text("Comentario 1", InvoiceField::Comment1);
    out.text("Comentario 2", InvoiceField::Comment2);
    out.text("Comentario 3", InvoiceField::Comment3);
    out.amount("Otros cargos", InvoiceField::OtherCharges);
    out.amount("Descuento %", InvoiceField::Discount);
    out.amount("Impuesto %", InvoiceField::Tax);
    out.amount("Total", InvoiceField::Total);
    out.amount("Cobrado", InvoiceField::Paid);
    // The balance the invoice list shows (a value that is not a number was counted in its own column).
    out.add("Saldo",
        [&invoices](int32_t record) { return ReportCell::Amount(RoundedToCents(InvoiceBalance(invoices, record))); });
    Report report;
    report.title = "Facturas";
    report.columns = out.titles();
    // Rows are filled only when this succeeds, because the Nombre cells depend on the client names
    // as well as on the invoices.
    if (OpenWithClientNames(invoices, folder, names, report, { InvoiceField::Number, InvoiceField::Buyer }))
        out.fill(report, records);
    return report;
}

// Joins two tables: it first maps each invoice number to a date cell, then walks the lines invoice
// by invoice and looks the date up. Lines whose number has no invoice record are left out.
Report ExportInvoiceLines(const std::string &folder)
{
    Report report;
    report.title = "L\xEDneas de factura";
    report.columns = { "Factura", "Fecha", kCode, kDescription, "Cantidad", "Precio", "Importe" };
    InvoiceTable invoices(folder);
    InvoiceLineTable items(folder);
    // If the invoices fail to open, the lines are not tried; either failure returns the headings
    // without rows.
    if (!OpenForReport(invoices, report, { InvoiceField::Number, InvoiceField::Date })
        || !OpenForReport(items, report,
            { InvoiceLineField::Number, InvoiceLineField::Code, InvoiceLineField::Quantity, InvoiceLineField::Price }))
        return report;
    // The invoice of a number is its first record, as the editor opens it.
    std::unordered_map<std::string_view, ReportCell> dates;
    // Has no columns of its own and is used only for dateCell, so dates look the same here as in
    // the invoice export.
    const TableExport invoiceCells(invoices);
    const FieldColumn numbers(invoices, InvoiceField::Number);
    // With records 3 and 8 both numbered 120, record 3 sets the date and record 8 is passed over.
    // The map's keys are views that do not own their text, so the invoice table must stay open and
    // unchanged while the map is in use.
    for (int32_t record = 1; record <= invoices.count(); ++record)
        if (!dates.contains(numbers(record)))
            dates.emplace(numbers(record), invoiceCells.dateCell(record, InvoiceField::Date));
    ReportAmounts amounts;
    const FieldColumn quantities(items, InvoiceLineField::Quantity), prices(items, InvoiceLineField::Price);
    for (const InvoiceRun &run : FirstRunsOfInvoices(items)) {
        const auto invoice = dates.find(run.number);
        // Skips the whole run before its amounts are read, so bad values in lines without an
        // invoice do not count in the note.
        if (invoice == dates.end())
            continue;
        // The end is exclusive: a run with first 5 and count 3 covers records 5, 6 and 7.
        for (int32_t record = run.run.first; record < run.run.first + run.run.count; ++record) {
            // Each amount is read once and used for both its own cell and Importe, so a bad value
            // is not tallied twice. The product is given the amounts as read, not the rounded ones
            // shown beside it.
            const ReadAmount quantity = amounts.read(quantities(record));
            const ReadAmount price = amounts.read(prices(record));
            report.rows.push_back({ ReportCell::Text(std::string(run.number)), invoice->second,
                ReportCell::Text(items.data().text(record, InvoiceLineField::Code)),
                ReportCell::Text(items.data().text(record, InvoiceLineField::Description)),
                ReportCell::Amount(quantity.rounded()), ReportCell::Amount(price.rounded()),
                ReportCell::Amount(ReportAmounts::roundedProduct(quantity, price)) });
        }
    }
    // Covers quantities and prices together, and only those of the lines that were exported.
    NoteNotNumbers(report, amounts.notNumbers());
    return report;
}
