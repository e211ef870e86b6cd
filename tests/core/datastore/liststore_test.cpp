// The text-file store's list rows: every record in stored order, its fields by name; what is wrong with a file
// said with its rows, looking at the fields the list shows (the client list at whole records); a file that
// cannot be read throws rather than giving an empty list.
#include "core/datastore/liststore.h"
#include "core/datastore/store.h"
#include "core/invoicing/buyernames.h"
#include "core/records/fields.h"
#include "core/store/storetestutil.h"
#include "core/util/errors.h"

#include <gtest/gtest.h>

namespace {

class ListStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : { "inventario.txt", "clientes.txt" })
            writeBytes(dir.file(name), ReadWholeFile(std::string(ZELTRAV_FIXTURES_DIR) + "/inventory/" + name));
    }

    // The file with `from` replaced by `to`, of the same width, in its first record that holds it.
    void damage(const char *name, const std::string &from, const std::string &to)
    {
        std::string bytes = ReadWholeFile(dir.file(name));
        const size_t at = bytes.find(from, bytes.find('\n'));
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), to);
        writeBytes(dir.file(name), bytes);
    }

    TempDir dir;
    std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(dir.path().string()));
};

TEST_F(ListStoreTest, rowsAreTheRecordsInStoredOrderWithTheirFields)
{
    const FieldRef shown[] = { ProductField::Code, ProductField::Price1 };
    const std::unique_ptr<ProductRows> products = store->lists().products(shown);
    ASSERT_GE(products->count(), 2);
    EXPECT_EQ(products->text(1, ProductField::Code), "MART-16OZ");
    EXPECT_EQ(products->text(2, ProductField::Code), "SERV-INST");
    EXPECT_EQ(products->view(2, products->place(ProductField::Description)),
        "Instalaci\xF3n a domicilio"); // any field reads, shown or not, ISO 8859-1 as stored
    EXPECT_EQ(products->integer(2, ProductField::Type), 1);
    EXPECT_FALSE(products->damage().damage);

    const std::unique_ptr<ListRows> clients = store->lists().clients();
    EXPECT_EQ(clients->text(1, ClientField::Code), "C-001");
    EXPECT_EQ(clients->text(2, ClientField::Name), "Aceros del Baj\xEDo");
}

// A number that does not read in a field the list does not show costs the list nothing and is not said; in a
// shown field it is said with its line and field. The client list looks at every field.
TEST_F(ListStoreTest, damageIsSaidForTheFieldsTheListShows)
{
    damage("inventario.txt", "140.00", "cuarto");
    const FieldRef withoutCost[] = { ProductField::Code, ProductField::Price1 };
    EXPECT_FALSE(store->lists().products(withoutCost)->damage().damage);
    const FieldRef withCost[] = { ProductField::Code, ProductField::Cost };
    const FileDamage found = store->lists().products(withCost)->damage();
    EXPECT_EQ(found.damage.kind, TableDamage::Kind::Records);
    EXPECT_EQ(found.file, dir.file("inventario.txt"));
    EXPECT_NE(found.damage.text.find("inventario.txt"), std::string::npos) << found.damage.text;
    EXPECT_EQ(found.damage.text.find(dir.path().string()), std::string::npos) << "named as the user knows it";
    EXPECT_NE(found.damage.text.find("COSTO"), std::string::npos) << found.damage.text;

    std::string clients = ReadWholeFile(dir.file("clientes.txt"));
    clients.insert(clients.find('\n') + 1, "C-CORTA\n"); // a line of another width
    writeBytes(dir.file("clientes.txt"), clients);
    EXPECT_EQ(store->lists().clients()->damage().damage.kind, TableDamage::Kind::Records);
}

TEST_F(ListStoreTest, aFileThatCannotBeReadThrowsNamingIt)
{
    std::filesystem::remove(dir.file("inventario.txt"));
    const FieldRef shown[] = { ProductField::Code };
    try {
        store->lists().products(shown);
        FAIL() << "no rows of a missing file";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("inventario.txt"), std::string::npos) << error.what();
    }
}

TEST_F(ListStoreTest, buyerNamesCoverClientsAndProviders)
{
    BuyerNames names;
    EXPECT_FALSE(store->lists().loadBuyerNames(names).damage);
    EXPECT_EQ(names.nameOf("C-001"), "Constructora Arcos");
    EXPECT_EQ(names.nameOf("P-001"), "Aceros del Baj\xEDo");
    EXPECT_EQ(names.nameOf("NADIE"), "---");
}

} // namespace
