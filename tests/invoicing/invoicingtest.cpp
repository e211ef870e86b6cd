/*
 * Builds fixed-width data files in a test directory and drives the invoice windows over them. The
 * file helpers take field names and widths from the shipped header lines, and SetUp writes their
 * result before it creates the forms. The window helpers share one pattern: a step is queued in
 * seams.modalSteps, then the window is opened, and the step runs while that window is modal. Steps
 * are taken from the front, so where a helper queues its step decides which window gets it. The
 * typing helpers expect Form9 to be open already, so tests call them from inside such a step.
 */
#include "invoicing/invoicingtest.h"

#include "app/menu.h"
#include "core/print/invoiceprint.h"
#include "core/records/invoice.h"
#include "app/startup.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "inventory/inventario.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "invoicing/invoicegrid.h"
#include "resources/zeltravstrconst.h"

#include "support/testfiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <sstream>

// The header is cut just after its line feed. A file without one gives an empty string, because
// npos + 1 wraps to 0.
std::string shippedHeader(const std::string &fileName)
{
    const std::string file = ReadWholeFile(std::string(ZELTRAV_DATA_DIR "/") + fileName);
    return file.substr(0, file.find('\n') + 1);
}

// Walks the header's tokens in order, so the order of `values` does not matter. A name that the
// header lacks is silently dropped, and when a name is given twice the last text wins.
std::string recordLine(const std::string &header, const FieldValues &values)
{
    std::istringstream tokens(header);
    std::string token;
    tokens >> token; // the table's label
    std::string line;
    while (tokens >> token) {
        const size_t dash = token.rfind('-');
        const std::string name = token.substr(0, dash);
        // The width starts two places after the last dash, past the dash and one further
        // character. Taking the last dash leaves a name that has dashes of its own whole.
        const size_t width = std::stoul(token.substr(dash + 2));
        std::string value;
        for (const auto &[field, text] : values)
            if (field == name)
                value = text;
        // Pads or cuts: a text longer than its field loses its end, so the fields after it keep
        // their columns.
        value.resize(width, ' ');
        line += value;
    }
    return line + '\n';
}

std::string dataFile(const std::string &fileName, const std::vector<FieldValues> &records)
{
    const std::string header = shippedHeader(fileName);
    std::string file = header;
    for (const FieldValues &record : records)
        file += recordLine(header, record);
    return file;
}

// Widths in recordLine count bytes, so accents must be one byte each: "Ferretería Núñez" is 16
// bytes here but 19 in UTF-8, which would use up three blanks too many.
std::string latin1(const char *utf8)
{
    const QByteArray bytes = QString::fromUtf8(utf8).toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

InvoicePrintValues manyLineInvoice(
    const std::string &number, const std::vector<std::string> &codes, const std::string &desc, const std::string &price)
{
    InvoicePrintValues values;
    values.header.number = number;
    values.header.date = "15-12-2026";
    values.header.buyerName = "Cliente de prueba";
    // Descriptions count from 1 while the index counts from 0: the first code gets "<desc> 1".
    // With one unit, the price also serves as the line's last value. No codes gives no lines.
    for (size_t line = 0; line < codes.size(); ++line)
        values.lines.push_back({ codes[line], desc + " " + std::to_string(line + 1), "1", price, price });
    return values;
}

std::vector<FieldValues> InvoicingTest::clientRecords()
{
    return {
        { { "CODIGO", "C-001" }, { "NOMBRE", latin1("Ferretería Núñez") }, { "CATEGORIA", "Cliente" },
            { "DIR1", latin1("Av. Juárez 10") }, { "CIUDAD", latin1("Querétaro") }, { "ESTADO", "Qro." },
            { "ZIP", "76000" }, { "DIR2", "Col. Centro" }, { "TEL", "442 111" }, { "FAX", "442 112" } },
        { { "CODIGO", "P-001" }, { "NOMBRE", "Aceros del Norte" }, { "CATEGORIA", "Proveedor" },
            { "DIR1", "Calle Acero 1" } },
        { { "CODIGO", "C-002" }, { "NOMBRE", "Ana Ruiz" }, { "CATEGORIA", "Cliente" }, { "DIR1", "Calle 5" },
            { "ZIP", "76100" } },
        { { "CODIGO", "C-002" }, { "NOMBRE", "Proveedor Duplicado" }, { "CATEGORIA", "Proveedor" } },
        { { "CODIGO", "C-003" }, { "NOMBRE", latin1("Bruno Díaz") }, { "CATEGORIA", "Cliente" }, { "DIR1", "Calle 7" },
            { "CIUDAD", latin1("León") } },
    };
}

// Position here is the record number, counted from 1, and the numbers are deliberately out of
// order: 12, 7, 10, 11. The lines of 00000010 add up to 378.00 + 193.50 + 40.00 = 611.50, far from
// its stored 999.99, so a recomputed total can be told from the stored one.
std::vector<FieldValues> InvoicingTest::invoiceRecords()
{
    return {
        { { "NRO_FACT", "00000012" }, { "FECHA_FACT", "01-02-2026" }, { "TIPO_PAGO", "Efectivo" },
            { "COMPRADOR", "C-002" }, { "VENDEDOR", "LGM" }, { "TOTAL", "100.00" } },
        { { "NRO_FACT", "00000007" }, { "FECHA_FACT", "02-02-2026" }, { "TIPO_PAGO", latin1("Crédito") },
            { "COMPRADOR", "C-009" }, { "VENDEDOR", "AB" }, { "TOTAL", "7.50" } },
        { { "NRO_FACT", "00000010" }, { "FECHA_FACT", "03-02-2026" }, { "ENVIAR_POR", "Camioneta" },
            { "TIPO_PAGO", "OTRO" }, { "COMPRADOR", "C-001" }, { "DIR1", "Guardada 1" }, { "DIR2", "Guardada 2" },
            { "ENVIADO_A1", "Bodega norte" }, { "ENVIADO_A2", "Puerta 3" }, { "VENDEDOR", "RMZ" }, { "OTROS", "5.00" },
            { "DESCUENTO", "10.00" }, { "IMPUESTO", "16.00" }, { "COMENTA1", "Uno" }, { "COMENTA2", "Dos" },
            { "COMENTA3", "Tres" }, { "FECHA_VENC", "03-03-2026" }, { "TOTAL", "999.99" }, { "CAJA_PAGO", "50.00" } },
        { { "NRO_FACT", "00000011" }, { "FECHA_FACT", "04-02-2026" }, { "TIPO_PAGO", "Efectivo" },
            { "COMPRADOR", "C-003" }, { "TOTAL", "0.00" } },
    };
}

// The lines of 00000010 are records 2, 3 and 5, with one of 00000012 between them, so a reader
// that stops at the first foreign line misses the last.
std::vector<FieldValues> InvoicingTest::itemRecords()
{
    return {
        { { "NRO_FACT", "00000012" }, { "ITEM", "MART-16OZ" }, { "DESC", "Martillo" }, { "CANTIDAD", "1.00" },
            { "PRECIO", "100.00" } },
        { { "NRO_FACT", "00000010" }, { "ITEM", "MART-16OZ" }, { "DESC", "Martillo" }, { "CANTIDAD", "2.00" },
            { "PRECIO", "189.00" } },
        { { "NRO_FACT", "00000010" }, { "ITEM", "FLEX-5M" }, { "DESC", latin1("Flexómetro") }, { "CANTIDAD", "3.00" },
            { "PRECIO", "64.50" } },
        { { "NRO_FACT", "00000012" }, { "ITEM", "FLEX-5M" }, { "DESC", latin1("Flexómetro") }, { "CANTIDAD", "1.00" },
            { "PRECIO", "64.50" } },
        { { "NRO_FACT", "00000010" }, { "ITEM", "MART-BOLA-24" }, { "DESC", "Martillo de bola" },
            { "CANTIDAD", "4.00" }, { "PRECIO", "10.00" } },
    };
}

void InvoicingTest::SetUp()
{
    write("clientes.txt", dataFile("clientes.txt", clientRecords()));
    write("factura.txt", dataFile("factura.txt", invoiceRecords()));
    write("items.txt", dataFile("items.txt", itemRecords()));
    CreateForms(dir.store());
}

// Runs before the fixture's members are destroyed, so the forms go while their directory still
// exists.
void InvoicingTest::TearDown()
{
    DestroyForms();
}

void InvoicingTest::inList(const std::function<void()> &actions)
{
    // Queued before ShowModal, which returns only once the list is closed, and at the front, ahead
    // of steps the test has already queued for windows its actions open.
    seams.modalSteps.push_front([actions](Form *form) {
        EXPECT_EQ(form, Form8);
        actions();
        click(form, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(Form8->ShowModal(), mrCancel);
}

namespace {

// Opens the editor as the list does: a new invoice, or a modification of the invoice with that number.
int showEditor(const QString &mode, const std::string &number)
{
    if (mode == rsnuevo)
        Form9->CreateNew();
    else
        Form9->EditStored(number);
    return Form9->ModalResult();
}

} // namespace

// Opens its own table on every call, so it reads the file as it is now and not what a form holds.
// The editor helpers call it for new invoices too, where showEditor ignores the number.
std::string InvoicingTest::invoiceNumberOf(int record) const
{
    InvoiceTable invoices(dir.path().toStdString());
    invoices.open();
    return invoices.contains(record) ? invoices.read(record).number : std::string();
}

int32_t InvoicingTest::invoiceRecordOf(const std::string &number) const
{
    InvoiceTable invoices(dir.path().toStdString());
    invoices.open();
    return invoices.findNumber(number);
}

// The actions must leave the editor open: closeDiscarding clicks in it afterwards, and the result
// has to be mrCancel. Actions that save belong in inEditorUntilClosed.
void InvoicingTest::inEditor(const QString &mode, int record, const std::function<void()> &actions)
{
    seams.modalSteps.push_front([this, actions](Form *form) {
        ASSERT_EQ(form, Form9);
        // Focus and typed keys reach a control only in an active window.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        actions();
        closeDiscarding(form);
    });
    EXPECT_EQ(showEditor(mode, invoiceNumberOf(record)), mrCancel);
}

void InvoicingTest::inNewInvoiceFromTheMenu(const std::function<void()> &actions)
{
    Form2->show();
    seams.modalSteps.push_back([](Form *form) {
        ASSERT_EQ(form, Form8);
        click(form, QStringLiteral("BitbtnNuevo"));
        click(form, QStringLiteral("Bitbtn1"));
    });
    seams.modalSteps.push_back([actions](Form *form) {
        ASSERT_EQ(form, Form9);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        actions();
    });
    Form2->BitbtnFactCLICK();
    // A step left over means that a window never opened. Both steps go to the back, so the queue
    // must also be empty when this is called.
    EXPECT_TRUE(seams.modalSteps.empty());
}

void InvoicingTest::closeDiscarding(Form *editor)
{
    // Cerrar asks before it throws away what the actions changed; the answer is Sí, and the question, when it
    // came, is not among the messages the test looks at.
    const size_t said = seams.messages.size();
    seams.confirmAnswers.push_front(true); // the first question Cerrar can ask
    click(editor, QStringLiteral("ButtonCerrar"));
    // The count shows that a message came during this click, since an older one could have the
    // same text. If the question did not come, the prepared answer is taken back, or it would
    // answer some later question.
    if (seams.messages.size() > said && seams.messages.back().text == QStringLiteral("¿Descartar los cambios?"))
        seams.messages.pop_back();
    else if (!seams.confirmAnswers.empty())
        seams.confirmAnswers.pop_front();
}

int InvoicingTest::inEditorUntilClosed(const QString &mode, int record, const std::function<void()> &actions)
{
    seams.modalSteps.push_back([this, actions](Form *form) {
        EXPECT_EQ(form, Form9);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        actions();
        // Actions that saved have already closed the window, and the result is then theirs, such
        // as mrOk after Guardar.
        if (form->isVisible())
            closeDiscarding(form);
    });
    return showEditor(mode, invoiceNumberOf(record));
}

InvoiceGrid *InvoicingTest::grid() const
{
    return Form9->StringGrid1;
}

void InvoicingTest::pick(int record)
{
    // The click on ButtonInv below opens the list modally, so the step that answers it must be
    // waiting first.
    seams.modalSteps.push_back([record](Form *form) {
        ASSERT_EQ(form, Form6);
        EXPECT_EQ(Form6->BitbtnVer->Caption(), rsinsertar);
        Form6->Listview1->selectRecord(record);
        click(form, QStringLiteral("BitbtnVer"));
    });
    click(Form9, QStringLiteral("ButtonInv"));
}

// The amounts come to 3 x 189.00 = 567.00 and 2 x 104.40 = 208.80, together 775.80.
void InvoicingTest::enterTwoLines()
{
    Form9->ComboboxCN1->setCurrentIndex(0); // C-001
    pick(1); // MART-16OZ, 189.00
    typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("3"));
    click(Form9, QStringLiteral("ButtonIns"));
    // pick fills the current line, so the second line is made current first.
    grid()->setCurrentCell(1, 1);
    pick(7); // FLEX-5M, 104.40
    typeInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("2"));
}

void InvoicingTest::typeInCell(int column, int line, const QString &text)
{
    grid()->setFocus();
    // The grid takes the line first, the reverse of this method's own parameters.
    grid()->setCurrentCell(line, column);
    ASSERT_EQ(grid()->currentColumn(), column);
    // This key both opens the editor and becomes its first character, so only the rest is typed
    // below: "12.5" sends "1" here and "2.5" there. The text must not be empty.
    QTest::keyClick(grid(), text.at(0).toLatin1());
    QLineEdit *editor = nullptr; // the open one: an earlier editor may wait for its deletion
    for (QLineEdit *candidate : grid()->viewport()->findChildren<QLineEdit *>(QStringLiteral("StringGrid1Editor")))
        if (candidate->isVisible())
            editor = candidate;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

void InvoicingTest::settle()
{
    // The editor's commit is posted by the cell's delegate, and the row's recomputation is posted by the commit.
    QApplication::processEvents();
    QApplication::processEvents();
}

void InvoicingTest::typeInBox(QLineEdit *box, const QString &text)
{
    box->setFocus();
    // With the old text selected, the first key replaces it; otherwise the typing would be added
    // to it.
    box->selectAll();
    typeText(box, text);
}
