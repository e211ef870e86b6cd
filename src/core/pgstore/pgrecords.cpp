/*
 * Turns records into the bound values of a table's row and reads rows back into records. Each
 * RecordColumns list fixes one order that its SQL text, its Values function and its From function
 * share; nothing checks the match, so a column added or moved has to change in all of them.
 * RowValues cuts, checks and converts the values on the way out, and RowReader walks the columns
 * on the way in. The two Edit lists drop the last column, a date that an update leaves alone.
 */
#include "core/pgstore/pgrecords.h"

#include "core/store/datafiles.h"
#include "core/util/dates.h"
#include "core/util/errors.h"
#include "core/util/strings.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace {

bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An amount as the files write it: digits with an optional sign and decimal point ("-12.5", "189.00").
bool isAmount(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const size_t point = text.find('.');
    if (point == std::string_view::npos)
        return isDigits(text);
    // One side of the point may be missing but not both: "5." and "-.5" pass; ".", "-", "1,5" and
    // "1.2.3" do not.
    const std::string_view whole = text.substr(0, point), decimals = text.substr(point + 1);
    return (whole.empty() || isDigits(whole)) && (decimals.empty() || isDigits(decimals))
        && !(whole.empty() && decimals.empty());
}

// The values of a row, added in the order of its columns. A text is cut where the file's field cuts it, so that
// the server keeps what the files would and a copy of it back into files loses nothing.
class RowValues
{
public:
    // Keeps only a view of the field table, which must outlive this object.
    explicit RowValues(std::span<const DataField> fields)
        : m_fields(fields)
    {
    }
    RowValues &text(std::string_view value, std::string_view field)
    {
        // Cutting comes before trimming, so leading blanks use up room: with a limit of 5, "
        // abcdef" gives "abc". An empty text is sent as '', not NULL, since the text columns are
        // NOT NULL.
        m_values.emplace_back(std::string(Trimmed(value.substr(0, longest(field)))));
        return *this;
    }
    RowValues &amount(std::string_view value, const char *column)
    {
        // Nothing is cut or rounded here: the column, numeric(15,2), rounds "12.345" to 12.35 and
        // refuses more than 13 digits before the point.
        const std::string_view amount = Trimmed(value);
        if (amount.empty())
            m_values.emplace_back();
        else if (isAmount(amount))
            m_values.emplace_back(std::string(amount));
        else
            throw EConvertError("El valor \xAB" + std::string(amount) + "\xBB de " + column + " no es un importe.");
        return *this;
    }
    // DD-MM-AAAA to the ISO form the server reads whatever its settings.
    RowValues &date(std::string_view value, const char *column)
    {
        const std::string_view date = Trimmed(value);
        // day is filled only to learn whether the date exists; the ISO text is put together from
        // the characters.
        TDate day = 0;
        if (date.empty()) {
            m_values.emplace_back();
        } else if (date.size() == 10 && date[2] == '-' && date[5] == '-' && TryStrToDate(std::string(date), day)) {
            // "05-03-2024" becomes "2024-03-05". The length and dash tests come first because the
            // pieces are cut by position, so "5-3-2024" is refused whatever TryStrToDate thinks of
            // it.
            m_values.emplace_back(std::string(date.substr(6)) + "-" + std::string(date.substr(3, 2)) + "-"
                + std::string(date.substr(0, 2)));
        } else {
            throw EConvertError("El valor \xAB" + std::string(date) + "\xBB de " + column + " no es una fecha.");
        }
        return *this;
    }
    RowValues &integer(int32_t value)
    {
        m_values.emplace_back(std::to_string(value));
        return *this;
    }
    RowValues &flag(bool value)
    {
        m_values.emplace_back(value ? "true" : "false");
        return *this;
    }
    std::vector<SqlValue> take() { return std::move(m_values); }

private:
    size_t longest(std::string_view field) const
    {
        // Field names are the files' own, which can differ from the column's: descripcion is
        // looked up as DESC. An unknown name is a mistake in the calling code, not in the data,
        // hence logic_error rather than EConvertError.
        for (const DataField &known : m_fields)
            if (known.name == field)
                return size_t(known.longest);
        throw std::logic_error("no field " + std::string(field));
    }

    std::span<const DataField> m_fields;
    std::vector<SqlValue> m_values;
};

// The columns of a row, read in order; NULL reads as "" (or 0, or false).
class RowReader
{
public:
    // Each read moves on one column, so the calls must follow the SELECT's list exactly: a skipped
    // one shifts the values of the columns after it. rows is held by reference and must outlive
    // the reader.
    RowReader(const SqlRows &rows, int row)
        : m_rows(rows)
        , m_row(row)
    {
    }
    std::string text() { return m_rows.text(m_row, m_column++); }
    // The server gives dates as AAAA-MM-DD.
    std::string date()
    {
        const std::string iso = text();
        // "2024-03-05" gives "05-03-2024"; a text of another length, such as the "" of a NULL,
        // passes unchanged. The form depends on the DateStyle that SqlConnection sets on opening.
        return iso.size() == 10 ? iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4) : iso;
    }
    int32_t integer()
    {
        const std::string number = text();
        // stoi throws on "", which is what a NULL reads as.
        return number.empty() ? 0 : std::stoi(number);
    }
    // The server writes booleans as "t" and "f", though it accepts the "true" and "false" that
    // RowValues sends.
    bool flag() { return text() == "t"; }

private:
    const SqlRows &m_rows;
    int m_row;
    int m_column = 0;
};

// The fields of inventario.txt as shipped: the picture's field holds a file's name up to 40 bytes, wider than any
// text of the product editor's own that goes there.
const std::vector<DataField> &productFields()
{
    static const std::vector<DataField> fields = [] {
        // A copy is widened so that the shared kInventarioFields keeps its own limits. That table
        // must hold an IMAGEN entry, because the position found is written to directly.
        std::vector<DataField> all(kInventarioFields.begin(), kInventarioFields.end());
        std::find_if(all.begin(), all.end(), [](const DataField &field) { return field.name == "IMAGEN"; })->longest
            = 40;
        return all;
    }();
    return fields;
}

RecordColumns withoutColumns(const RecordColumns &all, std::vector<std::string> leftOut)
{
    RecordColumns kept { all.table, {} };
    std::copy_if(all.columns.begin(), all.columns.end(), std::back_inserter(kept.columns),
        [&](const std::string &column) { return std::find(leftOut.begin(), leftOut.end(), column) == leftOut.end(); });
    return kept;
}

} // namespace

std::string RecordColumns::select() const
{
    std::string list;
    for (const std::string &column : columns)
        list += (list.empty() ? "" : ", ") + column;
    return "SELECT " + list + " FROM " + table;
}

std::string RecordColumns::insert() const
{
    // Placeholders count from 1, so the column at index 0 takes $1: for items the text ends in
    // "VALUES ($1, $2, $3, $4, $5, $6, $7)". Names are spliced into the text, so they must come
    // from the constant lists below.
    std::string list, places;
    for (size_t at = 0; at < columns.size(); ++at) {
        list += (at ? ", " : "") + columns[at];
        places += (at ? ", $" : "$") + std::to_string(at + 1);
    }
    return "INSERT INTO " + table + " (" + list + ") VALUES (" + places + ")";
}

std::string RecordColumns::updateByFirst() const
{
    std::string sets;
    // Starts at 1 because the first column is the key: it is bound to $1 in the WHERE, and
    // columns[1] takes $2, so the values go in the same order as for an insert. The list needs at
    // least two columns to give a valid statement.
    for (size_t at = 1; at < columns.size(); ++at)
        sets += (at > 1 ? ", " : "") + columns[at] + " = $" + std::to_string(at + 1);
    return "UPDATE " + table + " SET " + sets + " WHERE " + columns[0] + " = $1";
}

std::string KeyText(std::string_view key)
{
    return std::string(Trimmed(key));
}

const RecordColumns kClientColumns { "clientes",
    { "codigo", "nombre", "categoria", "subc", "dir1", "dir2", "ciudad", "estado", "zip", "pais", "contacto", "tel",
        "fax", "rt", "email", "nota1", "nota2", "nota3", "fechac" } };
// Built from kClientColumns, so it must stay below it: objects in one source file are initialised
// in the order they are defined. Leaving fechac out means an edit keeps the stored creation date.
const RecordColumns kClientEditColumns = withoutColumns(kClientColumns, { "fechac" });

std::vector<SqlValue> ClientEditValues(const Client &client)
{
    RowValues values(kClientesFields);
    // The index counts through three lists at once: this array, the first 18 of kClientColumns and
    // the first 18 of kClientesFields. A member out of place would be stored in another's column,
    // cut to the other's width.
    const std::string *texts[] = { &client.code, &client.name, &client.category, &client.subcategory, &client.address1,
        &client.address2, &client.city, &client.state, &client.zip, &client.country, &client.contact, &client.phone,
        &client.fax, &client.taxId, &client.email, &client.note1, &client.note2, &client.note3 };
    for (size_t at = 0; at < std::size(texts); ++at) // in the file's order
        values.text(*texts[at], kClientesFields[at].name);
    return values.take();
}

std::vector<SqlValue> ClientValues(const Client &client)
{
    std::vector<SqlValue> values = ClientEditValues(client);
    // fechac is the last column, so its value can be appended to the 18 of the edit list. date()
    // uses the name only for its error message, never to look up a width.
    values.push_back(RowValues(kClientesFields).date(client.created, "FECHAC").take().front());
    return values;
}

Client ClientFrom(const SqlRows &rows, int row)
{
    RowReader read(rows, row);
    Client client;
    for (std::string *text : { &client.code, &client.name, &client.category, &client.subcategory, &client.address1,
             &client.address2, &client.city, &client.state, &client.zip, &client.country, &client.contact,
             &client.phone, &client.fax, &client.taxId, &client.email, &client.note1, &client.note2, &client.note3 })
        *text = read.text();
    client.created = read.date();
    return client;
}

const RecordColumns kProductColumns { "inventario",
    { "codigo", "descripcion", "costo", "incremento1", "incremento2", "precio1", "precio2", "cod_fab", "prod_tipo",
        "fact_sin_ex", "cant_alm", "cant_mini", "avisar_f_e", "f_exp", "comentario1", "comentario2", "comentario3",
        "ubicacion", "ubi1_x", "ubi1_y", "ubi2_x", "ubi2_y", "ubi3_x", "ubi3_y", "cod_categ", "proveedor1",
        "proveedor2", "proveedor3", "imagen", "ult_ven" } };
const RecordColumns kProductEditColumns = withoutColumns(kProductColumns, { "ult_ven" });

// The code comes apart from the product so that replaceProduct can find the row by the code it was
// asked for, not by product.code.
std::vector<SqlValue> ProductEditValues(std::string_view code, const Product &product)
{
    RowValues values(productFields());
    values.text(code, "CODIGO").text(product.description, "DESC");
    values.amount(product.cost, "COSTO").amount(product.markup1, "INCREMENTO1").amount(product.markup2, "INCREMENTO2");
    values.amount(product.price1, "PRECIO1").amount(product.price2, "PRECIO2");
    values.text(product.makerCode, "COD_FAB");
    values.integer(product.type).flag(product.sellWithoutStock);
    values.amount(product.stock, "CANT_ALM").amount(product.minimumStock, "CANT_MINI");
    values.flag(product.warnExpiry).date(product.expiry, "F_EXP");
    values.text(product.comment1, "COMENTARIO1").text(product.comment2, "COMENTARIO2");
    values.text(product.comment3, "COMENTARIO3").text(product.location, "UBICACION");
    // Each point fills two columns, x then y: $19 and $20 for the first, up to $24 for the third.
    for (const LocationPoint *point : { &product.location1, &product.location2, &product.location3 })
        values.integer(point->x).integer(point->y);
    values.text(product.category, "COD_CATEG").text(product.provider1, "PROVEEDOR1");
    values.text(product.provider2, "PROVEEDOR2").text(product.provider3, "PROVEEDOR3");
    values.text(product.picture, "IMAGEN");
    return values.take();
}

std::vector<SqlValue> ProductValues(const Product &product)
{
    std::vector<SqlValue> values = ProductEditValues(product.code, product);
    values.push_back(RowValues(productFields()).date(product.lastSale, "ULT_VEN").take().front());
    return values;
}

Product ProductFrom(const SqlRows &rows, int row)
{
    RowReader read(rows, row);
    Product product;
    product.code = read.text();
    product.description = read.text();
    // Amounts are read as plain text, with the two decimals of numeric(15,2): a cost saved as
    // "189" comes back as "189.00", and a NULL as "".
    for (std::string *text :
        { &product.cost, &product.markup1, &product.markup2, &product.price1, &product.price2, &product.makerCode })
        *text = read.text();
    product.type = read.integer();
    product.sellWithoutStock = read.flag();
    product.stock = read.text();
    product.minimumStock = read.text();
    product.warnExpiry = read.flag();
    product.expiry = read.date();
    for (std::string *text : { &product.comment1, &product.comment2, &product.comment3, &product.location })
        *text = read.text();
    for (LocationPoint *point : { &product.location1, &product.location2, &product.location3 }) {
        point->x = read.integer();
        point->y = read.integer();
    }
    for (std::string *text :
        { &product.category, &product.provider1, &product.provider2, &product.provider3, &product.picture })
        *text = read.text();
    product.lastSale = read.date();
    return product;
}

// Two of the table's columns stay out: id defaults to 1, the only value its CHECK allows, and
// logo_datos is neither written nor read with the settings.
const RecordColumns kSettingsColumns { "conf",
    { "nombre", "slogan", "dir1", "ciudad", "tel", "email", "logo", "pnombre", "pslogan", "pdir1", "pciudad", "ptel",
        "pemail", "plogo", "navegador", "parametros", "carpeta_copias", "archivar_pdf", "previsualizar" } };

std::vector<SqlValue> SettingsValues(const CompanySettings &settings)
{
    // Static because RowValues keeps only a view of it. The three added fields may stand in any
    // order, as text() finds a field by name, while the loop below takes the first seven of
    // kConfFields by place.
    static const std::vector<DataField> fields = [] {
        std::vector<DataField> all(kConfFields.begin(), kConfFields.end());
        all.insert(all.end(), { kConfCopiesField, kConfArchivePdfField, kConfPreviewField });
        return all;
    }();
    RowValues values(fields);
    const std::string *texts[] = { &settings.name, &settings.slogan, &settings.address, &settings.city, &settings.phone,
        &settings.email, &settings.logo };
    for (size_t at = 0; at < std::size(texts); ++at) // in the file's order
        values.text(*texts[at], kConfFields[at].name);
    for (bool flag : { settings.printName, settings.printSlogan, settings.printAddress, settings.printCity,
             settings.printPhone, settings.printEmail, settings.printLogo })
        values.flag(flag);
    values.text(settings.browser, "NAVEGADOR").text(settings.browserArguments, "PARAMETROS");
    values.text(settings.copiesFolder, kConfCopiesField.name);
    values.flag(settings.archivePdf).flag(settings.previewPages);
    return values.take();
}

CompanySettings SettingsFrom(const SqlRows &rows, int row)
{
    RowReader read(rows, row);
    CompanySettings settings;
    for (std::string *text : { &settings.name, &settings.slogan, &settings.address, &settings.city, &settings.phone,
             &settings.email, &settings.logo })
        *text = read.text();
    for (bool *flag : { &settings.printName, &settings.printSlogan, &settings.printAddress, &settings.printCity,
             &settings.printPhone, &settings.printEmail, &settings.printLogo })
        *flag = read.flag();
    for (std::string *text : { &settings.browser, &settings.browserArguments, &settings.copiesFolder })
        *text = read.text();
    settings.archivePdf = read.flag();
    settings.previewPages = read.flag();
    return settings;
}

const RecordColumns kInvoiceColumns { "factura",
    { "nro_fact", "fecha_fact", "enviar_por", "tipo_pago", "comprador", "dir1", "dir2", "enviado_a1", "enviado_a2",
        "vendedor", "otros", "descuento", "impuesto", "comenta1", "comenta2", "comenta3", "fecha_venc", "total",
        "caja_pago" } };

std::vector<SqlValue> InvoiceValues(const Invoice &invoice)
{
    RowValues values(kFacturaFields);
    values.text(invoice.number, "NRO_FACT").date(invoice.date, "FECHA_FACT");
    const std::string *texts[] = { &invoice.sendBy, &invoice.paymentType, &invoice.buyer, &invoice.address1,
        &invoice.address2, &invoice.shipTo1, &invoice.shipTo2, &invoice.seller };
    // With the index running from 0 to 7, the fields go from kFacturaFields[2] for sendBy to
    // kFacturaFields[9] for seller.
    for (size_t at = 0; at < std::size(texts); ++at) // in the file's order, after the number and the date
        values.text(*texts[at], kFacturaFields[at + 2].name);
    values.amount(invoice.otherCharges, "OTROS").amount(invoice.discount, "DESCUENTO").amount(invoice.tax, "IMPUESTO");
    values.text(invoice.comment1, "COMENTA1").text(invoice.comment2, "COMENTA2").text(invoice.comment3, "COMENTA3");
    values.date(invoice.dueDate, "FECHA_VENC").amount(invoice.total, "TOTAL").amount(invoice.paid, "CAJA_PAGO");
    return values.take();
}

Invoice InvoiceFrom(const SqlRows &rows, int row)
{
    RowReader read(rows, row);
    Invoice invoice;
    invoice.number = read.text();
    invoice.date = read.date();
    for (std::string *text : { &invoice.sendBy, &invoice.paymentType, &invoice.buyer, &invoice.address1,
             &invoice.address2, &invoice.shipTo1, &invoice.shipTo2, &invoice.seller, &invoice.otherCharges,
             &invoice.discount, &invoice.tax, &invoice.comment1, &invoice.comment2, &invoice.comment3 })
        *text = read.text();
    invoice.dueDate = read.date();
    invoice.total = read.text();
    invoice.paid = read.text();
    return invoice;
}

const RecordColumns kInvoiceLineColumns { "items",
    { "nro_fact", "linea", "item", "descripcion", "cantidad", "precio", "costo" } };

// place goes to linea, which with nro_fact is the table's primary key, so no two lines of an
// invoice may share one. The invoice's own row must be in factura first, as items refers to it.
std::vector<SqlValue> InvoiceLineValues(const InvoiceLine &line, int place)
{
    RowValues values(kItemsFields);
    values.text(line.number, "NRO_FACT").integer(place).text(line.code, "ITEM").text(line.desc, "DESC");
    values.amount(line.quantity, "CANTIDAD").amount(line.price, "PRECIO").amount(line.cost, "COSTO");
    return values.take();
}

InvoiceLine InvoiceLineFrom(const SqlRows &rows, int row)
{
    RowReader read(rows, row);
    InvoiceLine line;
    line.number = read.text();
    // Without this read linea would land in code, and each later field would be one column off.
    read.integer(); // the line's place, which the order of the lines gives
    line.code = read.text();
    line.desc = read.text();
    line.quantity = read.text();
    line.price = read.text();
    line.cost = read.text();
    return line;
}

std::string ByteaText(std::string_view bytes)
{
    // Hex is needed because SqlConnection::run sends values as C strings, which end at the first
    // zero byte. The byte 0xE9 gives 14 and 9, so "e9". No bytes at all give "\x", an empty bytea
    // rather than NULL.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\\x";
    text.reserve(2 + bytes.size() * 2);
    // The byte has to be unsigned: a signed one above 127 would shift to a negative index into
    // kHex.
    for (const unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}
