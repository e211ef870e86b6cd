// A modification whose stock take-back failed (a full disk as the editor closed): its record stays in the
// folder, and the next modification in the same run must take that stock out before it writes its own record.
#include "core/invoicing/invoicesave.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"

#include "invoicefolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

// Every write of a new file fails as on a full disk while it lives.
struct FullDisk
{
    FullDisk()
    {
        SetWriteFaultHook([] { return ENOSPC; });
    }
    ~FullDisk() { SetWriteFaultHook(nullptr); }
};

// Invoice 1 sold 5 of A, invoice 2 sold 0.50 of B, invoice 3 has no line; invoice 1 was opened for
// modification and Cerrar could not take its stock out again.
class FailedTakeBack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const StockGiveBack first
            = GiveBackStock(folder.path(), "00000001", LoadInvoiceLines(folder.path(), "00000001"));
        ASSERT_EQ(folder.stock("A"), "15.00");
        {
            FullDisk full;
            EXPECT_THROW(TakeBackStock(folder.path(), first), EFileError);
        }
        ASSERT_EQ(folder.stock("A"), "15.00") << "the given-back stock is still in the inventory";
        ASSERT_TRUE(std::filesystem::exists(folder.file(kOpenModificationName)));
    }

    InvoiceFolder folder { { { "A", "10.00" }, { "B", "1.00" } }, { "00000001", "00000002", "00000003" },
        { { "00000001", "A", "5.00" }, { "00000002", "B", "0.50" } } };
};

TEST_F(FailedTakeBack, theNextModificationTakesTheEarlierStockOutFirstAndSaysSoOnce)
{
    const StockGiveBack second = GiveBackStock(folder.path(), "00000002", LoadInvoiceLines(folder.path(), "00000002"));
    EXPECT_EQ(second.earlierTakenBack, "00000001");
    EXPECT_EQ(folder.stock("A"), "10.00");
    EXPECT_EQ(folder.stock("B"), "1.50");
    TakeBackStock(folder.path(), second);
    EXPECT_EQ(folder.stock("A"), "10.00");
    EXPECT_EQ(folder.stock("B"), "1.00");
    EXPECT_TRUE(RecoverDataFolder(folder.path()).empty()) << "nothing is left for the next start";
    EXPECT_EQ(folder.stock("A"), "10.00");
    const StockGiveBack third = GiveBackStock(folder.path(), "00000002", LoadInvoiceLines(folder.path(), "00000002"));
    EXPECT_EQ(third.earlierTakenBack, "") << "said once";
}

TEST_F(FailedTakeBack, aSavedModificationWithoutLinesDoesNotDropTheEarlierRecord)
{
    // The window gives back also for an invoice without lines, so the save that removes the record of the
    // open modification never removes one whose stock is still given back.
    const StockGiveBack second = GiveBackStock(folder.path(), "00000003", {});
    EXPECT_EQ(second.earlierTakenBack, "00000001");
    // Saved with a product now that it has one (an invoice without a product is refused).
    ASSERT_EQ(SaveInvoice(folder.path(), modification("00000003", { { "A", "", "1.00", "1.00" } })).status,
        InvoiceSaveStatus::Saved);
    EXPECT_EQ(folder.stock("A"), "9.00");
    EXPECT_TRUE(RecoverDataFolder(folder.path()).empty());
    EXPECT_EQ(folder.stock("A"), "9.00");
}

TEST_F(FailedTakeBack, theNextStartTakesItBackWhenNoModificationCameFirst)
{
    EXPECT_EQ(RecoverDataFolder(folder.path()).size(), 1u);
    EXPECT_EQ(folder.stock("A"), "10.00");
}

} // namespace
