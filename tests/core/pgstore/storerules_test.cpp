// The rules of the clients', products' and settings' stores, the same whether the data lives in the text files of
// a folder or on a PostgreSQL server: each test runs against both, on the same shipped data.
#include "core/datastore/textstores.h"
#include "core/pgstore/migration.h"
#include "core/pgstore/pgstores.h"
#include "core/util/amounts.h"
#include "pgtestdata.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Where the data of a test run lives; the suite runs once for each value.
enum class Kept { InFiles, OnServer };

// SetUp is the only place that knows which kind of store is in use. The tests reach the stores
// through their common interfaces, so one set of expectations holds for both, and a rule changed
// in one store alone shows up as a failure in just one of the two runs.
class StoreRulesTest : public ::testing::TestWithParam<Kept>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Kept::InFiles) {
            m_clients = MakeTextClientStore(m_data.folder());
            m_products = MakeTextProductStore(m_data.folder());
            m_settings = MakeTextSettingsStore(m_data.folder());
            // Returns before a server is asked for, so the runs on files work on a machine without
            // PostgreSQL.
            return;
        }
        PrivatePgServer *server = PrivatePgServer::shared();
        if (!server)
            GTEST_SKIP() << kNoServerMessage;
        const std::string database = server->freshDatabase();
        // The folder is migrated first, so both kinds of store start from the same clients,
        // products and settings.
        MigrateFolder(m_data.folder(), database);
        // One connection serves the three stores, so what a test writes through one is seen by the
        // others.
        const std::shared_ptr<SqlConnection> connection = OpenShopDatabase(database);
        m_clients = MakeDatabaseClientStore(connection);
        m_products = MakeDatabaseProductStore(connection);
        m_settings = MakeDatabaseSettingsStore(connection);
    }

    ClientStore &clients() { return *m_clients; }
    ProductStore &products() { return *m_products; }
    SettingsStore &settings() { return *m_settings; }

    // A client with values that are easy to spoil: letters above 127 in ISO 8859-1, and a 29
    // February, which exists because 2024 is a leap year. The fields not set here stay as Client
    // leaves them.
    static Client newClient(const std::string &code)
    {
        Client client;
        client.code = code;
        client.name = "Ferreter\xED"
                      "a \xD1o\xF1o";
        client.category = "Proveedor";
        client.city = "Quer\xE9taro";
        client.email = "n@x.mx";
        client.created = "29-02-2024";
        return client;
    }

    ShippedDataCopy m_data;
    std::unique_ptr<ClientStore> m_clients;
    std::unique_ptr<ProductStore> m_products;
    std::unique_ptr<SettingsStore> m_settings;
    // Passed to the product store's calls, which take it as an argument; each test starts with a
    // new one.
    FileDamage damage;
};

// Amounts compared as amounts: the files keep the text typed, the server a number with two decimals.
void expectSameAmount(const std::string &stored, const std::string &given, const char *what)
{
    // An empty amount and a zero are different answers, so emptiness is compared before the
    // values. "150.5" and "150.50" pass as the same amount.
    EXPECT_EQ(stored.empty(), given.empty()) << what;
    EXPECT_EQ(ParseAmount(stored), ParseAmount(given)) << what << ": " << stored << " / " << given;
}

TEST_P(StoreRulesTest, aClientIsFoundByItsCodeWithoutTheBlanksAroundIt)
{
    const std::optional<Client> client = clients().find("P-001");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->code, "P-001");
    EXPECT_EQ(client->category, "Proveedor");
    // The blanks are dropped from the code asked for, but upper and lower case still count, as the
    // last check shows.
    ASSERT_TRUE(clients().find("  P-001 "));
    EXPECT_EQ(clients().find("  P-001 ")->name, client->name);
    EXPECT_FALSE(clients().find("Z-404"));
    EXPECT_FALSE(clients().find("p-001")) << "codes are compared exactly";
}

TEST_P(StoreRulesTest, aNewClientComesBackFieldByFieldAndATakenCodeIsRefused)
{
    const Client fresh = newClient("N-1");
    ASSERT_EQ(clients().add(fresh), ClientStore::Added::Saved);
    const std::optional<Client> back = clients().find("N-1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, fresh.name) << "ISO 8859-1 letters kept";
    EXPECT_EQ(back->city, fresh.city);
    EXPECT_EQ(back->email, fresh.email);
    EXPECT_EQ(back->created, fresh.created);
    // A field that was not filled in comes back as an empty text, not as padding from a
    // fixed-width record.
    EXPECT_EQ(back->address1, "");

    Client taken = newClient("C-002");
    // Read before the refused add, so the check afterwards would notice the stored client being
    // overwritten.
    const std::string before = clients().find("C-002")->name;
    EXPECT_EQ(clients().add(taken), ClientStore::Added::CodeTaken);
    EXPECT_EQ(clients().find("C-002")->name, before) << "the stored client is left as it was";
}

TEST_P(StoreRulesTest, anUpdateRewritesAllButTheCodeAndCreationDateOfThatClientAlone)
{
    const Client other = *clients().find("C-001");
    Client changed = *clients().find("C-002");
    const std::string created = changed.created;
    changed.contact = "Otra Persona";
    changed.note3 = "Nota nueva";
    // Changed on purpose: update has to succeed and still keep the old date, since the creation
    // date is not its to write.
    changed.created = "01-01-2000";
    ASSERT_TRUE(clients().update(changed));
    const Client back = *clients().find("C-002");
    EXPECT_EQ(back.contact, "Otra Persona");
    EXPECT_EQ(back.note3, "Nota nueva");
    EXPECT_EQ(back.created, created);
    EXPECT_EQ(clients().find("C-001")->contact, other.contact);

    // An unknown code must give false and must not add the client, so update cannot be used as a
    // way of saving a new one.
    changed.code = "Z-404";
    EXPECT_FALSE(clients().update(changed)) << "a code nobody has is written nowhere";
    EXPECT_FALSE(clients().find("Z-404"));
}

TEST_P(StoreRulesTest, aRemovedClientIsGoneAndASecondRemovalFindsNothing)
{
    ASSERT_TRUE(clients().remove("C-005"));
    EXPECT_FALSE(clients().find("C-005"));
    EXPECT_FALSE(clients().remove("C-005"));
    // A neighbouring record is looked up to see that only the one asked for went.
    EXPECT_TRUE(clients().find("C-006"));
}

TEST_P(StoreRulesTest, referencesCountTheProductsNamingAProviderOnceEach)
{
    ASSERT_EQ(clients().add(newClient("REF-1")), ClientStore::Added::Saved);
    EXPECT_EQ(clients().references("REF-1").products, 0);
    EXPECT_EQ(clients().references("REF-1").invoices, 0);
    Product product = *products().product("MART-16OZ", damage);
    // One product names the client in two of its provider fields and must count once.
    product.provider2 = "REF-1";
    product.provider3 = "REF-1";
    ASSERT_EQ(products().replaceProduct("MART-16OZ", product, damage), ProductStore::Change::Done);
    // The second product is a copy that still has REF-1 as its third provider. Three fields name
    // the client by then, two in the first product and one in this, but the answer is 2 because
    // products are counted.
    product.code = "NUEVO-1";
    product.provider2 = "";
    ASSERT_EQ(products().addProduct(product, damage), ProductStore::Change::Done);
    EXPECT_EQ(clients().references("REF-1").products, 2);
    EXPECT_GE(clients().references("C-003").invoices, 1) << "the shipped invoice is C-003's";
    EXPECT_EQ(clients().references("").invoices, 0) << "a counter sale names nobody";
}

TEST_P(StoreRulesTest, textsLongerThanTheirFieldAreCutWhereTheFileCutsThem)
{
    // The code has 17 letters and its field holds 14, so it is kept as "ABCDEFGHIJKLMN" and the
    // full code no longer finds it.
    Client wide = newClient("ABCDEFGHIJKLMNOPQ");
    // The accented letter is the 60th character and the last that fits; "xyz" is cut. On the
    // server that letter takes two bytes, so a limit counted in bytes there would lose it.
    wide.name = std::string(59, 'n')
        + "\xD1"
          "xyz";
    wide.zip = "76000-123";
    ASSERT_EQ(clients().add(wide), ClientStore::Added::Saved);
    EXPECT_FALSE(clients().find(wide.code)) << "the code was cut";
    const std::optional<Client> back = clients().find("ABCDEFGHIJKLMN");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, std::string(59, 'n') + "\xD1");
    EXPECT_EQ(back->zip, "76000");

    Product product = *products().product("MART-16OZ", damage);
    product.picture = std::string(45, 'p');
    // The field holds 30 characters. The cut comes first and keeps 2 blanks and 28 letters, then
    // the blanks are trimmed. Trimming first would leave 30 letters.
    product.comment1 = "  " + std::string(40, 'c');
    ASSERT_EQ(products().replaceProduct("MART-16OZ", product, damage), ProductStore::Change::Done);
    const Product stored = *products().product("MART-16OZ", damage);
    EXPECT_EQ(stored.picture, std::string(40, 'p'));
    EXPECT_EQ(stored.comment1, std::string(28, 'c')) << "cut with its leading blanks, then trimmed";
}

TEST_P(StoreRulesTest, aClientNamedLikeSqlIsKeptAsText)
{
    // The code is 12 characters long, within the 14 of its field, so it is kept whole and can be
    // found again.
    Client sly = newClient("X' OR '1'='1");
    sly.name = "'); DROP TABLE clientes; --";
    ASSERT_EQ(clients().add(sly), ClientStore::Added::Saved);
    ASSERT_TRUE(clients().find(sly.code));
    EXPECT_EQ(clients().find(sly.code)->name, sly.name);
    EXPECT_TRUE(clients().find("C-001")) << "the other clients are all there";
    // Differs from the stored code in its last character only. Compared as text it matches
    // nothing.
    EXPECT_FALSE(clients().find("X' OR '1'='2")) << "the code is compared, not run";
    // Run as SQL, this condition would hold for every row; C-002 still being there shows that one
    // client was removed.
    EXPECT_TRUE(clients().remove(sly.code));
    EXPECT_TRUE(clients().find("C-002"));
}

// The first argument of replaceProduct says which product to write. The code and last sale inside
// the record are ignored, so both are changed here to see that they do not get through.
TEST_P(StoreRulesTest, aProductIsReplacedByItsCodeKeepingItsCodeAndLastSale)
{
    const Product stored = *products().product("MART-16OZ", damage);
    EXPECT_FALSE(damage.damage);
    Product changed = stored;
    changed.code = "OTRO";
    changed.description = "Martillo cambiado";
    changed.cost = "150.5";
    changed.stock = "7";
    changed.markup2 = "";
    // Flipped and not set to a fixed value, so the check means something whatever the shipped
    // product says.
    changed.sellWithoutStock = !stored.sellWithoutStock;
    changed.location2 = { 30, 40 };
    changed.expiry = "31-12-2030";
    changed.lastSale = "01-01-2001";
    ASSERT_EQ(products().replaceProduct("MART-16OZ", changed, damage), ProductStore::Change::Done);
    const Product back = *products().product("MART-16OZ", damage);
    EXPECT_EQ(back.code, "MART-16OZ");
    EXPECT_EQ(back.description, "Martillo cambiado");
    expectSameAmount(back.cost, "150.50", "cost");
    expectSameAmount(back.stock, "7", "stock");
    EXPECT_EQ(back.markup2, "") << "an empty amount stays empty";
    EXPECT_EQ(back.sellWithoutStock, changed.sellWithoutStock);
    EXPECT_EQ(back.location2, changed.location2);
    EXPECT_EQ(back.expiry, "31-12-2030");
    EXPECT_EQ(back.lastSale, stored.lastSale) << "only an invoice writes the last sale";
    // No product may appear under the code carried by the record.
    EXPECT_FALSE(products().product("OTRO", damage));
}

TEST_P(StoreRulesTest, productChangesRefusedByTheirKeyChangeNothing)
{
    const Product taken = *products().product("MART-16OZ", damage);
    const std::vector<std::string> categories = products().categoryNames(damage);
    ASSERT_FALSE(categories.empty());
    // Differs from the stored product in its description, so a refused change that wrote anyway
    // would be seen in MART-16OZ.
    Product other = taken;
    other.description = "No se guarda";
    struct Case
    {
        const char *what;
        std::function<ProductStore::Change()> change;
        ProductStore::Change refusal;
    };
    // The changes are kept as functions, to be run one at a time in the loop, with the state
    // checked after each. They refer to the variables above, which therefore have to outlive them.
    const Case cases[] = {
        { "a new product with a code in use", [&] { return products().addProduct(other, damage); },
            ProductStore::Change::KeyExists },
        { "a product nobody has", [&] { return products().replaceProduct("NO-EXISTE", other, damage); },
            ProductStore::Change::KeyMissing },
        { "an empty code", [&] { return products().replaceProduct("", other, damage); },
            ProductStore::Change::KeyMissing },
        { "removing a product nobody has", [&] { return products().removeProduct("NO-EXISTE", damage); },
            ProductStore::Change::KeyMissing },
        { "removing by an empty code", [&] { return products().removeProduct("", damage); },
            ProductStore::Change::KeyMissing },
        { "a category in use", [&] { return products().addCategory(categories[0], damage); },
            ProductStore::Change::KeyExists },
        { "a category nobody has", [&] { return products().deleteCategory("NO EXISTE", damage); },
            ProductStore::Change::KeyMissing },
    };
    for (const Case &c : cases) {
        // The answer alone is not enough: after each refusal the product, the list of categories
        // and the absence of NO-EXISTE are checked again, so the case that wrote something is the
        // one named.
        EXPECT_EQ(c.change(), c.refusal) << c.what;
        EXPECT_EQ(products().product("MART-16OZ", damage)->description, taken.description) << c.what;
        EXPECT_EQ(products().categoryNames(damage), categories) << c.what;
        EXPECT_FALSE(products().product("NO-EXISTE", damage)) << c.what;
    }
    EXPECT_FALSE(products().product("", damage)) << "an empty code finds nothing";
}

TEST_P(StoreRulesTest, aProductIsRemovedByItsCodeAlone)
{
    // Both codes begin with "MART-", so a removal that compared only the start of a code would
    // take this one too. It is looked up first to be sure that it was there.
    ASSERT_TRUE(products().product("MART-BOLA-24", damage));
    EXPECT_EQ(products().removeProduct("MART-16OZ", damage), ProductStore::Change::Done);
    EXPECT_FALSE(products().product("MART-16OZ", damage));
    EXPECT_TRUE(products().product("MART-BOLA-24", damage)) << "the others stay";
    EXPECT_EQ(products().removeProduct("MART-16OZ", damage), ProductStore::Change::KeyMissing);
}

TEST_P(StoreRulesTest, categoriesKeepTheOrderTheyWereAddedIn)
{
    std::vector<std::string> names = products().categoryNames(damage);
    // The test removes names[1], so there have to be two categories at least.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(products().addCategory("NUEVA", damage), ProductStore::Change::Done);
    // The name is compared without the blanks around it, so this is the category just added.
    EXPECT_EQ(products().addCategory("  NUEVA ", damage), ProductStore::Change::KeyExists);
    EXPECT_EQ(products().deleteCategory(names[1], damage), ProductStore::Change::Done);
    // The expected list is built by the same steps: from A, B, C it becomes A, C, NUEVA. The gap
    // closes and the new name stays last.
    names.erase(names.begin() + 1);
    names.push_back("NUEVA");
    EXPECT_EQ(products().categoryNames(damage), names);
}

TEST_P(StoreRulesTest, providersAreTheProviderClientsAndNamesCoverEveryClient)
{
    const ProviderDirectory directory = products().providers(damage);
    // Only the provider clients are offered as codes, while nameOf also answers for a customer
    // such as C-001, and gives an empty text for a code nobody has.
    EXPECT_EQ(directory.providerCodes, (std::vector<std::string> { "P-001", "P-002", "P-003" }));
    EXPECT_EQ(directory.nameOf("C-001"), clients().find("C-001")->name);
    EXPECT_EQ(directory.nameOf("P-002"), clients().find("P-002")->name);
    EXPECT_EQ(directory.nameOf("Z-404"), "");
}

TEST_P(StoreRulesTest, settingsComeBackAsSavedAndThePrintFlagOfTheLogoAlone)
{
    StoredSettings stored = settings().read();
    ASSERT_TRUE(stored.hasRecord);
    EXPECT_FALSE(stored.damage.damage);
    CompanySettings changed = stored.values;
    changed.name = "Papeler\xED"
                   "a Nueva";
    // The flags are flipped from their stored value, so a store that did not save them would be
    // caught whichever way they were set.
    changed.printSlogan = !changed.printSlogan;
    changed.copiesFolder = "/srv/copias";
    changed.previewPages = !changed.previewPages;
    settings().save(changed);
    CompanySettings back = settings().read().values;
    EXPECT_EQ(back.name, changed.name);
    EXPECT_EQ(back.printSlogan, changed.printSlogan);
    EXPECT_EQ(back.copiesFolder, changed.copiesFolder);
    EXPECT_EQ(back.previewPages, changed.previewPages);
    EXPECT_EQ(back.email, changed.email);

    // Writes one flag without being given the rest of the settings. The name and the slogan flag
    // saved just before have to be still there.
    settings().savePrintLogo(!changed.printLogo);
    back = settings().read().values;
    EXPECT_EQ(back.printLogo, !changed.printLogo);
    EXPECT_EQ(back.name, changed.name);
    EXPECT_EQ(back.printSlogan, changed.printSlogan);
    EXPECT_GE(settings().logoWidth(), 255);
}

// Runs each test of the suite twice and ends its name in "files" or "server", so a failure tells
// which store broke the rule.
INSTANTIATE_TEST_SUITE_P(BothStores, StoreRulesTest, ::testing::Values(Kept::InFiles, Kept::OnServer),
    [](const ::testing::TestParamInfo<Kept> &info) { return info.param == Kept::InFiles ? "files" : "server"; });

} // namespace
