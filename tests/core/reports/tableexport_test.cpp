// Every table as a spreadsheet reads it: each export byte for byte on a small folder, the rows of a list as the
// user searched and sorted them, and the invoice lines as the editor reads them.
#include "core/reports/csv.h"
#include "core/reports/tableexport.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kNotANumber = "1 valor que no es un n\xFAmero cuenta como cero.";

TEST(TableExport, ClientsByteForByte)
{
    const TempDir dir;
    writeTable(dir.path().string(), "clientes.txt",
        { { { "CODIGO", "C-001" },
              { "NOMBRE",
                  "Ana P\xE9rez N\xFA\xF1"
                  "ez" },
              { "CATEGORIA", "Cliente" }, { "SUBC", "Mujer" }, { "DIR1", "Calle 5" }, { "CIUDAD", "M\xE9rida" },
              { "ZIP", "5101" }, { "PAIS", "Venezuela" }, { "TEL", "0274-555" }, { "RT", "V-123" },
              { "EMAIL", "ana@example.org" }, { "FECHAC", "05-03-2024" } },
            { { "CODIGO", "P-001" },
                { "NOMBRE",
                    "Ferreter\xED"
                    "a \"El Sol\"; S.A." },
                { "CATEGORIA", "Proveedor" },
                { "NOTA1",
                    "paga a 30 d\xED"
                    "as" },
                { "FECHAC", "31-02-2024" } } });
    const Report report = ExportClients(dir.path().string());
    EXPECT_EQ(ReportCsv(report),
        kBom
            + "C\xC3\xB3"
              "digo;Nombre;Categor\xC3\xAD"
              "a;Subcategor\xC3\xAD"
              "a;Direcci\xC3\xB3n 1;"
              "Direcci\xC3\xB3n 2;Ciudad;Provincia/Estado;Zona postal;Pa\xC3\xADs;Contacto;Tel\xC3\xA9"
              "fono;Fax;"
              "Registro tributario;Correo;Nota 1;Nota 2;Nota 3;Alta\r\n"
              "C-001;Ana P\xC3\xA9rez N\xC3\xBA\xC3\xB1"
              "ez;Cliente;Mujer;Calle 5;;M\xC3\xA9rida;;5101;Venezuela;;"
              "0274-555;;V-123;ana@example.org;;;;05-03-2024\r\n"
              // A date that does not read goes out as it is stored.
              "P-001;\"Ferreter\xC3\xAD"
              "a \"\"El Sol\"\"; S.A.\";Proveedor;;;;;;;;;;;;;paga a 30 d\xC3\xAD"
              "as;;;31-02-2024\r\n");
    EXPECT_TRUE(report.notes.empty());
}

TEST(TableExport, ProductsByteForByte)
{
    const TempDir dir;
    writeTable(dir.path().string(), "inventario.txt",
        { { { "CODIGO", "MART" },
              { "DESC",
                  "Martillo de u\xF1"
                  "a" },
              { "COSTO", "20.255" }, { "INCREMENTO1", "45" }, { "INCREMENTO2", "30.5" }, { "PRECIO1", "29.37" },
              { "PRECIO2", "26.43" }, { "COD_FAB", "F-1" }, { "PROD_TIPO", "0" }, { "CANT_ALM", "2" },
              { "CANT_MINI", "5.00" }, { "F_EXP", "15-06-2025" }, { "COMENTARIO1", "dice \"forjado\"" },
              { "UBICACION", "Pasillo 3; est. 2" }, { "COD_CATEG", "HERR" }, { "PROVEEDOR1", "P-001" },
              { "PROVEEDOR3", "P-003" }, { "IMAGEN", "mart.xpm" }, { "ULT_VEN", "01-06-2025" } },
            // A price that is not a number counts as zero; an expiry that does not read goes out as stored.
            { { "CODIGO", "SERV" }, { "DESC", "Instalaci\xF3n" }, { "PROD_TIPO", "1" }, { "PRECIO1", "abc" },
                { "F_EXP", "32-13-2025" } },
            // A type that is neither product nor service, shown as nothing by the list as well.
            { { "CODIGO", "RARO" }, { "DESC", "Raro" }, { "PROD_TIPO", "-1" }, { "CANT_ALM", "-1.5" } } });
    const Report report = ExportProducts(dir.path().string());
    EXPECT_EQ(ReportCsv(report),
        kBom
            + "C\xC3\xB3"
              "digo;Descripci\xC3\xB3n;Costo;Precio 1;Precio 2;Existencia;M\xC3\xADnimo;Vence;Tipo;"
              "Incremento 1 %;Incremento 2 %;C\xC3\xB3"
              "digo de f\xC3\xA1"
              "brica;Categor\xC3\xAD"
              "a;Proveedor 1;"
              "Proveedor 2;Proveedor 3;Ubicaci\xC3\xB3n;Comentario 1;Comentario 2;Comentario 3;\xC3\x9Altima venta\r\n"
              "MART;Martillo de u\xC3\xB1"
              "a;20,26;29,37;26,43;2,00;5,00;15-06-2025;F\xC3\xADsico;45,00;30,50;F-1;"
              "HERR;P-001;;P-003;\"Pasillo 3; est. 2\";\"dice \"\"forjado\"\"\";;;01-06-2025\r\n"
              "SERV;Instalaci\xC3\xB3n;0,00;0,00;0,00;0,00;0,00;32-13-2025;Servicio;0,00;0,00;;;;;;;;;;\r\n"
              "RARO;Raro;0,00;0,00;0,00;-1,50;0,00;;;0,00;0,00;;;;;;;;;;\r\n");
    EXPECT_EQ(report.notes, std::vector<std::string> { kNotANumber });
}

TEST(TableExport, InvoicesByteForByteWithTheBuyersNames)
{
    const ShopFolder shop;
    const std::string ana = "Ana P\xC3\xA9rez N\xC3\xBA\xC3\xB1"
                            "ez";
    const std::string sol = "\"Ferreter\xC3\xAD"
                            "a \"\"El Sol\"\"; S.A.\"";
    const std::string noCharges = ";;;;;;;0,00;0,00;0,00;";
    const Report report = ExportInvoices(shop.path());
    EXPECT_EQ(ReportCsv(report),
        kBom
            + "Factura;Fecha;Vence;Cliente;Nombre;Vendedor;T\xC3\xA9rminos de pago;Enviar por;Comentario 1;"
              "Comentario 2;Comentario 3;Otros cargos;Descuento %;Impuesto %;Total;Cobrado;Saldo\r\n"
            + "00000001;31-01-2025;;C-001;" + ana + noCharges + "100,00;100,00;0,00\r\n" //
            + "00000002;01-02-2025;;C-002;" + sol + noCharges
            + "200,50;50,25;150,25\r\n"
            // A buyer no longer in clientes.txt; paid more than its total.
            + "00000003;28-02-2025;;C-009;'---" + noCharges + "40,00;60,00;-20,00\r\n"
            + "00000004;01-04-2025;15-06-2025;C-001;" + ana + noCharges
            + "10,10;0,00;10,10\r\n"
            // Neither date reads: both go out as stored.
            + "00000005;31-02-2025;ma\xC3\xB1"
              "ana;C-002;"
            + sol + noCharges
            + "7,00;0,00;7,00\r\n"
            // A total that is not a number counts as zero, and is counted once.
            + "00000006;15-04-2025;;C-002;" + sol + noCharges + "0,00;0,00;0,00\r\n"
            + "00000007;10-05-2025;14-06-2025;C-001;" + ana + noCharges + "30,00;10,00;20,00\r\n");
    EXPECT_EQ(report.notes, std::vector<std::string> { kNotANumber });
}

TEST(TableExport, InvoiceLinesAsTheEditorReadsThem)
{
    const ShopFolder shop;
    const Report report = ExportInvoiceLines(shop.path());
    // A later run of 00000002 is a leftover the editor never reads; 00000099's invoice is gone. 1.50 x 33.33 =
    // 49.995 rounds away from zero; a price that is not a number counts as zero.
    EXPECT_EQ(ReportCsv(report),
        kBom
            + "Factura;Fecha;C\xC3\xB3"
              "digo;Descripci\xC3\xB3n;Cantidad;Precio;Importe\r\n"
              "00000001;31-01-2025;MART;Martillo;1,50;33,33;50,00\r\n"
              "00000001;31-01-2025;TORN;Tornillo;3,00;10,00;30,00\r\n"
              "00000002;01-02-2025;MART;Martillo;1,00;50,00;50,00\r\n"
              "00000002;01-02-2025;OLD;Producto viejo;2,00;5,00;10,00\r\n"
              "00000003;28-02-2025;TORN;Tornillo;1,00;10,00;10,00\r\n"
              "00000004;01-04-2025;;Flete;1,00;10,10;10,10\r\n"
              "00000005;31-02-2025;TORN;Tornillo;1,00;0,00;0,00\r\n");
    EXPECT_EQ(report.notes, std::vector<std::string> { kNotANumber });
}

TEST(TableExport, TheDateOfALineIsThatOfTheFirstInvoiceOfItsNumber)
{
    const TempDir dir;
    writeTable(dir.path().string(), "factura.txt",
        { invoiceFields("00000002", "02-02-2025", "", "", "1.00", ""),
            invoiceFields("00000001", "01-01-2025", "", "", "1.00", ""),
            invoiceFields("00000002", "03-03-2025", "", "", "1.00", "") });
    writeTable(dir.path().string(), "items.txt",
        { lineFields("00000002", "A", "a", "1.00", "1.00", ""), lineFields("00000001", "B", "b", "1.00", "1.00", "") });
    EXPECT_EQ(shownRows(ExportInvoiceLines(dir.path().string())),
        (ShownRows { { "00000002", "02-02-2025", "A", "a", "1.00", "1.00", "1.00" },
            { "00000001", "01-01-2025", "B", "b", "1.00", "1.00", "1.00" } }));
}

struct SubsetCase
{
    const char *name;
    std::function<Report(const std::string &, const std::vector<int32_t> *)> make;
    std::vector<int32_t> records;
    std::vector<std::string> firstColumn;
};

TEST(TableExport, ExactlyTheRecordsGivenInTheirOrder)
{
    const ShopFolder shop;
    const std::vector<SubsetCase> cases = {
        { "clientes", ExportClients, { 3, 1 }, { "P-001", "C-001" } },
        { "clientes", ExportClients, { 2, 2 }, { "C-002", "C-002" } },
        { "clientes", ExportClients, {}, {} },
        { "inventario", ExportProducts, { 10, 1, 5 }, { "CINTA", "MART", "SERV" } },
        { "facturas", ExportInvoices, { 7, 2, 5 }, { "00000007", "00000002", "00000005" } },
        // A record no longer in the file (the list was filled before it was deleted) is left out.
        { "facturas", ExportInvoices, { 8, 1, 0 }, { "00000001" } },
    };
    for (const SubsetCase &c : cases) {
        SCOPED_TRACE(c.name + ::testing::PrintToString(c.records));
        const Report report = c.make(shop.path(), &c.records);
        std::vector<std::string> firstColumn;
        for (const ReportRow &row : report.rows)
            firstColumn.push_back(row.at(0).shown());
        EXPECT_EQ(firstColumn, c.firstColumn);
        EXPECT_EQ(report.columns, c.make(shop.path(), nullptr).columns);
    }
    // A subset notes only what its own rows hold: 00000006's total is not a number.
    const std::vector<int32_t> withoutIt { 1, 2 }, withIt { 6 };
    EXPECT_TRUE(ExportInvoices(shop.path(), &withoutIt).notes.empty());
    EXPECT_EQ(ExportInvoices(shop.path(), &withIt).notes, std::vector<std::string> { kNotANumber });
}

} // namespace
