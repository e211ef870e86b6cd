// A data folder moved into an empty PostgreSQL database: everything or nothing, and what comes back is what the
// files held, field by field.
#include "core/datastore/textstores.h"
#include "core/jobs/commandline.h"
#include "core/pgstore/migration.h"
#include "core/pgstore/pgrecords.h"
#include "core/pgstore/pgschema.h"
#include "core/pgstore/pgstores.h"
#include "core/records/category.h"
#include "core/util/amounts.h"
#include "core/util/errors.h"
#include "pgtestdata.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Changes the first occurrence only and writes the whole file back in binary mode, so line ends
// and ISO 8859-1 bytes stay as they were. The replacements used below are as long as the text they
// replace, so nothing after them moves. If the text is not found, ASSERT_NE marks the test as
// failed but leaves only this helper: the caller goes on with the file unchanged.
void replaceInFile(const ShippedDataCopy &data, const std::string &name, const std::string &from, const std::string &to)
{
    std::string text = ReadWholeFile(data.file(name));
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(data.file(name), std::ios::binary | std::ios::trunc) << text;
}

// Appends a copy of the file's first record.
void repeatFirstRecord(const ShippedDataCopy &data, const std::string &name)
{
    const std::string text = ReadWholeFile(data.file(name));
    // The first line is the header, so the record starts after the first line end. With
    // "H\nAB\nCD\n", first is 2, the next line end is at 4, and 4 + 1 - 2 = 3 characters are
    // appended: "AB\n", line end included.
    const size_t first = text.find('\n') + 1;
    std::ofstream(data.file(name), std::ios::binary | std::ios::app)
        << text.substr(first, text.find('\n', first) + 1 - first);
}

// The textsOf overloads flatten a record into one list, so a single comparison covers it and a
// failure prints both lists. A field added to the record is not compared until it is added here
// too.
std::vector<std::string> textsOf(const Client &c)
{
    return { c.code, c.name, c.category, c.subcategory, c.address1, c.address2, c.city, c.state, c.zip, c.country,
        c.contact, c.phone, c.fax, c.taxId, c.email, c.note1, c.note2, c.note3, c.created };
}

// Numbers and flags are turned into text to fit in the same list. The amounts are left to
// amountsOf, since a file and the server may write the same amount differently.
std::vector<std::string> textsOf(const Product &p)
{
    return { p.code, p.description, p.makerCode, std::to_string(p.type), std::to_string(p.sellWithoutStock),
        std::to_string(p.warnExpiry), p.expiry, p.comment1, p.comment2, p.comment3, p.location,
        std::to_string(p.location1.x), std::to_string(p.location1.y), std::to_string(p.location2.x),
        std::to_string(p.location2.y), std::to_string(p.location3.x), std::to_string(p.location3.y), p.category,
        p.provider1, p.provider2, p.provider3, p.picture, p.lastSale };
}

// Both sides of a comparison go through this function, so the order matters only for reading the
// "amount N" of a failure: 0 is the cost, 5 the stock.
std::vector<std::string> amountsOf(const Product &p)
{
    return { p.cost, p.markup1, p.markup2, p.price1, p.price2, p.stock, p.minimumStock };
}

std::vector<std::string> textsOf(const Invoice &i)
{
    return { i.number, i.date, i.sendBy, i.paymentType, i.buyer, i.address1, i.address2, i.shipTo1, i.shipTo2, i.seller,
        i.comment1, i.comment2, i.comment3, i.dueDate };
}

// Kept apart from the invoice's texts for the same reason as the product's amounts: these are
// compared by value, not letter by letter.
std::vector<std::string> amountsOf(const Invoice &i)
{
    return { i.otherCharges, i.discount, i.tax, i.total, i.paid };
}

std::vector<std::string> textsOf(const CompanySettings &s)
{
    return { s.name, s.slogan, s.address, s.city, s.phone, s.email, s.logo, s.browser, s.browserArguments,
        s.copiesFolder, std::to_string(s.printName), std::to_string(s.printSlogan), std::to_string(s.printAddress),
        std::to_string(s.printCity), std::to_string(s.printPhone), std::to_string(s.printEmail),
        std::to_string(s.printLogo), std::to_string(s.archivePdf), std::to_string(s.previewPages) };
}

// Amounts compared as amounts: "16.00" in a file and 16 on the server are the same; an empty amount stays empty.
void expectSameAmounts(
    const std::vector<std::string> &stored, const std::vector<std::string> &file, const std::string &what)
{
    // Stops here when the lengths differ, because the loop indexes both lists by the size of one.
    ASSERT_EQ(stored.size(), file.size());
    for (size_t at = 0; at < file.size(); ++at) {
        // Emptiness is checked apart from the value, so an empty amount that came back as 0 fails
        // here whatever ParseAmount makes of an empty text.
        EXPECT_EQ(stored[at].empty(), file[at].empty()) << what << " amount " << at;
        EXPECT_EQ(ParseAmount(stored[at]), ParseAmount(file[at])) << what << " amount " << at;
    }
}

// A bytea column as the server sends it ("\x" and two hex digits a byte), back to bytes.
std::string bytesOfBytea(const std::string &text)
{
    std::string bytes;
    // Starts at 2 to step over the "\x" mark. "\x4142" gives 'A' from "41" at 2 and 'B' from "42"
    // at 4, then stops at 6. A value with no digits after the mark gives no bytes, and a single
    // digit left at the end is not read.
    for (size_t at = 2; at + 1 < text.size(); at += 2)
        bytes += char(std::stoi(text.substr(at, 2), nullptr, 16));
    return bytes;
}

// Each test gets its own copy of the shipped folder and its own empty database on a server shared
// with the other tests, so tests can damage either one without disturbing the next.
class MigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = PrivatePgServer::shared();
        // Without a server the test is skipped, not failed. GTEST_SKIP returns from SetUp, so
        // freshDatabase is not called through a null pointer and the test body does not run.
        if (!m_server)
            GTEST_SKIP() << kNoServerMessage;
        m_database = m_server->freshDatabase();
    }

    std::string fileText(const std::string &name) const { return ReadWholeFile(m_data.file(name)); }
    // A refused migration may leave no tables behind, so the schema is prepared before asking
    // which table has rows. The empty text means that none has. The connection is this function's
    // own and closes on return.
    std::string firstTableWithRows()
    {
        SqlConnection sql(m_database);
        PrepareSchema(sql);
        return FirstTableWithRows(sql);
    }

    PrivatePgServer *m_server = nullptr;
    std::string m_database;
    ShippedDataCopy m_data;
};

// Reads the migrated data through the database stores and the original through the file tables,
// then compares the two. The folder itself is the reference, so the test holds no list of expected
// values, and the counts returned by MigrateFolder are checked against what was found.
TEST_F(MigrationTest, theShippedFolderComesBackFieldByField)
{
    // The settings are given a logo before migrating, so that the migration has a logo file to
    // copy. Its bytes are compared with the file further down.
    CompanySettings withLogo = MakeTextSettingsStore(m_data.folder())->read().values;
    withLogo.logo = "logo_empresa.xpm";
    MakeTextSettingsStore(m_data.folder())->save(withLogo);

    const MigrationCount count = MigrateFolder(m_data.folder(), m_database);

    const std::shared_ptr<SqlConnection> sql = OpenShopDatabase(m_database);
    ClientTable clientFile(m_data.folder().path());
    clientFile.open();
    ASSERT_EQ(count.clients, clientFile.count());
    // Records in the files are numbered from 1, so the loop runs up to and including count().
    for (int32_t record = 1; record <= clientFile.count(); ++record) {
        const Client inFile = clientFile.read(record);
        // Looked up by code and not by position, so the order of the rows on the server does not
        // matter here.
        const std::optional<Client> stored = MakeDatabaseClientStore(sql)->find(inFile.code);
        ASSERT_TRUE(stored) << inFile.code;
        EXPECT_EQ(textsOf(*stored), textsOf(inFile));
    }

    ProductTable productFile(m_data.folder().path());
    productFile.open();
    ASSERT_EQ(count.products, productFile.count());
    FileDamage damage;
    for (int32_t record = 1; record <= productFile.count(); ++record) {
        const Product inFile = productFile.read(record);
        const std::optional<Product> stored = MakeDatabaseProductStore(sql)->product(inFile.code, damage);
        ASSERT_TRUE(stored) << inFile.code;
        EXPECT_EQ(textsOf(*stored), textsOf(inFile));
        // The code is passed along only to name the product in a failure message.
        expectSameAmounts(amountsOf(*stored), amountsOf(inFile), inFile.code);
    }
    CategoryTable categoryFile(m_data.folder().path());
    categoryFile.open();
    std::vector<std::string> categories;
    for (const Category &category : categoryFile.readAll())
        categories.push_back(category.name);
    // Compared as whole lists, so the order of the categories in the file has to survive as well
    // as their names.
    EXPECT_EQ(MakeDatabaseProductStore(sql)->categoryNames(damage), categories);

    const StoredSettings settings = MakeDatabaseSettingsStore(sql)->read();
    ASSERT_TRUE(settings.hasRecord);
    EXPECT_EQ(textsOf(settings.values), textsOf(withLogo));
    // The settings record holds the logo's file name, and this column holds its contents: both
    // have to arrive.
    EXPECT_EQ(bytesOfBytea(sql->run("SELECT logo_datos FROM conf").text(0, 0)), fileText("logo_empresa.xpm"));

    InvoiceTable invoiceFile(m_data.folder().path());
    invoiceFile.open();
    InvoiceLineTable lineFile(m_data.folder().path());
    lineFile.open();
    const SqlRows invoices = sql->run(kInvoiceColumns.select() + " ORDER BY nro_fact");
    // With the counts equal, looking up each stored invoice in the file is enough to show that
    // none was lost, provided the numbers are not repeated.
    ASSERT_EQ(invoices.count(), invoiceFile.count());
    int lines = 0;
    for (int row = 0; row < invoices.count(); ++row) {
        const Invoice stored = InvoiceFrom(invoices, row);
        // The file's record is found by the stored number, so the ORDER BY only settles the order
        // in which failures are reported.
        const Invoice inFile = invoiceFile.read(invoiceFile.findNumber(stored.number));
        EXPECT_EQ(textsOf(stored), textsOf(inFile));
        expectSameAmounts(amountsOf(stored), amountsOf(inFile), stored.number);
        // Lines are compared by position: the server's in order of linea against the order in
        // which readLinesOf returns them. A migration that kept the lines but shuffled them would
        // fail.
        const std::vector<InvoiceLine> fileLines = lineFile.readLinesOf(stored.number);
        const SqlRows storedLines
            = sql->run(kInvoiceLineColumns.select() + " WHERE nro_fact = $1 ORDER BY linea", { stored.number });
        // Has to stop the test when it fails, since the loop below indexes fileLines by the number
        // of stored rows.
        ASSERT_EQ(storedLines.count(), int(fileLines.size())) << stored.number;
        for (int at = 0; at < storedLines.count(); ++at) {
            const InvoiceLine line = InvoiceLineFrom(storedLines, at);
            EXPECT_EQ(line.code, fileLines[at].code);
            EXPECT_EQ(line.desc, fileLines[at].desc);
            expectSameAmounts({ line.quantity, line.price, line.cost },
                { fileLines[at].quantity, fileLines[at].price, fileLines[at].cost }, line.code);
        }
        lines += storedLines.count();
    }
    EXPECT_EQ(count.lines, lines);
    // Without this, a folder with no invoice lines would pass the comparisons above without having
    // compared anything.
    ASSERT_GT(lines, 0);

    int pictures = 0;
    // Each picture is stored under its bare file name, without the folder. Walking the folder
    // finds pictures that were not copied, and the count after the loop has to agree with the
    // number of files.
    for (const auto &entry : std::filesystem::directory_iterator(m_data.file("images"))) {
        const SqlRows picture
            = sql->run("SELECT datos FROM imagenes WHERE nombre = $1", { entry.path().filename().string() });
        ASSERT_EQ(picture.count(), 1) << entry.path();
        EXPECT_EQ(bytesOfBytea(picture.text(0, 0)), ReadWholeFile(entry.path())) << entry.path();
        ++pictures;
    }
    EXPECT_EQ(count.pictures, pictures);
}

TEST_F(MigrationTest, linesOfNoInvoiceStayOutAndAreCounted)
{
    std::string items = fileText("items.txt");
    const size_t firstLine = items.find('\n') + 1;
    // Copies the first record after the header, line end included, so the appended line is well
    // formed in everything but its invoice number.
    std::string leftover = items.substr(firstLine, items.find('\n', firstLine) + 1 - firstLine);
    // The record begins with the invoice number, eight digits wide. The new number has the same
    // width, so the fields after it stay in place.
    leftover.replace(0, 8, "00009999");
    std::ofstream(m_data.file("items.txt"), std::ios::binary | std::ios::app) << leftover;

    const MigrationCount count = MigrateFolder(m_data.folder(), m_database);
    // A leftover line does not stop the migration: it is left out, counted, and told to the user
    // in the text checked next.
    EXPECT_EQ(count.linesOfNoInvoice, 1);
    EXPECT_NE(MigrationText(count).find("1 l\xED"
                                        "neas de items.txt"),
        std::string::npos)
        << MigrationText(count);
    SqlConnection sql(m_database);
    EXPECT_EQ(sql.run("SELECT count(*) FROM items WHERE nro_fact = '00009999'").text(0, 0), "0");
}

// Each case spoils a folder in one way and expects an exception whose text contains the reason
// given, with the database left without rows.
TEST_F(MigrationTest, aDamagedFolderIsRefusedWithItsReasonAndNothingIsCopied)
{
    using Data = const ShippedDataCopy &;
    struct Case
    {
        const char *what;
        std::function<void(Data)> damage;
        const char *reason;
    };
    // The reasons are the part of the message that lets a user find the fault: a file name, a
    // repeated code, or the full place. "31-02-2027" has the shape of a date, but February has no
    // day 31, so checking the digits alone would let it through; its message names the file, the
    // record, the value and the column.
    const Case cases[] = {
        { "a damaged header", [](Data d) { replaceInFile(d, "items.txt", "CANTIDAD-N9", "CANTIDAD-NX"); },
            "items.txt" },
        { "a price that is no number", [](Data d) { replaceInFile(d, "inventario.txt", "189.00", "18x.00"); },
            "inventario.txt" },
        { "a client code twice", [](Data d) { repeatFirstRecord(d, "clientes.txt"); }, "C-001" },
        { "a category twice", [](Data d) { repeatFirstRecord(d, "categoria.txt"); }, "categoria.txt" },
        { "a day that does not exist", [](Data d) { replaceInFile(d, "factura.txt", "09-01-2027", "31-02-2027"); },
            "factura.txt, registro 00000001: El valor \xAB"
            "31-02-2027\xBB de FECHA_VENC no es una fecha" },
        { "a missing file", [](Data d) { std::filesystem::remove(d.file("inventario.txt")); }, "inventario.txt" },
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, hiding none of the others' damage. The database is the same
        // for all the cases, so rows left by one would also make the next be refused for the wrong
        // reason.
        const ShippedDataCopy data;
        c.damage(data);
        try {
            MigrateFolder(data.folder(), m_database);
            // Reached only when MigrateFolder returns without throwing.
            ADD_FAILURE() << c.what << ": migrated";
        } catch (const std::exception &error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.what << ": " << error.what();
        }
        // This call also creates the tables, so from the second case on the migration meets a
        // database whose tables exist but are empty, which it must not take for one with data.
        EXPECT_EQ(firstTableWithRows(), "") << c.what << ": nothing copied";
    }
}

TEST_F(MigrationTest, aDatabaseWithDataIsRefusedAndKeepsIt)
{
    MigrateFolder(m_data.folder(), m_database);
    // Removing a client makes the database differ from the folder. If the second migration copied
    // anything before being refused, C-001 would be back and the last check would fail.
    MakeDatabaseClientStore(OpenShopDatabase(m_database))->remove("C-001");
    try {
        MigrateFolder(m_data.folder(), m_database);
        ADD_FAILURE() << "migrated into a database with data";
    } catch (const EDatabaseError &error) {
        // The literal is split because a hex escape takes in every hex digit that follows it, and
        // the 'a' after "\xED" is one.
        EXPECT_NE(std::string(error.what())
                      .find("no est\xE1 vac\xED"
                            "a"),
            std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(MakeDatabaseClientStore(OpenShopDatabase(m_database))->find("C-001")) << "the database kept as it was";
}

TEST_F(MigrationTest, theCommandLineMigratesOnceAndSaysWhatItCopied)
{
    const JobEnvironment environment { [] { return std::string("/nonexistent"); }, 0 };
    const std::vector<std::string> migrate = { "--migrar", "--carpeta", m_data.folder().path(), "--base", m_database };
    // Runs the job through the same arguments a user would type. The summary is the last message,
    // so anything said earlier does not disturb the check.
    const JobOutcome done = RunCommandLineJob(migrate, environment);
    EXPECT_EQ(done.status, kJobDone);
    ASSERT_FALSE(done.messages.empty());
    EXPECT_TRUE(done.messages.back().starts_with("Migrado: 15 clientes")) << done.messages.back();

    // The same arguments again: they are still correct, so the refusal is a failed job and not bad
    // usage. What changed is the database, which now holds the first run's data.
    const JobOutcome again = RunCommandLineJob(migrate, environment);
    EXPECT_EQ(again.status, kJobFailed);
    ASSERT_FALSE(again.messages.empty());
    EXPECT_NE(again.messages.back().find("no est\xE1 vac\xED"
                                         "a"),
        std::string::npos)
        << again.messages.back();

    struct Case
    {
        std::vector<std::string> arguments;
        const char *said;
    };
    // In order: the database is missing, an option of another job is added, --base is given to
    // another job, and two jobs are asked for at once.
    const Case misuses[] = {
        { { "--migrar", "--carpeta", m_data.folder().path() }, "Falta la base de datos" },
        { { "--migrar", "--base", m_database, "--csv", "a.csv" }, "solo lleva --carpeta y --base" },
        { { "--copia", "--base", m_database }, "--base va solo con --migrar" },
        { { "--migrar", "--copia", "--base", m_database }, "uno solo" },
    };
    for (const Case &misuse : misuses) {
        const JobOutcome refused = RunCommandLineJob(misuse.arguments, environment);
        // Wrong arguments have a status of their own, apart from kJobFailed, so a caller can tell
        // a mistyped command from a migration that went wrong.
        EXPECT_EQ(refused.status, kJobBadUsage) << misuse.said;
        ASSERT_FALSE(refused.messages.empty());
        EXPECT_NE(refused.messages.front().find(misuse.said), std::string::npos) << refused.messages.front();
    }
}

// Migrating needs the right to create tables, but daily work must not. A second role with rights
// on rows alone opens the database and writes through each of the three stores.
TEST_F(MigrationTest, aCounterWithOnlyTheRightsToReadAndWriteTheTablesWorks)
{
    // Has to come before the grant: ON ALL TABLES covers only the tables that exist when it runs.
    MigrateFolder(m_data.folder(), m_database);
    std::string counterRole;
    {
        SqlConnection owner(m_database);
        // The role is named after the database because two tests' databases share one server,
        // where a fixed name could already be taken.
        counterRole = "caja_" + owner.run("SELECT current_database()").text(0, 0); // roles are the server's
        owner.runScript("CREATE ROLE " + counterRole + " LOGIN");
        // The rights the README gives the counters' role.
        owner.runScript("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + counterRole);
    }
    // The database is named by a connection string of "keyword=value" pairs, so appending a user
    // connects to the same database under the other role. The owner's connection has closed by
    // now, at the end of the block.
    const std::shared_ptr<SqlConnection> counter = OpenShopDatabase(m_database + " user=" + counterRole);
    Client client;
    client.code = "CAJA-1";
    EXPECT_EQ(MakeDatabaseClientStore(counter)->add(client), ClientStore::Added::Saved);
    FileDamage damage;
    // The grant gives no right on sequences, so adding a category has to work without one.
    EXPECT_EQ(MakeDatabaseProductStore(counter)->addCategory("NUEVA", damage), ProductStore::Change::Done);
    CompanySettings settings = MakeDatabaseSettingsStore(counter)->read().values;
    settings.name = "Otra";
    MakeDatabaseSettingsStore(counter)->save(settings);
    EXPECT_EQ(MakeDatabaseSettingsStore(counter)->read().values.name, "Otra");
    // In PostgreSQL dropping a table takes its ownership, which none of the granted rights gives.
    EXPECT_THROW(counter->runScript("DROP TABLE clientes"), EDatabaseError) << "no right to change the tables";
}

TEST_F(MigrationTest, textsAreUtf8InsideTheDatabase)
{
    MigrateFolder(m_data.folder(), m_database);
    SqlConnection sql(m_database);
    EXPECT_EQ(
        sql.run("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()").text(0, 0),
        "UTF8");
    // "Aceros del Baj\xEDo": one accented letter, two bytes in UTF-8.
    const SqlRows name = sql.run("SELECT length(nombre), octet_length(nombre) FROM clientes WHERE codigo = 'P-001'");
    ASSERT_EQ(name.count(), 1);
    // length counts characters and octet_length bytes. The name quoted above has 16 characters, so
    // it takes 17 bytes; had the ISO 8859-1 bytes been stored one by one as they are in the file,
    // the two numbers would be equal.
    EXPECT_EQ(std::stoi(name.text(0, 1)), std::stoi(name.text(0, 0)) + 1);
}

TEST_F(MigrationTest, aTextTheFilesCannotHoldIsRefusedByTheDatabase)
{
    MigrateFolder(m_data.folder(), m_database);
    SqlConnection sql(m_database);
    // Another program writing a euro sign, which ISO 8859-1 has not: every counter would fail to read the client.
    EXPECT_THROW(sql.run("UPDATE clientes SET nombre = 'Caja ' || chr(8364) WHERE codigo = 'C-001'"), EDatabaseError);
    EXPECT_THROW(sql.run("INSERT INTO categoria (producto) VALUES (chr(8364))"), EDatabaseError);
    // 255 is the last character the files can hold and has to be accepted. It takes two bytes in
    // the database and comes back through the store as the single byte \xFF.
    sql.run("UPDATE clientes SET nombre = 'Caja ' || chr(255) WHERE codigo = 'C-001'");
    EXPECT_EQ(MakeDatabaseClientStore(OpenShopDatabase(m_database))->find("C-001")->name, "Caja \xFF");
}

TEST_F(MigrationTest, aLineBelongsToAnInvoiceThatExists)
{
    MigrateFolder(m_data.folder(), m_database);
    SqlConnection sql(m_database);
    // Plain SQL, past the stores, so it is the database that keeps this rule: no line without its
    // invoice.
    EXPECT_THROW(sql.run("INSERT INTO items (nro_fact, linea) VALUES ('99999999', 1)"), EDatabaseError);
    // Only the invoice is deleted here; its lines have to disappear without a statement of their
    // own.
    sql.run("DELETE FROM factura WHERE nro_fact = '00000001'");
    EXPECT_EQ(sql.run("SELECT count(*) FROM items WHERE nro_fact = '00000001'").text(0, 0), "0")
        << "the lines go with their invoice";
}

TEST(PrivatePgServerTest, listensOnItsSocketOnly)
{
    PrivatePgServer *server = PrivatePgServer::shared();
    if (!server)
        GTEST_SKIP() << kNoServerMessage;
    SqlConnection sql(server->freshDatabase());
    // With listen_addresses empty PostgreSQL opens no TCP port, and inet_server_addr is null for a
    // connection through a Unix socket.
    EXPECT_EQ(sql.run("SHOW listen_addresses").text(0, 0), "");
    EXPECT_TRUE(sql.run("SELECT inet_server_addr()").isNull(0, 0)) << "connected through the Unix socket";
}

} // namespace
