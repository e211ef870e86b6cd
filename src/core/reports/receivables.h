#pragma once

#include "core/reports/report.h"

#include <string>

// "Cuentas por cobrar" as of `today`: per buyer with any invoice pending (TOTAL - CAJA_PAGO above zero), the pending
// parts split by the days past their due date FECHA_VENC (an empty or unreadable one is due on FECHA_FACT):
// Cliente; Nombre; No vencido; 1-30; 31-60; 61-90; Más de 90; Total. Where any invoice was paid beyond its total, a
// column "A favor" sums each buyer's surplus, and a buyer with only a surplus has a row of his own; a surplus is never
// taken from what is pending (SplitPayment, core/invoicing/invoicepayment.h). Largest total first, and a total row.
// An invoice with neither date readable is counted in "Más de 90" and in a note. `folder` is the data folder ("" the
// working directory).
Report Receivables(const std::string &folder, TDate today);

// The open invoices of one buyer behind a row of Receivables (the row's first cell is the code): Factura; Fecha;
// Vence; Días (past due; negative before the due day, empty when no date reads); Total; Cobrado; Saldo. The
// longest overdue first, and a total row.
Report OpenInvoicesOf(const std::string &folder, const std::string &buyer, TDate today);
