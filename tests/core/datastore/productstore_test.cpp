// The text-file product store: products by their code and categories by their name, whatever their place in the
// file, and a file whose header is damaged never written.
#include "core/datastore/productstore.h"
#include "core/datastore/store.h"
#include "core/store/storetestutil.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Copies three fixture files into a temporary folder, opens a text-file store on it and drives the
// products and categories through ProductStore. Each test changes the store or the files behind
// it, then checks the Change that came back, and reads the records again or compares the raw bytes
// on disk. The folder is declared before the store because the store is built from its path, and
// both exist before SetUp puts the files in. One damage object is handed to all the store calls of
// a test, so it holds what reading reported about the tables.
class ProductStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : { "inventario.txt", "categoria.txt", "clientes.txt" })
            writeBytes(dir.file(name), ReadWholeFile(std::string(ZELTRAV_FIXTURES_DIR) + "/inventory/" + name));
    }

    std::string bytes(const char *name) const { return ReadWholeFile(dir.file(name)); }
    ProductStore &products() { return store->products(); }

    TempDir dir;
    std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(dir.path().string()));
    FileDamage damage;
};

TEST_F(ProductStoreTest, aProductIsReplacedByItsCodeAfterTheRecordsBeforeItMoved)
{
    // Read while the file still has its first product, so whatever place this record had is out of
    // date once the file is rewritten below.
    std::optional<Product> torn = products().product("TORN-1/4", damage);
    ASSERT_TRUE(torn);
    EXPECT_FALSE(damage.damage);
    // Kept whole so that the later replace of MART-16OZ passes a complete product and can fail
    // only because its code is gone.
    const std::optional<Product> first = products().product("MART-16OZ", damage);
    ASSERT_TRUE(first);
    // Another hand removes the first product: every record after it moves up one place.
    const std::string inventory = bytes("inventario.txt");
    // Start of the first record. For "H\nA\nB\n" this is 2, the next newline from there is at 3,
    // and joining the first 2 bytes to what follows position 3 gives "H\nB\n".
    const size_t header = inventory.find('\n') + 1;
    writeBytes(
        dir.file("inventario.txt"), inventory.substr(0, header) + inventory.substr(inventory.find('\n', header) + 1));
    // Read after the shift as a reference: a replace that went by the old place could overwrite a
    // neighbour, and the description compared below would then differ.
    const std::optional<Product> second = products().product("SERV-INST", damage);
    ASSERT_TRUE(second);

    torn->description = "Cambiado";
    EXPECT_EQ(products().replaceProduct("TORN-1/4", *torn, damage), ProductStore::Change::Done);
    EXPECT_EQ(products().product("TORN-1/4", damage)->description, "Cambiado");
    EXPECT_EQ(products().product("SERV-INST", damage)->description, second->description);
    EXPECT_FALSE(products().product("MART-16OZ", damage));
    EXPECT_EQ(products().replaceProduct("MART-16OZ", *first, damage), ProductStore::Change::KeyMissing);

    // Removed by its code: the product now in the first one's place stays.
    EXPECT_EQ(products().removeProduct("TORN-1/4", damage), ProductStore::Change::Done);
    EXPECT_FALSE(products().product("TORN-1/4", damage));
    EXPECT_TRUE(products().product("SERV-INST", damage));
    EXPECT_EQ(products().removeProduct("MART-16OZ", damage), ProductStore::Change::KeyMissing);
}

TEST_F(ProductStoreTest, changesRefusedByTheirKeyWriteNothing)
{
    // The bytes of both tables joined in one string, so a write to either of them shows in a
    // single comparison.
    const std::string before = bytes("inventario.txt") + bytes("categoria.txt");
    Product taken = *products().product("MART-16OZ", damage);
    const std::vector<std::string> categories = products().categoryNames(damage);
    // Stops the test here when there are no categories, since a case below takes categories[0].
    ASSERT_FALSE(categories.empty());
    struct Case
    {
        const char *what;
        // Runs only when the loop calls it. The lambdas capture by reference, so taken and
        // categories must outlive the table of cases.
        std::function<ProductStore::Change()> change;
        ProductStore::Change refusal;
    };
    const Case cases[] = {
        { "a new product with a code in use", [&] { return products().addProduct(taken, damage); },
            ProductStore::Change::KeyExists },
        { "a product nobody has", [&] { return products().replaceProduct("NO-EXISTE", taken, damage); },
            ProductStore::Change::KeyMissing },
        { "an empty code", [&] { return products().replaceProduct("", taken, damage); },
            ProductStore::Change::KeyMissing },
        { "removing a product nobody has", [&] { return products().removeProduct("NO-EXISTE", damage); },
            ProductStore::Change::KeyMissing },
        { "a category in use", [&] { return products().addCategory(categories[0], damage); },
            ProductStore::Change::KeyExists },
        { "a category nobody has", [&] { return products().deleteCategory("NO EXISTE", damage); },
            ProductStore::Change::KeyMissing },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.change(), c.refusal) << c.what;
        // Compared after each case and not once at the end, so a failure names the change that
        // wrote.
        EXPECT_EQ(bytes("inventario.txt") + bytes("categoria.txt"), before) << c.what;
    }
}

TEST_F(ProductStoreTest, aCategoryIsDeletedByItsName)
{
    std::vector<std::string> names = products().categoryNames(damage);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(products().addCategory("NUEVA", damage), ProductStore::Change::Done);
    // With NUEVA added there are at least three names, so the second one has a neighbour on each
    // side and the deletion must close a gap in the middle.
    EXPECT_EQ(products().deleteCategory(names[1], damage), ProductStore::Change::Done);
    // The expected list gets the same changes by hand. From A, B, C it becomes A, C, NUEVA: the
    // vectors compare in order, so the remaining names must keep theirs and the new one must come
    // last.
    names.erase(names.begin() + 1);
    names.push_back("NUEVA");
    EXPECT_EQ(products().categoryNames(damage), names);
}

TEST_F(ProductStoreTest, aDamagedHeaderIsSaidAndNeverWritten)
{
    std::string inventory = bytes("inventario.txt");
    // Eight characters replace eight, so the header keeps its length and only its text is wrong.
    // If the column were not found, replace would throw and the test would fail here.
    inventory.replace(inventory.find("DESC-A60"), 8, "DESC-A6x");
    writeBytes(dir.file("inventario.txt"), inventory);
    // A damaged header does not stop reading: the product still comes back, and the damage is
    // reported beside it.
    Product product = *products().product("MART-16OZ", damage);
    EXPECT_EQ(damage.damage.kind, TableDamage::Kind::Header);
    EXPECT_EQ(damage.file, dir.file("inventario.txt"));
    // A code not in use, so the refusal that follows comes from the header and not from a key that
    // exists.
    product.code = "NUEVO";
    EXPECT_EQ(products().addProduct(product, damage), ProductStore::Change::NotWritable);
    EXPECT_EQ(products().replaceProduct("MART-16OZ", product, damage), ProductStore::Change::NotWritable);
    EXPECT_EQ(products().removeProduct("MART-16OZ", damage), ProductStore::Change::NotWritable);
    // Compared with the damaged text, so the store must neither apply a change nor rewrite the
    // header.
    EXPECT_EQ(bytes("inventario.txt"), inventory);
}

} // namespace
