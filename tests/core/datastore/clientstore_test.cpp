// The clients of the text-file store, addressed by their code, in a data folder that is not the working
// directory.
#include "core/datastore/clientstore.h"
#include "core/datastore/store.h"

#include "core/util/errors.h"
#include "core/store/storetestutil.h"

#include <gtest/gtest.h>

namespace {

class ClientStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeBytes(
            dir.file("clientes.txt"), ReadWholeFile(std::string(ZELTRAV_FIXTURES_DIR) + "/clients/clientes.txt"));
    }

    std::string file() const { return ReadWholeFile(dir.file("clientes.txt")); }
    ClientStore &clients() { return store->clients(); }

    TempDir dir;
    std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(dir.path().string()));
};

TEST_F(ClientStoreTest, findsAClientByItsCodeAndNothingForAnUnknownOne)
{
    const std::optional<Client> client = clients().find("P-001");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->code, "P-001");
    EXPECT_EQ(client->name, "Aceros del Baj\xEDo");
    EXPECT_FALSE(clients().find("Z-404"));
}

TEST_F(ClientStoreTest, addRefusesATakenCodeAndAppendsANewOne)
{
    const std::string before = file();
    Client taken;
    taken.code = "C-002";
    EXPECT_EQ(clients().add(taken), ClientStore::Added::CodeTaken);
    EXPECT_EQ(file(), before);

    Client fresh;
    fresh.code = "N-1";
    fresh.name = "Nuevo";
    EXPECT_EQ(clients().add(fresh), ClientStore::Added::Saved);
    EXPECT_TRUE(file().starts_with(before)) << "appended after the records there were";
    ASSERT_TRUE(clients().find("N-1"));
    EXPECT_EQ(clients().find("N-1")->name, "Nuevo");
}

TEST_F(ClientStoreTest, updateAndRemoveTouchOnlyTheRecordOfTheCode)
{
    Client changed = *clients().find("C-002");
    changed.contact = "Otra Persona";
    ASSERT_TRUE(clients().update(changed));
    EXPECT_EQ(clients().find("C-002")->contact, "Otra Persona");
    EXPECT_NE(clients().find("P-001")->contact, "Otra Persona");

    ASSERT_TRUE(clients().remove("P-001"));
    EXPECT_FALSE(clients().find("P-001"));
    EXPECT_EQ(clients().find("C-002")->contact, "Otra Persona") << "the record after it moved up whole";

    const std::string before = file();
    changed.code = "P-001";
    EXPECT_FALSE(clients().update(changed)) << "a code removed meanwhile is not written anywhere";
    EXPECT_FALSE(clients().remove("P-001"));
    EXPECT_EQ(file(), before);
}

TEST_F(ClientStoreTest, damageNamesTheFileAsTheUserKnowsIt)
{
    EXPECT_EQ(clients().check().damage.kind, TableDamage::Kind::None);
    std::string damaged = file();
    damaged.replace(damaged.find("NOMBRE-A60"), 10, "NOMBRE-A6O");
    writeBytes(dir.file("clientes.txt"), damaged);
    const FileDamage found = clients().check();
    EXPECT_FALSE(found.writable());
    EXPECT_EQ(found.file, dir.file("clientes.txt"));
    EXPECT_EQ(found.damage.text, BrokenHeaderText("clientes.txt"));
    Client fresh;
    fresh.code = "N-1";
    EXPECT_THROW(clients().add(fresh), EFileError);
    EXPECT_EQ(file(), damaged);
}

} // namespace
