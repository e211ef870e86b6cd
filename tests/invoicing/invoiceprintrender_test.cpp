// The invoice page as it reaches paper: a whole invoice made through the windows, from the menu to
// Guardar-Imprimir, the page it wrote printed to PDF by headless Chromium and read back; and "Ver Prod." on a
// line, which shows the line's product without writing anything.
#include "invoicing/invoicingtest.h"

#include "core/store/txtdb.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "forms/text.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "resources/zeltravstrconst.h"
#include "support/chromiumpdf.h"
#include "support/tables.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace {

// A field of the product whose code is given, as stored (trimmed, ISO 8859-1).
std::string productField(const std::string &code, const char *field)
{
    // Opening the table on each call reads the file as it is on disk at that moment, not what a
    // window still holds.
    TTXTDB t("inventario.txt");
    t.Open();
    return t.Find("CODIGO", code) ? t.GetField(field) : "<none>";
}

class InvoicePrintRenderTest : public InvoicingTest
{
};

// The figures expected at the end come from one sum: 3 x 189.00 + 2 x 104.40 + 50.00 other charges
// = 825.80; 10 % off is 82.58, which leaves 743.22; 500.00 paid leaves 243.22 owing.
TEST_F(InvoicePrintRenderTest, thePageGuardarImprimirWroteShowsTheInvoiceOnPaper)
{
    // The check comes first, so a machine without the browser skips the test before any file is
    // written or window opened.
    if (!chromiumInstalled())
        GTEST_SKIP() << kChromium << " is not installed: the page cannot be printed to PDF";

    // Three company details printed, three left out by their flags; the logo, an XPM picture, printed.
    QImage logo(120, 48, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled. Its size, 120 x 48, is what the test
    // looks for in the printed PDF.
    logo.fill(QColor(29, 78, 107));
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo_tuerca.xpm")), "XPM"));
    write("conf.txt",
        MakeConf({ { "NOMBRE", latin1("Ferretería La Tuerca Dorada") }, { "PNOMBRE", "1" },
            { "SLOGAN", "Lema que no se imprime" }, { "PSLOGAN", "0" }, { "DIR1", latin1("Calle Olmo 12, Centro") },
            { "PDIR1", "1" }, { "CIUDAD", "Villa Escondida" }, { "PCIUDAD", "0" }, { "TEL", "Tel. 442-555-0101" },
            { "PTEL", "1" }, { "EMAIL", "oculto@tuerca.example" }, { "PEMAIL", "0" }, { "PLOGO", "1" },
            { "LOGO", dir.filePath(QStringLiteral("logo_tuerca.xpm")).toStdString() },
            { "NAVEGADOR", "/usr/bin/chromium" }, { "PARAMETROS", "--new-window" } }));

    inNewInvoiceFromTheMenu([&] {
        enterTwoLines();
        typeInBox(Form9->EditOtros, QStringLiteral("50")); // amounts typed without decimals
        typeInBox(Form9->EditDes1, QStringLiteral("10"));
        typeInBox(Form9->EditPagado, QStringLiteral("500"));
        click(Form9, QStringLiteral("ButtonGI"));
        EXPECT_FALSE(Form9->isVisible());
    });
    // The text after << is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    ASSERT_EQ(seams.launches.size(), 1u);
    // The page is the last argument of the browser's command line. The size check above must stay
    // fatal, because launches[0] does not exist without it.
    const std::filesystem::path page = seams.launches[0].back();
    ASSERT_EQ(page, std::filesystem::path(dir.path().toStdString()) / "temp" / "print_factura.html");

    TemporaryFolder work("zeltrav-render");
    const std::string text = printedText(page, work.path());
    ASSERT_FALSE(text.empty());

    // Stored fields are ISO 8859-1, while the printed text is compared with UTF-8 literals, so a
    // description is converted before it is searched for.
    const auto utf8 = [](const std::string &latin1Bytes) { return latin1ToUtf8(latin1Bytes); };
    expectInOrder(text, { "Ferretería La Tuerca Dorada", "Calle Olmo 12, Centro", "Tel. 442-555-0101" });
    for (const char *hidden : { "Lema", "Escondida", "oculto@tuerca.example" })
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << " is printed though its flag is clear";
    expectInOrder(text, { "00000013", "15-12-2026" });
    expectInOrder(text,
        { "Ferretería Núñez", "C-001", "Av. Juárez 10, Querétaro, Qro., 76000", //
            "Col. Centro Tel.: 442 111 Fax: 442 112" });
    expectInOrder(text,
        { "MART-16OZ", utf8(productField("MART-16OZ", "DESC")), "3.00", "189.00", "567.00", //
            "FLEX-5M", utf8(productField("FLEX-5M", "DESC")), "2.00", "104.40", "208.80" });
    expectInOrder(text,
        { "Otros cargos", "50.00", "Subtotal", "825.80", "Descuento", "-82.58", "TOTAL", "743.22", "Pagado", "500.00",
            "Saldo pendiente", "243.22" });
    // The list must match whole: one picture of the logo's size, and no second one.
    EXPECT_EQ(printedPictureSizes(page, work.path()), (std::vector<std::pair<int, int>> { { 120, 48 } }))
        << "the logo is on the page";
    // An entity name readable on paper would mean that the page shows its markup as text. The next
    // check does the same for the prefix of the template's field names.
    EXPECT_EQ(text.find("&nbsp;"), std::string::npos);
    EXPECT_EQ(text.find("zeltrav01"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "a two-line invoice fits on one page";
}

TEST_F(InvoicePrintRenderTest, verProdShowsTheLinesProductInViewModeAndWritesNothing)
{
    const std::string inventoryBefore = read("inventario.txt");
    inEditorUntilClosed(rsnuevo, 0, [&] {
        pick(7); // FLEX-5M on the first line
        click(Form9, QStringLiteral("ButtonIns"));
        grid()->setCurrentCell(1, 1);
        pick(1); // MART-16OZ on the second
        typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("2"));
        // The copy is taken after the quantity is typed, so the later comparison shows whether
        // viewing alone changed the line.
        const InvoiceLine lineBefore = grid()->line(1);
        seams.messages.clear();

        // The button and F3 both show the current line's product, never the other line's.
        for (bool byKey : { false, true }) {
            SCOPED_TRACE(byKey ? "F3" : "button");
            // The step is queued before the click or key, because the call that opens a modal form
            // returns only after the form is closed.
            seams.modalSteps.push_back([](Form *form) {
                // A failed ASSERT leaves only this lambda, not the test.
                ASSERT_EQ(form, Form7);
                EXPECT_EQ(Form7->Caption(), rsver);
                EXPECT_EQ(Form7->EditCodigo->text(), QStringLiteral("MART-16OZ"));
                EXPECT_EQ(Form7->EditDesc->text(), QString::fromLatin1(productField("MART-16OZ", "DESC")));
                EXPECT_EQ(Form7->EditPrecio1->text(), QStringLiteral("189.00"));
                EXPECT_FALSE(Form7->EditCodigo->isEnabled());
                EXPECT_FALSE(Form7->EditPrecio1->isEnabled());
                Form7->Bitbtn1->click(); // Aceptar in view mode only closes
                EXPECT_FALSE(Form7->isVisible());
            });
            grid()->setCurrentCell(1, 1);
            if (byKey) {
                grid()->setFocus();
                QTest::keyClick(grid(), Qt::Key_F3);
            } else {
                click(Form9, QStringLiteral("ButtonVer"));
            }
            // A step is taken off the queue when a modal form runs it, so one left over means no
            // form opened. It is then cleared to keep it out of the next pass.
            EXPECT_TRUE(seams.modalSteps.empty()) << "the product editor was not shown";
            seams.modalSteps.clear();
        }
        EXPECT_TRUE(seams.messages.empty());
        EXPECT_TRUE(Form9->isVisible());
        EXPECT_EQ(grid()->lineCount(), 2);
        EXPECT_EQ(grid()->line(1).code, lineBefore.code);
        EXPECT_EQ(grid()->line(1).quantity, lineBefore.quantity);
        EXPECT_EQ(grid()->line(1).price, lineBefore.price);
        EXPECT_EQ(read("inventario.txt"), inventoryBefore) << "viewing a product writes nothing";

        // A product taken out of the inventory meanwhile: "Código Invalido.", and no editor.
        std::string inventory = read("inventario.txt");
        // The leading line break ties the match to the start of a record, so the code inside
        // another field is not found.
        const size_t at = inventory.find("\nMART-16OZ");
        ASSERT_NE(at, std::string::npos);
        // Erasing starts after the line break that ends the previous record and takes this
        // record's own. With breaks at 100 and 150, it removes 50 characters, 101 to 150.
        inventory.erase(at + 1, inventory.find('\n', at + 1) - at);
        write("inventario.txt", inventory);
        grid()->setCurrentCell(1, 1);
        click(Form9, QStringLiteral("ButtonVer"));
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(seams.messages[0].text, rsinvalidcode);
    });
    // Form9 is the editor, Form6 opens once for each of the two picks, and Form7 once for the
    // button and once for F3. The refused code adds no third Form7.
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form9", "Form6", "Form6", "Form7", "Form7" }));
}

} // namespace
