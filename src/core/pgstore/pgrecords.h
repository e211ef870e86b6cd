#pragma once

#include "core/pgstore/pgconnection.h"
#include "core/records/client.h"
#include "core/records/companysettings.h"
#include "core/records/invoice.h"
#include "core/records/invoiceline.h"
#include "core/records/product.h"

#include <string>
#include <vector>

// How each record goes into its table's row and back. The texts are stored trimmed, as the files give them; an
// empty amount or date is NULL; dates travel as DD-MM-AAAA in the records and as dates in the database. A value
// that is no amount or no date throws EConvertError naming it.

// A table and the columns a record fills, in the order of its values below.
struct RecordColumns
{
    std::string table;
    std::vector<std::string> columns;

    // "SELECT <columns> FROM <table>", to which the caller adds its WHERE and ORDER BY.
    std::string select() const;
    // "INSERT INTO <table> (<columns>) VALUES ($1...)".
    std::string insert() const;
    // "UPDATE <table> SET <columns from the second on> = $2... WHERE <first column> = $1".
    std::string updateByFirst() const;
};

extern const RecordColumns kClientColumns; // every field
extern const RecordColumns kClientEditColumns; // the code, then what an update rewrites
std::vector<SqlValue> ClientValues(const Client &client);
std::vector<SqlValue> ClientEditValues(const Client &client);
Client ClientFrom(const SqlRows &rows, int row);

extern const RecordColumns kProductColumns; // every field
extern const RecordColumns kProductEditColumns; // the code, then what the product editor changes
std::vector<SqlValue> ProductValues(const Product &product);
std::vector<SqlValue> ProductEditValues(std::string_view code, const Product &product);
Product ProductFrom(const SqlRows &rows, int row);

extern const RecordColumns kSettingsColumns; // every setting, in the table's one row
std::vector<SqlValue> SettingsValues(const CompanySettings &settings);
CompanySettings SettingsFrom(const SqlRows &rows, int row);

extern const RecordColumns kInvoiceColumns;
std::vector<SqlValue> InvoiceValues(const Invoice &invoice);
Invoice InvoiceFrom(const SqlRows &rows, int row);

extern const RecordColumns kInvoiceLineColumns; // the invoice's number, the line's place in it, then the line
std::vector<SqlValue> InvoiceLineValues(const InvoiceLine &line, int place);
InvoiceLine InvoiceLineFrom(const SqlRows &rows, int row);

// Bytes (a picture, the logo) as the server reads a bytea value sent as text.
std::string ByteaText(std::string_view bytes);

// A key as the files compare keys: without blanks at either end.
std::string KeyText(std::string_view key);
