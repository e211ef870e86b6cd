// A product opened with Modificar and accepted untouched is written back byte for byte, whatever odd form its
// fields were stored in.
#include "inventory/inventorytest.h"

#include "forms/form.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/tables.h"

namespace {

// Not yet true: the product editor still writes a provider code that is no provider's as "Seleccione", the
// picture's name in the list's letter case, and empty amounts as 0.00; enabled once it writes back only what the
// user changed.
TEST_F(InventoryTest, DISABLED_aProductAcceptedUntouchedIsWrittenBackByteForByte)
{
    struct Field
    {
        size_t record;
        const char *name;
        std::string stored;
    };
    const Field odd[] = {
        // amounts without two decimals, with blanks before them, a mark-up of 0 that the price does not follow
        { 1, "COSTO", "140" },
        { 1, "INCREMENTO1", "0" },
        { 1, "PRECIO1", "   199.9" },
        { 1, "CANT_ALM", " 16" },
        { 1, "CANT_MINI", "5.5" },
        // a date with one-digit day and month, lower-case codes, ñ and á, a full-width description
        { 1, "F_EXP", "1-2-2027" },
        { 1, "COD_CATEG", "herramientas" },
        { 1, "PROVEEDOR2", "c-001" },
        { 1, "DESC", std::string(60, '\xF1') },
        { 1, "COMENTARIO1", " Mango de fibra \xE1" },
        { 1, "UBI1_X", " 10" },
        // empty optional fields
        { 2, "COSTO", "" },
        { 2, "INCREMENTO2", "" },
        { 2, "PRECIO2", "" },
        { 2, "CANT_ALM", "" },
        { 2, "F_EXP", "" },
        { 2, "COMENTARIO1", "" },
    };
    std::string stored = fixture;
    for (const Field &field : odd)
        stored = WithField(stored, field.record, field.name, field.stored);
    dir.write(QStringLiteral("inventario.txt"), stored);
    for (int32_t record = 1; record <= recordCount(); ++record) {
        EXPECT_EQ(openEditor(rsmodificar, record, nullptr), mrOk) << "record " << record;
        EXPECT_EQ(inventory(), stored) << "record " << record;
    }
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
}

} // namespace
