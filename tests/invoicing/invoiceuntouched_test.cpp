// An invoice opened for modification and saved with Guardar untouched changes no byte of factura.txt, items.txt or
// inventario.txt: its stock is given back on opening and taken again on saving, and comes back as it was stored.
// Closed with Cerrar instead, the stock comes back the same way.
#include "invoicing/invoicingtest.h"

#include "forms/controls.h"
#include "invoicing/factura.h"
#include "resources/zeltravstrconst.h"
#include "support/tables.h"

#include <QLabel>
#include <QTest>

namespace {

class InvoiceUntouchedTest : public InvoicingTest
{
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        // Amounts without two decimals or with blanks before them, one-digit days, a lower-case seller, ñ and á,
        // a paid amount other than the total, a discount of 0, a comment filled to its width, empty fields.
        write("factura.txt",
            dataFile("factura.txt",
                { { { "NRO_FACT", "00000020" }, { "FECHA_FACT", "3-2-2026" }, { "TIPO_PAGO", "Efectivo" },
                    { "COMPRADOR", "C-001" }, { "DIR1", " Guardada 1" }, { "VENDEDOR", "rmz" }, { "OTROS", "5" },
                    { "DESCUENTO", "0" }, { "IMPUESTO", "16" }, { "COMENTA1", latin1("Ñandú á") },
                    { "COMENTA2", std::string(30, 'c') }, { "FECHA_VENC", "3-3-2026" }, { "TOTAL", "  504.83" },
                    { "CAJA_PAGO", "100" } } }));
        write("items.txt",
            dataFile("items.txt",
                { { { "NRO_FACT", "00000020" }, { "ITEM", "MART-16OZ" }, { "DESC", latin1("Martillo de uña") },
                      { "CANTIDAD", "2" }, { "PRECIO", "189" }, { "COSTO", "140" } },
                    { { "NRO_FACT", "00000020" }, { "ITEM", "FLEX-5M" }, { "DESC", " Flex" }, { "CANTIDAD", "0.5" },
                        { "PRECIO", "104.4" }, { "COSTO", "72.00" } } }));
        std::string inventory = read("inventario.txt");
        inventory = WithField(inventory, 1, "CANT_ALM", " 16");
        inventory = WithField(inventory, 7, "CANT_ALM", "25");
        write("inventario.txt", inventory);
        m_stored = { read("factura.txt"), read("items.txt"), read("inventario.txt") };
    }
    std::vector<std::string> files() const
    {
        return { read("factura.txt"), read("items.txt"), read("inventario.txt") };
    }
    std::vector<std::string> m_stored;
};

TEST_F(InvoiceUntouchedTest, guardarOnAnUntouchedInvoiceChangesNoByte)
{
    EXPECT_EQ(inEditorUntilClosed(rsmodificar, 1,
                  [&] {
                      EXPECT_EQ(Form9->Statictext1->text(), QStringLiteral("504.83"));
                      EXPECT_NE(read("inventario.txt"), m_stored[2]) << "the stock is given back on opening";
                      QTest::mouseClick(child<QWidget>(Form9, QStringLiteral("ButtonGuardar")), Qt::LeftButton);
                  }),
        mrOk);
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    EXPECT_EQ(files(), m_stored);
}

TEST_F(InvoiceUntouchedTest, cerrarOnAnUntouchedInvoiceGivesTheStockBackAsItWasStored)
{
    inEditor(rsmodificar, 1, [] {});
    EXPECT_EQ(files(), m_stored);
}

} // namespace
