// The store deletes an invoice by its number, wherever its record is by then.
#include "core/datastore/invoicestore.h"
#include "core/datastore/store.h"

#include "invoicefolder.h"

#include <gtest/gtest.h>

namespace {

TEST(InvoiceStoreDelete, DeletesTheInvoiceOfTheNumberWhereverItsRecordIs)
{
    InvoiceFolder folder({ { "A", "10.00" } }, { "00000001", "00000002", "00000003" },
        { { "00000002", "A", "1.00" }, { "00000003", "A", "2.00" } });
    const std::unique_ptr<Store> store = MakeTextFileStore(DataFolder(folder.path()));
    InvoiceStore &invoices = store->invoices();

    ASSERT_TRUE(invoices.deleteInvoice("00000002"));
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000002", "NRO_FACT"), "<none>");
    EXPECT_EQ(folder.itemNumbers(), std::vector<std::string> { "00000003" });

    // 00000003 was record 3 and is record 2 now: the number still finds it, and nothing else goes.
    ASSERT_TRUE(invoices.deleteInvoice("00000003"));
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000001", "NRO_FACT"), "00000001");
    EXPECT_TRUE(folder.itemNumbers().empty());

    const auto before = folder.state();
    EXPECT_FALSE(invoices.deleteInvoice("00000002")) << "deleted meanwhile";
    EXPECT_FALSE(invoices.deleteInvoice(""));
    EXPECT_EQ(folder.state(), before);
}

} // namespace
