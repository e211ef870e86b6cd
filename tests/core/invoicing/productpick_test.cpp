/*
 * Checks the decision taken when a product is picked for an invoice, and the reading of the picked
 * record from disk. The decision tests build records in memory and pass them with a fixed date to
 * CheckProductPick, which gives a stock verdict and says whether to ask about expiry. The stock
 * verdict rules: None suppresses the question, Low does not. The reading test fetches records by
 * position from a folder on disk.
 */
#include "core/invoicing/productpick.h"
#include "core/util/errors.h"

#include "invoicefolder.h"

#include <gtest/gtest.h>

namespace {

TDate today()
{
    // Fixed, so the expiry cases around 15-03-2024 answer the same on whatever day the tests run.
    return EncodeDate(2024, 3, 15);
}

PickedProduct product(
    bool sellWithoutStock, double stock, double minimum, bool warnExpiry = false, const std::string &expiry = "")
{
    PickedProduct p;
    p.code = "TORN";
    p.sellWithoutStock = sellWithoutStock;
    p.stock = stock;
    p.minimum = minimum;
    p.warnExpiry = warnExpiry;
    p.expiry = expiry;
    return p;
}

TEST(ProductPick, StockRulesApplyOnlyToProductsThatNeedStock)
{
    struct Case
    {
        const char *name;
        PickedProduct product;
        PickStock stock;
    };
    // The minimum itself counts as Low: stock 2 with minimum 2 is Low, 10 is Enough. Zero or less
    // is None, unless the product may be sold without stock.
    const Case cases[] = {
        { "plenty", product(false, 10, 2), PickStock::Enough },
        { "at the minimum", product(false, 2, 2), PickStock::Low },
        { "below the minimum", product(false, 1, 2), PickStock::Low },
        { "none", product(false, 0, 2), PickStock::None },
        { "negative", product(false, -3, 0), PickStock::None },
        { "sellable without stock, none", product(true, 0, 2), PickStock::Enough },
        { "sellable without stock, low", product(true, 1, 2), PickStock::Enough },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PickCheck check = CheckProductPick(c.product, today());
        EXPECT_EQ(check.stock, c.stock);
        // product() leaves warnExpiry false, so the empty expiry must not raise the question.
        EXPECT_FALSE(check.askExpired);
    }
}

TEST(ProductPick, ExpiryIsAskedForDatesUpToToday)
{
    struct Case
    {
        bool warn;
        std::string expiry;
        bool ask;
    };
    // The day of expiry already asks; the day after today is the first that does not.
    const Case cases[] = {
        { true, "14-03-2024", true },
        { true, "15-03-2024", true },
        { true, "16-03-2024", false },
        { true, "", true }, // day zero: always expired
        { true, "no es fecha", true },
        { false, "01-01-2000", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expiry);
        EXPECT_EQ(CheckProductPick(product(false, 10, 2, c.warn, c.expiry), today()).askExpired, c.ask);
    }
    // A product without stock is refused before anything is asked.
    const PickCheck refused = CheckProductPick(product(false, 0, 2, true, ""), today());
    EXPECT_EQ(refused.stock, PickStock::None);
    EXPECT_FALSE(refused.askExpired);
    // The low-stock notice and the question both come for a product that is low and expired.
    const PickCheck both = CheckProductPick(product(false, 1, 2, true, "01-01-2024"), today());
    EXPECT_EQ(both.stock, PickStock::Low);
    EXPECT_TRUE(both.askExpired);
}

TEST(ProductPick, ReadsTheRecordTheListHandsBack)
{
    InvoiceFolder folder({ { "MART", "3.00", 0, "10.00", "" }, { "TORN", "1.00", 1, "10.00", "" } }, {}, {});
    PickedProduct p;
    ASSERT_TRUE(ReadPickedProduct(folder.path(), 2, p));
    EXPECT_EQ(p.code, "TORN");
    EXPECT_EQ(p.desc, "Producto TORN");
    EXPECT_EQ(p.price, "12.50");
    EXPECT_TRUE(p.sellWithoutStock);
    EXPECT_EQ(p.stockText, "1.00");
    EXPECT_DOUBLE_EQ(p.stock, 1.0);
    EXPECT_DOUBLE_EQ(p.minimum, 1.0);
    // Positions count from 1 and two records exist, so 3 and 0 answer false; an unreadable folder
    // throws instead.
    EXPECT_FALSE(ReadPickedProduct(folder.path(), 3, p));
    EXPECT_FALSE(ReadPickedProduct(folder.path(), 0, p));
    EXPECT_THROW(ReadPickedProduct(folder.path() + "/no-such-folder", 1, p), std::exception);
}

} // namespace
