#pragma once

#include "core/reports/report.h"

#include <string>

// The sales reports, over the invoices of factura.txt whose FECHA_FACT falls in the period (with a period set,
// an invoice whose date cannot be read is left out and counted in a note). `folder` is the data folder ("" the
// working directory); the files are only read.

// "Ventas por mes": Mes; Facturas; Total; Cobrado; Pendiente; and "A favor" where any invoice of the period was paid
// beyond its total. Each invoice counts by SplitPayment (core/invoicing/invoicepayment.h), so Cobrado + Pendiente =
// Total in every row. One row per month from the period's first month to its last (an open end is the first or last
// month holding an invoice), months without sales included. Without a period, invoices whose date cannot be read
// are counted in a row "Sin fecha" after the months. A total row.
Report SalesByMonth(const std::string &folder, const ReportPeriod &period);

// "Ventas por cliente": Cliente; Nombre; Facturas; Total; Cobrado; Pendiente; and "A favor" as in SalesByMonth, per
// buyer code (the name from clientes.txt, "---" when no client has the code), largest total first. A total row.
Report SalesByClient(const std::string &folder, const ReportPeriod &period);

// "Ventas por producto": Código; Descripción; Cantidad; Importe; Costo; Margen, per product code of the lines of
// the period's invoices (the description from inventario.txt, else from the product's first line), largest
// amount first, and a total row (its Cantidad left empty). A line amount is CANTIDAD x PRECIO and its cost CANTIDAD x
// COSTO, each rounded to the cent; a blank COSTO counts as zero and the lines without one are counted in a note. Lines
// without a product code are summed in one row "Sin código"; lines whose invoice is no longer in factura.txt are left
// out.
Report SalesByProduct(const std::string &folder, const ReportPeriod &period);
