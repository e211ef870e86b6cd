#pragma once

#include "core/reports/report.h"

#include <cstdint>
#include <string>
#include <vector>

// The data files as tables for a spreadsheet: one row per record, the fields a user reads under Spanish titles,
// amounts as amounts (two decimals; a text that is not a number counts as zero and is noted), dates as dates (a
// date that does not read goes out as its text). `records` null takes every record in file order; otherwise
// exactly those records, in that order (a list's rows as the user searched and sorted them). A missing or
// damaged file fails the export, naming the file.
Report ExportClients(const std::string &folder, const std::vector<int32_t> *records = nullptr);
Report ExportProducts(const std::string &folder, const std::vector<int32_t> *records = nullptr);
// The buyer's name comes from clientes.txt ("---" for a client no longer there); Saldo is Total less Cobrado.
Report ExportInvoices(const std::string &folder, const std::vector<int32_t> *records = nullptr);
// Every line of every invoice as the invoice editor reads them (the first run of its number in items.txt), in
// file order, with its invoice's date; lines whose invoice no longer exists are left out. Importe is Cantidad
// times Precio rounded to the cent as the invoice rounds it.
Report ExportInvoiceLines(const std::string &folder);
