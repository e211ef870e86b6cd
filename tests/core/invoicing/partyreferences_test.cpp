// How many invoices and products still name a client or provider, said before the party is deleted.
#include "core/invoicing/partyreferences.h"
#include "core/util/errors.h"

#include "invoicefolder.h"

#include <gtest/gtest.h>

namespace {

// Invoices bought by C-001 (twice, once with its code padded as the field stores it), C-002 and nobody (a
// counter sale); products provided by P-001 in one, two or none of their three provider fields.
class PartyFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = path();
        writeTable(folder, "factura.txt",
            { { { "NRO_FACT", "00000001" }, { "COMPRADOR", "C-001" } },
                { { "NRO_FACT", "00000002" }, { "COMPRADOR", "C-002" } },
                { { "NRO_FACT", "00000003" }, { "COMPRADOR", "" } },
                { { "NRO_FACT", "00000004" }, { "COMPRADOR", "C-001" } } });
        writeTable(folder, "inventario.txt",
            { { { "CODIGO", "A" }, { "PROVEEDOR1", "P-001" }, { "PROVEEDOR3", "P-001" } },
                { { "CODIGO", "B" }, { "PROVEEDOR2", "P-002" }, { "PROVEEDOR3", "P-001" } },
                { { "CODIGO", "C" }, { "PROVEEDOR1", "P-0011" } }, { { "CODIGO", "D" }, { "PROVEEDOR1", "C-002" } } });
    }
    std::string path() const { return dir.path().string(); }

    TempDir dir;
};

TEST_F(PartyFolder, countsEachInvoiceAndEachProductThatNamesTheCode)
{
    struct Case
    {
        const char *code;
        int32_t invoices;
        int32_t products;
    };
    const Case cases[] = {
        { "C-001", 2, 0 },
        { "P-001", 0, 2 }, // named twice by product A, once by B; P-0011 is another code
        { "C-002", 1, 1 }, // a code both buyer and provider
        { "  C-001  ", 2, 0 }, // compared trimmed, as the table's Find compares
        { "c-001", 0, 0 },
        { "", 0, 0 }, // a counter sale names nobody
        { "X-999", 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const PartyReferences found = CountPartyReferences(path(), c.code);
        EXPECT_EQ(found.invoices, c.invoices);
        EXPECT_EQ(found.products, c.products);
    }
}

TEST_F(PartyFolder, aFileThatCannotBeReadIsAnError)
{
    std::filesystem::remove(dir.file("inventario.txt"));
    EXPECT_THROW(CountPartyReferences(path(), "C-001"), EFileError);
}

TEST(PartyReferencesText, saysHowManyInOneSpanishSentence)
{
    struct Case
    {
        int32_t invoices;
        int32_t products;
        const char *text;
    };
    const Case cases[] = {
        { 0, 0, "" },
        { 1, 0, "Lo nombra 1 factura." },
        { 0, 1, "Lo nombra 1 producto." },
        { 3, 0, "Lo nombran 3 facturas." },
        { 1, 1, "Lo nombran 1 factura y 1 producto." },
        { 3, 2, "Lo nombran 3 facturas y 2 productos." },
    };
    for (const Case &c : cases)
        EXPECT_EQ(PartyReferencesText({ c.invoices, c.products }), c.text) << c.invoices << " " << c.products;
}

} // namespace
