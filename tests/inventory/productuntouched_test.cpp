// A product opened with Modificar and accepted untouched is written back byte for byte, whatever odd form its
// fields were stored in.
#include "inventory/inventorytest.h"

#include "forms/form.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/tables.h"

namespace {

TEST_F(InventoryTest, aProductAcceptedUntouchedIsWrittenBackByteForByte)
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
    // What the editor shows in place of a stored value on purpose, and so stores on Aceptar: an empty amount box
    // holds the zero amount, a provider box whose code is no provider's (or empty) and a picture that is not in
    // the list show "Seleccione", and a type that is neither goods nor service chooses no item.
    const std::string zero = amount14("0.00").toStdString();
    std::vector<Field> shown
        = { { 1, "PROVEEDOR2", "Seleccione" }, { 1, "PROVEEDOR3", "Seleccione" }, { 2, "COSTO", zero },
              { 2, "INCREMENTO2", "0.00" }, { 2, "PRECIO2", zero }, { 2, "CANT_ALM", zero }, { 5, "PROD_TIPO", "-1" } };
    for (size_t record : { 2, 3, 4, 6 })
        shown.push_back({ record, "PROVEEDOR1", "Seleccione" });
    for (size_t record : { 2, 3, 4, 5, 6 })
        for (const char *name : { "PROVEEDOR2", "PROVEEDOR3", "IMAGEN" })
            shown.push_back({ record, name, "Seleccione" });
    for (const char *name : { "COSTO", "PRECIO1", "PRECIO2", "CANT_ALM", "CANT_MINI" })
        shown.push_back({ 6, name, zero });
    for (const char *name : { "INCREMENTO1", "INCREMENTO2" })
        shown.push_back({ 6, name, "0.00" });
    std::string expected = stored;
    for (int32_t record = 1; record <= recordCount(); ++record) {
        EXPECT_EQ(openEditor(rsmodificar, record, nullptr), mrOk) << "record " << record;
        for (const Field &field : shown)
            if (field.record == static_cast<size_t>(record))
                expected = WithField(expected, field.record, field.name, field.stored);
        EXPECT_EQ(inventory(), expected) << "record " << record;
    }
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
}

} // namespace
