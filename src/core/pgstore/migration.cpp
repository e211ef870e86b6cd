/*
 * Copies a whole data folder into an empty PostgreSQL database in two separate phases. readFolder
 * first loads everything into a FolderData under a shared commit lock, refusing damaged tables and
 * repeated keys; only then does MigrateFolder connect, and insertAll writes it all inside one
 * transaction. A bad folder is therefore reported before the database is reached, and the commit
 * lock is not held during the database work. Refusals travel as exceptions, and MigrationText
 * words the counts of a run that succeeded.
 */
#include "core/pgstore/migration.h"

#include "core/datastore/filedamage.h"
#include "core/pgstore/pgrecords.h"
#include "core/pgstore/pgschema.h"
#include "core/records/category.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/util/errors.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

struct NamedBytes
{
    std::string name;
    std::string bytes;
};

// Everything a migration copies, read from the folder before the database is touched.
struct FolderData
{
    std::optional<CompanySettings> settings;
    // Stays unset when there are no settings, when they name no logo or when the named file is not
    // there; none of these stops the migration.
    std::optional<std::string> logo;
    std::vector<Client> clients;
    std::vector<Category> categories;
    std::vector<Product> products;
    std::vector<Invoice> invoices;
    std::vector<std::pair<InvoiceLine, int>> lines; // with the line's place in its invoice
    std::vector<NamedBytes> pictures;
    int linesOfNoInvoice = 0;
};

// Opens the table, refusing it when anything in it is damaged: a migration copies whole records only.
void openWhole(TypedTable &table, const DataFolder &folder)
{
    // Leaves the table open, and the callers go on to read their records from it.
    const FileDamage found = OpenAndExamine(table, folder.path());
    if (found.damage)
        throw EFileError("No se migra: " + found.damage.text);
}

std::string fileBytes(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw EFileError("No se puede leer " + file.string() + ".");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Refuses a file where a key is held by two records: the database keeps one record per key.
template <typename Record>
void refuseRepeatedKeys(const std::vector<Record> &records, std::string_view file, std::string Record::*key)
{
    // Keys are compared in the form KeyText gives, so two spellings it renders alike count as a
    // repeat. insert().second is false when the key was already in the set.
    std::unordered_set<std::string> seen;
    for (const Record &record : records)
        if (!seen.insert(KeyText(record.*key)).second)
            throw EFileError("No se migra: en " + std::string(file) + " la clave \xAB" + KeyText(record.*key)
                + "\xBB est\xE1 en dos registros.");
}

// Every record of the table, in file order, refusing a damaged file or one where two records hold the same key.
template <typename Table, typename Record>
std::vector<Record> readRecords(const DataFolder &folder, std::string_view file, std::string Record::*key)
{
    Table table(folder.path());
    openWhole(table, folder);
    std::vector<Record> records;
    records.reserve(table.count());
    // Records are numbered from 1, and the last one is count() itself.
    for (int32_t record = 1; record <= table.count(); ++record)
        records.push_back(table.read(record));
    refuseRepeatedKeys(records, file, key);
    return records;
}

// The lines of each invoice as the program reads them: the first run of records with its number. Later runs and
// lines of a number no invoice has are leftovers of an interrupted save and stay out.
void readInvoiceLines(const DataFolder &folder, FolderData &data)
{
    InvoiceLineTable table(folder.path());
    openWhole(table, folder);
    std::unordered_set<std::string> numbers;
    for (const Invoice &invoice : data.invoices)
        numbers.insert(KeyText(invoice.number));
    // How many lines each invoice has so far. A number not seen before starts from 0, so its first
    // line gets place 1.
    std::unordered_map<std::string, int> places;
    std::set<std::string> runEnded;
    std::string previous;
    for (int32_t record = 1; record <= table.count(); ++record) {
        InvoiceLine line = table.read(record);
        const std::string number = KeyText(line.number);
        if (number != previous)
            runEnded.insert(std::exchange(previous, number));
        if (!numbers.contains(number) || runEnded.contains(number)) {
            ++data.linesOfNoInvoice;
            continue;
        }
        // number is a separate string taken earlier, so moving the line away leaves the key for
        // places intact.
        data.lines.emplace_back(std::move(line), ++places[number]);
    }
}

void readPictures(const DataFolder &folder, FolderData &data)
{
    // Passed to the iterator so that a missing images folder gives no pictures instead of an
    // exception. Subfolders are passed over, but a picture that cannot be opened stops the
    // migration through fileBytes.
    std::error_code missing;
    for (const auto &entry : std::filesystem::directory_iterator(folder.file(kImagesDir), missing))
        if (entry.is_regular_file())
            data.pictures.push_back({ entry.path().filename().string(), fileBytes(entry.path()) });
}

void readSettings(const DataFolder &folder, FolderData &data)
{
    CompanySettingsTable conf(folder.path());
    openWhole(conf, folder);
    // Without a record the settings stay unset, and insertAll then writes no conf row.
    if (!conf.hasRecord())
        return;
    data.settings = conf.read();
    const std::string &logo = data.settings->logo;
    if (logo.empty())
        return;
    // A path that starts with a slash is used as it stands; any other is taken from the data
    // folder.
    const std::filesystem::path file = logo.starts_with('/') ? logo : folder.file(logo);
    std::error_code missing;
    if (std::filesystem::is_regular_file(file, missing))
        data.logo = fileBytes(file);
}

FolderData readFolder(const DataFolder &folder)
{
    // One lock spans all the reads, so invoices and their lines come from the same state of the
    // folder; a lock per table would let a commit slip in between.
    const CommitLock between(folder.path(), CommitLock::Mode::Shared);
    FolderData data;
    readSettings(folder, data);
    data.clients = readRecords<ClientTable>(folder, kClientesFile, &Client::code);
    data.categories = readRecords<CategoryTable>(folder, kCategoriaFile, &Category::name);
    data.products = readRecords<ProductTable>(folder, kInventarioFile, &Product::code);
    data.invoices = readRecords<InvoiceTable>(folder, kFacturaFile, &Invoice::number);
    // Has to follow the invoices, whose numbers decide which lines are kept.
    readInvoiceLines(folder, data);
    readPictures(folder, data);
    return data;
}

// Inserts one record, naming it when one of its values is no amount or no date.
void insertRecord(SqlConnection &sql, const RecordColumns &columns, std::string_view file, const std::string &key,
    const std::function<std::vector<SqlValue>()> &values)
{
    // values is a function rather than a ready list so that the conversion runs inside this try;
    // done by the caller, its EConvertError would escape without the file and the key. Other
    // exceptions pass through unchanged.
    try {
        sql.run(columns.insert(), values());
    } catch (const EConvertError &error) {
        throw EConvertError("No se migra: en " + std::string(file) + ", registro " + key + ": " + error.what());
    }
}

void insertAll(SqlConnection &sql, const FolderData &data)
{
    if (data.settings) {
        sql.run(kSettingsColumns.insert(), SettingsValues(*data.settings));
        // Updates the row inserted just above, so it cannot come before it.
        if (data.logo)
            sql.run("UPDATE conf SET logo_datos = $1 WHERE id = 1", { ByteaText(*data.logo) });
    }
    for (const Client &client : data.clients)
        insertRecord(sql, kClientColumns, kClientesFile, client.code, [&] { return ClientValues(client); });
    for (const Category &category : data.categories)
        sql.run("INSERT INTO categoria (producto) VALUES ($1)", { KeyText(category.name) });
    for (const Product &product : data.products)
        insertRecord(sql, kProductColumns, kInventarioFile, product.code, [&] { return ProductValues(product); });
    for (const Invoice &invoice : data.invoices)
        insertRecord(sql, kInvoiceColumns, kFacturaFile, invoice.number, [&] { return InvoiceValues(invoice); });
    for (const std::pair<InvoiceLine, int> &placed : data.lines) {
        const InvoiceLine &line = placed.first; // a structured binding could not be captured (clang 14)
        insertRecord(sql, kInvoiceLineColumns, kItemsFile, line.number + " " + line.code,
            [&] { return InvoiceLineValues(line, placed.second); });
    }
    for (const NamedBytes &picture : data.pictures)
        sql.run("INSERT INTO imagenes (nombre, datos) VALUES ($1, $2)", { picture.name, ByteaText(picture.bytes) });
}

} // namespace

MigrationCount MigrateFolder(const DataFolder &folder, const std::string &address)
{
    const FolderData data = readFolder(folder);
    SqlConnection sql(address);
    // The tables have to exist before one can be locked and all searched for rows, so the schema
    // is prepared ahead of the transaction.
    PrepareSchema(sql);
    SqlTransaction transaction(sql);
    // Another migration started meanwhile waits here until this one is done, then finds the tables full.
    sql.runScript("LOCK TABLE " + ShopTables().front() + " IN EXCLUSIVE MODE");
    if (const std::string full = FirstTableWithRows(sql); !full.empty())
        throw EDatabaseError("No se migra: la base de datos no est\xE1 vac\xED"
                             "a (la tabla "
            + full + " tiene datos).");
    insertAll(sql, data);
    // An exception in the check for rows or in any insert skips this commit.
    transaction.commit();
    // Counted from what was read, which equals what was inserted because one failed insert ends
    // the migration.
    return { int(data.clients.size()), int(data.products.size()), int(data.categories.size()),
        int(data.invoices.size()), int(data.lines.size()), int(data.pictures.size()), data.linesOfNoInvoice };
}

std::string MigrationText(const MigrationCount &count)
{
    std::string text = "Migrado: " + std::to_string(count.clients) + " clientes, " + std::to_string(count.products)
        + " productos, " + std::to_string(count.categories)
        + " categor\xED"
          "as, "
        + std::to_string(count.invoices) + " facturas con " + std::to_string(count.lines)
        + " l\xED"
          "neas, "
        + std::to_string(count.pictures) + " im\xE1genes.";
    // Left-out lines are mentioned only when there are some; the other counts are printed even at
    // 0.
    if (count.linesOfNoInvoice > 0)
        text += " " + std::to_string(count.linesOfNoInvoice)
            + " l\xED"
              "neas de items.txt que no son de ninguna factura quedan solo en la carpeta.";
    return text;
}
