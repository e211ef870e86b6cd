// The marks of the inventory list: stock at or below the minimum, and an expiry date passed when its warning is
// set; the tooltip says why.
#include "core/inventory/productalerts.h"
#include "core/records/product.h"
#include "core/util/dates.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Builds an inventory table with one product per case, then asks for the alert of each record on a
// fixed day and compares both marks, the bool conversion and the tooltip text. The products go
// through a real table file, so the alert is worked out from stored fields and not from the values
// in memory. Cases and records are matched by position alone, which makes the order of appending
// matter.
TEST(ProductAlerts, lowStockAndPassedExpiry)
{
    TemporaryFolder dir;
    {
        // The shipped header, so every width is the program's own.
        std::ifstream shipped(std::string(ZELTRAV_DATA_DIR) + "/inventario.txt", std::ios::binary);
        std::string header;
        // getline drops the newline, so it is written back below. The streams are closed by the
        // end of this block, before the table opens the file.
        std::getline(shipped, header);
        std::ofstream(dir.path() / "inventario.txt", std::ios::binary) << header << "\n";
    }
    struct Case
    {
        const char *what;
        int32_t type; // 0 a product, 1 a service
        const char *stock;
        const char *minimum;
        bool warnExpiry;
        const char *expiry;
        bool lowStock;
        bool expired;
        // Empty when there is no mark. The text is single-byte, \xED being í in Latin-1, and when
        // both marks apply the stock line comes first, with a newline between.
        std::string text;
    };
    // Stock equal to the minimum is already low, and blank fields count as 0.00, so none left with
    // no minimum is low too. Expiry is strict: with today at 16-12-2026, the 15th has expired and
    // the 16th has not. A date that does not exist gives no mark. A service is never low, even at
    // 0.00 against 1.00, yet its expiry still counts.
    const Case cases[] = {
        { "plenty, no expiry", 0, "12.00", "5.00", false, "", false, false, "" },
        { "at the minimum", 0, "5.00", "5.00", false, "", true, false,
            "Existencia 5.00: en o por debajo del m\xEDnimo 5.00" },
        { "below, by a cent", 0, "4.99", "5.00", false, "", true, false,
            "Existencia 4.99: en o por debajo del m\xEDnimo 5.00" },
        { "above, by a cent", 0, "5.01", "5.00", false, "", false, false, "" },
        { "none left, no minimum", 0, "", "", false, "", true, false,
            "Existencia 0.00: en o por debajo del m\xEDnimo 0.00" },
        { "expired yesterday", 0, "9.00", "1.00", true, "15-12-2026", false, true, "Vencido el 15-12-2026" },
        { "expires today", 0, "9.00", "1.00", true, "16-12-2026", false, false, "" },
        { "expired, no warning asked", 0, "9.00", "1.00", false, "01-01-2020", false, false, "" },
        { "an expiry that does not read", 0, "9.00", "1.00", true, "31-02-2026", false, false, "" },
        { "both", 0, "0.00", "2.00", true, "01-12-2026", true, true,
            "Existencia 0.00: en o por debajo del m\xEDnimo 2.00\nVencido el 01-12-2026" },
        { "a service, never stocked", 1, "", "", false, "", false, false, "" },
        { "a service past its expiry", 1, "0.00", "1.00", true, "01-12-2026", false, true, "Vencido el 01-12-2026" },
    };
    ProductTable products(dir.path().string());
    products.open();
    for (const Case &c : cases) {
        Product product;
        product.code = c.what;
        product.type = c.type;
        product.stock = c.stock;
        product.minimumStock = c.minimum;
        product.warnExpiry = c.warnExpiry;
        product.expiry = c.expiry;
        products.append(product);
    }
    // A fixed day keeps the results independent of the clock.
    const TDate today = StrToDate("16-12-2026");
    for (int32_t record = 1; record <= products.count(); ++record) {
        // Records count from 1 and the cases from 0, so record 1 is cases[0].
        const Case &c = cases[record - 1];
        SCOPED_TRACE(c.what);
        const ProductAlert alert = ProductAlertOf(products, record, today);
        EXPECT_EQ(alert.lowStock, c.lowStock);
        EXPECT_EQ(alert.expired, c.expired);
        EXPECT_EQ(static_cast<bool>(alert), c.lowStock || c.expired);
        EXPECT_EQ(alert.text, c.text);
    }
}

} // namespace
