// The settings and copies of the text-file store work on the store's data folder, whatever the working
// directory is.
#include "core/datastore/copystore.h"
#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"

#include "core/store/storetestutil.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Sets up two temporary folders, one with the store's data files and one made the working
// directory, and checks that settings and copies go by the first alone. The second holds its own
// conf.txt with the same bytes, so a store that used the working directory would find a readable
// file there, and only the later checks would tell. The working directory belongs to the whole
// process, so TearDown puts it back for the tests that follow.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const std::string &name : CopiedDataFiles())
            writeBytes(data.file(name), ReadWholeFile(std::string(ZELTRAV_DATA_DIR) + "/" + name));
        // A conf.txt in the working directory that the store must never read or write.
        std::filesystem::current_path(elsewhere.path());
        writeBytes(elsewhere.file("conf.txt"), ReadWholeFile(data.file("conf.txt")));
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time that folder goes away.
    void TearDown() override { std::filesystem::current_path(previous); }

    // Initialized before SetUp runs, so it holds the directory from before the change.
    std::filesystem::path previous = std::filesystem::current_path();
    TempDir data;
    TempDir elsewhere;
    std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(data.path().string()));
};

TEST_F(SettingsStoreTest, savesAndReadsBackTheSettingsOfItsFolder)
{
    const std::string untouched = ReadWholeFile(elsewhere.file("conf.txt"));
    StoredSettings conf = store->settings().read();
    ASSERT_TRUE(conf.hasRecord);
    EXPECT_EQ(conf.fileName, "conf.txt");
    EXPECT_TRUE(conf.damage.writable());

    conf.values.name = "Tienda Nueva";
    conf.values.printLogo = true;
    store->settings().save(conf.values);
    // Read again through the store: a save and a read that went to different folders would show
    // the old name here.
    EXPECT_EQ(store->settings().read().values.name, "Tienda Nueva");
    EXPECT_TRUE(store->settings().read().values.printLogo);

    // The flag was saved as true just above, so false can only come from this call.
    store->settings().savePrintLogo(false);
    const CompanySettings after = store->settings().read().values;
    EXPECT_FALSE(after.printLogo);
    EXPECT_EQ(after.name, "Tienda Nueva") << "only the flag changes";
    EXPECT_EQ(ReadWholeFile(elsewhere.file("conf.txt")), untouched);
}

TEST_F(SettingsStoreTest, copiesGoBesideTheStoresDataNotTheWorkingDirectory)
{
    const std::string destination = store->copies().copiesFolder("");
    EXPECT_TRUE(destination.starts_with(data.path().string())) << destination;
    std::string message;
    // Zero means the copy was made. The test stops otherwise, because the list below counts on
    // exactly one copy.
    ASSERT_EQ(store->copies().makeCopyNow(destination, message), 0) << message;
    const std::vector<CopyInfo> copies = store->copies().listCopies(destination);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("copias")));
}

} // namespace
