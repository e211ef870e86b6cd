// The buyer filter of the invoice list: its entries, as the user goes through them.
#include "invoicing/invoicingtest.h"

#include "invoicing/facturar.h"
#include "invoicing/invoicelistfilters.h"
#include "support/seams.h"

#include <QComboBox>
#include <QStringList>

namespace {

QStringList buyerEntries()
{
    QComboBox *buyers = Form8->PanelFiltros->ComboComprador;
    buyers->showPopup(); // the buyers are listed when the user goes to the box
    buyers->hidePopup();
    QStringList entries;
    for (int i = 0; i < buyers->count(); ++i)
        entries << buyers->itemText(i);
    return entries;
}

} // namespace

// Each entry starts with its code: the codes come in a person's order, C2 before C10, whatever the names.
TEST_F(InvoicingTest, theBuyerFilterListsCodesInAPersonsOrder)
{
    write("clientes.txt",
        dataFile("clientes.txt",
            { { { "CODIGO", "C10" }, { "NOMBRE", "Alba" }, { "CATEGORIA", "Cliente" } },
                { { "CODIGO", "C2" }, { "NOMBRE", "Zoila" }, { "CATEGORIA", "Cliente" } },
                { { "CODIGO", "C1" }, { "NOMBRE", "Mario" }, { "CATEGORIA", "Cliente" } },
                { { "CODIGO", "C100" }, { "NOMBRE", "Berta" }, { "CATEGORIA", "Cliente" } },
                { { "CODIGO", "B7" }, { "NOMBRE", "Ciro" }, { "CATEGORIA", "Cliente" } } }));
    inList([&] {
        EXPECT_EQ(buyerEntries(),
            (QStringList { "(todos)", "B7 - Ciro", "C1 - Mario", "C2 - Zoila", "C10 - Alba", "C100 - Berta" }));
    });
}
